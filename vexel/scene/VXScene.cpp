#include "vexel/scene/VXScene.h"

#include <algorithm>
#include <new>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/navmesh/VXNavMesh.h"
#include "vexel/physics3d/VXPhysics3DWorld.h"
#include "vexel/physics/VXPhysicsWorld.h"
#include "vexel/renderer/VXFrameBuffer.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXRenderTexture.h"

namespace vexel {

// What a scene asks of the 3D physics world and the navigation mesh, each question answered in
// exactly one function here.
namespace scene_seams {

// Answers false when the world cannot be made.
bool makePhysics3DWorld(Physics3DWorld** world)
{
    Physics3DWorldDes description;
    *world = Physics3DWorld::create(&description);
    return *world != nullptr;
}
void retainPhysics3DWorld(Physics3DWorld* world) { VX_SAFE_RETAIN(world); }
void releasePhysics3DWorld(Physics3DWorld* world) { VX_SAFE_RELEASE(world); }
void stepPhysics3DWorld(Physics3DWorld* world, float deltaTime) { world->stepSimulate(deltaTime); }
bool isPhysics3DDebugDrawEnabled(Physics3DWorld* world) { return world->isDebugDrawEnabled(); }
void debugDrawPhysics3DWorld(Physics3DWorld* world, Renderer* renderer) { world->debugDraw(renderer); }
void retainNavMesh(NavMesh* navMesh) { VX_SAFE_RETAIN(navMesh); }
void releaseNavMesh(NavMesh* navMesh) { VX_SAFE_RELEASE(navMesh); }
void updateNavMesh(NavMesh* navMesh, float deltaTime) { navMesh->update(deltaTime); }
void debugDrawNavMesh(NavMesh* navMesh, Renderer* renderer) { navMesh->debugDraw(renderer); }

} // namespace scene_seams

Scene::Scene()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));

    // Retained as well as a child: a game that removes it from the children must not leave the
    // projection listener and removeAllChildren with a dangling camera.
    _defaultCamera = Camera::create();
    if (_defaultCamera) {
        _defaultCamera->retain();
        addChild(_defaultCamera);
    }

    _projectionChangedListener = EventListenerCustom::create(Director::EVENT_PROJECTION_CHANGED,
                                                             [this](EventCustom*) { onProjectionChanged(); });
    if (_projectionChangedListener) {
        _projectionChangedListener->retain();
        if (_eventDispatcher) _eventDispatcher->addEventListenerWithFixedPriority(_projectionChangedListener, 1);
    }
    Camera::setVisitingCamera(nullptr);
}

Scene* Scene::create()
{
    return createAutoreleased(new (std::nothrow) Scene(), [](Scene* scene) { return scene->init(); });
}

Scene* Scene::createWithSize(const Size& size)
{
    return createAutoreleased(new (std::nothrow) Scene(), [&size](Scene* scene) { return scene->initWithSize(size); });
}

int Scene::s_scenesWithPhysics = 0;

Scene::~Scene()
{
    // Cameras that outlive the scene (held elsewhere) must not reach back into it.
    for (Camera* camera : _cameras) camera->_scene = nullptr;
    _cameras.clear();
    VX_SAFE_RELEASE_NULL(_defaultCamera);

    if (_physicsWorldOwned) {
        PhysicsWorld* world = _physicsWorldOwned;
        _physicsWorldOwned = nullptr;
        --s_scenesWithPhysics;
        delete world;
        // Children that outlive the scene must not reach its world.
        removeFromPhysicsWorld();
    }
    scene_seams::releasePhysics3DWorld(_physics3DWorld);
    _physics3DWorld = nullptr;
    VX_SAFE_RELEASE_NULL(_physics3DDebugCamera);
    VX_SAFE_RELEASE_NULL(_navMeshDebugCamera);
    scene_seams::releaseNavMesh(_navMesh);
    _navMesh = nullptr;
    if (_projectionChangedListener) {
        if (_eventDispatcher) _eventDispatcher->removeEventListener(_projectionChangedListener);
        VX_SAFE_RELEASE_NULL(_projectionChangedListener);
    }
}

Scene* Scene::createWithPhysics()
{
    return createAutoreleased(new (std::nothrow) Scene(), [](Scene* scene) { return scene->initWithPhysics(); });
}

bool Scene::init()
{
    setContentSize(_director->getWinSize());
    return true;
}

bool Scene::initWithSize(const Size& size)
{
    setContentSize(size);
    return true;
}

bool Scene::initWithPhysics()
{
    if (!_director) return false;
    setContentSize(_director->getWinSize());
    // Bodies and components already joined the worlds the scene has: a second call keeps them.
    if (_physicsWorldOwned) return true;
    PhysicsWorld* world = PhysicsWorld::construct(this);
    if (!world) return false;
    Physics3DWorld* world3D = nullptr;
    if (!scene_seams::makePhysics3DWorld(&world3D)) {
        delete world;
        return false;
    }
    _physicsWorldOwned = world;
    ++s_scenesWithPhysics;
    world->setEventDispatcher(_eventDispatcher);
    world->setBodyTransformUpdater([this] { updatePhysicsBodyTransform(getNodeToParentTransform(), 0, 1.0f, 1.0f); });
    _physics3DWorld = world3D;
    scene_seams::retainPhysics3DWorld(_physics3DWorld);
    addSubtreeToPhysicsWorld(this);
    return true;
}

