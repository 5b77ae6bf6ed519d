#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXGroupCommand.h"
#include "vexel/renderer/VXStencilState.h"
#include "vexel/ui/VXWidget.h"

namespace vexel {

class DrawNode;
class LayerColor;
class LayerGradient;

namespace ui {

class LayoutManager;
class Scale9Sprite;

// What the layout managers see of a layout.
class LayoutProtocol {
public:
    virtual ~LayoutProtocol() = default;
    virtual LayoutManager* createLayoutManager() = 0;
    virtual Size getLayoutContentSize() const = 0;
    virtual const Vector<Node*>& getLayoutElements() const = 0;
    virtual void doLayout() = 0;
};

// The container widget: an optional background (solid, gradient, and/or an image that may be
// nine-sliced), clipping of its content by the stencil buffer or the scissor box, and placement of
// its children by a layout manager chosen by its type, run lazily once per frame from `visit`.
// Layouts also steer keyboard focus among their children. Main thread only.
class Layout : public Widget, public LayoutProtocol {
public:
    enum class Type { ABSOLUTE = 0, VERTICAL = 1, HORIZONTAL = 2, RELATIVE = 3 };
    enum class ClippingType { STENCIL = 0, SCISSOR = 1 };
    enum class BackGroundColorType { NONE = 0, SOLID = 1, GRADIENT = 2 };

    static Layout* create();
    static Ref* createInstance();
    ~Layout() override;

    // Background image.
    void setBackGroundImage(const std::string& fileName, TextureResType texType = TextureResType::FILE);
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _backGroundScale9Enabled; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackGroundImageCapInsets() const { return _backGroundImageCapInsets; }
    void setBackGroundImageColor(const Color3B& color);
    const Color3B& getBackGroundImageColor() const { return _backGroundImageColor; }
    void setBackGroundImageOpacity(uint8_t opacity);
    uint8_t getBackGroundImageOpacity() const { return _backGroundImageOpacity; }
    const Size& getBackGroundImageTextureSize() const { return _backGroundImageTextureSize; }
    Scale9Sprite* getBackGroundImage() const { return _backGroundImage; }

    // Background colour.
    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
    const Color3B& getBackGroundColor() const { return _cColor; }
    const Color3B& getBackGroundStartColor() const { return _gStartColor; }
    const Color3B& getBackGroundEndColor() const { return _gEndColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _cOpacity; }
    void setBackGroundColorVector(const Vec2& vector);
    const Vec2& getBackGroundColorVector() const { return _alongVector; }

    // Clipping.
    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingType(ClippingType type);
    ClippingType getClippingType() const { return _clippingType; }
    // The scissor box in world points, recomputed when marked dirty.
    const Rect& getClippingRect();

    // Layout.
    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return _layoutType; }
    void requestDoLayout() { _doLayoutDirty = true; }
    virtual void forceDoLayout();
    void doLayout() override;
    LayoutManager* createLayoutManager() override;
    Size getLayoutContentSize() const override { return getContentSize(); }
    const Vector<Node*>& getLayoutElements() const override { return getChildren(); }

    // Focus.
    void setLoopFocus(bool loop) { _loopFocus = loop; }
    bool isLoopFocus() const { return _loopFocus; }
    void setPassFocusToChild(bool pass) { _passFocusToChild = pass; }
    bool isPassFocusToChild() const { return _passFocusToChild; }
    Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;
    std::function<int(FocusDirection, Widget*)> onPassFocusToChild;

    // Node and widget.
    std::string getDescription() const override { return "Layout"; }
    using Widget::addChild;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;
    bool init() override;

    // The class-wide stencil nesting level (-1 outside every stencil layout).
    static GLint getCurrentStencilLayer() { return s_layer; }

protected:
    Layout();

    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    // Views that drag their content with the finger (scroll view, page view) pass a touch phase
    // to the widget through these; true when the view's own move or release step is due, that
    // is unless it has taken over a child's touch. The end of a touch also ends a take-over.
    bool passTouchMoved(Touch* touch, Event* event);
    bool passTouchEnded(Touch* touch, Event* event);
    bool passTouchCancelled(Touch* touch, Event* event);

    void supplyTheLayoutParameterLackToChild(Widget* child);
    void addBackGroundImage();
    void loadBackGroundImage();
    void setStencilClippingSize(const Size& size);

    // The two clipping passes and their render-time steps.
    void stencilClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    void scissorClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    void onBeforeVisitStencil();
    void onAfterDrawStencil();
    void onAfterVisitStencil();
    void onBeforeVisitScissor();
    void onAfterVisitScissor();
    Layout* findClippingParent() const;
    void rebuildClippingRect();

