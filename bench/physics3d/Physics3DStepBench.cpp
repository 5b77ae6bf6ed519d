// The 3D physics step against Bullet driven directly, in the same run: N boxes (100 or 500) dropped
// in columns onto a ground box, stepped by 1/60 s per iteration in a Physics3DWorld and in a
// btDiscreteDynamicsWorld built as the engine builds its own (the same pools, broadphase, solver,
// gravity and sub-steps), optionally with a collision callback on every body (callback = 1), which
// makes the engine look up the objects of each manifold with contacts.
// ratio_to_baseline = engine step time / Bullet step time.
// Goal: at most 1.10 without callbacks (the step is Bullet's, plus the components kept in step);
// at most 1.5 with callbacks on every body.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/BaselineRatio.h"
#include "vexel/math/VXMat4.h"
#include "vexel/physics3d/VXPhysics3DObject.h"
#include "vexel/physics3d/VXPhysics3DShape.h"
#include "vexel/physics3d/VXPhysics3DWorld.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kColumns = 10;

// Where box i starts: kColumns x kColumns columns, stacked one above the other, a little apart.
btVector3 startOf(int i)
{
    const int column = i % (kColumns * kColumns), level = i / (kColumns * kColumns);
    return btVector3(float(column % kColumns) * 1.5f - 7, 1.0f + float(level) * 1.2f, float(column / kColumns) * 1.5f - 7);
}

// The baseline: Bullet alone, configured as the engine configures its world.
class BulletWorld {
public:
    explicit BulletWorld(int boxes)
    {
        btDefaultCollisionConstructionInfo construction;
        construction.m_defaultMaxPersistentManifoldPoolSize = 4096;
        construction.m_defaultMaxCollisionAlgorithmPoolSize = 4096;
        construction.m_customCollisionAlgorithmMaxElementSize = 0;
        construction.m_useEpaPenetrationAlgorithm = 1;
        _configuration = std::make_unique<btDefaultCollisionConfiguration>(construction);
        _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
        _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), &_broadphase, &_solver, _configuration.get());
        _world->setGravity(btVector3(0, -9.8f, 0));
        add(0, btVector3(0, -0.5f, 0), &_ground);
        for (int i = 0; i < boxes; ++i) add(1, startOf(i), &_box);
    }
    ~BulletWorld()
    {
        for (auto& body : _bodies) {
            _world->removeRigidBody(body.get());
            delete body->getMotionState();
        }
    }

    void step() { _world->stepSimulation(kStep, 3, kStep); }

private:
    void add(float mass, const btVector3& at, btCollisionShape* shape)
    {
        btVector3 inertia(0, 0, 0);
        if (mass != 0) shape->calculateLocalInertia(mass, inertia);
        auto* motion = new btDefaultMotionState(btTransform(btQuaternion::getIdentity(), at));
        _bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, motion, shape, inertia)));
        _world->addRigidBody(_bodies.back().get());
    }

    btBoxShape _ground{btVector3(20, 0.5f, 20)};
    btBoxShape _box{btVector3(0.5f, 0.5f, 0.5f)};
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
};

vexel::Physics3DRigidBody* engineBody(vexel::Physics3DShape* shape, float mass, const btVector3& at)
{
    vexel::Physics3DRigidBodyDes description;
    description.mass = mass;
    description.shape = shape;
    vexel::Mat4::createTranslation(at.x(), at.y(), at.z(), &description.originalTransform);
    return vexel::Physics3DRigidBody::create(&description);
}

void BM_Physics3DStep(benchmark::State& state)
{
    const int boxes = int(state.range(0));
    const bool callbacks = state.range(1) != 0;
    vexel::Physics3DWorldDes description;
    vexel::Physics3DWorld* world = vexel::Physics3DWorld::create(&description);
    world->retain();
    vexel::Physics3DShape* ground = vexel::Physics3DShape::createBox(vexel::Vec3(40, 1, 40));
    vexel::Physics3DShape* box = vexel::Physics3DShape::createBox(vexel::Vec3(1, 1, 1));
    long contacts = 0;
    world->addPhysics3DObject(engineBody(ground, 0, btVector3(0, -0.5f, 0)));
    for (int i = 0; i < boxes; ++i) {
        vexel::Physics3DRigidBody* body = engineBody(box, 1, startOf(i));
        if (callbacks) body->setCollisionCallback([&contacts](const vexel::Physics3DCollisionInfo&) { ++contacts; });
        world->addPhysics3DObject(body);
    }
    BulletWorld raw(boxes);
    vexel_bench::runAgainstBaseline(state, [&] { world->stepSimulate(kStep); }, [&] { raw.step(); }, boxes);
    state.counters["collision_reports"] = double(contacts);
    world->release();
}
BENCHMARK(BM_Physics3DStep)
    ->ArgNames({"boxes", "callback"})
    ->Args({100, 0})
    ->Args({500, 0})
    ->Args({100, 1})
    ->Args({500, 1})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
