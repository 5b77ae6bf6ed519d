// Linux entry point of vexel-client. Parses the command line, opens the GL surface and runs the
// display-link main loop; with --frames it runs that many display refreshes with a fixed frame time
// and exits, with --screenshot it writes the last frame as a PNG, with --input it injects the touches,
// text and lifecycle events of an input script.

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/linux/ClientHost.h"
#include "hostkit/foundation/Bundle.h"
#include "vexel/core/VXLog.h"

namespace {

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
            char* end = nullptr;
            options.frames = std::strtol(v, &end, 10);
            if (*end != '\0' || options.frames < 0) {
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
            char* end = nullptr;
            const long frame = std::strtol(v, &end, 10);
            if (end == v || *end != ':' || end[1] == '\0' || frame <= 0) {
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
            if (std::sscanf(v, "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0 || options.width > 8192 || options.height > 8192) {
                vexel::log("vexel-client: --size takes WIDTHxHEIGHT, not '%s'", v);
                return false;
            }
        } else {
            vexel::log("vexel-client: unknown option '%s'", arg.c_str());
            printUsage();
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
    if (!parseOptions(argc, argv, options)) return 2;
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
