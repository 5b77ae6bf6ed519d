#include "vexel/scene/VXTransitionProgress.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <functional>
#include <new>

#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionProgressTimer.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/scene/VXProgressTimer.h"
#include "vexel/scene/VXRenderTexture.h"
#include "vexel/scene/VXSprite.h"

namespace vexel {

namespace transition_progress_detail {

const int kProgressTimerTag = 0xC001;
const int kProgressTimerZOrder = 2;

struct TimerShape {
    ProgressTimer::Type type;
    bool reverse;
    bool setsBar;
    Vec2 midpoint;
    Vec2 barChangeRate;
    float percentage;
};

// A timer over the captured picture, centred in the window.
ProgressTimer* makeTimer(RenderTexture* texture, const TimerShape& shape)
{
    ProgressTimer* timer = ProgressTimer::create(texture->getSprite());
    if (!timer) return nullptr;
    // The render texture's sprite is already flipped; said again since the timer maps its quad.
    timer->getSprite()->setFlippedY(true);
    timer->setType(shape.type);
    timer->setReverseDirection(shape.reverse);
    if (shape.setsBar) {
        timer->setMidpoint(shape.midpoint);
        timer->setBarChangeRate(shape.barChangeRate);
    }
    timer->setPercentage(shape.percentage);
    const Size win = Director::getInstance()->getWinSize();
    timer->setPosition(win.width / 2, win.height / 2);
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    return timer;
}

// The set-up every kind's create runs on its new object.
std::function<bool(TransitionScene*)> initWith(float duration, Scene* scene)
{
    return [duration, scene](TransitionScene* t) { return t->initWithDuration(duration, scene); };
}

} // namespace transition_progress_detail

TransitionProgress* TransitionProgress::create(float duration, Scene* scene)
{
    return createAutoreleased(new (std::nothrow) TransitionProgress(),
                              transition_progress_detail::initWith(duration, scene));
}

void TransitionProgress::sceneOrder()
{
    _isInSceneOnTop = false;
}

void TransitionProgress::setupProgressRange()
{
    _to = 0;
    _from = 100;
    _sceneToBeModified = _outScene;
}

ProgressTimer* TransitionProgress::progressTimerForTexture(RenderTexture*)
{
    return nullptr;
}

void TransitionProgress::onEnter()
{
    TransitionScene::onEnter();
    setupProgressRange();

    const Size win = Director::getInstance()->getWinSize();
    RenderTexture* texture = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height),
                                                   Texture2D::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    // Without a capture there is nothing to reveal; ending at once keeps the game from waiting
    // with input off for a transition that can never finish.
    if (!texture) {
        log("TransitionProgress: no render texture of %d x %d; switching at once", static_cast<int>(win.width),
            static_cast<int>(win.height));
        finish();
        return;
    }
    texture->getSprite()->setAnchorPoint(Vec2(0.5f, 0.5f));
    texture->setPosition(win.width / 2, win.height / 2);
    texture->setAnchorPoint(Vec2(0.5f, 0.5f));

    // Captured on opaque black.
    texture->beginWithClear(0, 0, 0, 1);
    _sceneToBeModified->visit();
    texture->end();

    // From now on the out scene survives only as the captured picture.
    if (_sceneToBeModified == _outScene) hideOutShowIn();

    ProgressTimer* node = progressTimerForTexture(texture);
    Sequence* reveal =
        node ? Sequence::create(ProgressFromTo::create(_duration, _from, _to),
                                transition_detail::finishWhileAlive(this), nullptr)
             : nullptr;
    if (!reveal) {
        finish();
        return;
    }
    node->runAction(reveal);
    addChild(node, transition_progress_detail::kProgressTimerZOrder, transition_progress_detail::kProgressTimerTag);
}

void TransitionProgress::onExit()
{
    removeChildByTag(transition_progress_detail::kProgressTimerTag, true);
    TransitionScene::onExit();
}

TransitionProgressRadialCCW* TransitionProgressRadialCCW::create(float duration, Scene* scene)
{
    return createAutoreleased(new (std::nothrow) TransitionProgressRadialCCW(),
                              transition_progress_detail::initWith(duration, scene));
}

ProgressTimer* TransitionProgressRadialCCW::progressTimerForTexture(RenderTexture* texture)
{
    return transition_progress_detail::makeTimer(texture, {ProgressTimer::Type::RADIAL, false, false, {}, {}, 100});
}

TransitionProgressRadialCW* TransitionProgressRadialCW::create(float duration, Scene* scene)
{
    return createAutoreleased(new (std::nothrow) TransitionProgressRadialCW(),
                              transition_progress_detail::initWith(duration, scene));
}

ProgressTimer* TransitionProgressRadialCW::progressTimerForTexture(RenderTexture* texture)
{
    return transition_progress_detail::makeTimer(texture, {ProgressTimer::Type::RADIAL, true, false, {}, {}, 100});
}

TransitionProgressHorizontal* TransitionProgressHorizontal::create(float duration, Scene* scene)
{
    return createAutoreleased(new (std::nothrow) TransitionProgressHorizontal(),
                              transition_progress_detail::initWith(duration, scene));
}

ProgressTimer* TransitionProgressHorizontal::progressTimerForTexture(RenderTexture* texture)
{
    return transition_progress_detail::makeTimer(
        texture, {ProgressTimer::Type::BAR, false, true, Vec2(1, 0), Vec2(1, 0), 100});
}

TransitionProgressVertical* TransitionProgressVertical::create(float duration, Scene* scene)
{
    return createAutoreleased(new (std::nothrow) TransitionProgressVertical(),
                              transition_progress_detail::initWith(duration, scene));
}

ProgressTimer* TransitionProgressVertical::progressTimerForTexture(RenderTexture* texture)
{
    return transition_progress_detail::makeTimer(
        texture, {ProgressTimer::Type::BAR, false, true, Vec2(0, 0), Vec2(0, 1), 100});
}

TransitionProgressInOut* TransitionProgressInOut::create(float duration, Scene* scene)
{
    return createAutoreleased(new (std::nothrow) TransitionProgressInOut(),
                              transition_progress_detail::initWith(duration, scene));
}

void TransitionProgressInOut::sceneOrder()
{
    _isInSceneOnTop = false;
}

void TransitionProgressInOut::setupProgressRange()
{
    _sceneToBeModified = _inScene;
    _from = 0;
    _to = 100;
}

ProgressTimer* TransitionProgressInOut::progressTimerForTexture(RenderTexture* texture)
{
    return transition_progress_detail::makeTimer(
        texture, {ProgressTimer::Type::BAR, false, true, Vec2(0.5f, 0.5f), Vec2(1, 1), 0});
}

TransitionProgressOutIn* TransitionProgressOutIn::create(float duration, Scene* scene)
{
    return createAutoreleased(new (std::nothrow) TransitionProgressOutIn(),
                              transition_progress_detail::initWith(duration, scene));
}

ProgressTimer* TransitionProgressOutIn::progressTimerForTexture(RenderTexture* texture)
{
    return transition_progress_detail::makeTimer(
        texture, {ProgressTimer::Type::BAR, false, true, Vec2(0.5f, 0.5f), Vec2(1, 1), 100});
}

} // namespace vexel
