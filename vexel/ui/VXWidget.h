#pragma once

#include <functional>
#include <map>
#include <string>

#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"
#include "vexel/scene/VXProtectedNode.h"
#include "vexel/ui/VXLayoutParameter.h"

namespace vexel {

class Camera;
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class GLProgramState;
class Sprite;
class Touch;

namespace ui {

class LayoutComponent;
class Scale9Sprite;

// How containers ask a child how it wants to be placed.
class LayoutParameterProtocol {
public:
    virtual ~LayoutParameterProtocol() = default;
    virtual LayoutParameter* getLayoutParameter() const = 0;
};

// The base of every UI element. Renderers are protected children; ordinary children are the
// caller's content. Adds enabled/bright/highlighted state, a one-by-one touch listener with hit
// tests through the visiting camera, sizes and positions that may follow the parent's size as
// percentages, flipping by the sign of the scale, layout parameters, keyboard focus and cloning.
// Main thread only.
class Widget : public ProtectedNode, public LayoutParameterProtocol {
public:
    enum class FocusDirection { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
    enum class PositionType { ABSOLUTE = 0, PERCENT = 1 };
    enum class SizeType { ABSOLUTE = 0, PERCENT = 1 };
    enum class TouchEventType { BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3 };
    // FILE: an image file found through the search paths; SPRITE_FRAME: a name in the sprite-frame
    // cache. Other values load nothing.
    enum class TextureResType { FILE = 0, SPRITE_FRAME = 1 };
    enum class BrightStyle { NONE = -1, NORMAL = 0, HIGHLIGHT = 1 };

    using WidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using WidgetClickCallback = std::function<void(Ref*)>;
    using WidgetEventCallback = std::function<void(Ref*, int)>;
    // The older target-and-selector touch callback.
    using TouchEventSelector = void (Ref::*)(Ref*, TouchEventType);

    // Drives focus moves from the d-pad keys of a keyboard (key codes 159 to 162).
    class FocusNavigationController {
    public:
        FocusNavigationController() = default;
        ~FocusNavigationController();
        void setNavigationEnabled(bool enabled);
        void setTrackedWidget(Widget* widget) { _trackedWidgetLink.set(widget); }
        Widget* getTrackedWidget() const { return _trackedWidget; }

    private:
        void attachKeyboardListener();
        void detachKeyboardListener();
        void onNavigationKey(EventKeyboard::KeyCode keyCode, Event* event);

        EventListenerKeyboard* _keyboardListener = nullptr;
        RefPointerLink<EventListenerKeyboard> _keyboardListenerLink{&_keyboardListener};
        Widget* _trackedWidget = nullptr;
        RefPointerLink<Widget> _trackedWidgetLink{&_trackedWidget};
        bool _navigationEnabled = false;
        int _keyboardPriority = 1;
    };

    static Widget* create();
    ~Widget() override;

    // State.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlight; }
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    void setUnifySizeEnabled(bool enabled) { _unifySize = enabled; }
    bool isUnifySizeEnabled() const { return _unifySize; }
    void setLayoutComponentEnabled(bool enabled) { _usingLayoutComponent = enabled; }
    bool isLayoutComponentEnabled() const { return _usingLayoutComponent; }
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }

    // Touch.
    virtual bool hitTest(const Vec2& point, const Camera* camera, Vec3* p) const;
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    void propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch);
    bool isClippingParentContainsPoint(const Vec2& point);
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }
    bool isAffectedByClipping() const { return _affectByClipping; }

    // Callbacks.
    void addTouchEventListener(const WidgetTouchCallback& callback) { _touchEventCallback = callback; }
    void addTouchEventListener(Ref* target, TouchEventSelector selector);
    void addClickEventListener(const WidgetClickCallback& callback) { _clickEventCallback = callback; }
    virtual void addVXSEventListener(const WidgetEventCallback& callback) { _vxsEventCallback = callback; }
    void setCallbackName(const std::string& name) { _callbackName = name; }
    const std::string& getCallbackName() const { return _callbackName; }
    void setCallbackType(const std::string& type) { _callbackType = type; }
    const std::string& getCallbackType() const { return _callbackType; }

    // Flipping.
    virtual void setFlippedX(bool flippedX);
    virtual bool isFlippedX() const { return _flippedX; }
    virtual void setFlippedY(bool flippedY);
    virtual bool isFlippedY() const { return _flippedY; }

    // Size and position.
    virtual void setSize(const Size& size) { setContentSize(size); }
    virtual void setSizePercent(const Vec2& percent);
    virtual Size getLayoutSize() { return _contentSize; }
    virtual void ignoreContentAdaptWithSize(bool ignore);
    virtual Node* getVirtualRenderer() { return this; }
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    const Size& getCustomSize() const { return _customSize; }
    void setSizeType(SizeType type);
    SizeType getSizeType() const { return _sizeType; }
    const Vec2& getSizePercent();
    void setPositionType(PositionType type);
    PositionType getPositionType() const { return _positionType; }
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent();
    void updateSizeAndPosition();
    void updateSizeAndPosition(const Size& parentSize);
    float getLeftBoundary() const;
    float getRightBoundary() const;
    float getBottomBoundary() const;
    float getTopBoundary() const;
    Vec2 getWorldPosition() const;