    // Focus navigation inside the layout. A move goes from layout to layout in a loop: each step
    // answers the widget that gets the focus, or the layout the move goes on at (with the current
    // widget there); handIn marks a layout that waits for the answer of the child it handed to, and
    // handedOver a result that has already got the focus (its events sent).
    struct FocusStep {
        Widget* result = nullptr;
        Layout* next = nullptr;
        Widget* current = nullptr;
        bool handIn = false;
        bool handedOver = false;
    };
    FocusStep focusStep(FocusDirection direction, Widget* current);
    static FocusStep continueFocusAt(Layout* layout, FocusDirection direction, Widget* current);
    FocusStep climbAsWidget(FocusDirection direction);
    FocusStep handFocusToChild(FocusDirection direction, Widget* current);
    void handFocusOver(Widget* losing, Widget* getting);
    bool hasFocusableChild() const;
    FocusStep previousFocusTarget(FocusDirection direction, Widget* current);
    FocusStep nextFocusTarget(FocusDirection direction, Widget* current);
    FocusStep stepFocusTo(ssize_t index, FocusDirection direction, Widget* current, bool forward);
    FocusStep focusPastTheEnd(FocusDirection direction, Widget* current, bool forward);
    static bool isAtContainerEdge(Widget* widget, FocusDirection direction);
    static bool ancestorLoopsFocus(Widget* widget, FocusDirection direction);
    void chooseChildSearch(FocusDirection direction, Widget* focused);
    int nearestChildIndex(FocusDirection direction, Widget* base) const;
    int farthestChildIndex(FocusDirection direction, Widget* base) const;
    int firstFocusableChildIndex() const;
    Widget* widgetChildFrom(ssize_t index) const;
    Widget* firstNonLayoutWidget() const;
    static Vec2 worldCenterOf(Widget* widget);
    Size accumulatedLayoutSize() const;
    float childDistance(Widget* base, bool nearest) const;
    float nearestChildDistance(Widget* base) const;
    float farthestChildDistance(Widget* base) const;

    bool _backGroundScale9Enabled = false;
    Scale9Sprite* _backGroundImage = nullptr;
    std::string _backGroundImageFileName;
    Rect _backGroundImageCapInsets;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    TextureResType _bgImageTexType = TextureResType::FILE;
    Size _backGroundImageTextureSize;
    Color3B _backGroundImageColor = Color3B::WHITE;
    uint8_t _backGroundImageOpacity = 255;
    LayerColor* _colorRender = nullptr;
    LayerGradient* _gradientRender = nullptr;
    Color3B _cColor = Color3B::WHITE;
    Color3B _gStartColor = Color3B::WHITE;
    Color3B _gEndColor = Color3B::WHITE;
    Vec2 _alongVector = Vec2(0.0f, -1.0f);
    uint8_t _cOpacity = 255;
    bool _clippingEnabled = false;
    Type _layoutType = Type::ABSOLUTE;
    ClippingType _clippingType = ClippingType::STENCIL;
    DrawNode* _clippingStencil = nullptr;
    bool _scissorOldState = false;
    Rect _clippingOldRect;
    Rect _clippingRect;
    Layout* _clippingParent = nullptr;
    RefPointerLink<Layout> _clippingParentLink{&_clippingParent};
    bool _clippingRectDirty = true;
    // Node to world when the clipping rectangle was last built: nested clipping layouts start from it.
    Mat4 _clippingWorldTransform;

    // Stencil state saved by the stencil pass and restored after it.
    StencilState _savedState;
    GLint _mask_layer_le = 0;
    // This level found no free stencil bit: it clips nothing and leaves the stencil alone.
    bool _layerRefused = false;
    bool _refusalLogged = false;

    GroupCommand _groupCommand;
    CustomCommand _beforeVisitCmdStencil;
    CustomCommand _afterDrawStencilCmd;
    CustomCommand _afterVisitCmdStencil;
    CustomCommand _beforeVisitCmdScissor;
    CustomCommand _afterVisitCmdScissor;

    bool _doLayoutDirty = true;
    // Set while the widget's entry takes this layout's size: see onEnter.
    bool _takingSizeOnEnter = false;
    bool _isInterceptTouch = false;
    bool _loopFocus = false;
    bool _passFocusToChild = true;
    bool _isFocusPassing = false;

    static GLint s_layer;
};

// Layouts preset to one layout type.
class HBox : public Layout {
public:
    static HBox* create();
    static HBox* create(const Size& size);
    bool init() override;
    virtual bool initWithSize(const Size& size);
};

class VBox : public Layout {
public:
    static VBox* create();
    static VBox* create(const Size& size);
    bool init() override;
    virtual bool initWithSize(const Size& size);
};

class RelativeBox : public Layout {
public:
    static RelativeBox* create();
    static RelativeBox* create(const Size& size);
    bool init() override;
    virtual bool initWithSize(const Size& size);
};

} // namespace ui
} // namespace vexel
