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

// What counts: any one load of outside data (a file, a downloaded body, a text a script hands a
// reader) and any one script call, whether it builds or refuses. Each finishes within about
// kBudgetSeconds and kBudgetBytes beyond what it returns (the decoded pixels of an image, the tiles
// of a map, the tree of a property list; the copy a loader makes and frees on the way is not what
// it returns), in the Release build on a machine like ours (x86-64, 15 cores shared with other
// work, Mesa's software GL). Every limit below is chosen so that the worst input inside it keeps to
// the budget, and says beside its value what that input costs: "measured" figures are the worst of
// three runs of bench/budget (peak resident bytes beyond the start and beyond what is returned, CPU
// seconds and wall seconds of a busy machine, load average about 30), the others are estimated
// from what each item costs. Memory allocated and never touched is counted there as nothing.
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

// Characters of a name pattern that enumerateChildren compiles, and of a node name it matches with
// one: the standard library's regular expressions nest a call for every term of a pattern as they
// compile it and for every character of a name as they match it, and a name of 100,000 characters
// overflowed the main thread's stack (4,096 already does in the sanitizer build). Node names are
// words; a longer name matches no pattern.
constexpr size_t kMaxNamePatternLength = 1024;

// Cameras one scene renders through: each draws the whole scene again, and every scene nested in
// another (a transition under the running scene) brings its default camera to the scene it lies
// in, so a chain of 4,000 scenes drew the chain 4,000 times a frame (20 s). Games use a few; a
// camera past this one is not rendered through, with one line. At this limit a chain as deep as
// the node limit draws in about a tenth of a second (estimated from the chain's visit).
constexpr int kMaxSceneCameras = 64;

// ---- Nesting -------------------------------------------------------------------------------------

// Levels of nesting a structured document may have: JSON and XML texts, the trees of the editor's
// binary UI form, the blocks of a particle script, the node records of a scene-builder document.
// Bounds the stack of a recursive reader, not its size (the counts below bound that).
constexpr int kMaxDocumentDepth = 256;

// Levels of nesting a hot-update manifest may have (its own keys need three): the manifest is written
// back pretty-printed, every level indenting each line below it, so deep nesting would multiply the
// file on its way back to disk. At most 32 tabs a line: the written file stays within 33 times its
// read form, which the HTTP body limit bounds.
constexpr int kMaxManifestDepth = 32;

// Levels of nesting a script value converted for the engine may have (arrays and objects inside
// arrays and objects): deeper levels, and a value that holds itself, are cut. Bounds the stack;
// kMaxScriptValueItems bounds the size.
constexpr int kMaxScriptValueDepth = 64;

// Levels of namespaces a properties file (a material, a technique) may nest; and parents one of its
// namespaces may inherit from, each inheritance copying the parent's whole tree.
// Bound the stack and the copies; kMaxPropertiesNodes bounds what they make.
constexpr int kMaxPropertiesNesting = 128;
constexpr int kMaxPropertiesInheritanceChain = 256;

// Files of one scene-builder nesting chain (a document including a document...); a document that
// includes itself is refused. kMaxNodesPerLoad and kMaxBytesPerLoad bound what the chain builds.
constexpr int kMaxIncludedDocumentDepth = 16;

// ---- What one load may build ---------------------------------------------------------------------

// Nodes one scene-builder load may instantiate, counting those of every document it includes (each
// inclusion again). Editor scenes hold hundreds; a file that includes the next ten times asks for
// millions. Worst inside (measured): a document of 16,384 plain nodes, 0.01 s of CPU, 8 MB returned
// and almost nothing beyond.
constexpr int kMaxNodesPerLoad = 16384;

// Bytes one load may read or inflate: a scene-builder document with every document it includes (each
// inclusion again), the inflated body of a binary UI file. Worst inside (measured): one node whose
// integer property is set again in every four bytes of the document, 0.53 to 0.59 s of CPU and 0.12
// of the memory; at 64 MB it took 0.90 to 0.94 s.
constexpr long long kMaxBytesPerLoad = 32ll << 20;

