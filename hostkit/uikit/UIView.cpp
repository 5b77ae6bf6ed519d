#include "hostkit/uikit/UIView.h"
#include "hostkit/uikit/UIViewController.h"

#include <algorithm>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/RunLoop.h"
#include "hostkit/uikit/UIScreen.h"

namespace hostkit {

namespace {

UIResponder* s_firstResponder = nullptr;
// The text-input responder the keyboard is shown for.
UIResponder* s_keyboardOwner = nullptr;
UIWindow* s_keyWindow = nullptr;
bool s_keyboardVisible = false;
double s_keyboardHeight = 216;
double s_keyboardDuration = 0.25;
double s_lastAnimationDuration = 0;

void postKeyboardNotification(const char* name, CGRect begin, CGRect end)
{
    Notification notification;
    notification.name = name;
    notification.userInfo[UIKeyboardFrameBeginUserInfoKey] = begin;
    notification.userInfo[UIKeyboardFrameEndUserInfoKey] = end;
    notification.userInfo[UIKeyboardAnimationDurationUserInfoKey] = s_keyboardDuration;
    NotificationCenter::defaultCenter().post(notification);
}

CGRect hiddenKeyboardFrame()
{
    CGRect frame = UIKeyboard::shownFrame();
    frame.origin.y = UIScreen::mainScreen().bounds().size.height;
    return frame;
}

void showKeyboard()
{
    if (s_keyboardVisible) return;
    s_keyboardVisible = true;
    postKeyboardNotification(UIKeyboardWillShowNotification, hiddenKeyboardFrame(), UIKeyboard::shownFrame());
    postKeyboardNotification(UIKeyboardDidShowNotification, hiddenKeyboardFrame(), UIKeyboard::shownFrame());
}

void hideKeyboard()
{
    if (!s_keyboardVisible) return;
    s_keyboardVisible = false;
    postKeyboardNotification(UIKeyboardWillHideNotification, UIKeyboard::shownFrame(), hiddenKeyboardFrame());
    postKeyboardNotification(UIKeyboardDidHideNotification, UIKeyboard::shownFrame(), hiddenKeyboardFrame());
}

bool containsPoint(CGRect rect, CGPoint p)
{
    return p.x >= rect.origin.x && p.y >= rect.origin.y && p.x < rect.origin.x + rect.size.width &&
           p.y < rect.origin.y + rect.size.height;
}

} // namespace

uint64_t UIViewContents::nextVersion()
{
    static uint64_t last = 0; // views live on the main thread
    return ++last;
}

bool UIKeyboard::isVisible()
{
    return s_keyboardVisible;
}

void UIKeyboard::setHeight(double points)
{
    s_keyboardHeight = points;
}

void UIKeyboard::setAnimationDuration(double seconds)
{
    s_keyboardDuration = seconds;
}

CGRect UIKeyboard::shownFrame()
{
    const CGRect screen = UIScreen::mainScreen().bounds();
    return CGRectMake(0, screen.size.height - s_keyboardHeight, screen.size.width, s_keyboardHeight);
}

CGPoint UITouch::locationInView(const UIView* view) const
{
    if (!view) return _windowLocation;
    return view->convertPointFromWindow(_windowLocation);
}

UIResponder::~UIResponder()
{
    if (s_firstResponder == this) s_firstResponder = nullptr;
    if (s_keyboardOwner == this) {
        s_keyboardOwner = nullptr;
        hideKeyboard();
    }
}

bool UIResponder::becomeFirstResponder()
{
    if (s_firstResponder == this) return true;
    if (!canBecomeFirstResponder()) return false;
    if (s_firstResponder && !s_firstResponder->resignFirstResponder()) return false;
    s_firstResponder = this;
    if (dynamic_cast<UITextInput*>(this)) {
        s_keyboardOwner = this;
        showKeyboard();
    }
    return true;
}

bool UIResponder::resignFirstResponder()
{
    if (s_firstResponder != this) return true;
    s_firstResponder = nullptr;
    if (s_keyboardOwner == this) {
        s_keyboardOwner = nullptr;
        hideKeyboard();
    }
    return true;
}

bool UIResponder::isFirstResponder() const
{
    return s_firstResponder == this;
}

UIResponder* UIResponder::firstResponder()
{
    return s_firstResponder;
}

UIView::UIView(CGRect frame) : _frame(frame) {}

UIView::~UIView()
{
    for (UIView* child : _subviews) {
        child->_superview = nullptr;
        child->setWindow(nullptr);
    }
    removeFromSuperview();
}

void UIView::setFrame(CGRect frame)
{
    const bool resized = frame.size.width != _frame.size.width || frame.size.height != _frame.size.height;
    _frame = frame;
    if (resized) setNeedsLayout();
}

void UIView::setContentScaleFactor(double scale)
{
    if (!(scale > 0) || scale == _contentScaleFactor) return;
    _contentScaleFactor = scale;
    setNeedsLayout();
}

void UIView::addSubview(UIView* view)
{
    if (!view || view == this) return;
    view->removeFromSuperview();
    view->_superview = this;
    _subviews.push_back(view);
    view->setWindow(window());
    view->setNeedsLayout();
}

void UIView::removeFromSuperview()
{
    if (!_superview) return;
    auto& siblings = _superview->_subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _superview = nullptr;
    setWindow(nullptr);
}

UIWindow* UIView::window() const
{
    return _window;
}

void UIView::setWindow(UIWindow* window)
{
    if (_window == window) return;
    if (_window && static_cast<UIView*>(_window) != this) _window->forgetTouchesOf(this);
    _window = window;
    for (UIView* child : _subviews) child->setWindow(window);
    didMoveToWindow();
}

void UIView::setNeedsLayout()
{
    _needsLayout = true;
}

void UIView::layoutIfNeeded()
{
    if (_needsLayout) {
        _needsLayout = false;
        layoutSubviews();
    }
    const std::vector<UIView*> children = _subviews;
    for (UIView* child : children) child->layoutIfNeeded();
}

CGPoint UIView::originInWindow() const
{
    CGPoint origin;
    for (const UIView* v = this; v && v->_superview; v = v->_superview) {
        origin.x += v->_frame.origin.x;
        origin.y += v->_frame.origin.y;
    }
    return origin;
}

CGPoint UIView::convertPointFromWindow(CGPoint point) const
{
    const CGPoint origin = originInWindow();
    return CGPoint{point.x - origin.x, point.y - origin.y};
}

CGRect UIView::convertRectFromWindow(CGRect rect) const
{
    rect.origin = convertPointFromWindow(rect.origin);
    return rect;
}

void UIView::animateWithDuration(double seconds, const std::function<void()>& animations)
{
    s_lastAnimationDuration = seconds;
    if (animations) animations();
}

double UIView::lastAnimationDuration()
{
    return s_lastAnimationDuration;
}

UIWindow::UIWindow(CGRect frame) : UIView(frame)
{
    _window = this;
}

UIWindow::~UIWindow()
{
    if (_layoutSource) RunLoop::main().removeSource(_layoutSource);
    if (s_keyWindow == this) s_keyWindow = nullptr;
    // Views are detached while this window's touch table still exists.
    const std::vector<UIView*> children = subviews();
    for (UIView* child : children) child->removeFromSuperview();
    _touches.clear();
}

void UIWindow::forgetTouchesOf(const UIView* view)
{
    for (auto it = _touches.begin(); it != _touches.end();) {
        it = it->second->_view == view ? _touches.erase(it) : std::next(it);
    }
}

void UIWindow::makeKeyAndVisible()
{
    s_keyWindow = this;
    if (!_layoutSource) _layoutSource = RunLoop::main().addSource([this](double) { layoutAll(); });
    layoutAll();
}

UIWindow* UIWindow::keyWindow()
{
    return s_keyWindow;
}

void UIWindow::setRootViewController(UIViewController* controller)
{
    _rootViewController = controller;
    UIView* view = controller ? controller->view() : nullptr;
    if (view && view->superview() != this) addSubview(view);
}

void UIWindow::layoutAll()
{
    layoutIfNeeded();
}

UIView* UIWindow::hitTest(UIView* view, CGPoint point)
{
    // Later subviews are on top. A hidden view takes no touches, nor do its subviews, as on the
    // device: an edit box's text field stays in the GL view, hidden, once its edit has ended.
    const auto& children = view->subviews();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const CGRect frame = (*it)->frame();
        if ((*it)->isHidden() || !containsPoint(frame, point)) continue;
        return hitTest(*it, CGPoint{point.x - frame.origin.x, point.y - frame.origin.y});
    }
    return view;
}

