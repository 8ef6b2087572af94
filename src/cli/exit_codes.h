#pragma once
// What vitrine-cli returns to the shell.

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;     // a failure that has been reported
constexpr int kExitUsage = 2;       // the command line is wrong
constexpr int kExitWouldChange = 3; // update --dry-run: some page would change
