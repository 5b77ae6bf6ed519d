#include "vexel/scene/VXTransitionGrid.h"

#include <new>

#include "vexel/actions/VXActionEase.h"
#include "vexel/actions/VXActionGrid.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionTiledGrid.h"
#include "vexel/core/VXDirector.h"
#include "vexel/scene/VXNodeGrid.h"

namespace vexel {

namespace transition_grid_detail {

const float kSplitEaseRate = 3.0f;
const unsigned int kSplitCount = 3;
const float kTileRows = 12.0f;

NodeGrid* makeProxy()
{
    NodeGrid* proxy = NodeGrid::create();
    VX_SAFE_RETAIN(proxy);
    return proxy;
}

// Square tiles: twelve rows, as many columns as the window's aspect allows.
Size tileGridSize()
{
    const Size win = Director::getInstance()->getWinSize();
    float columns = win.height > 0 ? static_cast<float>(static_cast<int>(kTileRows * win.width / win.height)) : 0;
    if (columns < 1) columns = 1;
    return Size(columns, kTileRows);
}

// The effect, then the switch, then the proxy draws plainly again. Without an effect there is
// nothing to animate, and the transition ends at once rather than holding input off for good.
void runThenFinish(TransitionScene* transition, NodeGrid* proxy, FiniteTimeAction* effect)
{
    Sequence* sequence =
        effect ? Sequence::create(effect, transition_detail::finishWhileAlive(transition), StopGrid::create(), nullptr)
               : nullptr;
    if (!sequence) {
        transition->finish();
        return;
    }
    proxy->runAction(sequence);
}

// A transition made without its initialiser has no scenes until it is entered; drawn before, it
// draws nothing of them, as the plain transition does.
void drawWithProxy(Renderer* renderer, const Mat4& transform, uint32_t flags, Scene* inScene, NodeGrid* proxy,
                   bool inSceneOnTop)
{
    if (!inScene) return;
    if (inSceneOnTop) {
        proxy->visit(renderer, transform, flags);
        inScene->visit(renderer, transform, flags);
    } else {
        inScene->visit(renderer, transform, flags);
        proxy->visit(renderer, transform, flags);
    }
}

// The proxy lets go of its scene, so it keeps neither scene alive after the transition; an
// effect still running when the transition is cut short must not call into it later.
void leaveProxy(NodeGrid* proxy)
{
    proxy->setTarget(nullptr);
    proxy->stopAllActions();
    proxy->onExit();
}

template <typename T>
T* createGridTransition(T* transition, float duration, Scene* scene)
{
    return createAutoreleased(transition, [&](T* t) { return t->initWithDuration(duration, scene); });
}

} // namespace transition_grid_detail

// ---- Turn-off tiles

TransitionTurnOffTiles::TransitionTurnOffTiles() : _outSceneProxy(transition_grid_detail::makeProxy()) {}

TransitionTurnOffTiles::~TransitionTurnOffTiles()
{
    VX_SAFE_RELEASE(_outSceneProxy);
}

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float duration, Scene* scene)
{
    auto* transition = new (std::nothrow) TransitionTurnOffTiles();
    if (transition && !transition->_outSceneProxy) VX_SAFE_DELETE(transition);
    return transition_grid_detail::createGridTransition(transition, duration, scene);
}

void TransitionTurnOffTiles::sceneOrder()
{
    _isInSceneOnTop = false;
}

ActionInterval* TransitionTurnOffTiles::easeActionWithAction(ActionInterval* action)
{
    return action;
}

void TransitionTurnOffTiles::onEnter()
{
    TransitionScene::onEnter();
    _outSceneProxy->setTarget(_outScene);
    _outSceneProxy->onEnter();
    ActionInterval* effect = TurnOffTiles::create(_duration, transition_grid_detail::tileGridSize());
    transition_grid_detail::runThenFinish(this, _outSceneProxy, effect ? easeActionWithAction(effect) : nullptr);
}

void TransitionTurnOffTiles::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    transition_grid_detail::drawWithProxy(renderer, transform, flags, _inScene, _outSceneProxy, _isInSceneOnTop);
}

void TransitionTurnOffTiles::onExit()
{
    transition_grid_detail::leaveProxy(_outSceneProxy);
    TransitionScene::onExit();
}

// ---- Split columns and rows

TransitionSplitCols::TransitionSplitCols() : _gridProxy(transition_grid_detail::makeProxy()) {}

TransitionSplitCols::~TransitionSplitCols()
{
    VX_SAFE_RELEASE(_gridProxy);
}

TransitionSplitCols* TransitionSplitCols::create(float duration, Scene* scene)
{
    auto* transition = new (std::nothrow) TransitionSplitCols();
    if (transition && !transition->_gridProxy) VX_SAFE_DELETE(transition);
    return transition_grid_detail::createGridTransition(transition, duration, scene);
}

