#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/ui/VXWidget.h"

namespace vexel {

class Sprite;

namespace ui {

class Scale9Sprite;

// The horizontal slider: a bar, a progress image growing from the bar's left edge, and a ball with
// normal, pressed and disabled images marking the percent. Only the ball takes touches; dragging
// it sets the percent and reports slider events.
class Slider : public Widget {
public:
    enum class EventType { PERCENT_CHANGED = 0, SLIDBALL_DOWN = 1, SLIDBALL_UP = 2, SLIDBALL_CANCEL = 3 };
    using SliderCallback = std::function<void(Ref*, EventType)>;
    using PercentChangedSelector = void (Ref::*)(Ref*, EventType);

    static Slider* create();
    static Slider* create(const std::string& barTextureName, const std::string& normalBallTextureName,
                          TextureResType texType = TextureResType::FILE);
    static Ref* createInstance();
    ~Slider() override;

    bool init() override;

    void loadBarTexture(const std::string& fileName, TextureResType texType = TextureResType::FILE);
    void loadProgressBarTexture(const std::string& fileName, TextureResType texType = TextureResType::FILE);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType texType = TextureResType::FILE);
    void loadSlidBallTextureNormal(const std::string& normal, TextureResType texType = TextureResType::FILE);
    void loadSlidBallTexturePressed(const std::string& pressed, TextureResType texType = TextureResType::FILE);
    void loadSlidBallTextureDisabled(const std::string& disabled, TextureResType texType = TextureResType::FILE);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    void setCapInsetsBarRenderer(const Rect& capInsets);
    const Rect& getCapInsetsBarRenderer() const { return _capInsetsBarRenderer; }
    void setCapInsetProgressBarRebderer(const Rect& capInsets);
    const Rect& getCapInsetsProgressBarRebderer() const { return _capInsetsProgressBarRenderer; }

    void setPercent(int percent);
    int getPercent() const { return _percent; }
    void setMaxPercent(int percent) { _maxPercent = percent; }
    int getMaxPercent() const { return _maxPercent; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void addEventListener(const SliderCallback& callback) { _eventCallback = callback; }
    void addEventListener(Ref* target, PercentChangedSelector selector);

    Scale9Sprite* getBarRenderer() const { return _barRenderer; }
    Scale9Sprite* getProgressBarRenderer() const { return _progressBarRenderer; }
    Node* getSlidBallRenderer() const { return _slidBallRenderer; }
    Sprite* getSlidBallNormalRenderer() const { return _slidBallNormalRenderer; }

    bool hitTest(const Vec2& point, const Camera* camera, Vec3* p) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "Slider"; }

protected:
    Slider();

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    float getPercentWithBallPos(const Vec2& point) const;
    void sendSliderEvent(EventType type);
    void applyBarTexture();
    void applyProgressBarTexture();
    void barRendererScaleChangedWithSize();
    void progressBarRendererScaleChangedWithSize();

    Scale9Sprite* _barRenderer = nullptr;
    Scale9Sprite* _progressBarRenderer = nullptr;
    Size _barTextureSize;
    Size _progressBarTextureSize;
    Sprite* _slidBallNormalRenderer = nullptr;
    Sprite* _slidBallPressedRenderer = nullptr;
    Sprite* _slidBallDisabledRenderer = nullptr;
    Node* _slidBallRenderer = nullptr;
    float _barLength = 0.0f;
    int _percent = 0;
    int _maxPercent = 100;
    bool _scale9Enabled = false;
    bool _prevIgnoreSize = true;
    float _zoomScale = 0.1f;
    float _sliderBallNormalTextureScaleX = 1.0f;
    float _sliderBallNormalTextureScaleY = 1.0f;
    bool _isSliderBallPressedTextureLoaded = false;
    bool _isSliderBallDisabledTexturedLoaded = false;
    Rect _capInsetsBarRenderer;
    Rect _capInsetsProgressBarRenderer;
    // The target of the target-and-selector form: not retained, cleared when it dies.
    Ref* _sliderEventListener = nullptr;
    RefPointerLink<Ref> _sliderEventListenerLink{&_sliderEventListener};
    PercentChangedSelector _sliderEventSelector = nullptr;
    SliderCallback _eventCallback;
    TextureResType _barTexType = TextureResType::FILE;
    TextureResType _progressBarTexType = TextureResType::FILE;
    TextureResType _ballNTexType = TextureResType::FILE;
    TextureResType _ballPTexType = TextureResType::FILE;
    TextureResType _ballDTexType = TextureResType::FILE;
    bool _barRendererAdaptDirty = true;
    bool _progressBarRendererDirty = true;
};

} // namespace ui
} // namespace vexel