// Widgets one UI file may build. Worst inside (measured): a UI file of 16,384 panels, 0.11 s of CPU,
// 59 MB returned (3.7 KB a widget) and almost nothing beyond.
constexpr int kMaxWidgetsPerLoad = 16384;

// Namespaces, properties and variables one properties file may make, counting what its inheritance
// copies (properties too): a few hundred bytes each. Worst inside (measured): 4,999 namespaces of a
// property 6 ms, 9,998 variables 4 ms, an heir setting again each of 2,498 inherited properties
// 0.04 s; 5,000 properties inherited by 4,992 namespaces are refused at the first copy in 7 ms (8 s
// and 6 GB when the copied properties did not count).
constexpr long long kMaxPropertiesNodes = 10000;

// Bytes any inflated buffer may grow to (gzip, zlib and VXZ data, a zip entry read into memory),
// whatever its caller allows: the backstop for callers that pass no limit of their own, above every
// reader's own (images kMaxInflatedImageBytes, map layers their cells). Worst inside (measured):
// 96 MB of six-bit noise, inflated from literals, 0.86 s of CPU and 0.07 of the memory beyond the
// buffer (128 MB took 1.12 s); in long matches 0.37 s, a gigabyte of them refused at the limit in
// 0.38 s and 0.45 of the memory; a zip entry of 96 MB in matches 0.35 s.
constexpr long long kMaxInflatedBytes = 96ll << 20;

// Bytes of one property list file or text; objects (dictionaries, arrays, strings, numbers) one
// parse may make, a binary list's shared references copied again each time; and bytes of their
// strings and keys, copied likewise. An XML text of more tags than that many objects can have is
// refused before its document is built. Worst inside (measured): a dictionary of 131,071 string
// entries, 0.49 of the budget's memory estimated from 0.79 at twice the objects, CPU 0.98 s at twice
// the objects (so about 0.5 s); one string of 16 MB 0.13 of the memory, 0.08 s; 160 kB of arrays
// sharing references four levels deep refused at the object limit in 0.05 s and 0.14 of the memory,
// a 64 kB string shared 4,096 times refused at the text limit in 0.04 s.
constexpr long long kMaxPropertyListBytes = 16ll << 20;
constexpr long long kMaxPropertyListObjects = 1 << 17;
constexpr long long kMaxPropertyListTextBytes = 32ll << 20;

// ---- Sizes a value may ask for -------------------------------------------------------------------

// Rows a table view's data source may answer: every row costs a call for its size. Worst inside
// (measured): a table made from a script's data source of that many rows, each sized by the script,
// 0.07 s of CPU and 0.02 of the memory.
constexpr long long kMaxTableRows = 100000;

// Font size in points a file or script may ask for: glyphs are rendered into bitmaps of that size,
// a glyph of 1024 x 1024 is 1 MB; the text bitmap limits bound the whole (a bitmap of the largest
// side filled with them, measured below).
constexpr int kMaxFontSize = 1024;

// Pixels an image file may ask for: 4096 x 4096, 64 MB of RGBA, the largest texture most devices
// take. A header of a few bytes can name a canvas of billions of pixels, which the decoder would make
// before finding the file holds none of them. Chosen from the slowest valid file: a PNG of 4096 x
// 4096 RGBA rows through the Paeth filter, Huffman-coded, decodes in 1.0 s of CPU (measured; 8192 x
// 8192 took 1.0 s for an easy file and four times that for this one), 0.005 of the budget's memory
// beyond its pixels; made a 16-bit texture as the texture cache does, 1.3 s of CPU and 0.28 of the
// memory (the picture is freed after it). Headers declaring 16384 x 16384 are refused in under 10 ms;
// files declaring 4096 x 4096 and holding a few blocks (JPEG, TIFF, WebP, PNG) in under 10 ms and
// 0.013 of the memory. A lossless WebP of one colour at the limit: 0.22 s, 0.26 of the memory (the
// library's own buffer of the picture).
constexpr long long kMaxImagePixels = 4096ll * 4096;