void Scene::setNavMesh(NavMesh* navMesh)
{
    if (navMesh == _navMesh) return;
    scene_seams::retainNavMesh(navMesh);
    scene_seams::releaseNavMesh(_navMesh);
    _navMesh = navMesh;
}

void Scene::setPhysics3DDebugCamera(Camera* camera)
{
    VX_SAFE_RETAIN(camera);
    VX_SAFE_RELEASE(_physics3DDebugCamera);
    _physics3DDebugCamera = camera;
}

void Scene::setNavMeshDebugCamera(Camera* camera)
{
    VX_SAFE_RETAIN(camera);
    VX_SAFE_RELEASE(_navMeshDebugCamera);
    _navMeshDebugCamera = camera;
}

void Scene::addSubtreeToPhysicsWorld(Node* node)
{
    if (!_physicsWorldOwned || !node) return;
    // Parents before children, children in order, in a loop: a subtree may be deep.
    std::vector<Node*> stack{node};
    while (!stack.empty()) {
        Node* next = stack.back();
        stack.pop_back();
        next->_physicsWorld = _physicsWorldOwned;
        if (next->getPhysicsBody()) _physicsWorldOwned->addBody(next->getPhysicsBody());
        const Vector<Node*>& children = next->getChildrenToWalk();
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

void Scene::stepPhysicsAndNavigation(float deltaTime)
{
    if (_physicsWorldOwned && _physicsWorldOwned->isAutoStep()) _physicsWorldOwned->update(deltaTime, false);
    if (_physics3DWorld) scene_seams::stepPhysics3DWorld(_physics3DWorld, deltaTime);
    if (_navMesh) scene_seams::updateNavMesh(_navMesh, deltaTime);
}

std::string Scene::getDescription() const
{
    return StringUtils::format("<Scene | tag = %d>", _tag);
}

void Scene::addChild(Node* child, int localZOrder, int tag)
{
    if (!acceptsChild(child)) return;
    Node::addChild(child, localZOrder, tag);
    addSubtreeToPhysicsWorld(child);
}

void Scene::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!acceptsChild(child)) return;
    Node::addChild(child, localZOrder, name);
    addSubtreeToPhysicsWorld(child);
}

void Scene::removeAllChildren()
{
    Camera* camera = _defaultCamera;
    VX_SAFE_RETAIN(camera);
    Node::removeAllChildren();
    if (camera) {
        addChild(camera);
        camera->release();
    }
}

const std::vector<Camera*>& Scene::getCameras()
{
    if (_cameraOrderDirty) {
        std::stable_sort(_cameras.begin(), _cameras.end(),
                         [](const Camera* a, const Camera* b) { return a->getRenderOrder() < b->getRenderOrder(); });
        _cameraOrderDirty = false;
    }
    return _cameras;
}

void Scene::onProjectionChanged()
{
    if (_defaultCamera) _defaultCamera->initDefault();
}

void Scene::render(Renderer* renderer)
{
    RenderTexture::endWhatWasLeftBegun();
    Director* director = _director;
    const Mat4 transform = getNodeToParentTransform();
    Camera* defaultPassCamera = nullptr;

    // By index: a pass may take a camera out of the tree, which takes it out of the list.
    const std::vector<Camera*>& cameras = getCameras();
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera* camera = cameras[i];
        if (!camera->isVisible()) continue;
        Camera::setVisitingCamera(camera);
        if (camera->getCameraFlag() == 1) defaultPassCamera = camera;

        director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, camera->getViewProjectionMatrix());
        camera->apply();
        camera->clearBackground();
        Renderer::FramePass pass;
        visit(renderer, transform, 0);
        if (_navMesh && _navMeshDebugCamera == camera) scene_seams::debugDrawNavMesh(_navMesh, renderer);
        if (renderer) renderer->render();
        director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    }

    if (_physics3DWorld && scene_seams::isPhysics3DDebugDrawEnabled(_physics3DWorld)) {
        Camera* camera = _physics3DDebugCamera ? _physics3DDebugCamera : defaultPassCamera;
        if (camera) {
            director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
            director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, camera->getViewProjectionMatrix());
            Renderer::FramePass pass;
            scene_seams::debugDrawPhysics3DWorld(_physics3DWorld, renderer);
            if (renderer) renderer->render();
            director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
        }
    }

    Camera::setVisitingCamera(nullptr);
    experimental::FrameBuffer::applyDefaultFBO();
    // What the director draws after the scene (the notification node, the statistics) covers the
    // whole view, whatever viewport the last camera left.
    const Viewport& viewport = Camera::getDefaultViewport();
    glViewport(static_cast<GLint>(viewport.left), static_cast<GLint>(viewport.bottom),
               static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
}

} // namespace vexel
