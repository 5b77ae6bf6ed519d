#pragma once

#include <string>
#include <utility>
#include <vector>

// How vexel-client runs on Linux until the application shell and the director exist: a window
// with the engine's GL view, the display-link main loop drawing a backdrop, and the platform's
// touches, accelerations and lifecycle events reported as log lines.
struct ClientOptions {
    long frames = 0; // 0: run until quit
    std::string screenshot;
    // Frames written as PNGs while the client runs: (frame number from 1, file).
    std::vector<std::pair<long, std::string>> shots;
    std::string inputScript;
    // Shows the frames in an X11 window (and takes its mouse and keys) when a display exists.
    bool window = false;
    int width = 960;
    int height = 640;
};

// The process exit code.
int runClient(const ClientOptions& options);