// Bytes of samples an image file may store for its picture, before any conversion (16-bit samples
// count twice): the inflating and unfiltering of a PNG or a compressed TIFF take time by the byte.
// The pixel limit in 8-bit RGBA; 16-bit RGBA at 4096 x 4096 took 1.9 s, at 2896 x 2896 (inside) 1.08 s
// of CPU (measured, the Paeth file above).
constexpr long long kMaxImageStoredBytes = 64ll << 20;

// Bytes one PNG chunk other than the image data (text, a colour profile, a chunk the decoder does
// not know) may declare; a file is refused before decoding when one declares more, or more than the
// file holds: the library allocates a chunk's declared length before reading it, and a 239-byte
// file declaring 976 MB for its text asked for all of it. Metadata of real pictures takes kilobytes;
// the library's own default is about this.
constexpr long long kMaxPngChunkBytes = 8ll << 20;

// Bytes gzip- or VXZ-wrapped image data is inflated to: a full mip chain of RGBA8888 at the pixel
// limit, with room for the file's header and metadata (86 MB, freed once decoded). Worst inside
// (measured): a gzip-wrapped PVR of that chain, its samples noise, 0.86 s of CPU, 0.40 of the memory.
constexpr long long kMaxInflatedImageBytes = kMaxImagePixels * 4 * 4 / 3 + 65536;

// Scans of one progressive JPEG, and its pixels: each scan walks every block of the picture again,
// and the decoder keeps every coefficient of it. Encoders write ten or so scans. Worst inside
// (measured): noise at quality 100 without subsampling, 32 scans each carrying a bit of every
// coefficient, 2048 x 2048: 0.74 s of CPU, 0.10 of the memory; at 4096 x 4096 it took 2.9 s (and
// 1.2 s in the ten scans libjpeg writes), so larger progressive pictures are refused at the header.
// A 33rd scan is refused as it starts. The same noise sequential at the pixel limit: 0.48 s.
constexpr int kMaxJpegScans = 32;
constexpr long long kMaxProgressiveJpegPixels = 2048ll * 2048;
// Pixels of an arithmetic-coded JPEG (rare: browsers do not decode them), whose every bit costs the
// decoder many times a Huffman code. Worst inside (measured): the noise above, 0.46 s sequential,
// 0.58 s progressive with 32 scans; sequential at the pixel limit it took 7.5 s.
constexpr long long kMaxArithmeticJpegPixels = 1024ll * 1024;

// Side in pixels of a render texture (after the content scale), from a script or the engine: its
// colour texture and depth-stencil buffer take 4 bytes a pixel each, and the cleared picture it
// uploads 4 more while it is made. Worst inside (measured, made from a script in RGBA8888 with a
// packed depth and stencil buffer): 0.18 to 0.23 s of CPU, 138 MB kept and 0.25 of the memory beyond
// it; at 8192 a side 0.8 to 0.95 s, 522 MB kept and the whole memory beyond it; at 16384, 2.9 to
// 3.5 s, 2 GB kept and four times the memory beyond it.
constexpr int kMaxRenderTextureSide = 4096;

// Side in pixels of a text bitmap the device renders, and bytes of text one renders (laying out and
// drawing take time by the glyph, shown or not): past either nothing is rendered, with one line.
// Worst inside (measured, a script's system-font label): the largest bitmap filled with glyphs of
// the largest font size 0.24 s of CPU and 0.42 of the memory (the bitmap and the texture's copy),
// the text limit in glyphs of 12 pixels (the size that draws the most of it) 0.72 s and 0.46. At
// 8192 a side the bitmap alone was 1.58 of the memory; 2 MB of text took 2.8 s.
constexpr int kMaxTextBitmapSide = 4096;
constexpr long long kMaxRenderedTextBytes = 1 << 18;

// Bytes of one shader source a script may hand in: the compiler's time grows faster than the source.
// Worst inside (measured): a vertex and a fragment shader of 64 KB of dependent statements compiled,
// linked and drawn once, 0.55 s of CPU and 0.22 of the memory; a vertex shader of 1 MB took 2.6 s.
constexpr size_t kMaxShaderSourceBytes = 64u << 10;

