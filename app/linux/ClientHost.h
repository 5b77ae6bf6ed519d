#pragma once

#include <string>
#include <utility>
#include <vector>

// How vexel-client runs on Linux: the command line, then the platform's application main with the
// application controller over a headless surface or an X11 window, the display-link main loop,
// injected input, and frames written as PNGs.
struct ClientOptions {
    long frames = 0; // 0: run until quit (--frames takes 1 or more)
    std::string screenshot;
    // Frames written as PNGs while the client runs: (frame number from 1, file).
    std::vector<std::pair<long, std::string>> shots;
    std::string bundle;
    std::string writable;
    std::string inputScript;
    // The settings file (product key and code, manifest key) and the channel SDK stand-in's
    // scenario and call record.
    std::string settings;
    std::string sdkScenario;
    std::string sdkRecord;
    // Shows the frames in an X11 window (and takes its mouse and keys) when a display exists.
    bool window = false;
    int width = 960;
    int height = 640;
};

// Parses the command line and runs the client with the application object the program has; answers
// the process exit code: 0 for a run that ended well, 1 for a game that cannot start, a run whose
// scripts reported errors or a frame that could not be written, 2 for options that cannot work.
int clientMain(int argc, char** argv);

// The process exit code.
int runClient(const ClientOptions& options);