ActionInterval* TransitionSplitCols::action()
{
    return SplitCols::create(_duration / 2.0f, transition_grid_detail::kSplitCount);
}

ActionInterval* TransitionSplitCols::easeActionWithAction(ActionInterval* action)
{
    return EaseInOut::create(action, transition_grid_detail::kSplitEaseRate);
}

void TransitionSplitCols::retargetToInScene()
{
    _gridProxy->setTarget(_inScene);
}

void TransitionSplitCols::onEnter()
{
    TransitionScene::onEnter();
    _gridProxy->setTarget(_outScene);
    _gridProxy->onEnter();

    ActionInterval* split = action();
    ActionInterval* splitBack = split ? split->reverse() : nullptr;
    CallFunc* retarget = transition_detail::callWhileAlive(
        this, [](TransitionScene* living) { static_cast<TransitionSplitCols*>(living)->retargetToInScene(); });
    Sequence* inner = splitBack ? Sequence::create(split, retarget, splitBack, nullptr) : nullptr;
    transition_grid_detail::runThenFinish(this, _gridProxy, inner ? easeActionWithAction(inner) : nullptr);
}

void TransitionSplitCols::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    if (_inScene && _outScene) _gridProxy->visit(renderer, transform, flags);
}

void TransitionSplitCols::onExit()
{
    transition_grid_detail::leaveProxy(_gridProxy);
    TransitionScene::onExit();
}

TransitionSplitRows* TransitionSplitRows::create(float duration, Scene* scene)
{
    auto* transition = new (std::nothrow) TransitionSplitRows();
    if (transition && !transition->_gridProxy) VX_SAFE_DELETE(transition);
    return transition_grid_detail::createGridTransition(transition, duration, scene);
}

ActionInterval* TransitionSplitRows::action()
{
    return SplitRows::create(_duration / 2.0f, transition_grid_detail::kSplitCount);
}

// ---- Fading tiles

TransitionFadeTR::TransitionFadeTR() : _outSceneProxy(transition_grid_detail::makeProxy()) {}

TransitionFadeTR::~TransitionFadeTR()
{
    VX_SAFE_RELEASE(_outSceneProxy);
}

TransitionFadeTR* TransitionFadeTR::create(float duration, Scene* scene)
{
    auto* transition = new (std::nothrow) TransitionFadeTR();
    if (transition && !transition->_outSceneProxy) VX_SAFE_DELETE(transition);
    return transition_grid_detail::createGridTransition(transition, duration, scene);
}

void TransitionFadeTR::sceneOrder()
{
    _isInSceneOnTop = false;
}

ActionInterval* TransitionFadeTR::actionWithSize(const Size& size)
{
    return FadeOutTRTiles::create(_duration, size);
}

ActionInterval* TransitionFadeTR::easeActionWithAction(ActionInterval* action)
{
    return action;
}

void TransitionFadeTR::onEnter()
{
    TransitionScene::onEnter();
    _outSceneProxy->setTarget(_outScene);
    _outSceneProxy->onEnter();
    ActionInterval* effect = actionWithSize(transition_grid_detail::tileGridSize());
    transition_grid_detail::runThenFinish(this, _outSceneProxy, effect ? easeActionWithAction(effect) : nullptr);
}

void TransitionFadeTR::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    transition_grid_detail::drawWithProxy(renderer, transform, flags, _inScene, _outSceneProxy, _isInSceneOnTop);
}

void TransitionFadeTR::onExit()
{
    transition_grid_detail::leaveProxy(_outSceneProxy);
    TransitionScene::onExit();
}

TransitionFadeBL* TransitionFadeBL::create(float duration, Scene* scene)
{
    auto* transition = new (std::nothrow) TransitionFadeBL();
    if (transition && !transition->_outSceneProxy) VX_SAFE_DELETE(transition);
    return transition_grid_detail::createGridTransition(transition, duration, scene);
}

ActionInterval* TransitionFadeBL::actionWithSize(const Size& size)
{
    return FadeOutBLTiles::create(_duration, size);
}

TransitionFadeUp* TransitionFadeUp::create(float duration, Scene* scene)
{
    auto* transition = new (std::nothrow) TransitionFadeUp();
    if (transition && !transition->_outSceneProxy) VX_SAFE_DELETE(transition);
    return transition_grid_detail::createGridTransition(transition, duration, scene);
}

ActionInterval* TransitionFadeUp::actionWithSize(const Size& size)
{
    return FadeOutUpTiles::create(_duration, size);
}

TransitionFadeDown* TransitionFadeDown::create(float duration, Scene* scene)
{
    auto* transition = new (std::nothrow) TransitionFadeDown();
    if (transition && !transition->_outSceneProxy) VX_SAFE_DELETE(transition);
    return transition_grid_detail::createGridTransition(transition, duration, scene);
}

ActionInterval* TransitionFadeDown::actionWithSize(const Size& size)
{
    return FadeOutDownTiles::create(_duration, size);
}

} // namespace vexel
