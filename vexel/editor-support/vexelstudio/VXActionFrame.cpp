#include "vexel/editor-support/vexelstudio/VXActionFrame.h"

#include <new>

#include "vexel/actions/VXActionAppearance.h"
#include "vexel/actions/VXActionEase.h"
#include "vexel/actions/VXActionTransform.h"
#include "vexel/core/VXLog.h"

using vexel::ActionInterval;

namespace vexelstudio {
namespace {

using EaseMaker = ActionInterval* (*)(ActionInterval*);

template <typename Ease>
ActionInterval* makeEase(ActionInterval* action)
{
    return Ease::create(action);
}

// Tween types 1 to 30, in order.
const EaseMaker kEaseMakers[] = {
    &makeEase<vexel::EaseSineIn>,          &makeEase<vexel::EaseSineOut>,
    &makeEase<vexel::EaseSineInOut>,       &makeEase<vexel::EaseQuadraticActionIn>,
    &makeEase<vexel::EaseQuadraticActionOut>, &makeEase<vexel::EaseQuadraticActionInOut>,
    &makeEase<vexel::EaseCubicActionIn>,   &makeEase<vexel::EaseCubicActionOut>,
    &makeEase<vexel::EaseCubicActionInOut>, &makeEase<vexel::EaseQuarticActionIn>,
    &makeEase<vexel::EaseQuarticActionOut>, &makeEase<vexel::EaseQuarticActionInOut>,
    &makeEase<vexel::EaseQuinticActionIn>, &makeEase<vexel::EaseQuinticActionOut>,
    &makeEase<vexel::EaseQuinticActionInOut>, &makeEase<vexel::EaseExponentialIn>,
    &makeEase<vexel::EaseExponentialOut>,  &makeEase<vexel::EaseExponentialInOut>,
    &makeEase<vexel::EaseCircleActionIn>,  &makeEase<vexel::EaseCircleActionOut>,
    &makeEase<vexel::EaseCircleActionInOut>, &makeEase<vexel::EaseElasticIn>,
    &makeEase<vexel::EaseElasticOut>,      &makeEase<vexel::EaseElasticInOut>,
    &makeEase<vexel::EaseBackIn>,          &makeEase<vexel::EaseBackOut>,
    &makeEase<vexel::EaseBackInOut>,       &makeEase<vexel::EaseBounceIn>,
    &makeEase<vexel::EaseBounceOut>,       &makeEase<vexel::EaseBounceInOut>,
};
constexpr int kBezierTween = -1;
constexpr int kEaseCount = static_cast<int>(sizeof(kEaseMakers) / sizeof(kEaseMakers[0]));

template <typename Frame>
Frame* autoreleasedFrame(Frame* frame)
{
    return vexel::createAutoreleased(frame, [](Frame*) { return true; });
}

} // namespace

ActionInterval* ActionFrame::getAction(float duration)
{
    (void)duration;
    vexel::log("Need a definition of <getAction> for ActionFrame");
    return nullptr;
}

ActionInterval* ActionFrame::getAction(float duration, ActionFrame* source)
{
    (void)source;
    return getAction(duration);
}

ActionInterval* ActionFrame::applyEasing(ActionInterval* action)
{
    if (!action) return nullptr;
    if (_tweenType == kBezierTween) {
        // The curve needs its four control values; a frame that lacks them moves linearly.
        if (_tweenParameters.size() < 4) return action;
        vexel::EaseBezierAction* bezier = vexel::EaseBezierAction::create(action);
        if (bezier)
            bezier->setBezierParamer(_tweenParameters[0], _tweenParameters[1], _tweenParameters[2], _tweenParameters[3]);
        return bezier;
    }
    if (_tweenType < 1 || _tweenType > kEaseCount) return action;
    return kEaseMakers[_tweenType - 1](action);
}

ActionMoveFrame* ActionMoveFrame::create() { return autoreleasedFrame(new (std::nothrow) ActionMoveFrame()); }

ActionInterval* ActionMoveFrame::getAction(float duration)
{
    return applyEasing(vexel::MoveTo::create(duration, _position));
}

ActionScaleFrame* ActionScaleFrame::create() { return autoreleasedFrame(new (std::nothrow) ActionScaleFrame()); }

ActionInterval* ActionScaleFrame::getAction(float duration)
{
    return applyEasing(vexel::ScaleTo::create(duration, _scaleX, _scaleY));
}

ActionRotationFrame* ActionRotationFrame::create() { return autoreleasedFrame(new (std::nothrow) ActionRotationFrame()); }

ActionInterval* ActionRotationFrame::getAction(float duration)
{
    return applyEasing(vexel::RotateTo::create(duration, _rotation));
}

ActionInterval* ActionRotationFrame::getAction(float duration, ActionFrame* source)
{
    auto* from = dynamic_cast<ActionRotationFrame*>(source);
    if (!from) return getAction(duration);
    return applyEasing(vexel::RotateBy::create(duration, _rotation - from->_rotation));
}

ActionTintFrame* ActionTintFrame::create() { return autoreleasedFrame(new (std::nothrow) ActionTintFrame()); }

ActionInterval* ActionTintFrame::getAction(float duration)
{
    return applyEasing(vexel::TintTo::create(duration, _color));
}

ActionFadeFrame* ActionFadeFrame::create() { return autoreleasedFrame(new (std::nothrow) ActionFadeFrame()); }

ActionInterval* ActionFadeFrame::getAction(float duration)
{
    return applyEasing(vexel::FadeTo::create(duration, static_cast<uint8_t>(static_cast<int>(_opacity))));
}

} // namespace vexelstudio
