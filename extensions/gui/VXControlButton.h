#pragma once

#include <string>
#include <unordered_map>

#include "extensions/gui/VXControl.h"
#include "vexel/core/VXMap.h"

namespace vexel {

class SpriteFrame;

namespace ui {
class Scale9Sprite;
}

namespace extension {

// A push button: a title node (any node with a label's string) over a nine-slice background,
// each kept per control state. A state change shows the pieces of the new state and sizes the
// button around them; the button zooms a little while pressed.
class ControlButton : public Control {
public:
    static ControlButton* create();
    static ControlButton* create(Node* label, ui::Scale9Sprite* backgroundSprite);
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);
    static ControlButton* create(ui::Scale9Sprite* sprite);

    // The tag of the press zoom (0xCCCB0001).
    static constexpr int kZoomActionTag = -859111423;

    ~ControlButton() override;

    bool init() override;
    // False, with a log line, when the title node or the background is missing.
    virtual bool initWithLabelAndBackgroundSprite(Node* label, ui::Scale9Sprite* backgroundSprite);
    virtual bool initWithBackgroundSprite(ui::Scale9Sprite* sprite);
    virtual bool initWithTitleAndFontNameAndFontSize(const std::string& title, const std::string& fontName,
                                                     float fontSize);

    // Per state: a state without its own entry shows the normal state's.
    virtual std::string getTitleForState(int state);
    virtual void setTitleForState(const std::string& title, int state);
    virtual Color3B getTitleColorForState(int state) const;
    virtual void setTitleColorForState(const Color3B& color, int state);
    virtual Node* getTitleLabelForState(int state);
    virtual void setTitleLabelForState(Node* label, int state);
    virtual void setTitleTTFForState(const std::string& fontName, int state);
    virtual const std::string& getTitleTTFForState(int state);
    virtual void setTitleTTFSizeForState(float size, int state);
    virtual float getTitleTTFSizeForState(int state);
    virtual void setTitleBMFontForState(const std::string& fntFile, int state);
    virtual const std::string& getTitleBMFontForState(int state);
    virtual ui::Scale9Sprite* getBackgroundSpriteForState(int state);
    virtual void setBackgroundSpriteForState(ui::Scale9Sprite* sprite, int state);
    virtual void setBackgroundSpriteFrameForState(SpriteFrame* spriteFrame, int state);

    virtual void setMargins(int marginH, int marginV);
    virtual int getVerticalMargin() const { return _marginV; }
    virtual int getHorizontalOrigin() const { return _marginH; }
    virtual Color3B getCurrentTitleColor() const { return _currentTitleColor; }
    const std::string& getCurrentTitle() const { return _currentTitle; }
    bool isPushed() const { return _isPushed; }

    // The shown pieces: replaced without adding or removing children.
    virtual Node* getTitleLabel() const { return _titleLabel; }
    virtual void setTitleLabel(Node* label);
    virtual ui::Scale9Sprite* getBackgroundSprite() const { return _backgroundSprite; }
    virtual void setBackgroundSprite(ui::Scale9Sprite* sprite);

    // A zero size sizes the background around the title again.
    virtual void setPreferredSize(const Size& size);
    virtual const Size& getPreferredSize() const { return _preferredSize; }
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return _doesAdjustBackgroundImage; }
    virtual bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
    virtual void setZoomOnTouchDown(bool zoom) { _zoomOnTouchDown = zoom; }
    virtual float getScaleRatio() const { return _scaleRatio; }
    virtual void setScaleRatio(float ratio) { _scaleRatio = ratio; }
    virtual const Vec2& getLabelAnchorPoint() const { return _labelAnchorPoint; }
    virtual void setLabelAnchorPoint(const Vec2& labelAnchorPoint);

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    void setOpacity(uint8_t opacity) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setColor(const Color3B& color) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    ControlButton() = default;

    // Takes a node out of the children unless another state still shows it.
    void dropStateNode(Node* node, int state, bool title);

    bool _isPushed = false;
    bool _parentInited = false;
    bool _doesAdjustBackgroundImage = false;
    std::string _currentTitle;
    Color3B _currentTitleColor = Color3B::WHITE;
    Node* _titleLabel = nullptr;
    ui::Scale9Sprite* _backgroundSprite = nullptr;
    Size _preferredSize;
    bool _zoomOnTouchDown = false;
    float _scaleRatio = 0;
    Vec2 _labelAnchorPoint;
    std::unordered_map<int, std::string> _titleDispatchTable;
    std::unordered_map<int, Color3B> _titleColorDispatchTable;
    Map<int, Node*> _titleLabelDispatchTable;
    Map<int, ui::Scale9Sprite*> _backgroundSpriteDispatchTable;
    int _marginV = 2;
    int _marginH = 8;
};

} // namespace extension
} // namespace vexel
