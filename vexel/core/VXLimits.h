#pragma once

#include <cstddef>
#include <cstdint>

// The limits on the work that data may ask of the engine: files (which hot update brings from
// outside) and values that scripts pass on. Every reader and setter that builds, nests, repeats or
// allocates as its input says checks here before it starts, and refuses past a limit with one log
// line naming what was asked, a false, null or empty result, and nothing built. Each limit is named
// once, here; a reader never carries a number of its own.
namespace vexel::limits {

// ---- The budget ----------------------------------------------------------------------------------

// Any one load of outside data, and any one script call, finishes (built or refused) within about
// this time and this memory beyond what it returns, in the Release build on a machine like ours.
// Every limit below is chosen so that the worst input inside it keeps to the budget.
constexpr double kBudgetSeconds = 1.0;
constexpr long long kBudgetBytes = 256ll << 20;

// ---- Shapes of the scene graph -------------------------------------------------------------------

// Levels of a node tree, the root (a scene) at level 1: a child whose subtree would reach below
// this level is refused, by addChild and by every reader that builds nodes. Real scenes nest a few
// dozen levels (an editor document at most kMaxDocumentDepth); chains of ten thousand are what
// scripts and files made to break the client. The walks over a tree (enter, exit, cleanup, visit,
// the cascades, the dispatcher's marks, destruction) take every node that runs Node's own code for
// them (plain nodes, sprites, layers, protected nodes) in loops, so those use the same stack at any
// depth and a script callback at the bottom still runs; a chain at this limit is built, entered,
// drawn, left and freed in about 15 ms (Release). A class with a walk of its own (a clipping node,
// a widget, a label, a grid node) nests a call a level: measured at most 240 bytes a level in the
// normal build, 3.9 MB of the main thread's 8 MB at this depth; the sanitizer build's frames are
// up to 2.4 KB, and there a walk leaves out what lies below once the stack runs short (one log
// line) rather than overflow it.
constexpr int kMaxNodeDepth = 16384;

// ---- Nesting -------------------------------------------------------------------------------------

// Levels of nesting a structured document may have: JSON and XML texts, the trees of the editor's
// binary UI form, the blocks of a particle script, the node records of a scene-builder document.
constexpr int kMaxDocumentDepth = 256;

// Levels of nesting a hot-update manifest may have (its own keys need three): the manifest is written
// back pretty-printed, every level indenting each line below it, so deep nesting would multiply the
// file on its way back to disk.
constexpr int kMaxManifestDepth = 32;

// Levels of nesting a script value converted for the engine may have (arrays and objects inside
// arrays and objects): deeper levels, and a value that holds itself, are cut.
constexpr int kMaxScriptValueDepth = 64;

// Levels of namespaces a properties file (a material, a technique) may nest; and parents one of its
// namespaces may inherit from, each inheritance copying the parent's whole tree.
constexpr int kMaxPropertiesNesting = 128;
constexpr int kMaxPropertiesInheritanceChain = 256;

// Files of one scene-builder nesting chain (a document including a document...); a document that
// includes itself is refused.
constexpr int kMaxIncludedDocumentDepth = 16;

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

// Namespaces and properties one properties file may make, counting the copies its inheritance makes.
constexpr long long kMaxPropertiesNodes = 10000;

// Bytes any inflated buffer may grow to (a zip entry, gzip-wrapped data), whatever its caller allows.
constexpr long long kMaxInflatedBytes = 1ll << 30;

// ---- Sizes a value may ask for -------------------------------------------------------------------

// Rows a table view's data source may answer: every row costs a call for its size.
constexpr long long kMaxTableRows = 100000;

// Font size in points a file or script may ask for: glyphs are rendered into bitmaps of that size.
constexpr int kMaxFontSize = 1024;

// Pixels an image file may ask for, as many as the largest square texture GL ES drivers offer
// (16384 a side): a gigabyte of RGBA. A header of a few bytes can name a canvas of billions of
// pixels, which the decoder would make before finding the file holds none of them.
constexpr long long kMaxImagePixels = 16384ll * 16384;

// Bytes gzip-wrapped image data is inflated to: a full mip chain of an RGBA8888 texture of the
// largest side a device takes (8192), with room for the file's header and metadata.
constexpr long long kMaxInflatedImageBytes = 8192ll * 8192 * 4 * 4 / 3 + 65536;

// Side in pixels of a text bitmap the device renders: larger requests render nothing.
constexpr int kMaxTextBitmapSide = 8192;

// Bytes of one shader source a script may hand in.
constexpr size_t kMaxShaderSourceBytes = 1u << 20;

// Items of one list of points or height samples a script hands the 3D physics.
constexpr uint32_t kMaxScriptListLength = 1u << 22;

// Cells of a 2D physics space's spatial hash (its table is made whole).
constexpr int kMaxSpatialHashCells = 1 << 20;

// Cells one tile map layer may hold (2048 x 2048): a few bytes of XML must not make the parser and
// the layer node allocate gigabytes.
constexpr long long kMaxTileLayerCells = 2048 * 2048;

// Quads one texture atlas may hold (a batch node's capacity, an atlas node's items, a tile layer's
// tiles, as many as a layer has cells): each is 96 bytes with its indices, in memory and again in a
// GL buffer.
constexpr long long kMaxAtlasQuads = kMaxTileLayerCells;

// Elements of one script array converted for the engine; and numbers of one vertex list a script
// hands the 2D physics.
constexpr uint32_t kMaxScriptArrayLength = 1u << 24;
constexpr uint32_t kMaxScriptVertexNumbers = 1u << 20;

// Bytes of an image a script downloads (its announced length).
constexpr long kMaxRemoteImageBytes = 16 * 1024 * 1024;

// Bytes of one HTTP response body, which is kept whole in memory (a request's, a script's
// XMLHttpRequest's). Files go to disk through the downloader, which this does not bound.
constexpr long long kMaxHttpResponseBytes = 64ll << 20;

// Bytes of one message a WebSocket peer sends: a message is gathered whole, over as many frames
// and fragments as the peer likes, before it is handed on.
constexpr size_t kMaxWebSocketMessageBytes = 16u << 20;

// Seconds a motion streak's trail may last: it keeps 60 points a second of it.
constexpr float kMaxMotionStreakFadeSeconds = 3600.0f;

// Height samples of a terrain's map, a side: 2^11 + 1 (4.2 million vertices, about 0.6 GB with the
// chunks' copies and picking triangles); and rows or columns of its chunk grid.
constexpr int kMaxHeightMapSide = 2049;
constexpr int kMaxTerrainChunkGrid = 256;

// Segments of one circle or curve a draw node makes: each is a point, two line vertices or a
// triangle, drawn every frame until the node is cleared.
constexpr int kMaxDrawSegments = 1 << 16;

// ---- Iterations a value may ask for --------------------------------------------------------------

// Solver iterations of a 2D physics space per step.
constexpr int kMaxPhysicsIterations = 1000;

// Tiles of a navigation mesh's grid that one obstacle's box may cover: the mesh's every update
// walks each of them.
constexpr long long kMaxObstacleTiles = 1 << 16;

// Tiles of a navigation mesh's grid that the crowd's box for finding an agent's place (four
// walkable radii across) may cover: every placement walks each of them.
constexpr long long kMaxAgentSearchTiles = 1 << 16;

// The largest magnitude of a coordinate, size or radius a navigation mesh's files may give (the
// mesh's and tile cache's origins, tile and cell sizes, the corners a layer's cells reach, the ends
// and radius of an off-mesh connection): squared distances between such points stay finite. The
// library's closest-point search keeps the nearest edge only while a distance compares below the
// largest float, and reads through a null edge when every one overflowed.
constexpr double kMaxNavMeshCoordinate = 1.0e12;

// ---- Values a physics simulation may be given -----------------------------------------------------

// The largest magnitude of a 2D physics position, velocity, force, impulse or joint value (and of
// the velocity an impulse would give). Products of a few such values stay finite, so the solver
// never meets an infinity or a NaN, which Chipmunk's checks treat as fatal.
constexpr double kMaxPhysicsMagnitude = 1.0e12;

// ---- Armatures and skeletons --------------------------------------------------------------------

// Bones one armature builds, counting those of the armatures its bones show (and each nested
// armature once); also the bones a skeleton file may declare.
constexpr int kMaxBonesPerArmature = 100000;

// Levels of armatures shown inside armatures as bone displays.
constexpr int kMaxDisplayNestingDepth = 16;

// Links a walk up a bone's parents and the armatures holding them may take before it takes the
// chain for one that loops.
constexpr long long kMaxBoneChainSteps = kMaxBonesPerArmature;

// Tracks a skeleton's animation state may play on (indexes 0 up to this, exclusive): the state keeps
// an array of them up to the highest a script names.
constexpr int kMaxAnimationTracks = 1024;

// ---- Particle systems ----------------------------------------------------------------------------

// Particles one 2D particle system may hold, as a particle file, a scene document or a script asks:
// each is a record and a quad, made when the system is.
constexpr int kMaxParticles = 65536;

// An image a particle file carries inside itself: its base64 text, its inflated bytes and each side
// in pixels. Real particle images are a few kilobytes and at most a few hundred pixels wide.
constexpr size_t kMaxEmbeddedImageText = 16u << 20;
constexpr long long kMaxEmbeddedImageBytes = 16 << 20;
constexpr unsigned kMaxEmbeddedImageSide = 4096;

// Quotas a particle script may give one technique: its visual particles, the emitters and the
// techniques it may carry (each carried technique a whole copy with pools of its own). A technique
// makes all of its pools when it is first prepared.
constexpr unsigned kMaxVisualParticleQuota = 32768;
constexpr unsigned kMaxEmittedEmitterQuota = 4096;
constexpr unsigned kMaxEmittedTechniqueQuota = 32;

// Pool entries (particles, carried emitters and techniques) that one technique of a system may make,
// counting those of every technique copy it carries, however deep.
constexpr long long kMaxParticlesPerSystem = 1 << 18;

// Levels of techniques carrying copies of techniques.
constexpr int kMaxTechniqueEmitDepth = 8;

// Emissions nested inside emissions (a slave emitter following a master that follows it, an
// observer's placement emitting into a technique that observes it) before the chain is cut.
constexpr int kMaxEmitNesting = 8;

// Control points of one spline (counted in 16 bits).
constexpr int kMaxSplinePoints = 65535;

// Octaves of a force field's noise: each is a noise sample per particle and axis and update.
constexpr int kMaxNoiseOctaves = 32;

// Refuses `asked` when it is over `limit`: logs "<where>: <what> <asked> is over the limit of
// <limit>" once and answers false; answers true, silently, within the limit.
bool withinLimit(const char* where, const char* what, long long asked, long long limit);

} // namespace vexel::limits