    // Layout parameters: one per kind; the last one set is the current one.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter() const override;

    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }

    // Focus.
    bool isFocused() const { return _focused; }
    void setFocused(bool focus);
    bool isFocusEnabled() const { return _focusEnabled; }
    void setFocusEnabled(bool enable) { _focusEnabled = enable; }
    virtual Widget* findNextFocusedWidget(FocusDirection direction, Widget* current);
    void requestFocus();
    void onFocusChange(Widget* widgetLostFocus, Widget* widgetGetFocus);
    void dispatchFocusEvent(Widget* widgetLoseFocus, Widget* widgetGetFocus);
    static Widget* getCurrentFocusedWidget();
    static void enableDpadNavigation(bool enable);
    static FocusNavigationController* getFocusNavigationController() { return s_focusNavigationController; }

    std::function<void(Widget*, Widget*)> onFocusChanged;
    std::function<Widget*(FocusDirection)> onNextFocusedWidget;

    // Cloning.
    Widget* clone();

    // For subclasses.
    Widget* getParentWidget() const;
    void fitContentSizeToRenderer(const Size& rendererSize);
    void refreshColorAndOpacity();
    static GLProgramState* getNormalProgramState();
    static GLProgramState* getGrayProgramState();

    // Node.
    std::string getDescription() const override { return "Widget"; }
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    float getScaleX() const override;
    float getScaleY() const override;
    float getScale() const override;
    using Node::setPosition;
    void setPosition(const Vec2& position) override;
    void setContentSize(const Size& contentSize) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    bool init() override;

protected:
    void keepRenderer(Node* renderer)
    {
        if (renderer && !_keptRenderers.contains(renderer)) _keptRenderers.pushBack(renderer);
    }
    void dropRenderer(Node* renderer) { _keptRenderers.eraseObject(renderer); }
    Widget();

    virtual void onSizeChanged();
    virtual void initRenderer() {}
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    virtual void adaptRenderers() {}
    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model) { (void)model; }
    virtual void copyClonedWidgetChildren(Widget* model);

    void copyProperties(Widget* model);
    void sendTouchEvent(TouchEventType type);
    LayoutComponent* getOrCreateLayoutComponent();
    Size parentSize() const;
    // Loads a local file or a sprite frame of the frame cache into a renderer; false without one.
    static bool loadTextureInto(Scale9Sprite* renderer, const std::string& name, TextureResType texType);
    static bool loadTextureInto(Sprite* renderer, const std::string& name, TextureResType texType);
    // Gives a clone's renderer the sprite frame of the model's; false when either has none.
    static bool copyTextureInto(Scale9Sprite* renderer, Scale9Sprite* model);
    bool isAncestorsEnabled() const;
    bool isAncestorsVisible() const;

    bool _usingLayoutComponent = false;
    bool _unifySize = false;
    bool _enabled = true;
    bool _bright = true;
    bool _touchEnabled = false;
    bool _highlight = false;
    bool _affectByClipping = false;
    bool _ignoreSize = false;
    bool _propagateTouchEvents = true;
    BrightStyle _brightStyle = BrightStyle::NONE;
    SizeType _sizeType = SizeType::ABSOLUTE;
    PositionType _positionType = PositionType::ABSOLUTE;
    int _actionTag = 0;
    Size _customSize;
    Vec2 _sizePercent;
    Vec2 _positionPercent;
    bool _hitted = false;
    // The camera through which the last touch began was hit; not owned: a script may free it
    // while the touch goes on, which reads as no camera.
    Camera* _hittedByCamera = nullptr;
    RefPointerLink<Camera> _hittedByCameraLink{&_hittedByCamera};
    EventListenerTouchOneByOne* _touchListener = nullptr;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    std::map<int, LayoutParameter*> _layoutParameterDictionary;
    LayoutParameter::Type _layoutParameterType = LayoutParameter::Type::NONE;
    bool _focused = false;
    bool _focusEnabled = true;
    // The target of the target-and-selector form: not retained, cleared when it dies.
    Ref* _touchEventListener = nullptr;
    RefPointerLink<Ref> _touchEventListenerLink{&_touchEventListener};
    // The renderers the widget made, kept alive with it: a script may take them out of the
    // protected children, and the widget's fields must never name a freed node.
    Vector<Node*> _keptRenderers;
    TouchEventSelector _touchEventSelector = nullptr;
    WidgetTouchCallback _touchEventCallback;
    WidgetClickCallback _clickEventCallback;
    WidgetEventCallback _vxsEventCallback;
    std::string _callbackType;
    std::string _callbackName;

    static Widget* s_focusedWidget;
    static FocusNavigationController* s_focusNavigationController;

    friend class Layout;
};

} // namespace ui
} // namespace vexel
