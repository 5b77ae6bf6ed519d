#include "vexel/platform/ios/VXGLViewImpl.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <new>

#include "hostkit/uikit/UIScreen.h"
#include "vexel/platform/ios/VXDirectorCaller.h"
#include "vexel/platform/ios/VXEAGLView.h"

namespace vexel {

namespace {
std::string s_surfacePixelFormat = hostkit::kEAGLColorFormatRGB565;
unsigned int s_surfaceDepthFormat = GL_DEPTH_COMPONENT16;
} // namespace

void GLViewImpl::convertAttrs()
{
    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    if (attrs.redBits == 8 && attrs.greenBits == 8 && attrs.blueBits == 8 && attrs.alphaBits == 8) {
        s_surfacePixelFormat = hostkit::kEAGLColorFormatRGBA8;
    } else if (attrs.redBits == 5 && attrs.greenBits == 6 && attrs.blueBits == 5 && attrs.alphaBits == 0) {
        s_surfacePixelFormat = hostkit::kEAGLColorFormatRGB565;
    }
    if (attrs.depthBits == 24 && attrs.stencilBits == 8) s_surfaceDepthFormat = GL_DEPTH24_STENCIL8_OES;
    else if (attrs.depthBits == 0 && attrs.stencilBits == 0) s_surfaceDepthFormat = 0;
}

const std::string& GLViewImpl::getPixelFormat()
{
    return s_surfacePixelFormat;
}

unsigned int GLViewImpl::getDepthFormat()
{
    return s_surfaceDepthFormat;
}

GLViewImpl* GLViewImpl::createWithEAGLView(VXEAGLView* eaglView)
{
    return createAutoreleased(new (std::nothrow) GLViewImpl(), [eaglView](GLViewImpl* v) { return v->initWithEAGLView(eaglView); });
}

GLViewImpl* GLViewImpl::create(const std::string&, const Rect& rect)
{
    convertAttrs();
    std::unique_ptr<VXEAGLView> view =
        VXEAGLView::viewWithFrame(hostkit::CGRectMake(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height),
                                  s_surfacePixelFormat, s_surfaceDepthFormat, false, nullptr, false, 0);
    if (!view) return nullptr;
    view->setMultipleTouchEnabled(true);
    VXEAGLView* raw = view.get();
    GLViewImpl* glView = createWithEAGLView(raw);
    if (glView) glView->_ownedView = std::move(view);
    return glView;
}

bool GLViewImpl::initWithEAGLView(VXEAGLView* eaglView)
{
    if (!eaglView) return false;
    _eaglView = eaglView;
    _screenSize = Size(static_cast<float>(eaglView->getWidth()), static_cast<float>(eaglView->getHeight()));
    _designResolutionSize = _screenSize;
    return true;
}

GLViewImpl::~GLViewImpl() = default;

void GLViewImpl::end()
{
    VXDirectorCaller::destroy();
    if (_eaglView) _eaglView->removeFromSuperview();
    release();
}

void GLViewImpl::swapBuffers()
{
    if (_eaglView) _eaglView->swapBuffers();
}

void GLViewImpl::setIMEKeyboardState(bool open)
{
    if (!_eaglView) return;
    if (open) _eaglView->becomeFirstResponder();
    else _eaglView->resignFirstResponder();
}

bool GLViewImpl::setContentScaleFactor(float scale)
{
    _scaleX = _scaleY = scale;
    if (_eaglView) _eaglView->setNeedsLayout();
    return true;
}

float GLViewImpl::getContentScaleFactor() const
{
    return _eaglView ? static_cast<float>(_eaglView->contentScaleFactor()) : 1.0f;
}

void* GLViewImpl::getEAGLView() const
{
    return _eaglView;
}

} // namespace vexel
