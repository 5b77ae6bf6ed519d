#include "vexel/scene/VXTransition.h"

#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vexel/actions/VXActionInstant.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXScriptEngineProtocol.h"

namespace vexel {

namespace transition_detail {

void resetScene(Scene* scene, bool visible)
{
    scene->setVisible(visible);
    scene->setPosition(0, 0);
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->setAdditionalTransform(static_cast<const Mat4*>(nullptr));
}

CallFunc* callWhileAlive(TransitionScene* transition, std::function<void(TransitionScene*)> step)
{
    return CallFunc::create([alive = WeakLink<TransitionScene>(transition), step = std::move(step)] {
        if (TransitionScene* living = alive.get()) step(living);
    });
}

CallFunc* finishWhileAlive(TransitionScene* transition)
{
    return callWhileAlive(transition, [](TransitionScene* living) { living->finish(); });
}

} // namespace transition_detail

const int TransitionScene::kSceneActionTag = static_cast<int>(0x7EA5171Eu);

TransitionScene* TransitionScene::create(float duration, Scene* scene)
{
    return createAutoreleased(new (std::nothrow) TransitionScene(),
                              [&](TransitionScene* t) { return t->initWithDuration(duration, scene); });
}

TransitionScene::~TransitionScene()
{
    // A scene may be a transition with scenes of its own, and so on: let go of in a loop.
    releaseLater(_inScene);
    releaseLater(_outScene);
}

// Whether `target` is `from`, or a scene that transitions from `from` on switch between.
bool TransitionScene::leadsTo(Scene* from, const Scene* target)
{
    std::vector<Scene*> stack{from};
    std::unordered_set<Scene*> seen;
    while (!stack.empty()) {
        Scene* scene = stack.back();
        stack.pop_back();
        if (!scene || !seen.insert(scene).second) continue;
        if (scene == target) return true;
        if (auto* transition = dynamic_cast<TransitionScene*>(scene)) {
            stack.push_back(transition->_inScene);
            stack.push_back(transition->_outScene);
        }
    }
    return false;
}

bool TransitionScene::initWithDuration(float duration, Scene* scene)
{
    // Every step of the switch goes through the in scene; without one there is nothing to show.
    if (!scene) {
        log("TransitionScene: a transition needs a scene to go to");
        return false;
    }
    Scene* running = Director::getInstance()->getRunningScene();
    // A transition shown through itself would enter and draw itself without end.
    if (leadsTo(scene, this) || (running && leadsTo(running, this))) {
        log("TransitionScene: a transition cannot switch to or from itself, or a transition that shows it");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = duration;
    // Initialising again replaces the scenes of the first initialisation.
    scene->retain();
    VX_SAFE_RELEASE(_inScene);
    _inScene = scene;
    VX_SAFE_RELEASE_NULL(_outScene);
    Scene* outScene = running;
    if (!outScene) outScene = Scene::create();
    if (!outScene) return false;
    outScene->retain();
    _outScene = outScene;
    sceneOrder();
    return true;
}

void TransitionScene::sceneOrder()
{
    _isInSceneOnTop = true;
}

bool TransitionScene::hasScenes(const char* operation) const
{
    if (_inScene && _outScene) return true;
    log("TransitionScene::%s: the transition has no scenes; initialise it with a scene first", operation);
    return false;
}

void TransitionScene::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    if (!_inScene || !_outScene || !_drawGuard.enter("TransitionScene")) return;
    if (_isInSceneOnTop) {
        _outScene->visit(renderer, transform, flags);
        _inScene->visit(renderer, transform, flags);
    } else {
        _inScene->visit(renderer, transform, flags);
        _outScene->visit(renderer, transform, flags);
    }
    _drawGuard.leave();
}

void TransitionScene::finish()
{
    if (!hasScenes("finish")) return;
    transition_detail::resetScene(_inScene, true);
    transition_detail::resetScene(_outScene, false);
    schedule(VX_SCHEDULE_SELECTOR(TransitionScene::switchToInScene), 0);
}

void TransitionScene::switchToInScene(float)
{
    unschedule(VX_SCHEDULE_SELECTOR(TransitionScene::switchToInScene));
    if (!hasScenes("finish")) return;
    Director* director = Director::getInstance();
    _isSendCleanupToScene = director->isSendCleanupToScene();
    director->replaceScene(_inScene);
    _outScene->setVisible(true);
}

void TransitionScene::hideOutShowIn()
{
    if (!hasScenes("hideOutShowIn")) return;
    _inScene->setVisible(true);
    _outScene->setVisible(false);
}

void TransitionScene::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    // A transition under one of its own scenes (made while the scene it now runs under was running,
    // it took that scene as the one it leaves) would walk that scene's enter and exit from inside its
    // own child, and through every such transition below it again: it goes between empty scenes
    // instead, as one made without scenes does.
    for (auto [scene, which] : {std::pair{&_outScene, "TransitionScene::onEnter: the scene it leaves"},
                                std::pair{&_inScene, "TransitionScene::onEnter: the scene it goes to"}}) {
        if (acceptsDrawEdgeTo(*scene, which, false)) continue;
        // The scene above is being entered, so it is held; let go of at the frame's end all the same.
        (*scene)->autorelease();
        if ((*scene = Scene::create())) (*scene)->retain();
    }
    // Every kind animates both scenes from here on: one run without them switches between two
    // empty ones instead.
    if (!hasScenes("onEnter")) {
        if (!_inScene && (_inScene = Scene::create())) _inScene->retain();
        if (!_outScene && (_outScene = Scene::create())) _outScene->retain();
    }
    Scene::onEnter();
    if (_eventDispatcher) _eventDispatcher->setEnabled(false);
    // Transitions into transitions nest these calls once a level.
    if (!nativeStackHasRoom()) return;
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::onExit()
{
    if (offerToScript(kNodeOnExit)) return;
    Scene::onExit();
    if (_eventDispatcher) _eventDispatcher->setEnabled(true);
    if (!_inScene || !_outScene) return;
    _inScene->stopAllActionsByTag(kSceneActionTag);
    _outScene->stopAllActionsByTag(kSceneActionTag);
    if (!nativeStackHasRoom()) return;
    _outScene->onExit();
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup()
{
    if (offerToScript(kNodeOnCleanup)) return;
    Scene::cleanup();
    if (_isSendCleanupToScene && _outScene) _outScene->cleanup();
}

TransitionSceneOriented* TransitionSceneOriented::create(float duration, Scene* scene, Orientation orientation)
{
    return createAutoreleased(new (std::nothrow) TransitionSceneOriented(), [&](TransitionSceneOriented* t) {
        return t->initWithDuration(duration, scene, orientation);
    });
}

// A transition whose set-up failed has no scenes to switch between: it is refused rather than
// handed out to crash when installed.
bool TransitionSceneOriented::initWithDuration(float duration, Scene* scene, Orientation orientation)
{
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _orientation = orientation;
    return true;
}

} // namespace vexel
