#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/core_graphics/Geometry.h"

namespace hostkit {

class UIView;
class UIViewController;
class UIWindow;

enum class UITouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen. The same object stands for the finger from its begin to its end, so
// its address identifies it.
class UITouch {
public:
    UITouchPhase phase() const { return _phase; }
    // The location in the view's coordinates (points, origin top left).
    CGPoint locationInView(const UIView* view) const;
    UIView* view() const { return _view; }

private:
    friend class UIWindow;
    UITouchPhase _phase = UITouchPhase::Began;
    CGPoint _windowLocation;
    UIView* _view = nullptr;
};

struct UIEvent {
    std::vector<UITouch*> allTouches;
};

// Something that can hold the keyboard's focus and receive touches.
class UIResponder {
public:
    virtual ~UIResponder();

    virtual bool canBecomeFirstResponder() { return false; }
    // Takes the focus from the current first responder; a text-input responder shows the keyboard.
    virtual bool becomeFirstResponder();
    // Gives the focus up; the keyboard hides when a text-input responder held it.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static UIResponder* firstResponder();

    virtual void touchesBegan(const std::vector<UITouch*>& touches, const UIEvent& event) {}
    virtual void touchesMoved(const std::vector<UITouch*>& touches, const UIEvent& event) {}
    virtual void touchesEnded(const std::vector<UITouch*>& touches, const UIEvent& event) {}
    virtual void touchesCancelled(const std::vector<UITouch*>& touches, const UIEvent& event) {}
};

// A position and a range of a text-input client's document, in characters.
struct UITextPosition {
    long offset = 0;
};

struct UITextRange {
    UITextPosition start;
    UITextPosition end;
    bool isEmpty() const { return start.offset == end.offset; }
};

enum UITextAutocapitalizationType {
    UITextAutocapitalizationTypeNone,
    UITextAutocapitalizationTypeWords,
    UITextAutocapitalizationTypeSentences,
    UITextAutocapitalizationTypeAllCharacters
};

// An archive a view is decoded from (a view laid out in an interface file): the stand-in carries
// the archived frame.
class NSCoder {
public:
    explicit NSCoder(CGRect frame) : _frame(frame) {}
    CGRect decodeFrame() const { return _frame; }

private:
    CGRect _frame;
};

// The keyboard's client: text typed while this responder holds the focus arrives here.
class UITextInput {
public:
    virtual ~UITextInput() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual bool hasText() = 0;
    virtual void setMarkedText(const std::string& utf8) {}
    virtual void unmarkText() {}
};

// The on-screen keyboard. It shows when a text-input responder becomes first responder and hides
// when it resigns, posting the will/did show/hide notifications with its begin and end frames (in
// screen points) and the animation duration.
constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
constexpr const char* UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
constexpr const char* UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
constexpr const char* UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";   // CGRect
constexpr const char* UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";       // CGRect
constexpr const char* UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey"; // double

class UIKeyboard {
public:
    static bool isVisible();
    // The keyboard's height in points (it spans the screen's width at the bottom) and animation time.
    static void setHeight(double points);
    static void setAnimationDuration(double seconds);
    // The frame of the shown keyboard in screen points.
    static CGRect shownFrame();
};

// A gesture recogniser's touch-delay switches, which the GL view turns off.
struct UIGestureRecognizer {
    bool delaysTouchesBegan = false;
    bool delaysTouchesEnded = true;
};

// How a view's contents are laid into its bounds (its layer's contents gravity).
enum class UIViewContentsGravity {
    Resize,           // stretched to the bounds
    ResizeAspect,     // as large as fits, the aspect kept, centred
    ResizeAspectFill, // as small as covers, the aspect kept, centred and cut at the bounds
    Center,           // at its own size, centred and cut at the bounds
};

// A picture a view shows over its bounds, as its layer's contents would: `width` x `height` RGBA8
// pixels, rows from the top, owned by whoever gives them and valid until the next question.
struct UIViewContents {
    int width = 0;
    int height = 0;
    const uint8_t* rgba = nullptr;
    // Different for every picture given in this process, so a presenter knows when to take it again.
    uint64_t version = 0;
    UIViewContentsGravity gravity = UIViewContentsGravity::Resize;

    bool isEmpty() const { return !rgba || width <= 0 || height <= 0; }
    // A version that no picture of this process had before.
    static uint64_t nextVersion();
};

// A rectangle of the window. Views do not own each other: whoever makes a view keeps it alive until
// it is removed from its superview.
class UIView : public UIResponder {
public:
    explicit UIView(CGRect frame);
    ~UIView() override;

