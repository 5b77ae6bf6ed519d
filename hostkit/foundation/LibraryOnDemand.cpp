#include "hostkit/foundation/LibraryOnDemand.h"

#include <dlfcn.h>

#include <cstdio>

namespace hostkit {

void* LibraryOnDemand::entry(const char* name)
{
    std::call_once(_loaded, [this] {
        _handle = dlopen(_soname, RTLD_NOW | RTLD_LOCAL);
        if (!_handle) std::fprintf(stderr, "hostkit: %s cannot be loaded (%s); %s\n", _soname, dlerror(), _withoutIt);
    });
    if (!_handle) return nullptr;
    void* found = dlsym(_handle, name);
    if (!found) std::fprintf(stderr, "hostkit: %s has no %s\n", _soname, name);
    return found;
}

void LibraryOnDemand::loadAhead()
{
    // Never closed, as the entry's own handle: the loader keeps the library and hands the entry
    // the same one.
    dlopen(_soname, RTLD_NOW | RTLD_LOCAL);
}

} // namespace hostkit
