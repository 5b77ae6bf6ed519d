// Program entry of vexel-client: it loads the engine module (app/linux/engine) and runs it.
//
// The dynamic loader looks up every symbol a library binds, the GL driver's and its code
// generator's included, first in the program and every library loaded with it, then in the
// library's own. Linked into the program, the engine brings some sixty libraries (the script
// engine, physics, navigation, image formats, TLS...) into that first search, and opening the GL
// driver then cost a start about a fifth of its time to first frame. Loaded as a module with its
// libraries kept to itself, the engine leaves the driver a search of the C and C++ runtimes and
// the EGL library only.
//
// The driver's load is the longest step of a start, and the engine module's load waits for it
// (the dynamic loader loads one library at a time): a headless start begins it here, first thing,
// on a thread of its own, and the module loads while the driver sets itself up. EGL hands out one
// surfaceless display and initialises it once, so the platform layer's own initialisation then
// finds it done. A start with a window takes its contexts from GLX and has none of this.
//
// The environment the libraries read is set before that thread starts, and never after: the
// driver reads it while it sets itself up, and setenv beside a getenv on another thread is a crash.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <system_error>
#include <thread>

#include "hostkit/foundation/ProcessEnvironment.h"

namespace {

constexpr const char* kEngineModule = "libvexel-client-engine.so";
constexpr const char* kEntryPoint = "vexel_client_main";

// The module sits beside the program.
std::string enginePath()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return kEngineModule;
    std::string path(self, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    return path.substr(0, slash == std::string::npos ? 0 : slash + 1) + kEngineModule;
}

// The thread that initialises the surfaceless display, once the EGL library has found the driver's
// vendor library (so that the driver, not the engine module, is the next library loaded); none
// for a start with a window, whose option the client takes as "--window".
std::thread initializeDisplayFirst(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) return {};
    }
    std::promise<void> vendorFound;
    std::future<void> found = vendorFound.get_future();
    std::thread thread;
    try {
        thread = std::thread([vendorFound = std::move(vendorFound)]() mutable {
            auto getPlatformDisplay =
                reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
            const EGLDisplay display = getPlatformDisplay
                                           ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                                           : EGL_NO_DISPLAY;
            vendorFound.set_value();
            // A display that does not initialise here is tried again, and reported, by the platform layer.
            if (display != EGL_NO_DISPLAY) eglInitialize(display, nullptr, nullptr);
        });
    } catch (const std::system_error&) {
        return {};
    }
    found.wait();
    return thread;
}

// Runs the engine module's entry point; 1 when the module or its entry cannot be found.
int runEngine(int argc, char** argv)
{
    const std::string path = enginePath();
    void* engine = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!engine) {
        std::fprintf(stderr, "vexel-client: the engine cannot be loaded (%s)\n", dlerror());
        return 1;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(engine, kEntryPoint));
    if (!entry) {
        std::fprintf(stderr, "vexel-client: %s has no entry point %s\n", path.c_str(), kEntryPoint);
        return 1;
    }
    return entry(argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    hostkit::setProcessEnvironment();
    std::thread display = initializeDisplayFirst(argc, argv);
    const int status = runEngine(argc, argv);
    // However the engine ended, the display's thread is waited for (a thread left running ends the
    // program with std::terminate).
    if (display.joinable()) display.join();
    return status;
}
