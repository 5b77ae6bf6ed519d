#include "vexel/platform/VXGLView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <vector>

#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventTouch.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXTouch.h"
#include "vexel/platform/VXDirectorBridge.h"

namespace vexel {

namespace {

GLContextAttrs s_glContextAttrs;

// Process-wide touch bookkeeping: each used slot owns one reference to its touch; the map takes a
// platform touch identifier to its slot.
Touch* s_touchSlots[GLView::kTouchSlots] = {};
unsigned int s_usedTouchSlots = 0;
std::map<intptr_t, int> s_touchSlotOfId;

int takeUnusedTouchSlot()
{
    for (int i = 0; i < GLView::kTouchSlots; ++i) {
        const unsigned int bit = 1u << i;
        if (!(s_usedTouchSlots & bit)) {
            s_usedTouchSlots |= bit;
            return i;
        }
    }
    return -1;
}

void freeTouchSlot(int index)
{
    if (index < 0 || index >= GLView::kTouchSlots) return;
    s_usedTouchSlots &= ~(1u << index);
}

void dispatchTouchEvent(const std::vector<Touch*>& touches, EventTouch::EventCode code)
{
    EventTouch event;
    event.setTouches(touches);
    event.setEventCode(code);
    DirectorBridge* director = DirectorBridge::getInstance();
    EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
    if (dispatcher) dispatcher->dispatchEvent(&event);
}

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

void GLView::handleTouchesBegin(int num, intptr_t ids[], float xs[], float ys[])
{
    std::vector<Touch*> touches;
    for (int i = 0; i < num; ++i) {
        if (s_touchSlotOfId.count(ids[i])) continue;
        const int slot = takeUnusedTouchSlot();
        if (slot < 0) continue; // all slots taken: this touch is ignored
        Touch* touch = new (std::nothrow) Touch();
        if (!touch) {
            freeTouchSlot(slot);
            continue;
        }
        s_touchSlots[slot] = touch;
        touch->setTouchInfo(slot, (xs[i] - _viewPortRect.origin.x) / _scaleX, (ys[i] - _viewPortRect.origin.y) / _scaleY);
        s_touchSlotOfId.emplace(ids[i], slot);
        touches.push_back(touch);
    }
    if (!touches.empty()) dispatchTouchEvent(touches, EventTouch::EventCode::BEGAN);
}

void GLView::handleTouchesMove(int num, intptr_t ids[], float xs[], float ys[])
{
    std::vector<Touch*> touches;
    for (int i = 0; i < num; ++i) {
        auto found = s_touchSlotOfId.find(ids[i]);
        if (found == s_touchSlotOfId.end()) continue;
        Touch* touch = s_touchSlots[found->second];
        // An identifier whose slot is empty is inconsistent bookkeeping: that one touch is
        // skipped, the others of the event still move.
        if (!touch) {
            log("GLView: moved touch %d has no touch in its slot", found->second);
            continue;
        }
        touch->setTouchInfo(found->second, (xs[i] - _viewPortRect.origin.x) / _scaleX, (ys[i] - _viewPortRect.origin.y) / _scaleY);
        touches.push_back(touch);
    }
    if (!touches.empty()) dispatchTouchEvent(touches, EventTouch::EventCode::MOVED);
}

void GLView::handleTouchesOfEndOrCancel(EventTouch::EventCode code, int num, intptr_t ids[], float xs[], float ys[])
{
    std::vector<Touch*> touches;
    for (int i = 0; i < num; ++i) {
        auto found = s_touchSlotOfId.find(ids[i]);
        if (found == s_touchSlotOfId.end()) continue;
        const int slot = found->second;
        Touch* touch = s_touchSlots[slot];
        s_touchSlotOfId.erase(found);
        // Skipping only the inconsistent touch keeps the others' end phase and frees their slots.
        if (!touch) {
            log("GLView: ended touch %d has no touch in its slot", slot);
            freeTouchSlot(slot);
            continue;
        }
        touch->setTouchInfo(slot, (xs[i] - _viewPortRect.origin.x) / _scaleX, (ys[i] - _viewPortRect.origin.y) / _scaleY);
        touches.push_back(touch);
        s_touchSlots[slot] = nullptr;
        freeTouchSlot(slot);
    }
    if (touches.empty()) return;
    dispatchTouchEvent(touches, code);
    // The slots' references: touches no listener kept are deleted here.
    for (Touch* touch : touches) touch->release();
}

void GLView::handleTouchesEnd(int num, intptr_t ids[], float xs[], float ys[])
{
    handleTouchesOfEndOrCancel(EventTouch::EventCode::ENDED, num, ids, xs, ys);
}

void GLView::handleTouchesCancel(int num, intptr_t ids[], float xs[], float ys[])
{
    handleTouchesOfEndOrCancel(EventTouch::EventCode::CANCELLED, num, ids, xs, ys);
}

std::vector<Touch*> GLView::getAllTouches() const
{
    std::vector<Touch*> touches;
    for (Touch* touch : s_touchSlots) {
        if (touch) touches.push_back(touch);
    }
    return touches;
}

} // namespace vexel
