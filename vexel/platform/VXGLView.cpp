#include "vexel/platform/VXGLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "vexel/platform/VXDirectorBridge.h"

namespace vexel {

namespace {
GLContextAttrs s_glContextAttrs;
} // namespace

GLView::GLView() = default;
GLView::~GLView() = default;

void GLView::setGLContextAttrs(GLContextAttrs& glContextAttrs)
{
    s_glContextAttrs = glContextAttrs;
}

GLContextAttrs GLView::getGLContextAttrs()
{
    return s_glContextAttrs;
}

void GLView::setFrameSize(float width, float height)
{
    _screenSize = Size(width, height);
    _designResolutionSize = _screenSize;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy resolutionPolicy)
{
    if (width == 0.0f || height == 0.0f) return;
    _designResolutionSize.setSize(width, height);
    _resolutionPolicy = resolutionPolicy;
    updateDesignResolutionSize();
}

void GLView::updateDesignResolutionSize()
{
    if (!(_screenSize.width > 0) || !(_screenSize.height > 0) || !(_designResolutionSize.width > 0) ||
        !(_designResolutionSize.height > 0)) {
        return;
    }
    _scaleX = _screenSize.width / _designResolutionSize.width;
    _scaleY = _screenSize.height / _designResolutionSize.height;
    switch (_resolutionPolicy) {
    case ResolutionPolicy::NO_BORDER: _scaleX = _scaleY = std::max(_scaleX, _scaleY); break;
    case ResolutionPolicy::SHOW_ALL: _scaleX = _scaleY = std::min(_scaleX, _scaleY); break;
    case ResolutionPolicy::FIXED_HEIGHT:
        _scaleX = _scaleY;
        _designResolutionSize.width = std::ceil(_screenSize.width / _scaleX);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        _scaleY = _scaleX;
        _designResolutionSize.height = std::ceil(_screenSize.height / _scaleY);
        break;
    default: break;
    }
    const float viewPortWidth = _designResolutionSize.width * _scaleX;
    const float viewPortHeight = _designResolutionSize.height * _scaleY;
    _viewPortRect.setRect((_screenSize.width - viewPortWidth) / 2, (_screenSize.height - viewPortHeight) / 2,
                          viewPortWidth, viewPortHeight);

    if (DirectorBridge* director = DirectorBridge::getInstance()) director->designResolutionChanged(_designResolutionSize);
}

Size GLView::getVisibleSize() const
{
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
        return Size(_screenSize.width / _scaleX, _screenSize.height / _scaleY);
    }
    return _designResolutionSize;
}

Vec2 GLView::getVisibleOrigin() const
{
    if (_resolutionPolicy == ResolutionPolicy::NO_BORDER) {
        return Vec2((_designResolutionSize.width - _screenSize.width / _scaleX) / 2,
                    (_designResolutionSize.height - _screenSize.height / _scaleY) / 2);
    }
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const
{
    return Rect(getVisibleOrigin(), getVisibleSize());
}

void GLView::setViewPortInPoints(float x, float y, float w, float h)
{
    const Rect viewport(x * _scaleX + _viewPortRect.origin.x, y * _scaleY + _viewPortRect.origin.y, w * _scaleX,
                        h * _scaleY);
    if (DirectorBridge* director = DirectorBridge::getInstance()) director->setDefaultViewport(viewport);
}

void GLView::setScissorInPoints(float x, float y, float w, float h)
{
    glScissor(static_cast<GLint>(x * _scaleX + _viewPortRect.origin.x), static_cast<GLint>(y * _scaleY + _viewPortRect.origin.y),
              static_cast<GLsizei>(w * _scaleX), static_cast<GLsizei>(h * _scaleY));
}

bool GLView::isScissorEnabled()
{
    return glIsEnabled(GL_SCISSOR_TEST) != GL_FALSE;
}

Rect GLView::getScissorRect() const
{
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return Rect((static_cast<float>(box[0]) - _viewPortRect.origin.x) / _scaleX,
                (static_cast<float>(box[1]) - _viewPortRect.origin.y) / _scaleY, static_cast<float>(box[2]) / _scaleX,
                static_cast<float>(box[3]) / _scaleY);
}

} // namespace vexel

namespace vexel {

// Touch events arrive with the event types; until then platform touches are dropped.
void GLView::handleTouchesBegin(int, intptr_t[], float[], float[]) {}
void GLView::handleTouchesMove(int, intptr_t[], float[], float[]) {}
void GLView::handleTouchesEnd(int, intptr_t[], float[], float[]) {}
void GLView::handleTouchesCancel(int, intptr_t[], float[], float[]) {}

} // namespace vexel
