#pragma once

#include <cstdint>

// The limits on the work that data may ask of the engine: files (which hot update brings from
// outside) and values that scripts pass on. Every reader and setter that builds, nests, repeats or
// allocates as its input says checks here before it starts, and refuses past a limit with one log
// line naming what was asked, a false, null or empty result, and nothing built. Each limit is named
// once, here; a reader never carries a number of its own.
namespace vexel::limits {

// ---- Nesting -------------------------------------------------------------------------------------

// Levels of nesting a structured document may have: JSON and XML texts, the trees of the editor's
// binary UI form, the blocks of a particle script, the node records of a scene-builder document.
constexpr int kMaxDocumentDepth = 256;

// Levels of nesting a hot-update manifest may have (its own keys need three): the manifest is written
// back pretty-printed, every level indenting each line below it, so deep nesting would multiply the
// file on its way back to disk.
constexpr int kMaxManifestDepth = 32;

// ---- What one load may build ---------------------------------------------------------------------

// Nodes one scene-builder load may instantiate, counting those of every document it includes (each
// inclusion again). Editor scenes hold hundreds; a file that includes the next ten times asks for
// millions.
constexpr int kMaxNodesPerLoad = 16384;

// Bytes one load may read or inflate: a scene-builder document with every document it includes (each
// inclusion again), the inflated body of a binary UI file.
constexpr long long kMaxBytesPerLoad = 64ll << 20;

// Widgets one UI file may build (about 2 KB each).
constexpr int kMaxWidgetsPerLoad = 16384;

// ---- Sizes a value may ask for -------------------------------------------------------------------

// Rows a table view's data source may answer: every row costs a call for its size.
constexpr long long kMaxTableRows = 100000;

// Font size in points a file or script may ask for: glyphs are rendered into bitmaps of that size.
constexpr int kMaxFontSize = 1024;

// ---- Iterations a value may ask for --------------------------------------------------------------

// Solver iterations of a 2D physics space per step.
constexpr int kMaxPhysicsIterations = 1000;

// Refuses `asked` when it is over `limit`: logs "<where>: <what> <asked> is over the limit of
// <limit>" once and answers false; answers true, silently, within the limit.
bool withinLimit(const char* where, const char* what, long long asked, long long limit);

} // namespace vexel::limits
