// Linux entry point of vexel-client. Parses the command line, opens the GL surface and runs the
// display-link main loop; with --frames it runs that many display refreshes with a fixed frame time
// and exits, with --screenshot it writes the last frame as a PNG.

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostkit/display_link/DisplayLink.h"
#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/FileWriting.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "vexel/core/VXLog.h"

namespace {

struct Options {
    long frames = 0; // 0: run until quit
    std::string screenshot;
    std::string bundle;
    std::string writable;
    int width = 960;
    int height = 640;
};

void printUsage()
{
    std::printf(
        "usage: vexel-client [--frames N] [--screenshot FILE] [--bundle DIR] [--writable DIR]\n"
        "                    [--size WIDTHxHEIGHT]\n");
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
        } else if (arg == "--bundle") {
            const char* v = value("--bundle");
            if (!v) return false;
            options.bundle = v;
        } else if (arg == "--writable") {
            const char* v = value("--writable");
            if (!v) return false;
            options.writable = v;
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

// The surface the frames are drawn into: a frame buffer with a colour renderbuffer whose storage
// comes from the drawable, and a packed depth-stencil renderbuffer.
struct Surface {
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;

    bool create(hostkit::EAGLContext& context, int width, int height)
    {
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        hostkit::EAGLDrawable drawable;
        drawable.width = width;
        drawable.height = height;
        if (!context.renderbufferStorageFromDrawable(drawable)) return false;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
};

bool writeScreenshot(const std::string& path, int width, int height)
{
    std::vector<uint8_t> pixels = hostkit::readPixels(0, 0, width, height);
    // GL rows run bottom to top; PNG rows top to bottom.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(flipped.data() + stride * static_cast<size_t>(y),
                    pixels.data() + stride * static_cast<size_t>(height - 1 - y), stride);
    }
    std::vector<uint8_t> png = hostkit::encodePNG(flipped.data(), width, height, 4);
    return !png.empty() && hostkit::writeFileAtomically(path, png.data(), png.size());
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

    std::unique_ptr<hostkit::EAGLContext> context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
    if (!context || !hostkit::EAGLContext::setCurrentContext(context.get())) {
        vexel::log("OpenGL ES 2.O is required.");
        return 1;
    }
    Surface surface;
    if (!surface.create(*context, options.width, options.height)) {
        vexel::log("Can't create default frame buffer");
        return 1;
    }

    hostkit::RunLoop& loop = hostkit::RunLoop::main();
    if (options.frames > 0) {
        loop.setManualMode(true);
        loop.setPassLimit(static_cast<uint64_t>(options.frames));
    }

    hostkit::DisplayLink link([&](hostkit::DisplayLink& l) {
        hostkit::EAGLContext::setCurrentContext(context.get());
        glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
        glViewport(0, 0, options.width, options.height);
        // Until the engine draws the sample, the frame is a slowly changing backdrop.
        const float phase = static_cast<float>(l.ticks() % 120) / 120.0f;
        glClearColor(0.1f, 0.2f + 0.2f * phase, 0.35f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        context->presentRenderbuffer();
    });
    link.setFrameInterval(1);
    link.addToRunLoop();
    loop.run();
    link.invalidate();

    if (!options.screenshot.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
        if (!writeScreenshot(options.screenshot, options.width, options.height)) {
            vexel::log("vexel-client: could not write the screenshot to %s", options.screenshot.c_str());
            return 1;
        }
    }
    vexel::log("vexel-client: %llu frames", static_cast<unsigned long long>(context->presentedFrames()));
    hostkit::EAGLContext::setCurrentContext(nullptr);
    return 0;
}
