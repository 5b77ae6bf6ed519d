#pragma once

namespace vexel {

// The engine's one logging function: printf-style, one line per call (a newline is appended),
// written to standard output and flushed, and handed to the debug console. Any thread may call it.
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Receives every logged line (with its newline) after it was written; the debug console installs
// itself here. Null means no receiver.
using LogSink = void (*)(const char* line);
void setLogSink(LogSink sink);

} // namespace vexel
