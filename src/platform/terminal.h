#pragma once
// What a command-line program needs to know of the standard streams: whether
// a person watches them, and the encoding to show text in; and its arguments.

#include <string>
#include <vector>

enum class StandardStream { input, output, error };

// True when the stream is a terminal (not a file or a pipe).
bool IsTerminal(StandardStream stream);

// The iconv name of the encoding the user's locale writes text in ("UTF-8",
// "EUC-JP", "CP932" for any Shift-JIS); "UTF-8" when the locale names none
// (the C locale).
std::string TerminalEncoding();

// Makes standard output and error write bytes as they are given. Windows'
// C runtime would otherwise turn every line feed into CR LF, doubling the CR
// of text that ends its lines so itself (CSV records, the log's closing lines).
void WriteStandardStreamsAsBytes();

// Makes a write to a pipe whose reader has gone fail as a write, rather than
// end the program unannounced, so that the program can say so.
void ReportClosedPipesAsWriteErrors();

// Reads standard input to its end, in binary; throws CFileException when
// reading fails.
std::string ReadStandardInput();

// The program's arguments, its own name first, as UTF-8 text: the names the
// file system takes from narrow text (path::ProgramText reads them). On
// Windows they are read from the wide command line, since `argv` holds them
// in the system's code page, which loses every character it lacks.
std::vector<std::string> CommandLineArguments(int argc, char** argv);
