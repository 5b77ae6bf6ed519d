// Linux entry point of vexel-client. Parses the command line, opens the GL surface and runs the
// display-link main loop; with --frames it runs that many display refreshes with a fixed frame time
// and exits, with --screenshot it writes the last frame as a PNG, with --input it injects the touches,
// text and lifecycle events of an input script.

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/linux/ClientHost.h"
#include "hostkit/foundation/Bundle.h"
#include "vexel/core/VXLog.h"

namespace {

// A whole decimal count: digits only (a sign is refused), within [minimum, maximum]. `rest` gets
// what follows the digits; without it nothing may follow.
bool parseCount(const char* text, long minimum, long maximum, long* out, const char** rest = nullptr)
{
    if (!text || !std::isdigit(static_cast<unsigned char>(*text))) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno == ERANGE || value < minimum || value > maximum) return false;
    if (rest) *rest = end;
    else if (*end != '\0') return false;
    *out = value;
    return true;
}

bool isDirectory(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

struct Options {
    long frames = 0; // 0: run until quit
    std::string screenshot;
    std::vector<std::pair<long, std::string>> shots;
    std::string bundle;
    std::string writable;
    std::string input;
    bool window = false;
    int width = 960;
    int height = 640;
};

void printUsage()
{
    std::printf(
        "usage: vexel-client [--frames N] [--screenshot FILE] [--shot N:FILE]... [--bundle DIR] [--writable DIR]\n"
        "                    [--size WIDTHxHEIGHT] [--input SCRIPT] [--window]\n");
}

bool parseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                vexel::log("vexel-client: %s needs a value", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            printUsage();
            std::exit(0);
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            if (!parseCount(v, 0, LONG_MAX, &options.frames)) {
                vexel::log("vexel-client: --frames takes a count, not '%s'", v);
                return false;
            }
        } else if (arg == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            options.screenshot = v;
        } else if (arg == "--shot") {
            const char* v = value("--shot");
            if (!v) return false;
            long frame = 0;
            const char* end = nullptr;
            if (!parseCount(v, 1, LONG_MAX, &frame, &end) || *end != ':' || end[1] == '\0') {
                vexel::log("vexel-client: --shot takes FRAME:FILE, not '%s'", v);
                return false;
            }
            options.shots.emplace_back(frame, std::string(end + 1));
        } else if (arg == "--bundle") {
            const char* v = value("--bundle");
            if (!v) return false;
            options.bundle = v;
        } else if (arg == "--writable") {
            const char* v = value("--writable");
            if (!v) return false;
            options.writable = v;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--input") {
            const char* v = value("--input");
            if (!v) return false;
            options.input = v;
        } else if (arg == "--size") {
            const char* v = value("--size");
            if (!v) return false;
            long width = 0;
            long height = 0;
            const char* x = nullptr;
            if (!parseCount(v, 1, 8192, &width, &x) || *x != 'x' || !parseCount(x + 1, 1, 8192, &height)) {
                vexel::log("vexel-client: --size takes WIDTHxHEIGHT (1 to 8192 each), not '%s'", v);
                return false;
            }
            options.width = static_cast<int>(width);
            options.height = static_cast<int>(height);
        } else {
            vexel::log("vexel-client: unknown option '%s'", arg.c_str());
            printUsage();
            return false;
        }
    }
    return true;
}

// The folders must be usable before anything starts: the bundle must exist, and the documents
// folder must exist (it is made when missing) and be writable.
bool checkFolders(const Options& options)
{
    if (!options.bundle.empty() && !isDirectory(options.bundle)) {
        vexel::log("vexel-client: --bundle %s is not a folder", options.bundle.c_str());
        return false;
    }
    if (!options.writable.empty()) {
        std::error_code failed;
        std::filesystem::create_directories(options.writable, failed);
        if (!isDirectory(options.writable) || access(options.writable.c_str(), W_OK | X_OK) != 0) {
            vexel::log("vexel-client: --writable %s is not a folder that can be written", options.writable.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Keep freed heap in the process: Mesa's per-frame allocations otherwise go back to the kernel
    // each frame and come back as page faults (about two thirds of a frame at 10k sprites).
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);

    Options options;
    if (!parseOptions(argc, argv, options) || !checkFolders(options)) return 2;
    if (!options.bundle.empty()) hostkit::Bundle::main().setResourcePath(options.bundle);
    if (!options.writable.empty()) hostkit::setDocumentsDirectory(options.writable);

    ClientOptions client;
    client.frames = options.frames;
    client.screenshot = options.screenshot;
    client.shots = options.shots;
    client.inputScript = options.input;
    client.window = options.window;
    client.width = options.width;
    client.height = options.height;
    return runClient(client);
}