// Vertices one raw GL draw of a script may ask for when no enabled attribute array bounds it (every
// vertex then reads the same constant attributes): the software rasteriser spends about 10 ns on
// each, so this many take about a sixth of the budget's second.
constexpr long long kMaxUnboundDrawVertices = 1 << 24;

// Items of one list of points or height samples a script hands the 3D physics. Worst inside
// (measured): a triangle mesh of the most triangles a mesh takes from 4 million scattered points,
// 0.70 s of CPU and 0.20 of the memory, a convex hull of all of them 0.79 s and 0.44.
constexpr uint32_t kMaxScriptListLength = 1u << 22;

// Cells of a 2D physics space's spatial hash (its table is made whole): 8 MB of pointers, which the
// table takes as it fills (measured: made from a script in 0.1 ms).
constexpr int kMaxSpatialHashCells = 1 << 20;

// Cells one tile map layer may hold (2048 x 2048): a few bytes of XML must not make the parser and
// the layer node allocate gigabytes. The map's own limits below bound the layers together.
constexpr long long kMaxTileLayerCells = 2048 * 2048;

// What one tile map (a file, or text from a script) may ask for, over all its layers, object groups
// and tile set files: cells (each 8 bytes, in the description and again in the layer node), XML
// tags (an element takes one or two; about a hundred bytes each while the document is built), tile sets, objects (each a
// dictionary of ten values), polygon and polyline points (each a dictionary of two), and properties
// with tiles that carry properties. XML tags are counted by their opening brackets, over every text
// the map parses (a tile set file named twice is parsed twice). Worst inside (measured, the map text a
// script gives TMXTiledMap.createWithXML): two full layers of zlib data 0.07 s of CPU and almost no
// memory beyond the tiles, of plain base64 (45 MB of text) 0.37 s and 0.27 of the memory; 48 full
// layers refused at the third in 0.07 s; a layer of one XML element a tile at twice the present tag
// limit 1.04 s and 0.81 of the memory, and every object, point and property at twice the present
// limits 0.96 s and 0.95 (both halved since, to about half of that).
constexpr long long kMaxTileMapCells = 2 * kMaxTileLayerCells;
constexpr long long kMaxTileMapElements = 1 << 19;
constexpr long long kMaxTileMapTilesets = 4096;
constexpr long long kMaxTileMapObjects = 32768;
constexpr long long kMaxTileMapPoints = 1 << 17;
constexpr long long kMaxTileMapProperties = 32768;
// Layers of one map, and tiles its layers draw (each layer at most 16,384; a tile drawn is a quad in
// memory and again in a GL buffer, about 250 bytes with its indices), counted before a layer is
// built. Worst inside (measured, built into the running scene): 32 full layers 0.30 s of CPU and
// 0.50 of the memory, the same tiles over 1,024 layers 0.36 s and 0.58, two layers of the cell limit
// 0.30 s and 0.15. Each layer is also a draw call a frame (4,096 layers of 128 tiles drew their
// first frame in 0.6 s); 131,000 layers of one tile, which the tag limit allows, took 3.4 s and 3.6
// of the memory, and are now refused while parsing in 0.38 s.
constexpr long long kMaxTileMapLayers = 1024;
constexpr long long kMaxTileMapQuads = 1 << 19;

// Quads one texture atlas may hold (a batch node's capacity, an atlas node's items, the filled cells
// of a tile map atlas): each is 96 bytes in memory and again in a GL buffer, with 12 bytes of indices
// in each. Worst inside (measured): a script's SpriteBatchNode of that capacity, made empty, 0.08 s
// of CPU and 0.27 of the memory; a tile map atlas whose map fills every quad 0.59 s and 0.60. Four
// million quads took 1.9 of the memory. A tile layer draws at most 16,384.
constexpr long long kMaxAtlasQuads = 1 << 19;

