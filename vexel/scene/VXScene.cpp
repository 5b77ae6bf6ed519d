#include "vexel/scene/VXScene.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/physics/VXPhysicsWorld.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

Scene::Scene()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene* Scene::create()
{
    return createAutoreleased(new (std::nothrow) Scene(), [](Scene* scene) { return scene->init(); });
}

Scene::~Scene()
{
    if (!_physicsWorldOwned) return;
    PhysicsWorld* world = _physicsWorldOwned;
    _physicsWorldOwned = nullptr;
    delete world;
    // Children that outlive the scene must not reach its world.
    removeFromPhysicsWorld();
}

Scene* Scene::createWithPhysics()
{
    return createAutoreleased(new (std::nothrow) Scene(), [](Scene* scene) { return scene->initWithPhysics(); });
}

bool Scene::initWithPhysics()
{
    if (!_director) return false;
    setContentSize(_director->getWinSize());
    PhysicsWorld* world = PhysicsWorld::construct(this);
    if (!world) return false;
    _physicsWorldOwned = world;
    world->setEventDispatcher(_eventDispatcher);
    world->setBodyTransformUpdater([this] { updatePhysicsBodyTransform(getNodeToParentTransform(), 0, 1.0f, 1.0f); });
    addSubtreeToPhysicsWorld(this);
    return true;
}

void Scene::addSubtreeToPhysicsWorld(Node* node)
{
    if (!_physicsWorldOwned || !node) return;
    node->_physicsWorld = _physicsWorldOwned;
    if (node->getPhysicsBody()) _physicsWorldOwned->addBody(node->getPhysicsBody());
    for (Node* child : node->getChildren()) addSubtreeToPhysicsWorld(child);
}

void Scene::stepPhysicsAndNavigation(float deltaTime)
{
    if (_physicsWorldOwned && _physicsWorldOwned->isAutoStep()) _physicsWorldOwned->update(deltaTime, false);
}

bool Scene::init()
{
    setContentSize(_director->getWinSize());
    return true;
}

std::string Scene::getDescription() const
{
    return StringUtils::format("<Scene | tag = %d>", _tag);
}

void Scene::render(Renderer* renderer)
{
    // One pass with the director's projection until cameras exist; the renderer then draws the
    // pass's commands here, before the director's own final draw.
    visit(renderer, Mat4::IDENTITY, 0);
    if (renderer) renderer->render();
}

} // namespace vexel
