#pragma once

#include <cstdint>

// The limits on the work that data may ask of the engine: files (which hot update brings from
// outside) and values that scripts pass on. Every reader and setter that builds, nests, repeats or
// allocates as its input says checks here before it starts, and refuses past a limit with one log
// line naming what was asked, a false, null or empty result, and nothing built. Each limit is named
// once, here; a reader never carries a number of its own.
namespace vexel::limits {

// ---- Nesting -------------------------------------------------------------------------------------

// Levels of nesting a structured text (JSON, XML) may have.
constexpr int kMaxDocumentDepth = 256;

// ---- Iterations a value may ask for --------------------------------------------------------------

// Solver iterations of a 2D physics space per step.
constexpr int kMaxPhysicsIterations = 1000;

// ---- Values a physics simulation may be given -----------------------------------------------------

// The largest magnitude of a 2D physics position, velocity, force, impulse or joint value (and of
// the velocity an impulse would give). Products of a few such values stay finite, so the solver
// never meets an infinity or a NaN, which Chipmunk's checks treat as fatal.
constexpr double kMaxPhysicsMagnitude = 1.0e12;

// Refuses `asked` when it is over `limit`: logs "<where>: <what> <asked> is over the limit of
// <limit>" once and answers false; answers true, silently, within the limit.
bool withinLimit(const char* where, const char* what, long long asked, long long limit);

} // namespace vexel::limits
