#pragma once

#include <cstddef>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXVec3.h"

class btCollisionShape;
class btTriangleMesh;

namespace vexel {

// A reference-counted Bullet collision shape, shared by the rigid bodies made from it.
class Physics3DShape : public Ref {
public:
    enum class ShapeType { NONE = 0, BOX, SPHERE, CYLINDER, CAPSULE, CONVEX, MESH, HEIGHT_FIELD };

    // Triangle meshes index their corners in 16 bits, three new corners per triangle.
    static constexpr int MAX_MESH_TRIANGLES = 21845;

    static Physics3DShape* createBox(const Vec3& extent);
    static Physics3DShape* createSphere(float radius);
    static Physics3DShape* createCylinder(float diameter, float height);
    static Physics3DShape* createCapsule(float radius, float height);
    static Physics3DShape* createConvexHull(const Vec3* points, int numPoints);
    static Physics3DShape* createMesh(const Vec3* triangles, int numTriangles);
    // The samples are width x length floats or bytes, `dataSize` bytes in all: a buffer of another
    // size is refused.
    static Physics3DShape* createHeightfield(int heightStickWidth, int heightStickLength, const void* heightfieldData,
                                             size_t dataSize, float heightScale, float minHeight, float maxHeight,
                                             bool useFloatData, bool flipQuadEdges, bool useDiamondSubdivision = false);

    Physics3DShape();
    ~Physics3DShape() override;

    virtual ShapeType getShapeType() const { return _shapeType; }
    btCollisionShape* getbtShape() const { return _btShape; }

    bool initBox(const Vec3& extent);
    bool initSphere(float radius);
    bool initCylinder(float diameter, float height);
    bool initCapsule(float radius, float height);
    bool initConvexHull(const Vec3* points, int numPoints);
    bool initMesh(const Vec3* triangles, int numTriangles);
    bool initHeightfield(int heightStickWidth, int heightStickLength, const void* heightfieldData, size_t dataSize,
                         float heightScale, float minHeight, float maxHeight, bool useFloatData, bool flipQuadEdges,
                         bool useDiamondSubdivision = false);

private:
    // Replaces whatever an earlier init made.
    void reset();

    ShapeType _shapeType = ShapeType::NONE;
    btCollisionShape* _btShape = nullptr;
    std::vector<unsigned char> _heightfieldData;
    btTriangleMesh* _triangleMesh = nullptr;
};

} // namespace vexel
