#pragma once

#include <vector>

#include "vexel/3d/VXMesh.h"
#include "vexel/3d/VXMeshVertexIndexData.h"
#include "vexel/core/VXVector.h"
#include "vexel/scene/VXNode.h"

namespace vexel_test {

// A node that draws its meshes as a sprite would: at its global Z order, all lights, opaque white
// unless told otherwise.
class MeshNode : public vexel::Node {
public:
    static MeshNode* create()
    {
        auto* node = new MeshNode();
        node->autorelease();
        return node;
    }
    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override
    {
        for (vexel::Mesh* mesh : meshes) mesh->draw(renderer, getGlobalZOrder(), transform, flags, lightMask, color);
    }
    vexel::Vector<vexel::Mesh*> meshes;
    unsigned int lightMask = 0xFFFFFFFF;
    vexel::Vec4 color{1, 1, 1, 1};
};

// A rectangle in the z = 0 plane from (x0, y0) to (x1, y1), facing +z, with normals and texture
// coordinates: one part of two triangles.
inline vexel::MeshData rectangleMesh(float x0, float y0, float x1, float y1)
{
    vexel::MeshData mesh;
    mesh.attributes = {{3, GL_FLOAT, 0, 12}, {3, GL_FLOAT, 6, 12}, {2, GL_FLOAT, 2, 8}};
    const float corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.insert(mesh.vertices.end(), {corners[i][0], corners[i][1], 0, 0, 0, 1, float(i & 1), float(i >> 1)});
    }
    mesh.partIndices.push_back({0, 1, 2, 2, 1, 3});
    mesh.partIds.push_back("rect");
    return mesh;
}

} // namespace vexel_test
