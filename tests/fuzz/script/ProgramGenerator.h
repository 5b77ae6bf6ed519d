#pragma once

// Writes, from a seed, a JavaScript program for the script host (it runs after prelude.js): it
// makes objects of the bound classes, links them the ways the bindings allow (children, delegates,
// data sources, listeners, handlers, post-step callbacks, displays, components, joints), drives
// them frame by frame (touches, keys, typed text, steps, animations), and inside every callback
// runs a few destructive operations on reachable objects. The same seed gives the same program on
// every machine: the generator has its own random numbers.

#include <cstdint>
#include <string>

namespace vexel_fuzz {

std::string generateProgram(uint64_t seed);

} // namespace vexel_fuzz
