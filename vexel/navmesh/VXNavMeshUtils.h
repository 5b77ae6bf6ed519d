#pragma once

#include <cstddef>
#include <cstdint>

#include "DetourTileCache.h"
#include "DetourTileCacheBuilder.h"

namespace vexel {

// The off-mesh connections of a navigation mesh's geometry file, handed to every tile it builds.
struct OffMeshConnectionSet {
    static constexpr int MAX_CONNECTIONS = 256;

    float vertices[MAX_CONNECTIONS * 6] = {}; // start x, y, z, then end x, y, z
    float radii[MAX_CONNECTIONS] = {};
    unsigned char directions[MAX_CONNECTIONS] = {}; // bit 0: both ways (DT_OFFMESH_CON_BIDIR)
    unsigned char areas[MAX_CONNECTIONS] = {};
    unsigned short flags[MAX_CONNECTIONS] = {};
    unsigned int userIds[MAX_CONNECTIONS] = {}; // connection numbers; nothing reads them back
    int count = 0;
};

// The working memory of one tile build: one buffer handed out front to back and taken back whole
// at each reset.
class LinearAllocator : public dtTileCacheAlloc {
public:
    explicit LinearAllocator(int capacity);
    ~LinearAllocator() override;
    LinearAllocator(const LinearAllocator&) = delete;
    LinearAllocator& operator=(const LinearAllocator&) = delete;

    void resize(int capacity);
    void reset() override;
    void* alloc(const size_t size) override;
    void free(void* pointer) override;

    int getCapacity() const { return _capacity; }
    int getTop() const { return _top; }
    int getHigh() const { return _high; }

private:
    unsigned char* _buffer = nullptr;
    int _capacity = 0;
    int _top = 0;
    int _high = 0;
};

// The tile layers' codec: FastLZ level 1 (VXFastLZ.h).
class FastLZCompressor : public dtTileCacheCompressor {
public:
    int maxCompressedSize(const int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// Gives the polygons of each built tile their areas and flags, and the tile all off-mesh
// connections of the set.
class MeshProcess : public dtTileCacheMeshProcess {
public:
    explicit MeshProcess(OffMeshConnectionSet* connections) : _connections(connections) {}
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;

private:
    OffMeshConnectionSet* _connections; // not owned
};

} // namespace vexel
