#pragma once
// Where a long operation reports its progress, line by line: the log window,
// plugin.log, or a test's own record.

#include <string>

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void AddLine(const std::string& message) = 0;
};
