#include "extensions/gui/VXControlButton.h"

#include <new>

#include "extensions/gui/VXControlUtils.h"
#include "vexel/actions/VXActionTransform.h"
#include "vexel/core/VXLog.h"
#include "vexel/scene/VXProtocols.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXScale9Sprite.h"

namespace vexel {
namespace extension {

namespace {

constexpr int kNormalState = static_cast<int>(ControlState::Normal);
constexpr float kZoomDuration = 0.05f;
constexpr float kDefaultScaleRatio = 1.1f;
constexpr int kTitleLocalZ = 1;

const std::string& noString()
{
    static const std::string empty;
    return empty;
}

} // namespace

ControlButton* ControlButton::create()
{
    return createAutoreleased(new (std::nothrow) ControlButton(), [](ControlButton* button) { return button->init(); });
}

ControlButton* ControlButton::create(Node* label, ui::Scale9Sprite* backgroundSprite)
{
    return createAutoreleased(new (std::nothrow) ControlButton(), [&](ControlButton* button) {
        return button->initWithLabelAndBackgroundSprite(label, backgroundSprite);
    });
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize)
{
    return createAutoreleased(new (std::nothrow) ControlButton(), [&](ControlButton* button) {
        return button->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize);
    });
}

ControlButton* ControlButton::create(ui::Scale9Sprite* sprite)
{
    return createAutoreleased(new (std::nothrow) ControlButton(),
                              [&](ControlButton* button) { return button->initWithBackgroundSprite(sprite); });
}

ControlButton::~ControlButton()
{
    assignRetained(_titleLabel, static_cast<Node*>(nullptr));
    assignRetained(_backgroundSprite, static_cast<ui::Scale9Sprite*>(nullptr));
    _titleLabelDispatchTable.clear();
    _backgroundSpriteDispatchTable.clear();
}

bool ControlButton::init()
{
    return initWithLabelAndBackgroundSprite(Label::createWithSystemFont("", "Helvetica", 12), ui::Scale9Sprite::create());
}

bool ControlButton::initWithTitleAndFontNameAndFontSize(const std::string& title, const std::string& fontName,
                                                        float fontSize)
{
    return initWithLabelAndBackgroundSprite(Label::createWithSystemFont(title, fontName, fontSize),
                                            ui::Scale9Sprite::create());
}

bool ControlButton::initWithBackgroundSprite(ui::Scale9Sprite* sprite)
{
    return initWithLabelAndBackgroundSprite(Label::createWithSystemFont("", "Arial", 30), sprite);
}

bool ControlButton::initWithLabelAndBackgroundSprite(Node* label, ui::Scale9Sprite* backgroundSprite)
{
    if (!label || !backgroundSprite) {
        log("ControlButton: a button needs a title node and a background sprite");
        return false;
    }
    if (!Control::init()) return false;
    _parentInited = true;
    _isPushed = false;

    _doesAdjustBackgroundImage = true;
    needsLayout();
    setPreferredSize(Size::ZERO);

    _zoomOnTouchDown = true;
    _scaleRatio = kDefaultScaleRatio;

    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    setTitleLabel(label);
    setBackgroundSprite(backgroundSprite);

    setColor(Color3B::WHITE);
    setOpacity(255);
    setOpacityModifyRGB(true);

    // A title node without a label's string starts with no title.
    auto* text = dynamic_cast<LabelProtocol*>(label);
    setTitleForState(text ? text->getString() : std::string(), kNormalState);
    setTitleColorForState(label->getColor(), kNormalState);
    setTitleLabelForState(label, kNormalState);
    setBackgroundSpriteForState(backgroundSprite, kNormalState);

    setLabelAnchorPoint(Vec2(0.5f, 0.5f));
    needsLayout();
    return true;
}

void ControlButton::setMargins(int marginH, int marginV)
{
    _marginV = marginV;
    _marginH = marginH;
    needsLayout();
}

void ControlButton::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    needsLayout();
}

