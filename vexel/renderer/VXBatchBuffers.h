#pragma once

#include <GLES2/gl2.h>

#include <cstddef>

namespace vexel {

// What the renderer's batches and texture atlases share about their GL buffers of
// V3F_C4B_T2F quads.

// Fills the bound GL_ARRAY_BUFFER with `bytes` of `data`, orphaning its old storage first so the
// driver need not wait for draws still reading it. `storageBytes` is the size the buffer is
// re-specified with (at least `bytes`): when the data fills it, the storage is made with the data;
// else it is made empty and filled through a mapping (GL_OES_mapbuffer) when the context offers
// that, or with glBufferSubData.
void orphanAndFillArrayBuffer(const void* data, size_t bytes, size_t storageBytes);

// Orphans the bound GL_ARRAY_BUFFER to `storageBytes` and maps it for writing (GL_OES_mapbuffer):
// answers where to write its contents, or null when the context cannot map buffers (the buffer is
// then left as it was). unmapArrayBuffer, with the buffer bound again, hands the contents over and
// answers false when the context lost them.
void* orphanAndMapArrayBuffer(size_t storageBytes);
bool unmapArrayBuffer();

// Hands what was drawn so far to the driver (glFlush) when it rasterises on threads of its own, as
// Mesa's llvmpipe does: a frame's draws otherwise wait in its scene until glFinish or the swap, and
// only then do its threads start, while the main thread waits. Handed over batch by batch, the
// threads rasterise one batch while the main thread submits the next. Called after large batches
// only (quadCount of at least kQuadsHandedToRasteriser): each hand-over begins a new scene, whose
// cost outweighs the overlap for fewer quads. A GPU that bins a whole frame before drawing it (every
// iOS one) would have to store and reload its tiles for each flush, so elsewhere this does nothing.
constexpr size_t kQuadsHandedToRasteriser = 8192;
void handBatchToRasteriser(size_t quadCount);

// Whether the current context's driver rasterises on threads of its own (Mesa's llvmpipe), so that
// draws handed over early overlap with what the main thread does next.
bool rasterisesOnDriverThreads();

// The sprite quads a frame's first batch holds when the renderer draws it ahead of the frame's render,
// while the visit goes on (see Renderer::drawAhead). Each hand-over begins a new scene, which
// costs about as much as the overlap wins for a frame of fewer quads.
constexpr int kQuadsDrawnAhead = 2048;

// The six indices of each of `quadCount` quads: 4k, 4k+1, 4k+2, 4k+3, 4k+2, 4k+1 (16-bit, so
// quads past 16383 wrap).
void fillQuadIndexPattern(GLushort* indices, size_t quadCount);

// Points attributes 0, 1 and 2 (position, colour, texture coordinates) into the bound buffer of
// V3F_C4B_T2F vertices, starting `byteOffset` bytes into it.
void setV3F_C4B_T2FAttribPointers(size_t byteOffset = 0);

} // namespace vexel
