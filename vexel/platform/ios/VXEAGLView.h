#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <optional>
#include <string>

#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/uikit/UIView.h"

namespace vexel {

class VXES2Renderer;

// The platform view the engine draws into: its layer's drawable backs the renderer's colour
// buffer; it passes touches to the director's GL view (at most 10 per platform event, positions
// in pixels), serves as the keyboard's client while the GL view holds the keyboard, and turns the
// keyboard notifications into design-space keyboard frames for the text-input dispatcher.
class VXEAGLView : public hostkit::UIView, public hostkit::UITextInput {
public:
    // RGB565 unless given, no depth buffer, no preserved back buffer, no multisampling. Null, with
    // "OpenGL ES 2.O is required." logged, when the surface cannot be made.
    static std::unique_ptr<VXEAGLView> viewWithFrame(hostkit::CGRect frame,
                                                     const std::string& pixelFormat = hostkit::kEAGLColorFormatRGB565,
                                                     GLenum depthFormat = 0, bool preserveBackbuffer = false,
                                                     hostkit::EAGLContext* sharegroup = nullptr, bool multiSampling = false,
                                                     unsigned int numberOfSamples = 0);
    // A view decoded from an archive: its archived frame, RGB565, no depth buffer, no
    // multisampling, its size taken from the layer's bounds. Null when the surface cannot be made.
    static std::unique_ptr<VXEAGLView> viewWithCoder(const hostkit::NSCoder& coder);
    ~VXEAGLView() override;

    const char* className() const override { return "VXEAGLView"; }

    // The bounds in points, truncated, times the content scale, truncated again.
    int getWidth() const;
    int getHeight() const;
    hostkit::CGSize surfaceSize() const { return _size; }
    const std::string& pixelFormat() const { return _pixelFormat; }
    GLenum depthFormat() const { return _depthFormat; }
    hostkit::EAGLContext* context() const { return _context; }
    VXES2Renderer* renderer() const { return _renderer.get(); }
    bool multiSampling() const { return _multiSampling; }
    void setMultiSampling(bool on) { _multiSampling = on; }
    bool isKeyboardShown() const { return _isKeyboardShown; }
    const hostkit::Notification* keyboardShowNotification() const { return _keyboardShowNotification.get(); }
    hostkit::CGRect caretRect() const { return _caretRect; }
    hostkit::CGRect originalRect() const { return _originalRect; }

    // The drawable that the layer gives the colour buffer: the view's size in pixels.
    hostkit::EAGLDrawable layerDrawable() const;
    // Resolves multisampling, discards what need not be kept, and presents the colour buffer.
    void swapBuffers();
    void layoutSubviews() override;
    static GLenum convertPixelFormat(const std::string& pixelFormat);
    hostkit::CGPoint convertPointFromViewToSurface(hostkit::CGPoint point) const;
    hostkit::CGRect convertRectFromViewToSurface(hostkit::CGRect rect) const;
    // Resigns the edit box text field that holds the keyboard, if any.
    void handleTouchesAfterKeyboardShow();
    void doAnimationWhenKeyboardMoveWithDuration(float duration, float distance);
    void doAnimationWhenAnotherEditBeClicked();
    bool gestureRecognizerShouldBegin(hostkit::UIGestureRecognizer& recognizer);

    // Touches.
    void touchesBegan(const std::vector<hostkit::UITouch*>& touches, const hostkit::UIEvent& event) override;
    void touchesMoved(const std::vector<hostkit::UITouch*>& touches, const hostkit::UIEvent& event) override;
    void touchesEnded(const std::vector<hostkit::UITouch*>& touches, const hostkit::UIEvent& event) override;
    void touchesCancelled(const std::vector<hostkit::UITouch*>& touches, const hostkit::UIEvent& event) override;

    // The responder: the view takes the keyboard only while the GL view asks for it.
    bool canBecomeFirstResponder() override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The keyboard's client.
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() override { return false; }
    void setMarkedText(const std::string& text) override;
    void unmarkText() override;
    const std::string* markedText() const { return _markedText.get(); }
    std::string textInRange() const { return _markedText ? *_markedText : std::string(); }
    int baseWritingDirection() const { return -1; }
    // The view keeps no document of its own: the ranges it answers are empty, a marked range
    // exists only while there is marked text, and no range has a rectangle.
    std::optional<hostkit::UITextRange> markedTextRange() const;
    hostkit::UITextRange selectedTextRange() const { return hostkit::UITextRange(); }
    hostkit::CGRect caretRectForPosition(const hostkit::UITextPosition&) const { return _caretRect; }
    hostkit::CGRect firstRectForRange(const hostkit::UITextRange&) const { return hostkit::CGRectNull(); }
    hostkit::UITextAutocapitalizationType autocapitalizationType() const
    {
        return hostkit::UITextAutocapitalizationTypeNone;
    }

    void didMoveToWindow() override;
    void onUIKeyboardNotification(const hostkit::Notification& notification);

private:
    VXEAGLView(hostkit::CGRect frame, const std::string& pixelFormat, GLenum depthFormat, bool preserveBackbuffer,
               bool multiSampling, unsigned int numberOfSamples);
    bool setupSurfaceWithSharegroup(hostkit::EAGLContext* sharegroup);
    void deliverTouches(const std::vector<hostkit::UITouch*>& touches, int phase);

    std::unique_ptr<VXES2Renderer> _renderer;
    hostkit::EAGLContext* _context = nullptr;
    std::string _pixelFormat;
    GLenum _depthFormat = 0;
    bool _preserveBackbuffer = false;
    hostkit::CGSize _size;
    bool _discardFramebufferSupported = false;
    bool _multiSampling = false;
    unsigned int _requestedSamples = 0;
    bool _usesTextField = true;
    std::unique_ptr<std::string> _markedText;
    hostkit::CGRect _caretRect;
    hostkit::CGRect _originalRect;
    std::unique_ptr<hostkit::Notification> _keyboardShowNotification;
    bool _isKeyboardShown = false;
    std::vector<int> _keyboardObservers;
};

} // namespace vexel
