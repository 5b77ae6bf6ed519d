#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/ui/VXWidget.h"

namespace vexel {

class Sprite;

namespace ui {

// The common base of the two-state widgets: a background box, a background shown while pressed,
// the front cross (check mark) shown while selected, and disabled variants of the box and the
// cross, each a plain sprite. Keeps the selection and the press looks.
class AbstractCheckButton : public Widget {
public:
    bool init() override;
    virtual bool init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                      TextureResType texType = TextureResType::FILE);

    void loadTextures(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
                      const std::string& backGroundDisabled, const std::string& frontCrossDisabled,
                      TextureResType texType = TextureResType::FILE);
    void loadTextureBackGround(const std::string& backGround, TextureResType type = TextureResType::FILE);
    void loadTextureBackGroundSelected(const std::string& backGroundSelected, TextureResType texType = TextureResType::FILE);
    void loadTextureFrontCross(const std::string& crossTextureName, TextureResType texType = TextureResType::FILE);
    void loadTextureBackGroundDisabled(const std::string& backGroundDisabled, TextureResType texType = TextureResType::FILE);
    void loadTextureFrontCrossDisabled(const std::string& frontCrossDisabled, TextureResType texType = TextureResType::FILE);

    bool isSelected() const { return _isSelected; }
    void setSelected(bool selected);
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    Sprite* getRendererBackground() const { return _backGroundBoxRenderer; }
    Sprite* getRendererBackgroundSelected() const { return _backGroundSelectedBoxRenderer; }
    Sprite* getRendererFrontCross() const { return _frontCrossRenderer; }
    Sprite* getRendererBackgroundDisabled() const { return _backGroundBoxDisabledRenderer; }
    Sprite* getRendererFrontCrossDisabled() const { return _frontCrossDisabledRenderer; }

    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;

protected:
    AbstractCheckButton();

    virtual void sendSelectEvent(bool selected) { (void)selected; }

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void copySpecialProperties(Widget* model) override;

    // Fits one sprite to the content size; the scale goes to the out pointers when given.
    void fitRenderer(Sprite* renderer, float* scaleX, float* scaleY);
    void markAllDirty();

    Sprite* _backGroundBoxRenderer = nullptr;
    Sprite* _backGroundSelectedBoxRenderer = nullptr;
    Sprite* _frontCrossRenderer = nullptr;
    Sprite* _backGroundBoxDisabledRenderer = nullptr;
    Sprite* _frontCrossDisabledRenderer = nullptr;
    bool _isSelected = true;
    bool _isBackgroundSelectedTextureLoaded = false;
    bool _isBackgroundDisabledTextureLoaded = false;
    bool _isFrontCrossDisabledTextureLoaded = false;
    TextureResType _backGroundTexType = TextureResType::FILE;
    TextureResType _backGroundSelectedTexType = TextureResType::FILE;
    TextureResType _frontCrossTexType = TextureResType::FILE;
    TextureResType _backGroundDisabledTexType = TextureResType::FILE;
    TextureResType _frontCrossDisabledTexType = TextureResType::FILE;
    float _zoomScale = 0.1f;
    float _backgroundTextureScaleX = 1.0f;
    float _backgroundTextureScaleY = 1.0f;
    bool _backGroundBoxRendererAdaptDirty = true;
    bool _backGroundSelectedBoxRendererAdaptDirty = true;
    bool _frontCrossRendererAdaptDirty = true;
    bool _backGroundBoxDisabledRendererAdaptDirty = true;
    bool _frontCrossDisabledRendererAdaptDirty = true;
};

// The check box: a touch that ends, anywhere, toggles the selection and reports it.
class CheckBox : public AbstractCheckButton {
public:
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using CheckBoxCallback = std::function<void(Ref*, EventType)>;
    using SelectedEventSelector = void (Ref::*)(Ref*, EventType);

    static CheckBox* create();
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType texType = TextureResType::FILE);
    static CheckBox* create(const std::string& backGround, const std::string& cross,
                            TextureResType texType = TextureResType::FILE);
    static Ref* createInstance();

    void addEventListener(const CheckBoxCallback& callback) { _checkBoxEventCallback = callback; }
    void addEventListener(Ref* target, SelectedEventSelector selector);

    void onTouchEnded(Touch* touch, Event* event) override;
    std::string getDescription() const override { return "CheckBox"; }

protected:
    CheckBox() = default;

    void sendSelectEvent(bool selected) override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    // The target of the target-and-selector form: not retained, cleared when it dies.
    Ref* _checkBoxEventListener = nullptr;
    RefPointerLink<Ref> _checkBoxEventListenerLink{&_checkBoxEventListener};
    SelectedEventSelector _checkBoxEventSelector = nullptr;
    CheckBoxCallback _checkBoxEventCallback;
};

} // namespace ui
} // namespace vexel
