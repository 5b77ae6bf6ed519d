#include "vexel/platform/ios/VXEAGLView.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

#include "hostkit/core_graphics/TextDrawing.h"
#include "hostkit/uikit/UIScreen.h"
#include "vexel/core/VXIMEDispatcher.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/platform/ios/VXES2Renderer.h"

namespace vexel {

namespace {

enum EAGLViewTouchPhase { kEAGLTouchBegan, kEAGLTouchMoved, kEAGLTouchEnded, kEAGLTouchCancelled };

using DiscardFramebuffer = void (*)(GLenum, GLsizei, const GLenum*);
using BlitFramebuffer = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

constexpr GLenum kReadFramebuffer = 0x8CA8;
constexpr GLenum kDrawFramebuffer = 0x8CA9;

DiscardFramebuffer discardFramebuffer()
{
    static auto f = reinterpret_cast<DiscardFramebuffer>(hostkit::EAGLContext::getProcAddress("glDiscardFramebufferEXT"));
    return f;
}

BlitFramebuffer blitFramebuffer()
{
    static auto f = reinterpret_cast<BlitFramebuffer>(hostkit::EAGLContext::getProcAddress("glBlitFramebuffer"));
    return f;
}

GLView* directorGLView()
{
    DirectorBridge* director = DirectorBridge::getInstance();
    return director ? director->getOpenGLView() : nullptr;
}

Rect rectFromCG(const hostkit::CGRect& r)
{
    return Rect(static_cast<float>(r.origin.x), static_cast<float>(r.origin.y), static_cast<float>(r.size.width),
                static_cast<float>(r.size.height));
}

} // namespace

std::unique_ptr<VXEAGLView> VXEAGLView::viewWithFrame(hostkit::CGRect frame, const std::string& pixelFormat,
                                                      GLenum depthFormat, bool preserveBackbuffer,
                                                      hostkit::EAGLContext* sharegroup, bool multiSampling,
                                                      unsigned int numberOfSamples)
{
    std::unique_ptr<VXEAGLView> view(
        new VXEAGLView(frame, pixelFormat, depthFormat, preserveBackbuffer, multiSampling, numberOfSamples));
    if (!view->setupSurfaceWithSharegroup(sharegroup)) return nullptr;
    view->_originalRect = view->frame();
    view->setContentScaleFactor(hostkit::UIScreen::mainScreen().scale());
    return view;
}

std::unique_ptr<VXEAGLView> VXEAGLView::viewWithCoder(const hostkit::NSCoder& coder)
{
    std::unique_ptr<VXEAGLView> view(
        new VXEAGLView(coder.decodeFrame(), hostkit::kEAGLColorFormatRGB565, 0, false, false, 0));
    view->_size = view->bounds().size;
    if (!view->setupSurfaceWithSharegroup(nullptr)) return nullptr;
    view->_originalRect = view->frame();
    return view;
}

VXEAGLView::VXEAGLView(hostkit::CGRect frame, const std::string& pixelFormat, GLenum depthFormat, bool preserveBackbuffer,
                       bool multiSampling, unsigned int numberOfSamples)
    : UIView(frame), _pixelFormat(pixelFormat), _depthFormat(depthFormat), _preserveBackbuffer(preserveBackbuffer),
      _multiSampling(multiSampling), _requestedSamples(numberOfSamples)
{
    setMultipleTouchEnabled(true);
}

VXEAGLView::~VXEAGLView()
{
    for (int token : _keyboardObservers) hostkit::NotificationCenter::defaultCenter().removeObserver(token);
    _renderer.reset();
}

bool VXEAGLView::setupSurfaceWithSharegroup(hostkit::EAGLContext* sharegroup)
{
    setOpaque(true);
    _renderer = VXES2Renderer::create(_depthFormat, convertPixelFormat(_pixelFormat), sharegroup, _multiSampling,
                                      _requestedSamples);
    if (!_renderer) {
        // The view cannot exist without its surface.
        log("OpenGL ES 2.O is required.");
        return false;
    }
    _multiSampling = _renderer->isMultiSampling();
    _context = _renderer->context();
    // Native views added over this one (a movie's, say) are shown over the frames it presents.
    _context->setPresentedView(this);
    _discardFramebufferSupported = true;
    VXCheckGLError(__func__, __LINE__);
    return true;
}

GLenum VXEAGLView::convertPixelFormat(const std::string& pixelFormat)
{
    return pixelFormat == hostkit::kEAGLColorFormatRGB565 ? GL_RGB565 : GL_RGBA8_OES;
}

int VXEAGLView::getWidth() const
{
    return static_cast<int>(static_cast<int>(bounds().size.width) * contentScaleFactor());
}

int VXEAGLView::getHeight() const
{
    return static_cast<int>(static_cast<int>(bounds().size.height) * contentScaleFactor());
}

hostkit::EAGLDrawable VXEAGLView::layerDrawable() const
{
    hostkit::EAGLDrawable drawable;
    drawable.width = static_cast<int>(bounds().size.width * contentScaleFactor());
    drawable.height = static_cast<int>(bounds().size.height * contentScaleFactor());
    drawable.retainedBacking = _preserveBackbuffer;
    drawable.rgb565 = _pixelFormat == hostkit::kEAGLColorFormatRGB565;
    return drawable;
}

void VXEAGLView::layoutSubviews()
{
    hostkit::EAGLContext::setCurrentContext(_context);
    // An incomplete frame buffer is drawn to anyway, as on the device.
    _renderer->resizeFromLayer(layerDrawable());
    _size = _renderer->backingSize();
    if (DirectorBridge* director = DirectorBridge::getInstance()) director->drawScene();
}

void VXEAGLView::swapBuffers()
{
    const bool multi = _multiSampling && blitFramebuffer();
    if (multi) {
        glBindFramebuffer(kReadFramebuffer, _renderer->msaaFrameBuffer());
        glBindFramebuffer(kDrawFramebuffer, _renderer->defaultFrameBuffer());
        const GLint w = _renderer->backingWidth(), h = _renderer->backingHeight();
        blitFramebuffer()(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (_discardFramebufferSupported && discardFramebuffer()) {
        if (multi) {
            const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
            discardFramebuffer()(kReadFramebuffer, _depthFormat ? 2 : 1, attachments);
            glBindRenderbuffer(GL_RENDERBUFFER, _renderer->colorRenderBuffer());
        } else if (_depthFormat) {
            // The window's own frame buffer names its buffers, not attachments.
            const GLenum attachments[] = {_renderer->drawsIntoWindow() ? GLenum(GL_DEPTH_EXT) : GLenum(GL_DEPTH_ATTACHMENT)};
            discardFramebuffer()(GL_FRAMEBUFFER, 1, attachments);
        }
    }
    if (multi) glBindFramebuffer(GL_FRAMEBUFFER, _renderer->defaultFrameBuffer());
    glBindRenderbuffer(GL_RENDERBUFFER, _renderer->colorRenderBuffer());
    _context->presentRenderbuffer();
    if (multi) glBindFramebuffer(GL_FRAMEBUFFER, _renderer->msaaFrameBuffer());
}

hostkit::CGPoint VXEAGLView::convertPointFromViewToSurface(hostkit::CGPoint point) const
{
    const hostkit::CGRect b = bounds();
    return hostkit::CGPoint{_size.width * (point.x - b.origin.x) / b.size.width,
                            _size.height * (point.y - b.origin.y) / b.size.height};
}

hostkit::CGRect VXEAGLView::convertRectFromViewToSurface(hostkit::CGRect rect) const
{
    const hostkit::CGRect b = bounds();
    rect.origin = convertPointFromViewToSurface(rect.origin);
    rect.size.width *= _size.width / b.size.width;
    rect.size.height *= _size.height / b.size.height;
    return rect;
}

void VXEAGLView::deliverTouches(const std::vector<hostkit::UITouch*>& touches, int phase)
{
    intptr_t ids[GLView::kMaxTouchesPerEvent] = {};
    float xs[GLView::kMaxTouchesPerEvent] = {};
    float ys[GLView::kMaxTouchesPerEvent] = {};
    int count = 0;
    const double scale = contentScaleFactor();
    for (hostkit::UITouch* touch : touches) {
        if (count == GLView::kMaxTouchesPerEvent) break;
        const hostkit::CGPoint location = touch->locationInView(this);
        ids[count] = reinterpret_cast<intptr_t>(touch);
        xs[count] = static_cast<float>(location.x * scale);
        ys[count] = static_cast<float>(location.y * scale);
        ++count;
    }
    GLView* glView = directorGLView();
    if (!glView || count == 0) return;
    switch (phase) {
    case kEAGLTouchBegan: glView->handleTouchesBegin(count, ids, xs, ys); break;
    case kEAGLTouchMoved: glView->handleTouchesMove(count, ids, xs, ys); break;
    case kEAGLTouchEnded: glView->handleTouchesEnd(count, ids, xs, ys); break;
    default: glView->handleTouchesCancel(count, ids, xs, ys); break;
    }
}

void VXEAGLView::touchesBegan(const std::vector<hostkit::UITouch*>& touches, const hostkit::UIEvent&)
{
    if (_isKeyboardShown) handleTouchesAfterKeyboardShow();
    deliverTouches(touches, kEAGLTouchBegan);
}

void VXEAGLView::touchesMoved(const std::vector<hostkit::UITouch*>& touches, const hostkit::UIEvent&)
{
    deliverTouches(touches, kEAGLTouchMoved);
}

void VXEAGLView::touchesEnded(const std::vector<hostkit::UITouch*>& touches, const hostkit::UIEvent&)
{
    deliverTouches(touches, kEAGLTouchEnded);
}

void VXEAGLView::touchesCancelled(const std::vector<hostkit::UITouch*>& touches, const hostkit::UIEvent&)
{
    deliverTouches(touches, kEAGLTouchCancelled);
}

void VXEAGLView::handleTouchesAfterKeyboardShow()
{
    for (hostkit::UIView* view : subviews()) {
        const char* name = view->className();
        const bool textField = std::strcmp(name, "VXCustomUITextField") == 0 || std::strcmp(name, "UICustomUITextField") == 0;
        if (textField && view->isFirstResponder()) {
            view->resignFirstResponder();
            return;
        }
    }
}

void VXEAGLView::doAnimationWhenKeyboardMoveWithDuration(float duration, float distance)
{
    GLView* glView = directorGLView();
    const double scaleY = glView ? glView->getScaleY() : 1.0;
    const double lift = std::max(distance, 0.0f) * scaleY / contentScaleFactor();
    hostkit::UIView::animateWithDuration(duration, [this, lift] {
        hostkit::CGRect moved = _originalRect;
        moved.origin.y -= lift;
        setFrame(moved);
    });
}

void VXEAGLView::doAnimationWhenAnotherEditBeClicked()
{
    if (_keyboardShowNotification) hostkit::NotificationCenter::defaultCenter().post(*_keyboardShowNotification);
}

bool VXEAGLView::gestureRecognizerShouldBegin(hostkit::UIGestureRecognizer& recognizer)
{
    recognizer.delaysTouchesBegan = false;
    recognizer.delaysTouchesEnded = false;
    return false;
}

bool VXEAGLView::canBecomeFirstResponder()
{
    _markedText.reset();
    return !_usesTextField;
}

bool VXEAGLView::becomeFirstResponder()
{
    _usesTextField = false;
    return UIView::becomeFirstResponder();
}

bool VXEAGLView::resignFirstResponder()
{
    _usesTextField = true;
    return UIView::resignFirstResponder();
}

void VXEAGLView::insertText(const std::string& text)
{
    _markedText.reset();
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), text.size());
}

void VXEAGLView::deleteBackward()
{
    _markedText.reset();
    IMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void VXEAGLView::setMarkedText(const std::string& text)
{
    _markedText = std::make_unique<std::string>(text);
}

void VXEAGLView::unmarkText()
{
    if (!_markedText) return;
    const std::string text = *_markedText;
    _markedText.reset();
    IMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), text.size());
}

