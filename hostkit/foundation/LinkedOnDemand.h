#pragma once

// C++ libraries loaded with the first object the engine makes of them rather than with the engine:
// Bullet for the 3D physics, and Detour's navigation libraries (with its crowd, tile cache and debug
// drawing). The engine calls them as though linked: constructors, member functions, and the
// virtual tables and type records that their headers' inline code writes into objects.
//
// Most starts make no physics world and no navigation mesh, yet loading and relocating the
// libraries cost every start a few milliseconds before its first frame. So nothing links against
// them: each function the engine calls is a stub (LinkedOnDemandStubs.S) that jumps through a slot,
// and each table or record the engine's code refers to is a copy of the library's. With a group's
// first use its libraries load, every slot is bound and every copy filled, all at once.
//
// The engine asks for a group before it makes the group's first object (a 3D physics world, shape
// or body; a navigation mesh). Without the libraries, or with libraries that lack a function the
// engine calls or whose tables differ in size from those it was built against, the group says so
// in one log line and the object is not made.

#include <cstdint>

namespace hostkit {

enum class LinkedOnDemand : uint64_t {
    Physics = 0,    // Bullet
    Navigation = 1, // Detour, DetourCrowd, DetourTileCache, DebugUtils
};

// Whether the group's libraries are loaded and bound, loading them on the first call from any thread.
bool loadLinkedOnDemand(LinkedOnDemand group);

} // namespace hostkit