    // The class name, for look-ups of views by class.
    virtual const char* className() const { return "UIView"; }

    CGRect frame() const { return _frame; }
    void setFrame(CGRect frame);
    CGRect bounds() const { return CGRectMake(0, 0, _frame.size.width, _frame.size.height); }

    double contentScaleFactor() const { return _contentScaleFactor; }
    void setContentScaleFactor(double scale);

    bool isMultipleTouchEnabled() const { return _multipleTouch; }
    void setMultipleTouchEnabled(bool enabled) { _multipleTouch = enabled; }
    bool isOpaque() const { return _opaque; }
    void setOpaque(bool opaque) { _opaque = opaque; }
    // A hidden view shows nothing, and nor do its subviews.
    bool isHidden() const { return _hidden; }
    void setHidden(bool hidden) { _hidden = hidden; }

    // What the view shows is asked of its provider only when it is about to be shown, so a view
    // that is never presented costs its provider nothing. Empty without a provider.
    using ContentsProvider = std::function<UIViewContents()>;
    void setContentsProvider(ContentsProvider provider) { _contentsProvider = std::move(provider); }
    UIViewContents contents() const { return _contentsProvider ? _contentsProvider() : UIViewContents(); }
    // A view shown over the whole of its window's GL view whatever its frame (a movie played full screen).
    virtual bool coversWindow() const { return false; }

    void addSubview(UIView* view);
    void removeFromSuperview();
    const std::vector<UIView*>& subviews() const { return _subviews; }
    UIView* superview() const { return _superview; }
    UIWindow* window() const;

    // Layout runs on the next pass of the main run loop after setNeedsLayout, or at layoutIfNeeded.
    void setNeedsLayout();
    void layoutIfNeeded();
    bool needsLayout() const { return _needsLayout; }
    virtual void layoutSubviews() {}
    virtual void didMoveToWindow() {}

    // Converts from the window's coordinates (screen points here) into this view's.
    CGPoint convertPointFromWindow(CGPoint point) const;
    CGRect convertRectFromWindow(CGRect rect) const;
    // This view's top left corner in window coordinates.
    CGPoint originInWindow() const;

    // Runs the animation block: the stand-in has no animation time, the change applies at once.
    static void animateWithDuration(double seconds, const std::function<void()>& animations);
    static double lastAnimationDuration();

protected:
    UIWindow* _window = nullptr;

private:
    friend class UIWindow;
    void setWindow(UIWindow* window);

    CGRect _frame;
    double _contentScaleFactor = 1;
    bool _multipleTouch = false;
    bool _opaque = false;
    bool _hidden = false;
    bool _needsLayout = true;
    ContentsProvider _contentsProvider;
    UIView* _superview = nullptr;
    std::vector<UIView*> _subviews;
};

// A touch as the host reports it: an id that stays the same from begin to end, and a location in
// window points (origin top left).
struct TouchInput {
    long id = 0;
    double x = 0;
    double y = 0;
};

// The application's window: the root of the views, the target of injected touches and text.
class UIWindow : public UIView {
public:
    explicit UIWindow(CGRect frame);
    ~UIWindow() override;
    const char* className() const override { return "UIWindow"; }

    // Makes this the key window and lays out its views on every pass of the main run loop.
    void makeKeyAndVisible();
    static UIWindow* keyWindow();

    // The controller whose view fills the window (not owned); its view becomes a subview.
    UIViewController* rootViewController() const { return _rootViewController; }
    void setRootViewController(UIViewController* controller);

    // Delivers touches to the view they began on (the deepest view under the first touch at begin).
    // Ids already down are ignored at begin; unknown ids are ignored otherwise.
    void sendTouches(UITouchPhase phase, const std::vector<TouchInput>& touches);
    // Text typed on the keyboard goes to the first responder when it takes text input.
    bool sendText(const std::string& utf8);
    bool sendDeleteBackward();
    bool sendMarkedText(const std::string& utf8);
    bool sendUnmarkText();

    void layoutAll();

private:
    friend class UIView;
    UIView* hitTest(UIView* view, CGPoint point);
    // A view that leaves the window takes its touches with it.
    void forgetTouchesOf(const UIView* view);
    std::map<long, std::unique_ptr<UITouch>> _touches;
    int _layoutSource = 0;
    UIViewController* _rootViewController = nullptr;
};

} // namespace hostkit