void UIWindow::sendTouches(UITouchPhase phase, const std::vector<TouchInput>& touches)
{
    // Touches are grouped by the view they belong to, each view getting one call in input order.
    std::vector<std::pair<UIView*, std::vector<UITouch*>>> byView;
    auto add = [&](UITouch* touch) {
        for (auto& entry : byView) {
            if (entry.first == touch->_view) {
                entry.second.push_back(touch);
                return;
            }
        }
        byView.push_back({touch->_view, {touch}});
    };
    for (const TouchInput& input : touches) {
        auto found = _touches.find(input.id);
        if (phase == UITouchPhase::Began) {
            if (found != _touches.end()) continue;
            auto touch = std::make_unique<UITouch>();
            touch->_windowLocation = CGPoint{input.x, input.y};
            touch->_view = hitTest(this, touch->_windowLocation);
            touch->_phase = phase;
            add(touch.get());
            _touches.emplace(input.id, std::move(touch));
            continue;
        }
        if (found == _touches.end()) continue;
        found->second->_windowLocation = CGPoint{input.x, input.y};
        found->second->_phase = phase;
        add(found->second.get());
    }
    for (auto& [view, list] : byView) {
        UIEvent event;
        event.allTouches = list;
        switch (phase) {
        case UITouchPhase::Began: view->touchesBegan(list, event); break;
        case UITouchPhase::Moved:
        case UITouchPhase::Stationary: view->touchesMoved(list, event); break;
        case UITouchPhase::Ended: view->touchesEnded(list, event); break;
        case UITouchPhase::Cancelled: view->touchesCancelled(list, event); break;
        }
    }
    if (phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled) {
        for (const TouchInput& input : touches) _touches.erase(input.id);
    }
}

bool UIWindow::sendText(const std::string& utf8)
{
    auto* input = dynamic_cast<UITextInput*>(UIResponder::firstResponder());
    if (!input) return false;
    input->insertText(utf8);
    return true;
}

bool UIWindow::sendDeleteBackward()
{
    auto* input = dynamic_cast<UITextInput*>(UIResponder::firstResponder());
    if (!input) return false;
    input->deleteBackward();
    return true;
}

bool UIWindow::sendMarkedText(const std::string& utf8)
{
    auto* input = dynamic_cast<UITextInput*>(UIResponder::firstResponder());
    if (!input) return false;
    input->setMarkedText(utf8);
    return true;
}

bool UIWindow::sendUnmarkText()
{
    auto* input = dynamic_cast<UITextInput*>(UIResponder::firstResponder());
    if (!input) return false;
    input->unmarkText();
    return true;
}

} // namespace hostkit
