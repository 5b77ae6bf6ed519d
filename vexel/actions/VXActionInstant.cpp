#include "vexel/actions/VXActionInstant.h"

#include <new>

#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXSprite.h"

namespace vexel {

// ---- ActionInstant

bool ActionInstant::isDone() const
{
    return true;
}

void ActionInstant::step(float dt)
{
    (void)dt;
    update(1.0f);
}

void ActionInstant::update(float time)
{
    (void)time;
}

// ---- Show, Hide, ToggleVisibility

Show* Show::create()
{
    return createAutoreleased(new (std::nothrow) Show(), [](Show*) { return true; });
}

void Show::update(float time)
{
    (void)time;
    if (_target) _target->setVisible(true);
}

Show* Show::clone() const
{
    return Show::create();
}

ActionInstant* Show::reverse() const
{
    return Hide::create();
}

Hide* Hide::create()
{
    return createAutoreleased(new (std::nothrow) Hide(), [](Hide*) { return true; });
}

void Hide::update(float time)
{
    (void)time;
    if (_target) _target->setVisible(false);
}

Hide* Hide::clone() const
{
    return Hide::create();
}

ActionInstant* Hide::reverse() const
{
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create()
{
    return createAutoreleased(new (std::nothrow) ToggleVisibility(), [](ToggleVisibility*) { return true; });
}

void ToggleVisibility::update(float time)
{
    (void)time;
    if (_target) _target->setVisible(!_target->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return ToggleVisibility::create();
}

ToggleVisibility* ToggleVisibility::reverse() const
{
    return ToggleVisibility::create();
}

// ---- RemoveSelf

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp)
{
    return createAutoreleased(new (std::nothrow) RemoveSelf(),
                              [&](RemoveSelf* created) { return created->init(isNeedCleanUp); });
}

bool RemoveSelf::init(bool isNeedCleanUp)
{
    _isNeedCleanUp = isNeedCleanUp;
    return true;
}

void RemoveSelf::update(float time)
{
    (void)time;
    if (_target) _target->removeFromParentAndCleanup(_isNeedCleanUp);
}

RemoveSelf* RemoveSelf::clone() const
{
    return RemoveSelf::create(_isNeedCleanUp);
}

RemoveSelf* RemoveSelf::reverse() const
{
    return RemoveSelf::create(_isNeedCleanUp);
}

// ---- FlipX, FlipY

FlipX* FlipX::create(bool x)
{
    return createAutoreleased(new (std::nothrow) FlipX(), [&](FlipX* created) { return created->initWithFlipX(x); });
}

bool FlipX::initWithFlipX(bool x)
{
    _flipX = x;
    return true;
}

void FlipX::update(float time)
{
    (void)time;
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedX(_flipX);
}

FlipX* FlipX::clone() const
{
    return FlipX::create(_flipX);
}

FlipX* FlipX::reverse() const
{
    return FlipX::create(!_flipX);
}

FlipY* FlipY::create(bool y)
{
    return createAutoreleased(new (std::nothrow) FlipY(), [&](FlipY* created) { return created->initWithFlipY(y); });
}

bool FlipY::initWithFlipY(bool y)
{
    _flipY = y;
    return true;
}

void FlipY::update(float time)
{
    (void)time;
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) sprite->setFlippedY(_flipY);
}

FlipY* FlipY::clone() const
{
    return FlipY::create(_flipY);
}

FlipY* FlipY::reverse() const
{
    return FlipY::create(!_flipY);
}

// ---- Place

Place* Place::create(const Vec2& position)
{
    return createAutoreleased(new (std::nothrow) Place(),
                              [&](Place* created) { return created->initWithPosition(position); });
}

bool Place::initWithPosition(const Vec2& position)
{
    _position = position;
    return true;
}

void Place::update(float time)
{
    (void)time;
    if (_target) _target->setPosition(_position);
}

Place* Place::clone() const
{
    return Place::create(_position);
}

Place* Place::reverse() const
{
    return clone();
}

// ---- CallFunc

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    return createAutoreleased(new (std::nothrow) CallFunc(),
                              [&](CallFunc* created) { return created->initWithFunction(function); });
}

CallFunc* CallFunc::create(Ref* selectorTarget, SEL_CallFunc selector)
{
    return createAutoreleased(new (std::nothrow) CallFunc(), [&](CallFunc* created) {
        created->_selector = selector;
        return created->initWithTarget(selectorTarget);
    });
}

CallFunc::~CallFunc()
{
    VX_SAFE_RELEASE(_selectorTarget);
}

bool CallFunc::initWithFunction(const std::function<void()>& function)
{
    _function = function;
    return true;
}

bool CallFunc::initWithTarget(Ref* selectorTarget)
{
    if (selectorTarget != _selectorTarget) {
        VX_SAFE_RETAIN(selectorTarget);
        VX_SAFE_RELEASE(_selectorTarget);
        _selectorTarget = selectorTarget;
    }
    return true;
}

void CallFunc::execute()
{
    if (_selector) {
        // Called through locals: GCC 12's sanitizers miscompile a member-pointer call on a member.
        Ref* receiver = _selectorTarget;
        SEL_CallFunc selector = _selector;
        if (receiver) (receiver->*selector)();
    } else if (_function) {
        _function();
    }
}

void CallFunc::update(float time)
{
    (void)time;
    execute();
}

CallFunc* CallFunc::clone() const
{
    if (_selectorTarget) return CallFunc::create(_selectorTarget, _selector);
    return CallFunc::create(_function);
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

// ---- CallFuncN

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function)
{
    return createAutoreleased(new (std::nothrow) CallFuncN(),
                              [&](CallFuncN* created) { return created->initWithFunction(function); });
}

CallFuncN* CallFuncN::create(Ref* selectorTarget, SEL_CallFuncN selector)
{
    return createAutoreleased(new (std::nothrow) CallFuncN(), [&](CallFuncN* created) {
        created->_selectorN = selector;
        return created->initWithTarget(selectorTarget);
    });
}

bool CallFuncN::initWithFunction(const std::function<void(Node*)>& function)
{
    _functionN = function;
    return true;
}

void CallFuncN::execute()
{
    if (_selectorN) {
        // Called through locals, as in CallFunc::execute.
        Ref* receiver = _selectorTarget;
        SEL_CallFuncN selector = _selectorN;
        Node* target = _target;
        if (receiver) (receiver->*selector)(target);
    } else if (_functionN) {
        _functionN(_target);
    }
}

CallFuncN* CallFuncN::clone() const
{
    if (_selectorTarget) return CallFuncN::create(_selectorTarget, _selectorN);
    return CallFuncN::create(_functionN);
}

} // namespace vexel
