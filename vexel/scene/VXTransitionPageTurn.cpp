#include "vexel/scene/VXTransitionPageTurn.h"

#include <new>

#include "vexel/actions/VXActionGrid.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionPageTurn3D.h"
#include "vexel/core/VXDirector.h"
#include "vexel/scene/VXNodeGrid.h"

namespace vexel {

namespace transition_page_turn_detail {

NodeGrid* makeProxy()
{
    NodeGrid* proxy = NodeGrid::create();
    VX_SAFE_RETAIN(proxy);
    return proxy;
}

} // namespace transition_page_turn_detail

TransitionPageTurn::TransitionPageTurn()
    : _inSceneProxy(transition_page_turn_detail::makeProxy()), _outSceneProxy(transition_page_turn_detail::makeProxy())
{
}

TransitionPageTurn::~TransitionPageTurn()
{
    VX_SAFE_RELEASE(_inSceneProxy);
    VX_SAFE_RELEASE(_outSceneProxy);
}

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene, bool backwards)
{
    auto* transition = new (std::nothrow) TransitionPageTurn();
    if (transition && (!transition->_inSceneProxy || !transition->_outSceneProxy)) VX_SAFE_DELETE(transition);
    return createAutoreleased(transition, [&](TransitionPageTurn* t) {
        return t->initWithDuration(duration, scene, backwards);
    });
}

// A transition whose base set-up failed has no scene to turn to: it is refused, not handed out to
// crash when installed.
bool TransitionPageTurn::initWithDuration(float duration, Scene* scene, bool backwards)
{
    // Stored first: the base set-up asks sceneOrder which scene lies on top.
    _back = backwards;
    return TransitionScene::initWithDuration(duration, scene);
}

void TransitionPageTurn::sceneOrder()
{
    _isInSceneOnTop = _back;
}

ActionInterval* TransitionPageTurn::actionWithSize(const Size& size)
{
    PageTurn3D* turn = PageTurn3D::create(_duration, size);
    if (!turn || !_back) return turn;
    return ReverseTime::create(turn);
}

void TransitionPageTurn::onEnter()
{
    TransitionScene::onEnter();
    _inSceneProxy->setTarget(_inScene);
    _outSceneProxy->setTarget(_outScene);
    _inSceneProxy->onEnter();
    _outSceneProxy->onEnter();

    const Size win = Director::getInstance()->getWinSize();
    const Size gridSize = win.width > win.height ? Size(16, 12) : Size(12, 16);
    ActionInterval* turn = actionWithSize(gridSize);
    CallFunc* finishing = transition_detail::finishWhileAlive(this);
    Sequence* sequence = nullptr;
    NodeGrid* proxy = _outSceneProxy;
    if (!_back) {
        sequence = turn ? Sequence::create(turn, finishing, StopGrid::create(), nullptr) : nullptr;
    } else {
        proxy = _inSceneProxy;
        // Hidden until the reversed turn has bent it, so it never shows flat in the first frame.
        proxy->setVisible(false);
        sequence = turn ? Sequence::create(Show::create(), turn, finishing, StopGrid::create(), nullptr) : nullptr;
    }
    // Nothing to animate: end at once rather than hold input off for good.
    if (!sequence) {
        proxy->setVisible(true);
        finish();
        return;
    }
    proxy->runAction(sequence);
}

void TransitionPageTurn::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    Scene::draw(renderer, transform, flags);
    if (_isInSceneOnTop) {
        _outSceneProxy->visit(renderer, transform, flags);
        _inSceneProxy->visit(renderer, transform, flags);
    } else {
        _inSceneProxy->visit(renderer, transform, flags);
        _outSceneProxy->visit(renderer, transform, flags);
    }
}

void TransitionPageTurn::onExit()
{
    // Neither proxy keeps a scene alive after the switch, nor an action that calls back into it.
    _inSceneProxy->setTarget(nullptr);
    _outSceneProxy->setTarget(nullptr);
    _inSceneProxy->stopAllActions();
    _outSceneProxy->stopAllActions();
    _outSceneProxy->onExit();
    _inSceneProxy->onExit();
    TransitionScene::onExit();
}

} // namespace vexel
