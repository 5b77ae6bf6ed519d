#include <gtest/gtest.h>

#include <cmath>

#include "tests/3d/ThreeDTestSupport.h"
#include "vexel/3d/VXAABB.h"
#include "vexel/3d/VXFrustum.h"
#include "vexel/3d/VXOBB.h"
#include "vexel/3d/VXPlane.h"
#include "vexel/3d/VXRay.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/scene/VXCamera.h"

using vexel::AABB;
using vexel::Frustum;
using vexel::Mat4;
using vexel::OBB;
using vexel::Plane;
using vexel::Quaternion;
using vexel::Ray;
using vexel::Vec3;

namespace {

void expectVec3Near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expectBox(const AABB& box, const Vec3& min, const Vec3& max, float tolerance = 1e-4f)
{
    expectVec3Near(box._min, min, tolerance);
    expectVec3Near(box._max, max, tolerance);
}

// A box turned by `rotation`, with all eight fields filled as the ray and overlap tests expect.
OBB orientedBox(const Vec3& center, const Quaternion& rotation, const Vec3& extents)
{
    Mat4 turn;
    Mat4::createRotation(rotation, &turn);
    OBB box;
    box._center = center;
    turn.transformVector(Vec3(1, 0, 0), &box._xAxis);
    turn.transformVector(Vec3(0, 1, 0), &box._yAxis);
    turn.transformVector(Vec3(0, 0, 1), &box._zAxis);
    box._extents = extents;
    box._extentX = box._xAxis * extents.x;
    box._extentY = box._yAxis * extents.y;
    box._extentZ = box._zAxis * extents.z;
    return box;
}

const float kEighthTurn = 3.14159265f / 4.0f;

} // namespace

TEST(AABB, TheEmptyBoxIsNeutralForMergingAndGrowing)
{
    const AABB empty;
    expectBox(empty, Vec3(99999, 99999, 99999), Vec3(-99999, -99999, -99999));

    AABB box(Vec3(-1, 0, 2), Vec3(3, 4, 5));
    box.merge(empty);
    expectBox(box, Vec3(-1, 0, 2), Vec3(3, 4, 5));
    AABB grown;
    grown.merge(box);
    expectBox(grown, Vec3(-1, 0, 2), Vec3(3, 4, 5));

    AABB points;
    const Vec3 some[] = {Vec3(1, -2, 3), Vec3(-4, 5, 0)};
    points.updateMinMax(some, 0);
    expectBox(points, empty._min, empty._max);
    points.updateMinMax(some, 2);
    expectBox(points, Vec3(-4, -2, 0), Vec3(1, 5, 3));
    points.reset();
    expectBox(points, empty._min, empty._max);
}

TEST(AABB, TransformKeepsTheBoxOfTheMovedCorners)
{
    AABB box(Vec3(0, 0, 0), Vec3(2, 1, 3));
    Vec3 corners[8];
    box.getCorners(corners);
    expectVec3Near(corners[0], Vec3(0, 1, 3));
    expectVec3Near(corners[2], Vec3(2, 0, 3));
    expectVec3Near(corners[4], Vec3(2, 1, 0));
    expectVec3Near(corners[6], Vec3(0, 0, 0));

    box.transform(Mat4::IDENTITY);
    expectBox(box, Vec3(0, 0, 0), Vec3(2, 1, 3));
    Mat4 quarter;
    Mat4::createRotation(Vec3(0, 0, 1), vexel_test::kQuarterTurn, &quarter);
    box.transform(quarter);
    expectBox(box, Vec3(-1, 0, 0), Vec3(0, 2, 3)); // x and y extents swap

    // The empty box's corners span the whole range, so it does not stay empty.
    AABB empty;
    empty.transform(Mat4::IDENTITY);
    expectBox(empty, Vec3(-99999, -99999, -99999), Vec3(99999, 99999, 99999));
}

TEST(AABB, OverlapAndContainmentAreInclusive)
{
    const AABB unit(Vec3(0, 0, 0), Vec3(1, 1, 1));
    struct Case {
        AABB other;
        bool intersects;
    };
    const Case cases[] = {
        {AABB(Vec3(1, 0, 0), Vec3(2, 1, 1)), true},          // one shared face
        {AABB(Vec3(1, 1, 1), Vec3(2, 2, 2)), true},          // one shared corner
        {AABB(Vec3(0.2f, 0.2f, 0.2f), Vec3(0.8f, 0.8f, 0.8f)), true}, // inside
        {AABB(Vec3(-1, -1, -1), Vec3(2, 2, 2)), true},       // around
        {AABB(Vec3(1.01f, 0, 0), Vec3(2, 1, 1)), false},
        {AABB(Vec3(0, 0, -3), Vec3(1, 1, -0.5f)), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unit.intersects(c.other), c.intersects) << c.other._min.x << "," << c.other._min.z;
        EXPECT_EQ(c.other.intersects(unit), c.intersects);
    }
    EXPECT_TRUE(unit.containPoint(Vec3(1, 0.5f, 0.5f))) << "on a face";
    EXPECT_TRUE(unit.containPoint(Vec3(0, 0, 0)));
    EXPECT_FALSE(unit.containPoint(Vec3(0.5f, 1.001f, 0.5f)));
}

