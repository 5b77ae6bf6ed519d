#pragma once

#include <cstdint>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXTypes.h"

namespace vexel {
class Texture2D;
}

namespace spine {

// Gathers textured triangles of one texture into one indexed draw call.
class PolygonBatch : public vexel::Ref {
public:
    static PolygonBatch* createWithCapacity(int capacity);
    bool initWithCapacity(int capacity);

    // Points come as x, y pairs (verticesCount floats) with matching uvs; triangles index the points.
    // Flushes first when the texture changes or the batch would overflow. Returns false, drawing
    // nothing, for a mesh larger than the whole batch or one whose indices name missing points.
    bool add(const vexel::Texture2D* texture, const float* vertices, const float* uvs, int verticesCount,
        const int* triangles, int trianglesCount, const vexel::Color4B& color);
    void flush();

    int getCapacity() const { return _capacity; }

protected:
    PolygonBatch() = default;
    ~PolygonBatch() override;

private:
    int _capacity = 0;
    vexel::V2F_C4B_T2F* _vertices = nullptr;
    int _verticesCount = 0;
    uint16_t* _triangles = nullptr;
    int _trianglesCount = 0;
    const vexel::Texture2D* _texture = nullptr; // not retained
};

} // namespace spine
