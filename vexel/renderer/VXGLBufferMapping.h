#pragma once

#include <GLES2/gl2.h>

#include <cstddef>

namespace vexel {

// Fills the bound GL_ARRAY_BUFFER with `bytes` of `data`, orphaning its old storage first so the
// driver need not wait for draws still reading it. Maps the buffer (GL_OES_mapbuffer) when the
// context offers that, else hands the data to glBufferData directly. `storageBytes` is the size the
// buffer is re-specified with (at least `bytes`).
void orphanAndFillArrayBuffer(const void* data, size_t bytes, size_t storageBytes);

} // namespace vexel