std::optional<hostkit::UITextRange> VXEAGLView::markedTextRange() const
{
    if (!_markedText) return std::nullopt;
    return hostkit::UITextRange();
}

void VXEAGLView::didMoveToWindow()
{
    if (!window() || !_keyboardObservers.empty()) return;
    auto& center = hostkit::NotificationCenter::defaultCenter();
    for (const char* name : {hostkit::UIKeyboardWillShowNotification, hostkit::UIKeyboardDidShowNotification,
                             hostkit::UIKeyboardWillHideNotification, hostkit::UIKeyboardDidHideNotification}) {
        _keyboardObservers.push_back(
            center.addObserver(name, [this](const hostkit::Notification& n) { onUIKeyboardNotification(n); }));
    }
}

void VXEAGLView::onUIKeyboardNotification(const hostkit::Notification& notification)
{
    hostkit::CGRect begin = convertRectFromWindow(notification.value<hostkit::CGRect>(hostkit::UIKeyboardFrameBeginUserInfoKey));
    hostkit::CGRect end = convertRectFromWindow(notification.value<hostkit::CGRect>(hostkit::UIKeyboardFrameEndUserInfoKey));
    const double duration = notification.value<double>(hostkit::UIKeyboardAnimationDurationUserInfoKey);

    // To a bottom-left origin, whatever the orientation, then to pixels.
    const double viewHeight = bounds().size.height;
    begin.origin.y = viewHeight - begin.origin.y - begin.size.height;
    end.origin.y = viewHeight - end.origin.y - end.size.height;
    const double scale = contentScaleFactor();
    for (hostkit::CGRect* r : {&begin, &end}) {
        r->origin.x *= scale;
        r->origin.y *= scale;
        r->size.width *= scale;
        r->size.height *= scale;
    }

    GLView* glView = directorGLView();
    if (glView) {
        const float offsetY = glView->getViewPortRect().origin.y;
        if (offsetY < 0) {
            begin.origin.y += offsetY;
            begin.size.height -= offsetY;
            end.size.height -= offsetY;
        }
        // To design points.
        const double sx = 1.0 / glView->getScaleX(), sy = 1.0 / glView->getScaleY();
        for (hostkit::CGRect* r : {&begin, &end}) {
            r->origin.x *= sx;
            r->origin.y *= sy;
            r->size.width *= sx;
            r->size.height *= sy;
        }
    }

    IMEKeyboardNotificationInfo info;
    info.begin = rectFromCG(begin);
    info.end = rectFromCG(end);
    info.duration = static_cast<float>(duration);
    IMEDispatcher* dispatcher = IMEDispatcher::sharedDispatcher();
    const std::string& name = notification.name;
    if (name == hostkit::UIKeyboardWillShowNotification) {
        _keyboardShowNotification = std::make_unique<hostkit::Notification>(notification);
        dispatcher->dispatchKeyboardWillShow(info);
    } else if (name == hostkit::UIKeyboardDidShowNotification) {
        dispatcher->dispatchKeyboardDidShow(info);
        _caretRect = end;
        _caretRect.origin.y = viewHeight - (end.origin.y + end.size.height + hostkit::Font::smallSystemFontSize());
        _caretRect.size.height = 0;
        _isKeyboardShown = true;
    } else if (name == hostkit::UIKeyboardWillHideNotification) {
        dispatcher->dispatchKeyboardWillHide(info);
    } else if (name == hostkit::UIKeyboardDidHideNotification) {
        _caretRect = hostkit::CGRect();
        dispatcher->dispatchKeyboardDidHide(info);
        _isKeyboardShown = false;
    }
}

} // namespace vexel
