#include "hostkit/foundation/LinkedOnDemand.h"

#if VEXEL_LINKED_ON_DEMAND

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

extern "C" {

// The records the stubs' macros lay out (LinkedOnDemandStubs.S), each kind in a section of its own
// that the linker gathers from every stub file and marks with these bounds.
struct VXOnDemandBinding {
    void* slot; // where the stub jumps: the binding step until the group is loaded, then the function
    const char* name;
    uint64_t group;
};
struct VXOnDemandCopy {
    void* copy;
    const char* name;
    uint64_t size;
    uint64_t group;
};

// Weak: a program that links no stub has neither section.
extern VXOnDemandBinding __start_vx_on_demand_bindings[] __attribute__((weak, visibility("hidden")));
extern VXOnDemandBinding __stop_vx_on_demand_bindings[] __attribute__((weak, visibility("hidden")));
extern VXOnDemandCopy __start_vx_on_demand_copies[] __attribute__((weak, visibility("hidden")));
extern VXOnDemandCopy __stop_vx_on_demand_copies[] __attribute__((weak, visibility("hidden")));

void* vx_bind_on_demand(VXOnDemandBinding* binding) __attribute__((visibility("hidden")));

} // extern "C"

namespace hostkit {
namespace {

struct Group {
    const char* sonames[3];
    const char* withoutIt;
    std::once_flag loading{};
    void* handles[3] = {};
    bool ready = false;
};

Group s_groups[] = {
    {{"libBulletDynamics.so.3.24"}, "no 3D physics world, shape or body can be made"},
    {{"libDetourCrowd.so.1", "libDetourTileCache.so.1", "libDebugUtils.so.1"}, "no navigation mesh can be made"},
};

// The library's own `name`, from the group's libraries and those they brought.
void* find(const Group& group, const char* name)
{
    for (void* handle : group.handles) {
        if (!handle) break;
        if (void* found = dlsym(handle, name)) return found;
    }
    return nullptr;
}

// Loads the group's libraries, fills its copies and binds its stubs; on any failure says which and
// leaves the group unready (no object of it is made, so no stub is called).
void load(Group& group, uint64_t index)
{
    for (size_t i = 0; i < 3 && group.sonames[i]; ++i) {
        group.handles[i] = dlopen(group.sonames[i], RTLD_NOW | RTLD_LOCAL);
        if (!group.handles[i]) {
            std::fprintf(stderr, "hostkit: %s cannot be loaded (%s); %s\n", group.sonames[i], dlerror(), group.withoutIt);
            return;
        }
    }
    for (VXOnDemandCopy* copy = __start_vx_on_demand_copies; copy != __stop_vx_on_demand_copies; ++copy) {
        if (copy->group != index) continue;
        void* real = find(group, copy->name);
        Dl_info info;
        ElfW(Sym)* symbol = nullptr;
        if (!real || !dladdr1(real, &info, reinterpret_cast<void**>(&symbol), RTLD_DL_SYMENT) || !symbol ||
            symbol->st_size != copy->size) {
            std::fprintf(stderr, "hostkit: %s has no %s of %llu bytes; %s\n", group.sonames[0], copy->name,
                         static_cast<unsigned long long>(copy->size), group.withoutIt);
            return;
        }
        std::memcpy(copy->copy, real, copy->size);
    }
    for (VXOnDemandBinding* binding = __start_vx_on_demand_bindings; binding != __stop_vx_on_demand_bindings; ++binding) {
        if (binding->group != index) continue;
        void* function = find(group, binding->name);
        if (!function) {
            std::fprintf(stderr, "hostkit: %s has no %s; %s\n", group.sonames[0], binding->name, group.withoutIt);
            return;
        }
        __atomic_store_n(&binding->slot, function, __ATOMIC_RELEASE);
    }
    group.ready = true;
}

bool loadGroup(uint64_t index)
{
    if (index >= sizeof s_groups / sizeof s_groups[0]) return false;
    Group& group = s_groups[index];
    std::call_once(group.loading, [&] { load(group, index); });
    return group.ready;
}

} // namespace

bool loadLinkedOnDemand(LinkedOnDemand group)
{
    return loadGroup(static_cast<uint64_t>(group));
}

} // namespace hostkit

// A stub's first call, where the engine called into a group it had not asked for: the group loads
// now. A stub has no failure to give its caller, so a group that cannot load here ends the process,
// with the group's line and this one; the engine's objects ask for their group first, so only a
// fault in the engine comes here.
void* vx_bind_on_demand(VXOnDemandBinding* binding)
{
    if (!hostkit::loadGroup(binding->group)) {
        std::fprintf(stderr, "hostkit: %s was called without its library\n", binding->name);
        std::abort();
    }
    return __atomic_load_n(&binding->slot, __ATOMIC_ACQUIRE);
}

#else

namespace hostkit {

// Linked as usual where the stubs are not built.
bool loadLinkedOnDemand(LinkedOnDemand)
{
    return true;
}

} // namespace hostkit

#endif
