#include "vexel/navmesh/VXNavMeshUtils.h"

#include <algorithm>

#include "DetourAlloc.h"
#include "DetourNavMeshBuilder.h"
#include "vexel/navmesh/VXFastLZ.h"

namespace vexel {

LinearAllocator::LinearAllocator(int capacity)
{
    resize(capacity);
}

LinearAllocator::~LinearAllocator()
{
    dtFree(_buffer);
}

void LinearAllocator::resize(int capacity)
{
    dtFree(_buffer);
    _buffer = nullptr;
    _capacity = 0;
    if (capacity <= 0) return;
    _buffer = static_cast<unsigned char*>(dtAlloc(static_cast<size_t>(capacity), DT_ALLOC_PERM));
    if (_buffer) _capacity = capacity;
}

void LinearAllocator::reset()
{
    _high = std::max(_high, _top);
    _top = 0;
}

void* LinearAllocator::alloc(const size_t size)
{
    if (!_buffer || size > static_cast<size_t>(_capacity - _top)) return nullptr;
    unsigned char* block = _buffer + _top;
    _top += static_cast<int>(size);
    return block;
}

void LinearAllocator::free(void* pointer)
{
    // Everything comes back at the next reset.
    (void)pointer;
}

int FastLZCompressor::maxCompressedSize(const int bufferSize)
{
    return static_cast<int>(static_cast<float>(bufferSize) * 1.05f);
}

dtStatus FastLZCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                    const int maxCompressedSize, int* compressedSize)
{
    const int written = fastlzCompress(buffer, bufferSize, compressed, maxCompressedSize);
    if (compressedSize) *compressedSize = written;
    // Nothing written for some input means it did not fit.
    return (written == 0 && bufferSize > 0) ? DT_FAILURE : DT_SUCCESS;
}

dtStatus FastLZCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                      unsigned char* buffer, const int maxBufferSize, int* bufferSize)
{
    const int written = fastlzDecompress(compressed, compressedSize, buffer, maxBufferSize);
    if (bufferSize) *bufferSize = written;
    // The codec reports a corrupt block, or one too large for the buffer, as 0 bytes.
    if (compressedSize < 0 || (written == 0 && compressedSize > 0)) return DT_FAILURE;
    return DT_SUCCESS;
}

void MeshProcess::process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags)
{
    if (!params) return;
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
        if (polyAreas[i] == 0) polyFlags[i] = 1;
    }
    if (!_connections) return;
    params->offMeshConVerts = _connections->vertices;
    params->offMeshConRad = _connections->radii;
    params->offMeshConFlags = _connections->flags;
    params->offMeshConAreas = _connections->areas;
    params->offMeshConDir = _connections->directions;
    params->offMeshConUserID = _connections->userIds;
    params->offMeshConCount = _connections->count;
}

} // namespace vexel