// Elements of one script array converted for the engine; and numbers of one vertex list a script
// hands the 2D physics. Worst inside (measured, before value trees had the limit below): a list of
// 1,048,576 numbers converted as a value tree for a setter that keeps it, and back, 0.27 to 0.32 s of
// CPU and 0.12 of the memory (16,777,216 took 3.0 s and 2.0); lists of numbers, strings and points
// take less an element.
constexpr uint32_t kMaxScriptArrayLength = 1u << 20;
constexpr uint32_t kMaxScriptVertexNumbers = 1u << 20;
// Values one conversion of a script value tree (numbers, strings, arrays, objects) may make, a value
// that arrays or objects share counted each time it is reached, since it is converted again each
// time: past it the conversion is refused with an error the script can catch. The length limit bounds
// each array but not what they share: 22 levels of two references to the level below (8 million
// values from 23 arrays) took 8.5 s of CPU and 6.3 of the budget's memory, and an object holding
// itself twice would be converted 2^64 times before the depth limit cut it. Worst inside (measured):
// one object of 131,072 string properties set as a map and read back, 0.35 to 0.53 s of CPU and 0.18
// of the memory; 65,536 objects of one property each 0.18 s and 0.19. A million properties took 3 s
// to set and 1.3 of the memory.
constexpr long long kMaxScriptValueItems = 1 << 17;

// Bytes of an image a script downloads (its announced length); the picture inside keeps to the
// image limits.
constexpr long kMaxRemoteImageBytes = 16 * 1024 * 1024;

// Bytes of one HTTP response body, which is kept whole in memory (a request's, a script's
// XMLHttpRequest's). Files go to disk through the downloader, which this does not bound. 64 MB
// kept, plus its copy into a script string (estimated).
constexpr long long kMaxHttpResponseBytes = 64ll << 20;

// Bytes of one local-storage item, its key and value together (their UTF-8): an item is copied from
// the script, bound and written whole, and read back whole into a script string, about 18 ms a
// megabyte to set and 8 to get, so this many stay within a third of the budget's second. Measured:
// an item of 16 MB of text set from a script 0.45 s of CPU and 0.38 of the memory (0.8 to 1.2 s of
// wall time on a busy disk), read back 0.16 s and 0.25.
constexpr long long kMaxLocalStorageItemBytes = 16ll << 20;

// Bytes of one message a WebSocket peer sends: a message is gathered whole, over as many frames
// and fragments as the peer likes, before it is handed on: 16 MB and its copy (estimated).
constexpr size_t kMaxWebSocketMessageBytes = 16u << 20;

// Seconds a motion streak's trail may last: it keeps 60 points a second of it, 216,000 points of a
// few dozen bytes at the limit (measured: made from a script in 0.02 s, 0.06 of the memory).
constexpr float kMaxMotionStreakFadeSeconds = 3600.0f;

// Height samples of a terrain's map, a side: 2^10 + 1; and rows or columns of its chunk grid. A
// vertex is 32 bytes in the grid and again in its chunk's buffer (shared borders and skirts add a
// quarter to a half), so the worst terrain inside both, a 1025 x 1025 map in 256 x 256 chunks of 4
// samples, builds in about half a second and 0.2 GB; 2049 a side (four times the vertices) takes
// 0.5 GB and 1.4 s.
constexpr int kMaxHeightMapSide = 1025;
constexpr int kMaxTerrainChunkGrid = 256;

// Segments of one circle or curve a draw node makes: each is a point, two line vertices or a
// triangle, drawn every frame until the node is cleared (measured: a circle, a cubic and a quadratic
// curve of the limit from a script, 0.01 s and 0.04 of the memory).
constexpr int kMaxDrawSegments = 1 << 16;

// ---- Iterations a value may ask for --------------------------------------------------------------

// Solver iterations of a 2D physics space per step: a step's cost is this times the contacts, which
// the bodies a script adds bound (measured: a step of 1,000 circles piled up, 0.05 s of CPU).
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

// The largest magnitude of a 2D physics position, velocity, force, impulse, mass or joint value (and
// of the velocity an impulse would give); its inverse is the least mass, moment and time step.
// Products of a few such values stay finite, so one step of the solver never meets an infinity or a
// NaN, which Chipmunk's checks treat as fatal.
constexpr double kMaxPhysicsMagnitude = 1.0e12;

