#pragma once

#include <string>
#include <vector>

#include "vexel/actions/VXActionTween.h"
#include "vexel/core/VXDelegateLink.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/scene/VXLayer.h"

namespace vexel {

class EventListenerTouchOneByOne;

namespace extension {

class ScrollView;

enum class ScrollDirection : int32_t { Horizontal = 0, Vertical = 1, Both = 2 };

// Told of every scroll and zoom of a scroll view.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() {}
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

// A window (the view) onto a larger node (the container): one finger drags the container, two
// pinch-zoom it, a released drag decelerates frame by frame and springs back inside the limits,
// and the children are clipped to the view with the scissor test. Children added to the scroll
// view go into the container.
class ScrollView : public Layer, public ActionTweenDelegate {
public:
    static ScrollView* create();
    static ScrollView* create(Size size, Node* container = nullptr);

    ~ScrollView() override;

    bool init() override;
    // A null container gets a fresh layer anchored at its lower-left corner.
    bool initWithViewSize(Size size, Node* container = nullptr);

    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset();
    void setContentOffsetInDuration(Vec2 offset, float duration);
    // Keeps the point under the view's centre (or the pinch's midpoint) in place.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float scale, float duration);
    void setMinScale(float minScale) { _minScale = minScale; }
    void setMaxScale(float maxScale) { _maxScale = maxScale; }

    // The container's position when its lower-left corner (its top-right) touches the view's.
    Vec2 minContainerOffset();
    Vec2 maxContainerOffset();
    // Whether the node's bounding box meets the part of the container that the view shows.
    bool isNodeVisible(Node* node);

    void pause(Ref* sender);
    void resume(Ref* sender);
    using Layer::pause;
    using Layer::resume;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _scrollTouchListener != nullptr; }
    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    bool isBounceable() const { return _bounceable; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    Size getViewSize() const { return _viewSize; }
    void setViewSize(Size size);
    Node* getContainer() { return _container; }
    void setContainer(Node* container);
    ScrollDirection getDirection() const { return _direction; }
    virtual void setDirection(ScrollDirection direction) { _direction = direction; }
    ScrollViewDelegate* getDelegate() { return _delegate; }
    // Not retained: a delegate that is a reference-counted object clears itself here when it dies.
    void setDelegate(ScrollViewDelegate* delegate) { _delegateLink.set(delegate); }
    bool isClippingToBounds() { return _clippingToBounds; }
    void setClippingToBounds(bool clippingToBounds) { _clippingToBounds = clippingToBounds; }
    // The view rectangle in world space.
    Rect getViewRect();
    bool hasVisibleParents() const;
    void updateInset();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // The container's content size; the scroll view's own size is the view size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Layer::visit;
    using Layer::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    // Taking the container out of the children leaves the view without one.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Any key drives the zoom scale.
    void updateTweenAction(float value, const std::string& key) override;

    static constexpr float kAnimationDuration = 0.15f;
    static constexpr float kInsetRatio = 0.2f;
    static constexpr float kDecelerationRate = 0.95f;
    static constexpr float kStopDistance = 1.0f;
    static constexpr float kBounceBackFactor = 0.35f;
    // In inches: 7/160.
    static constexpr float kMoveInch = 7.0f / 160.0f;

protected:
    ScrollView() = default;

    // False for this view, a node that holds it, and a view whose containers lead back to it.
    bool canContain(Node* container) const;
    void relocateContainer(bool animated);
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(Node* node);
    float pointsToInches(float distance) const;
    void dropTouchesNoLongerClaimed();
    void beforeDraw();
    void onBeforeDraw();
    void afterDraw();
    void onAfterDraw();
    static float distanceOf(const Vec2& a, const Vec2& b);
    // Tells the delegate of a scroll (or a zoom), holding the view and the delegate through the call.
    // News that the delegate's own answer makes (it moves the view again) is given once more when
    // the answer returns, not from inside it: a delegate that moves the view from its news (to keep
    // it in bounds, say) is told twice, not again and again inside itself.
    void tellDelegate(bool zoomed);

    ScrollViewDelegate* _delegate = nullptr;
    bool _tellingDelegate = false;
    // News made while the delegate was told: a scroll (1), a zoom (2).
    unsigned _newsWhileTelling = 0;
    DelegateLink<ScrollViewDelegate> _delegateLink{&_delegate};
    ScrollDirection _direction = ScrollDirection::Both;
    bool _dragging = false;
    // Retained while it is a child: a view keeps no container that it does not show.
    Node* _container = nullptr;
    bool _touchMoved = false;
    Vec2 _maxInset;
    Vec2 _minInset;
    bool _bounceable = false;
    bool _clippingToBounds = false;
    Vec2 _scrollDistance;
    Vec2 _touchPoint;
    float _touchLength = 0;
    std::vector<Touch*> _touches;
    Size _viewSize;
    float _minScale = 0;
    float _maxScale = 0;
    Rect _parentScissorRect;
    bool _scissorRestored = false;
    EventListenerTouchOneByOne* _scrollTouchListener = nullptr;
    RefPointerLink<EventListenerTouchOneByOne> _scrollTouchListenerLink{&_scrollTouchListener};
    CustomCommand _beforeDrawCommand;
    CustomCommand _afterDrawCommand;
};

} // namespace extension
} // namespace vexel
