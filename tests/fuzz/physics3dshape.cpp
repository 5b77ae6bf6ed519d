// 3D collision shapes from sizes and samples a script gives: the first bytes pick the kind, the
// height field's width, length and sample type and the byte length claimed for the samples; the
// rest are the samples, points or triangle corners. A shape that is made falls a body on it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/physics3d/VXPhysics3DObject.h"
#include "vexel/physics3d/VXPhysics3DShape.h"
#include "vexel/physics3d/VXPhysics3DWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6) return 0;
    const uint8_t kind = data[0];
    const int width = data[1];
    const int length = data[2];
    const size_t claimed = size_t(data[3]) | (size_t(data[4]) << 8);
    const bool floats = data[5] & 1;
    const uint8_t* payload = data + 6;
    const size_t payloadSize = size - 6;
    std::vector<vexel::Vec3> points(payloadSize / sizeof(vexel::Vec3));
    if (!points.empty()) std::memcpy(points.data(), payload, points.size() * sizeof(vexel::Vec3));
    vexel::Physics3DShape* shape = nullptr;
    switch (kind % 3) {
    case 0:
        // The claimed length is what a script would say its buffer holds; the buffer is the payload.
        shape = vexel::Physics3DShape::createHeightfield(width, length, payload, std::min(claimed, payloadSize), 1.0f,
                                                         -4.0f, 4.0f, floats, data[5] & 2, data[5] & 4);
        break;
    case 1: shape = vexel::Physics3DShape::createConvexHull(points.data(), static_cast<int>(points.size())); break;
    default: shape = vexel::Physics3DShape::createMesh(points.data(), static_cast<int>(points.size() / 3)); break;
    }
    if (shape) {
        vexel::Physics3DWorldDes worldDescription;
        vexel::Physics3DWorld* world = vexel::Physics3DWorld::create(&worldDescription);
        vexel::Physics3DRigidBodyDes ground;
        ground.shape = shape;
        world->addPhysics3DObject(vexel::Physics3DRigidBody::create(&ground));
        vexel::Physics3DRigidBodyDes ball;
        ball.mass = 1;
        ball.shape = vexel::Physics3DShape::createSphere(0.5f);
        ball.originalTransform.m[13] = 2;
        world->addPhysics3DObject(vexel::Physics3DRigidBody::create(&ball));
        for (int i = 0; i < 5; ++i) world->stepSimulate(1.0f / 60.0f);
        vexel::Physics3DWorld::HitResult hit;
        world->rayCast(vexel::Vec3(0, 10, 0), vexel::Vec3(0, -10, 0), &hit);
    }
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