void ControlButton::setSelected(bool selected)
{
    Control::setSelected(selected);
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted)
{
    _state = highlighted ? ControlState::Highlighted : ControlState::Normal;
    Control::setHighlighted(highlighted);
    if (Action* zoom = getActionByTag(kZoomActionTag)) stopAction(zoom);
    needsLayout();
    if (_zoomOnTouchDown) {
        const float scale = isHighlighted() && isEnabled() && !isSelected() ? _scaleRatio : 1.0f;
        Action* zoom = ScaleTo::create(kZoomDuration, scale);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void ControlButton::setTitleLabel(Node* label) { assignRetained(_titleLabel, label); }

void ControlButton::setBackgroundSprite(ui::Scale9Sprite* sprite) { assignRetained(_backgroundSprite, sprite); }

void ControlButton::setPreferredSize(const Size& size)
{
    if (size.width == 0 && size.height == 0) {
        _doesAdjustBackgroundImage = true;
    } else {
        _doesAdjustBackgroundImage = false;
        for (auto& entry : _backgroundSpriteDispatchTable) entry.second->setPreferredSize(size);
    }
    _preferredSize = size;
    needsLayout();
}

void ControlButton::setAdjustBackgroundImage(bool adjust)
{
    _doesAdjustBackgroundImage = adjust;
    needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Vec2& labelAnchorPoint)
{
    _labelAnchorPoint = labelAnchorPoint;
    if (_titleLabel) _titleLabel->setAnchorPoint(labelAnchorPoint);
}

std::string ControlButton::getTitleForState(int state)
{
    auto it = _titleDispatchTable.find(state);
    if (it != _titleDispatchTable.end()) return it->second;
    it = _titleDispatchTable.find(kNormalState);
    return it != _titleDispatchTable.end() ? it->second : std::string();
}

void ControlButton::setTitleForState(const std::string& title, int state)
{
    _titleDispatchTable.erase(state);
    if (!title.empty()) _titleDispatchTable[state] = title;
    if (static_cast<int>(getState()) == state) needsLayout();
}

Color3B ControlButton::getTitleColorForState(int state) const
{
    auto it = _titleColorDispatchTable.find(state);
    if (it != _titleColorDispatchTable.end()) return it->second;
    it = _titleColorDispatchTable.find(kNormalState);
    return it != _titleColorDispatchTable.end() ? it->second : Color3B::WHITE;
}

void ControlButton::setTitleColorForState(const Color3B& color, int state)
{
    _titleColorDispatchTable[state] = color;
    if (static_cast<int>(getState()) == state) needsLayout();
}

Node* ControlButton::getTitleLabelForState(int state)
{
    if (Node* label = _titleLabelDispatchTable.at(state)) return label;
    return _titleLabelDispatchTable.at(kNormalState);
}

void ControlButton::dropStateNode(Node* node, int state, bool title)
{
    node->retain();
    if (title) _titleLabelDispatchTable.erase(state);
    else _backgroundSpriteDispatchTable.erase(state);
    bool stillShown = false;
    for (const auto& entry : _titleLabelDispatchTable) stillShown = stillShown || entry.second == node;
    for (const auto& entry : _backgroundSpriteDispatchTable) stillShown = stillShown || entry.second == node;
    if (!stillShown && node->getParent() == this) removeChild(node, true);
    node->release();
}

void ControlButton::setTitleLabelForState(Node* label, int state)
{
    if (Node* previous = _titleLabelDispatchTable.at(state)) dropStateNode(previous, state, true);
    if (label) {
        _titleLabelDispatchTable.insert(state, label);
        label->setVisible(false);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        if (label->getParent() != this) addChild(label, kTitleLocalZ);
    }
    if (static_cast<int>(getState()) == state) needsLayout();
}

void ControlButton::setTitleTTFForState(const std::string& fontName, int state)
{
    setTitleLabelForState(Label::createWithSystemFont(getTitleForState(state), fontName, 12), state);
}

const std::string& ControlButton::getTitleTTFForState(int state)
{
    auto* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label ? label->getSystemFontName() : noString();
}

void ControlButton::setTitleTTFSizeForState(float size, int state)
{
    if (auto* label = dynamic_cast<Label*>(getTitleLabelForState(state))) label->setSystemFontSize(size);
}

float ControlButton::getTitleTTFSizeForState(int state)
{
    auto* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label ? label->getSystemFontSize() : 0.0f;
}

void ControlButton::setTitleBMFontForState(const std::string& fntFile, int state)
{
    setTitleLabelForState(Label::createWithBMFont(fntFile, getTitleForState(state), TextHAlignment::LEFT, 0, Vec2::ZERO),
                          state);
}

const std::string& ControlButton::getTitleBMFontForState(int state)
{
    auto* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label ? label->getBMFontFilePath() : noString();
}

ui::Scale9Sprite* ControlButton::getBackgroundSpriteForState(int state)
{
    if (ui::Scale9Sprite* sprite = _backgroundSpriteDispatchTable.at(state)) return sprite;
    return _backgroundSpriteDispatchTable.at(kNormalState);
}

void ControlButton::setBackgroundSpriteForState(ui::Scale9Sprite* sprite, int state)
{
    const Size preferredSize = _preferredSize;
    if (ui::Scale9Sprite* previous = _backgroundSpriteDispatchTable.at(state)) dropStateNode(previous, state, false);
    if (sprite) {
        _backgroundSpriteDispatchTable.insert(state, sprite);
        sprite->setVisible(false);
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        if (sprite->getParent() != this) addChild(sprite);
        if (preferredSize.width != 0 || preferredSize.height != 0) {
            // A different size first, so the sprite lays itself out even when it had this one.
            sprite->setPreferredSize(Size(preferredSize.width + 1, preferredSize.height + 1));
            sprite->setPreferredSize(preferredSize);
        }
    }
    if (static_cast<int>(getState()) == state) needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* spriteFrame, int state)
{
    setBackgroundSpriteForState(spriteFrame ? ui::Scale9Sprite::createWithSpriteFrame(spriteFrame) : nullptr, state);
}

void ControlButton::needsLayout()
{
    if (!_parentInited) return;
    if (_titleLabel) _titleLabel->setVisible(false);
    if (_backgroundSprite) _backgroundSprite->setVisible(false);
    setLabelAnchorPoint(_labelAnchorPoint);

    const int state = static_cast<int>(getState());
    _currentTitle = getTitleForState(state);
    _currentTitleColor = getTitleColorForState(state);
    setTitleLabel(getTitleLabelForState(state));

    auto* text = dynamic_cast<LabelProtocol*>(_titleLabel);
    if (text && !_currentTitle.empty()) text->setString(_currentTitle);
    Size size = getContentSize();
    if (_titleLabel) {
        _titleLabel->setColor(_currentTitleColor);
        _titleLabel->setPosition(Vec2(size.width / 2, size.height / 2));
    }
    setBackgroundSprite(getBackgroundSpriteForState(state));
    if (_backgroundSprite) _backgroundSprite->setPosition(Vec2(size.width / 2, size.height / 2));

    const Size titleSize = _titleLabel ? _titleLabel->getBoundingBox().size : Size::ZERO;
    if (_backgroundSprite) {
        if (_doesAdjustBackgroundImage) {
            _backgroundSprite->setContentSize(
                Size(titleSize.width + _marginH * 2.0f, titleSize.height + _marginV * 2.0f));
        } else {
            Size preferred = _backgroundSprite->getPreferredSize();
            if (preferred.width <= 0) preferred.width = titleSize.width;
            if (preferred.height <= 0) preferred.height = titleSize.height;
            _backgroundSprite->setContentSize(preferred);
        }
    }

    const Rect titleRect = _titleLabel ? _titleLabel->getBoundingBox() : Rect::ZERO;
    const Rect backgroundRect = _backgroundSprite ? _backgroundSprite->getBoundingBox() : Rect::ZERO;
    setContentSize(ControlUtils::rectUnion(titleRect, backgroundRect).size);

    size = getContentSize();
    if (_titleLabel) {
        _titleLabel->setPosition(Vec2(size.width / 2, size.height / 2));
        _titleLabel->setVisible(true);
    }
    if (_backgroundSprite) {
        _backgroundSprite->setPosition(Vec2(size.width / 2, size.height / 2));
        _backgroundSprite->setVisible(true);
    }
}

void ControlButton::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    for (auto& entry : _backgroundSpriteDispatchTable) entry.second->setOpacity(opacity);
    for (auto& entry : _titleLabelDispatchTable) entry.second->setOpacity(opacity);
}

void ControlButton::updateDisplayedOpacity(uint8_t parentOpacity)
{
    Node::updateDisplayedOpacity(parentOpacity);
    for (auto& entry : _backgroundSpriteDispatchTable) entry.second->updateDisplayedOpacity(parentOpacity);
    for (auto& entry : _titleLabelDispatchTable) entry.second->updateDisplayedOpacity(parentOpacity);
}

void ControlButton::setColor(const Color3B& color)
{
    Node::setColor(color);
    for (auto& entry : _backgroundSpriteDispatchTable) entry.second->setColor(color);
    for (auto& entry : _titleLabelDispatchTable) entry.second->setColor(color);
}

void ControlButton::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    for (auto& entry : _backgroundSpriteDispatchTable) entry.second->updateDisplayedColor(parentColor);
    for (auto& entry : _titleLabelDispatchTable) entry.second->updateDisplayedColor(parentColor);
}

bool ControlButton::onTouchBegan(Touch* touch, Event*)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
    _isPushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
    return true;
}

void ControlButton::onTouchMoved(Touch* touch, Event*)
{
    if (!isEnabled() || !isPushed() || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(ControlEvent::DragEnter);
    } else if (inside && isHighlighted()) {
        sendActionsForControlEvents(ControlEvent::DragInside);
    } else if (!inside && isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(ControlEvent::DragExit);
    } else {
        sendActionsForControlEvents(ControlEvent::DragOutside);
    }
}

void ControlButton::onTouchEnded(Touch* touch, Event*)
{
    _isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void ControlButton::onTouchCancelled(Touch*, Event*)
{
    _isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

} // namespace extension
} // namespace vexel
