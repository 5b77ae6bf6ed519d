// Program entry of vexel-client: it loads the engine module (app/linux/engine) and runs it.
//
// The dynamic loader looks up every symbol a library binds, the GL driver's and its code
// generator's included, first in the program and every library loaded with it, then in the
// library's own. Linked into the program, the engine brings some sixty libraries (the script
// engine, physics, navigation, image formats, TLS...) into that first search, and opening the GL
// driver then cost a start about a fifth of its time to first frame. Loaded as a module with its
// libraries kept to itself, the engine leaves the driver a search of the C and C++ runtimes only.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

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

} // namespace

int main(int argc, char** argv)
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
