#include "vexel/physics3d/VXPhysics3DShape.h"

#include <cmath>
#include <new>

#include "BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h"
#include "btBulletDynamicsCommon.h"
#include "hostkit/foundation/LinkedOnDemand.h"
#include "vexel/core/VXLog.h"
#include "vexel/physics3d/VXPhysics3D.h"

namespace vexel {

namespace {

// Bullet builds its trees and hulls from the bounds of what it is given: non-finite corners have
// none.
bool allFinite(const Vec3* points, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z)) return false;
    }
    return true;
}

template <typename Init>
Physics3DShape* createShape(Init&& init)
{
    if (!hostkit::loadLinkedOnDemand(hostkit::LinkedOnDemand::Physics)) return nullptr;
    return createAutoreleased(new (std::nothrow) Physics3DShape(), init);
}

} // namespace

Physics3DShape* Physics3DShape::createBox(const Vec3& extent)
{
    return createShape([&](Physics3DShape* shape) { return shape->initBox(extent); });
}

Physics3DShape* Physics3DShape::createSphere(float radius)
{
    return createShape([&](Physics3DShape* shape) { return shape->initSphere(radius); });
}

Physics3DShape* Physics3DShape::createCylinder(float diameter, float height)
{
    return createShape([&](Physics3DShape* shape) { return shape->initCylinder(diameter, height); });
}

Physics3DShape* Physics3DShape::createCapsule(float radius, float height)
{
    return createShape([&](Physics3DShape* shape) { return shape->initCapsule(radius, height); });
}

Physics3DShape* Physics3DShape::createConvexHull(const Vec3* points, int numPoints)
{
    return createShape([&](Physics3DShape* shape) { return shape->initConvexHull(points, numPoints); });
}

Physics3DShape* Physics3DShape::createMesh(const Vec3* triangles, int numTriangles)
{
    return createShape([&](Physics3DShape* shape) { return shape->initMesh(triangles, numTriangles); });
}

Physics3DShape* Physics3DShape::createHeightfield(int heightStickWidth, int heightStickLength, const void* heightfieldData,
                                                  size_t dataSize, float heightScale, float minHeight, float maxHeight,
                                                  bool useFloatData, bool flipQuadEdges, bool useDiamondSubdivision)
{
    return createShape([&](Physics3DShape* shape) {
        return shape->initHeightfield(heightStickWidth, heightStickLength, heightfieldData, dataSize, heightScale,
                                      minHeight, maxHeight, useFloatData, flipQuadEdges, useDiamondSubdivision);
    });
}

Physics3DShape::Physics3DShape() = default;

Physics3DShape::~Physics3DShape()
{
    reset();
}

void Physics3DShape::reset()
{
    delete _btShape;
    _btShape = nullptr;
    _heightfieldData.clear();
    delete _triangleMesh;
    _triangleMesh = nullptr;
    _shapeType = ShapeType::NONE;
}

bool Physics3DShape::initBox(const Vec3& extent)
{
    reset();
    _btShape = new btBoxShape(convertVec3ToBtVector3(extent * 0.5f));
    if (!_btShape) return false;
    _shapeType = ShapeType::BOX;
    return true;
}

bool Physics3DShape::initSphere(float radius)
{
    reset();
    _btShape = new btSphereShape(radius);
    if (!_btShape) return false;
    _shapeType = ShapeType::SPHERE;
    return true;
}

bool Physics3DShape::initCylinder(float diameter, float height)
{
    reset();
    _btShape = new btCylinderShape(btVector3(diameter * 0.5f, height * 0.5f, diameter * 0.5f));
    if (!_btShape) return false;
    _shapeType = ShapeType::CYLINDER;
    return true;
}

bool Physics3DShape::initCapsule(float radius, float height)
{
    reset();
    _btShape = new btCapsuleShape(radius, height);
    if (!_btShape) return false;
    _shapeType = ShapeType::CAPSULE;
    return true;
}

bool Physics3DShape::initConvexHull(const Vec3* points, int numPoints)
{
    reset();
    if (numPoints < 0 || (numPoints > 0 && (!points || !allFinite(points, numPoints)))) return false;
    static_assert(sizeof(Vec3) == 3 * sizeof(btScalar), "points are read as packed triples of floats");
    _btShape = new btConvexHullShape(reinterpret_cast<const btScalar*>(points), numPoints, sizeof(Vec3));
    if (!_btShape) return false;
    _shapeType = ShapeType::CONVEX;
    return true;
}

bool Physics3DShape::initMesh(const Vec3* triangles, int numTriangles)
{
    reset();
    if (numTriangles > MAX_MESH_TRIANGLES) {
        log("Physics3DShape: a mesh of %d triangles is more than %d", numTriangles, MAX_MESH_TRIANGLES);
        return false;
    }
    // The library's tree cannot be built over no triangles, nor over corners without bounds.
    if (numTriangles <= 0 || !triangles || !allFinite(triangles, 3 * numTriangles)) return false;
    _triangleMesh = new btTriangleMesh(false, true);
    if (!_triangleMesh) return false;
    for (int i = 0; i < numTriangles; ++i) {
        _triangleMesh->addTriangle(convertVec3ToBtVector3(triangles[3 * i]), convertVec3ToBtVector3(triangles[3 * i + 1]),
                                   convertVec3ToBtVector3(triangles[3 * i + 2]), false);
    }
    _btShape = new btBvhTriangleMeshShape(_triangleMesh, true, true);
    if (!_btShape) return false;
    _shapeType = ShapeType::MESH;
    return true;
}

bool Physics3DShape::initHeightfield(int heightStickWidth, int heightStickLength, const void* heightfieldData,
                                     size_t dataSize, float heightScale, float minHeight, float maxHeight,
                                     bool useFloatData, bool flipQuadEdges, bool useDiamondSubdivision)
{
    reset();
    if (heightStickWidth <= 0 || heightStickLength <= 0 || !heightfieldData) return false;
    const size_t bytes = static_cast<size_t>(heightStickWidth) * static_cast<size_t>(heightStickLength) *
                         (useFloatData ? sizeof(float) : 1u);
    if (bytes != dataSize) {
        log("Physics3DShape: a height field of %d x %d takes %zu bytes, not %zu", heightStickWidth, heightStickLength,
            bytes, dataSize);
        return false;
    }
    const auto* samples = static_cast<const unsigned char*>(heightfieldData);
    _heightfieldData.assign(samples, samples + bytes);
    auto* field = new btHeightfieldTerrainShape(heightStickWidth, heightStickLength, _heightfieldData.data(), heightScale, minHeight,
                                  maxHeight, 1, useFloatData ? PHY_FLOAT : PHY_UCHAR, flipQuadEdges);
    if (!field) return false;
    field->setUseDiamondSubdivision(useDiamondSubdivision);
    _btShape = field;
    _shapeType = ShapeType::HEIGHT_FIELD;
    return true;
}

} // namespace vexel
