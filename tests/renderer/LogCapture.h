#pragma once

#include <string>
#include <vector>

#include "vexel/core/VXLog.h"

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture()
    {
        lines().clear();
        vexel::setLogSink([](const char* line) { lines().push_back(line); });
    }
    ~LogCapture() { vexel::setLogSink(nullptr); }

    bool contains(const std::string& text) const
    {
        for (const std::string& line : lines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> captured;
        return captured;
    }
};