TEST(Ray, MeetsABoxAtItsEntryFace)
{
    const AABB unit(Vec3(0, 0, 0), Vec3(1, 1, 1));
    struct Case {
        const char* what;
        Vec3 origin;
        Vec3 direction;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {"from outside along +x", Vec3(-5, 0.5f, 0.5f), Vec3(1, 0, 0), true, 5},
        {"from above", Vec3(0.5f, 3, 0.5f), Vec3(0, -1, 0), true, 2},
        {"on the min-x face", Vec3(0, 0.5f, 0.5f), Vec3(1, 0, 0), true, 0},
        {"along the diagonal", Vec3(-1, -1, -1), Vec3(1, 1, 1), true, std::sqrt(3.0f)},
        {"parallel outside a slab", Vec3(-5, 2, 0.5f), Vec3(1, 0, 0), false, 0},
        {"heading away", Vec3(-5, 0.5f, 0.5f), Vec3(-1, 0, 0), false, 0},
        {"beside the box", Vec3(-5, 0.5f, 1.5f), Vec3(1, 0, 0), false, 0},
        {"from beyond the far face, back in", Vec3(4, 0.5f, 0.5f), Vec3(-1, 0, 0), true, 3},
    };
    for (const Case& c : cases) {
        const Ray ray(c.origin, c.direction);
        float distance = -1;
        EXPECT_EQ(ray.intersects(unit, &distance), c.hit) << c.what;
        EXPECT_NEAR(distance, c.distance, 1e-5f) << c.what;
        EXPECT_EQ(ray.intersects(unit), c.hit) << c.what << ", without a distance";
    }
    // From strictly inside: a hit, with the distance left as it was.
    float untouched = 42;
    EXPECT_TRUE(Ray(Vec3(0.5f, 0.5f, 0.5f), Vec3(0, 0, 1)).intersects(unit, &untouched));
    EXPECT_EQ(untouched, 42);
}

TEST(Ray, NormalisesItsDirectionAndMovesByAMatrix)
{
    Ray ray;
    expectVec3Near(ray._origin, Vec3(0, 0, 0));
    expectVec3Near(ray._direction, Vec3(0, 0, 1));
    ray.set(Vec3(1, 2, 3), Vec3(0, 0, -4));
    expectVec3Near(ray._direction, Vec3(0, 0, -1));
    Ray raw;
    raw._direction = Vec3(3, 0, 0);
    expectVec3Near(Ray(raw)._direction, Vec3(1, 0, 0)); // a copy normalises

    Mat4 move;
    Mat4::createTranslation(10, 0, 0, &move);
    Mat4 quarter;
    Mat4::createRotation(Vec3(0, 1, 0), vexel_test::kQuarterTurn, &quarter);
    ray.transform(move * quarter);
    expectVec3Near(ray._origin, Vec3(13, 2, -1));
    expectVec3Near(ray._direction, Vec3(-1, 0, 0));
}

TEST(Ray, MeetsAnOrientedBoxInTheBoxFrame)
{
    // With the world axes an oriented box answers as the axis-aligned box it covers.
    const OBB aligned = orientedBox(Vec3(2, 1, 0), Quaternion::identity(), Vec3(1, 0.5f, 2));
    const AABB same(Vec3(1, 0.5f, -2), Vec3(3, 1.5f, 2));
    const Ray rays[] = {Ray(Vec3(-3, 1, 0), Vec3(1, 0, 0)), Ray(Vec3(2, 5, 1), Vec3(0, -1, 0)),
                        Ray(Vec3(-3, 3, 0), Vec3(1, 0, 0)), Ray(Vec3(0, 0, -6), Vec3(0.5f, 0.25f, 1))};
    for (const Ray& ray : rays) {
        float boxDistance = -1;
        float alignedDistance = -1;
        EXPECT_EQ(ray.intersects(aligned, &alignedDistance), ray.intersects(same, &boxDistance));
        EXPECT_NEAR(alignedDistance, boxDistance, 1e-4f);
    }

    // Turned 45 degrees about z, the unit box reaches out to x = sqrt(2) on its diagonal.
    const OBB turned = orientedBox(Vec3(0, 0, 0), Quaternion(Vec3(0, 0, 1), kEighthTurn), Vec3(1, 1, 1));
    float distance = 0;
    EXPECT_TRUE(Ray(Vec3(1.3f, 0, 5), Vec3(0, 0, -1)).intersects(turned, &distance));
    EXPECT_NEAR(distance, 4, 1e-4f);
    EXPECT_FALSE(Ray(Vec3(1.3f, 1.3f, 5), Vec3(0, 0, -1)).intersects(turned)) << "past the cut corner";
}

