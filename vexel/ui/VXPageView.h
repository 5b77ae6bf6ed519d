#pragma once

#include <functional>
#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"
#include "vexel/ui/VXLayout.h"

namespace vexel {
namespace ui {

// One page at a time out of a row (or column) of full-size pages; a swipe turns to the
// neighbouring page with a linear scroll of 0.2 s and then raises the page-turned event.
class PageView : public Layout {
public:
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1 };
    enum class EventType { TURNING = 0 };
    // Where a page turn moves the pages, and where the finger last moved.
    enum class AutoScrollDirection { LEFT = 0, RIGHT = 1, DOWN = 2, UP = 3 };
    enum class TouchDirection { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
    using PageViewCallback = std::function<void(Ref*, EventType)>;
    using PageViewSelector = void (Ref::*)(Ref*, EventType);

    static PageView* create();
    static Ref* createInstance();
    ~PageView() override;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    void addWidgetToPage(Widget* widget, ssize_t pageIdx, bool forceCreate);
    void addPage(Layout* page);
    void insertPage(Layout* page, int idx);
    void removePage(Layout* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    void scrollToPage(ssize_t idx);
    void setCurPageIndex(ssize_t index);
    ssize_t getCurPageIndex() const { return _curPageIdx; }
    Vector<Layout*>& getPages() { return _pages; }
    Layout* getPage(ssize_t index) const;
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setCustomScrollThreshold(float threshold);
    float getCustomScrollThreshold() const { return _customScrollThreshold; }
    void setUsingCustomScrollThreshold(bool flag) { _usingCustomScrollThreshold = flag; }
    bool isUsingCustomScrollThreshold() const { return _usingCustomScrollThreshold; }
    bool isAutoScrolling() const { return _isAutoScrolling; }

    void addEventListener(const PageViewCallback& callback) { _eventCallback = callback; }
    void addEventListener(Ref* target, PageViewSelector selector);

    std::string getDescription() const override { return "PageView"; }
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    void setLayoutType(Type type) override { (void)type; }
    Type getLayoutType() const override { return Type::ABSOLUTE; }
    void doLayout() override;

protected:
    PageView();

    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    virtual bool dragPages(const Vec2& offset);
    void updateBoundaryPages();
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);

    void movePages(const Vec2& offset);
    void pageTurningEvent();

    Direction _direction = Direction::HORIZONTAL;
    Vector<Layout*> _pages;
    ssize_t _curPageIdx = -1;
    bool _isAutoScrolling = false;
    float _autoScrollDistance = 0.0f;
    float _autoScrollSpeed = 0.0f;
    AutoScrollDirection _autoScrollDirection = AutoScrollDirection::LEFT;
    TouchDirection _touchMoveDirection = TouchDirection::LEFT;
    Layout* _leftBoundaryChild = nullptr;
    RefPointerLink<Layout> _leftBoundaryChildLink{&_leftBoundaryChild};
    Layout* _rightBoundaryChild = nullptr;
    RefPointerLink<Layout> _rightBoundaryChildLink{&_rightBoundaryChild};
    float _leftBoundary = 0.0f;
    float _rightBoundary = 0.0f;
    float _customScrollThreshold = 0.0f;
    bool _usingCustomScrollThreshold = false;
    // Points a touch that began on a child must travel along the page direction before the view
    // takes it over.
    float _childFocusCancelOffset = 5.0f;
    // The target of the target-and-selector form: not retained, cleared when it dies.
    Ref* _pageViewEventListener = nullptr;
    RefPointerLink<Ref> _pageViewEventListenerLink{&_pageViewEventListener};
    PageViewSelector _pageViewEventSelector = nullptr;
    PageViewCallback _eventCallback;
};

} // namespace ui
} // namespace vexel
