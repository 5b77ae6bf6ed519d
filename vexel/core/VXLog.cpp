#include "vexel/core/VXLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vexel {

namespace {
constexpr size_t kLogBufferSize = 16384;
// Room kept after the text for the newline and the terminating zero.
constexpr size_t kLogReserve = 3;
std::atomic<LogSink> s_logSink{nullptr};
} // namespace

void setLogSink(LogSink sink)
{
    s_logSink.store(sink);
}

void log(const char* format, ...)
{
    char* buffer = static_cast<char*>(std::malloc(kLogBufferSize));
    if (!buffer) return;

    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, kLogBufferSize - kLogReserve, format, args);
    va_end(args);

    // A negative result is a format or encoding error, which a bigger buffer would not cure.
    if (written < 0) {
        std::strcpy(buffer, "log: bad format");
    }
    // A text that is too long is cut to fit: 16380 characters.
    std::strcat(buffer, "\n");

    std::fputs(buffer, stdout);
    std::fflush(stdout);
    if (LogSink sink = s_logSink.load()) sink(buffer);
    std::free(buffer);
}

} // namespace vexel