TEST(OBB, SeparatingAxesIncludeTheEdgeCrossings)
{
    const Vec3 unit(1, 1, 1);
    const OBB box = orientedBox(Vec3(0, 0, 0), Quaternion::identity(), unit);
    EXPECT_TRUE(box.intersects(box)) << "identical boxes";
    EXPECT_TRUE(box.intersects(orientedBox(Vec3(2, 0, 0), Quaternion::identity(), unit))) << "touching";
    EXPECT_FALSE(box.intersects(orientedBox(Vec3(2.01f, 0, 0), Quaternion::identity(), unit)));

    // One box turned about z, the other about x: the first's top edge runs along z at y = sqrt(2),
    // the second's bottom edge along x just above it. Only the cross product of those edges (y)
    // separates them; every face direction sees them overlap.
    const float root2 = std::sqrt(2.0f);
    const OBB aboutZ = orientedBox(Vec3(0, 0, 0), Quaternion(Vec3(0, 0, 1), kEighthTurn), unit);
    const OBB above = orientedBox(Vec3(0, 2 * root2 + 0.05f, 0), Quaternion(Vec3(1, 0, 0), kEighthTurn), unit);
    const OBB into = orientedBox(Vec3(0, 2 * root2 - 0.05f, 0), Quaternion(Vec3(1, 0, 0), kEighthTurn), unit);
    for (int i = 0; i < 3; ++i) {
        float min1, max1, min2, max2;
        OBB::getInterval(aboutZ, aboutZ.getFaceDirection(i), min1, max1);
        OBB::getInterval(above, aboutZ.getFaceDirection(i), min2, max2);
        EXPECT_FALSE(max1 < min2 || max2 < min1) << "face " << i << " overlaps";
    }
    EXPECT_FALSE(aboutZ.intersects(above));
    EXPECT_FALSE(above.intersects(aboutZ));
    EXPECT_TRUE(aboutZ.intersects(into));

    Vec3 corners[8];
    aboutZ.getCorners(corners);
    expectVec3Near(corners[3], Vec3(0, root2, 1)); // +X +Y +Z
    expectVec3Near(aboutZ.getEdgeDirection(0), Vec3(1 / root2, 1 / root2, 0));
    expectVec3Near(aboutZ.getFaceDirection(0), Vec3(0, 0, 1));
    expectVec3Near(aboutZ.getEdgeDirection(3), Vec3(0, 0, 0));
    expectVec3Near(aboutZ.getFaceDirection(-1), Vec3(0, 0, 0));
}

TEST(Plane, NormalisesAndTellsTheSides)
{
    Plane plane;
    EXPECT_EQ(plane.getSide(Vec3(5, 5, 0)), Plane::Side::ON_PLANE) << "the default is z = 0";
    plane.initPlane(Vec3(0, 2, 0), 4);
    expectVec3Near(plane.getNormal(), Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(plane.getDistance(), 2);
    EXPECT_EQ(plane.getSide(Vec3(7, 2, -3)), Plane::Side::ON_PLANE);
    EXPECT_EQ(plane.getSide(Vec3(0, 2.5f, 0)), Plane::Side::IN_FRONT);
    EXPECT_EQ(plane.getSide(Vec3(0, -1, 0)), Plane::Side::BEHIND);
    EXPECT_EQ(plane.getSide(Vec3(0, NAN, 0)), Plane::Side::ON_PLANE);
}

TEST(Frustum, PlanesFaceOutwardsAndNearFarClippingCanBeOff)
{
    vexel::Camera* camera = vexel::Camera::createPerspective(60, 1, 1, 100);
    camera->setPosition3D(Vec3(0, 0, 10));
    Frustum frustum;
    const AABB beyondFar(Vec3(-1, -1, -200), Vec3(1, 1, -150));
    const AABB ahead(Vec3(-1, -1, -1), Vec3(1, 1, 1));
    EXPECT_FALSE(frustum.isOutOfFrustum(beyondFar)) << "an uninitialised frustum culls nothing";
    EXPECT_FALSE(frustum.initFrustum(nullptr));
    EXPECT_FALSE(frustum.isInitialized());

    ASSERT_TRUE(frustum.initFrustum(camera));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(frustum.getPlane(i).getSide(Vec3(0, 0, 0)), Plane::Side::BEHIND) << "plane " << i;
        EXPECT_NEAR(frustum.getPlane(i).getNormal().length(), 1, 1e-5f);
    }
    expectVec3Near(frustum.getPlane(Frustum::PLANE_FAR).getNormal(), Vec3(0, 0, -1));
    EXPECT_NEAR(frustum.getPlane(Frustum::PLANE_FAR).getDistance(), 90, 1e-2f);
    EXPECT_FALSE(frustum.isOutOfFrustum(ahead));
    EXPECT_TRUE(frustum.isOutOfFrustum(beyondFar));
    // Straddling the far plane is not out.
    EXPECT_FALSE(frustum.isOutOfFrustum(AABB(Vec3(-1, -1, -95), Vec3(1, 1, -85))));
    frustum.setClipZ(false);
    EXPECT_FALSE(frustum.isOutOfFrustum(beyondFar)) << "only the sides are tested";
    EXPECT_TRUE(frustum.isOutOfFrustum(AABB(Vec3(300, -1, -150), Vec3(302, 1, -149))));
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}