// ---- Armatures and skeletons --------------------------------------------------------------------

// Bones one armature builds, counting those of the armatures its bones show (and each nested
// armature once); also the bones a skeleton file may declare. Worst inside (measured): an armature
// file of 65,536 bones read and built, 0.42 s of CPU under one bone and 0.45 s with 8,192 of them in
// a chain, 217 MB returned (3.3 KB a bone with its data) and almost nothing beyond; 100,000 bones
// took 0.77 to 1.06 s.
constexpr int kMaxBonesPerArmature = 65536;

// Levels of armatures shown inside armatures as bone displays.
constexpr int kMaxDisplayNestingDepth = 16;

// Levels of an armature's bone tree, a top bone at level 1. Every bone is a child of its armature
// and a walk over the scene graph meets it there, flat; the bone tree's own walks (update, pose,
// removal) are loops, but a bone added below another walks up its parents to check this, so a chain
// built one bone at a time costs the square of its depth: half of kMaxNodeDepth, as deep as the
// deepest tree a file builds (a scene-builder load).
constexpr int kMaxBoneDepth = kMaxNodeDepth / 2;

// Links a walk up a bone's parents and the armatures holding them may take before it takes the
// chain for one that loops.
constexpr long long kMaxBoneChainSteps = kMaxBonesPerArmature;

// Tracks a skeleton's animation state may play on (indexes 0 up to this, exclusive): the state keeps
// an array of them up to the highest a script names.
constexpr int kMaxAnimationTracks = 1024;

// What one skeleton file may declare, each refused past its limit before anything is built; reading
// and set-up are linear in every one. A slot is a record in the data and in every skeleton made from
// it, drawn each frame: 100,000 slots on one bone, each showing a region of the default skin, read
// and set up in 0.4 s, 70 MB beyond what they return (80 s when set-up searched every slot for each).
constexpr int kMaxSkeletonSlots = 100000;
// Skins, and the attachments of all skins together: each attachment is a record, and a mesh's its
// vertex arrays, looked up by slot and name in one step.
constexpr int kMaxSkeletonSkins = 4096;
constexpr int kMaxSkeletonAttachments = 100000;
// Numbers in one mesh attachment's vertex list: a skeleton computes its world vertices from them
// each frame, and each of its deform keys holds as many (a skeleton's batch draws 2000 points).
constexpr int kMaxSkeletonMeshVertices = 1 << 16;
// Event definitions, IK constraints (the runtime has no other constraint kind), animations, the
// timelines of all animations together and their keys: each a record of a few numbers (a key of a
// curved timeline about a hundred bytes with its curve, 26 MB at the limit), and each animation
// applied walks its timelines.
constexpr int kMaxSkeletonEvents = 10000;
constexpr int kMaxSkeletonIkConstraints = 10000;
constexpr int kMaxSkeletonAnimations = 10000;
constexpr int kMaxSkeletonTimelines = 100000;
constexpr long long kMaxSkeletonKeyframes = 1 << 18;
// Numbers the draw-order and deform keys of one file hold together: a draw-order key holds one for
// every slot and a deform key one for every vertex number of its mesh, so a few bytes of text would
// ask for keys x slots (16 million are 64 MB, filled in a few tens of milliseconds).
constexpr long long kMaxSkeletonTimelineValues = 1 << 24;
// Values (numbers, strings, arrays, objects, members) of one skeleton text: the reader parses the
// text whole into nodes of 64 bytes and their strings before it builds anything, which is at most
// about 130 MB at this many.
constexpr long long kMaxSkeletonJsonValues = 1 << 20;
// Bytes of one skeleton or atlas file, read whole and copied once before it is parsed.
constexpr long long kMaxSkeletonFileBytes = 32ll << 20;
// Pages of a skeleton's texture atlas, each an image loaded whole (16 pages of 2048 x 2048 are
// 256 MB of textures), and the regions on them (a region is a record, found by name in one step).
constexpr int kMaxAtlasPages = 16;
constexpr int kMaxAtlasRegions = 100000;

// ---- Actions -------------------------------------------------------------------------------------

// Levels of actions held inside actions (a sequence in a sequence, an ease of a repeat...), the
// action itself at level 1: starting, stepping, stopping, copying and releasing one go down its
// levels on the stack. Sequences and spawns of many actions are built as balanced trees, about log2
// of their length deep, so only nesting by hand comes near this.
constexpr int kMaxActionNestingDepth = 1024;

// Actions one sequence or spawn made from a script's list may take: each is a pair of actions more.
// Worst inside (measured): a sequence of that many made from a script's list and run for a step,
// 0.09 s of CPU and 0.23 of the memory.
constexpr int kMaxActionsPerSequence = 1 << 18;

// Times one Repeat may run its action. A repeat of an action that takes no time (an instant action,
// a sequence of them) runs every time within one update: a repeated call of a million times took
// 0.41 s, so this many keep the frame within the budget, as a sequence of as many actions does.
constexpr long long kMaxRepeatTimes = 1 << 18;

// Keyframes the actions of one UI file may hold, counted over all its actions and tracks: each
// keyframe is a frame record and an eased action in a sequence of its track.
constexpr int kMaxActionFramesPerLoad = 1 << 17;

// ---- Particle systems ----------------------------------------------------------------------------

// Particles one 2D particle system may hold, as a particle file, a scene document or a script asks:
// each is a record and a quad, made when the system is (measured: made from a property list in
// 0.03 s, 0.07 of the memory).
constexpr int kMaxParticles = 65536;

// An image a particle file carries inside itself: its base64 text, its inflated bytes and each side
// in pixels. Real particle images are a few kilobytes and at most a few hundred pixels wide. Worst
// inside (measured): a PNG of the largest side through the Paeth filter, 0.09 s of CPU and 0.07 of
// the memory; at 4,096 a side (13.7 MB of text) it took 1.1 s.
constexpr size_t kMaxEmbeddedImageText = 16u << 20;
constexpr long long kMaxEmbeddedImageBytes = 16 << 20;
constexpr unsigned kMaxEmbeddedImageSide = 1024;

// Quotas a particle script may give one technique: its visual particles, the emitters and the
// techniques it may carry (each carried technique a whole copy with pools of its own). A technique
// makes all of its pools when it is first prepared. Worst inside (measured): a ribbon trail at the
// visual quota emitting 100,000 particles a second, prepared and run for 30 frames, 0.57 s of CPU
// and almost nothing beyond the 53 MB it keeps; a beam 0.52 s.
constexpr unsigned kMaxVisualParticleQuota = 32768;
constexpr unsigned kMaxEmittedEmitterQuota = 4096;
constexpr unsigned kMaxEmittedTechniqueQuota = 32;

// Models a particle model render makes, one for each particle it draws: a model is a whole sprite
// of the model file, about 16 KB (4096 of a cube are made in 0.2 s and 66 MB; the 32,768 of a
// quota took 5.5 s and 240 MB); particles beyond them are not drawn.
constexpr int kMaxParticleModels = 4096;

// Pool entries (particles, carried emitters and techniques) that one technique of a system may make,
// counting those of every technique copy it carries, however deep. Every entry can be a live
// particle, updated and drawn each frame. Worst inside (measured): a technique carrying three copies
// of another, each a quarter of the limit and filling it, prepared and drawn once 0.17 s of CPU and
// almost nothing beyond the 61 MB it keeps, but 30 frames 3.9 s (0.13 s a frame, where one technique
// of the visual quota with a ribbon trail takes 15 ms); at 262,144 (seven copies of the visual
// quota) the first frame took 0.32 s and 30 frames 9.6 s.
constexpr long long kMaxParticlesPerSystem = 1 << 16;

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
// The same for a measure that need not be whole (a size in points): NaN is refused with it.
bool withinMeasureLimit(const char* where, const char* what, double asked, double limit);

} // namespace vexel::limits
