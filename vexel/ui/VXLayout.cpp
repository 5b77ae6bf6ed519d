#include "vexel/ui/VXLayout.h"

#include <algorithm>
#include <new>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXDrawNode.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/ui/VXLayoutManager.h"
#include "vexel/ui/VXScale9Sprite.h"

namespace vexel {
namespace ui {

GLint Layout::s_layer = -1;

namespace {

constexpr int kBackGroundColorZ = -2;
constexpr int kBackGroundImageZ = -1;
constexpr int kLayoutRendererTag = -1;

// Stencil bits of the current frame buffer, read once.
GLint stencilBits()
{
    static GLint bits = -1;
    if (bits < 0) {
        glGetIntegerv(GL_STENCIL_BITS, &bits);
        if (bits < 0) bits = 0;
    }
    return bits;
}

} // namespace

// ---- Creation

Layout::Layout() = default;

Layout::~Layout()
{
    VX_SAFE_RELEASE_NULL(_clippingStencil);
}

Layout* Layout::create()
{
    return createAutoreleased(new (std::nothrow) Layout(), [](Layout* l) { return l->init(); });
}

Ref* Layout::createInstance()
{
    return create();
}

bool Layout::init()
{
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(false);
    setContentSize(Size::ZERO);
    setAnchorPoint(Vec2::ZERO);
    onPassFocusToChild = [this](FocusDirection direction, Widget* base) { return nearestChildIndex(direction, base); };
    return true;
}

// ---- Children

void Layout::supplyTheLayoutParameterLackToChild(Widget* child)
{
    if (!child) return;
    switch (_layoutType) {
    case Type::VERTICAL:
    case Type::HORIZONTAL:
        if (!dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter())) {
            child->setLayoutParameter(LinearLayoutParameter::create());
        }
        break;
    case Type::RELATIVE:
        if (!dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter())) {
            child->setLayoutParameter(RelativeLayoutParameter::create());
        }
        break;
    default:
        break;
    }
}

void Layout::addChild(Node* child)
{
    if (!child) return;
    addChild(child, child->getLocalZOrder(), child->getTag());
}

void Layout::addChild(Node* child, int localZOrder)
{
    if (!child) return;
    addChild(child, localZOrder, child->getTag());
}

void Layout::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) return;
    supplyTheLayoutParameterLackToChild(dynamic_cast<Widget*>(child));
    Widget::addChild(child, localZOrder, tag);
    _doLayoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    supplyTheLayoutParameterLackToChild(dynamic_cast<Widget*>(child));
    Widget::addChild(child, localZOrder, name);
    _doLayoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup)
{
    Widget::removeChild(child, cleanup);
    _doLayoutDirty = true;
}

void Layout::removeAllChildren()
{
    Widget::removeAllChildren();
    _doLayoutDirty = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup)
{
    Widget::removeAllChildrenWithCleanup(cleanup);
    _doLayoutDirty = true;
}

// ---- Lifecycle

void Layout::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    // The widget's entry takes this layout's size before the children enter, and each child takes
    // its own from it as it enters: passing the size down at once as well would do it again below
    // every layout of a nested chain, the square of its depth.
    _takingSizeOnEnter = !_usingLayoutComponent && _parent;
    Widget::onEnter();
    _takingSizeOnEnter = false;
    if (_clippingStencil) _clippingStencil->onEnter();
    _doLayoutDirty = true;
    _clippingRectDirty = true;
}

void Layout::onExit()
{
    if (offerToScript(kNodeOnExit)) return;
    Widget::onExit();
    if (_clippingStencil) _clippingStencil->onExit();
}

void Layout::setCameraMask(unsigned short mask, bool applyChildren)
{
    Widget::setCameraMask(mask, applyChildren);
    if (_clippingStencil) _clippingStencil->setCameraMask(mask, applyChildren);
}

// ---- Laying out

void Layout::setLayoutType(Type type)
{
    _layoutType = type;
    for (Node* child : _children) supplyTheLayoutParameterLackToChild(dynamic_cast<Widget*>(child));
    _doLayoutDirty = true;
}

LayoutManager* Layout::createLayoutManager()
{
    switch (_layoutType) {
    case Type::VERTICAL:
        return LinearVerticalLayoutManager::create();
    case Type::HORIZONTAL:
        return LinearHorizontalLayoutManager::create();
    case Type::RELATIVE:
        return RelativeLayoutManager::create();
    default:
        return nullptr;
    }
}

void Layout::doLayout()
{
    if (!_doLayoutDirty) return;
    sortAllChildren();
    if (LayoutManager* manager = createLayoutManager()) manager->doLayout(this);
    _doLayoutDirty = false;
}

void Layout::forceDoLayout()
{
    _doLayoutDirty = true;
    doLayout();
}

void Layout::onSizeChanged()
{
    if (_takingSizeOnEnter) {
        _takingSizeOnEnter = false;
        // Children placed by a layout component do not take their size as they enter.
        for (Node* child : Vector<Node*>(_children)) {
            auto* widget = dynamic_cast<Widget*>(child);
            if (widget && widget->isLayoutComponentEnabled()) widget->updateSizeAndPosition();
        }
    } else {
        Widget::onSizeChanged();
    }
    setStencilClippingSize(_contentSize);
    _doLayoutDirty = true;
    _clippingRectDirty = true;
    if (_backGroundImage) {
        _backGroundImage->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
        if (_backGroundScale9Enabled) _backGroundImage->setPreferredSize(_contentSize);
    }
    if (_colorRender) _colorRender->setContentSize(_contentSize);
    if (_gradientRender) _gradientRender->setContentSize(_contentSize);
}

// ---- Visit and clipping

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    adaptRenderers();
    doLayout();
    if (!_clippingEnabled) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    switch (_clippingType) {
    case ClippingType::STENCIL:
        stencilClippingVisit(renderer, parentTransform, parentFlags);
        break;
    case ClippingType::SCISSOR:
        scissorClippingVisit(renderer, parentTransform, parentFlags);
        break;
    }
}

void Layout::setStencilClippingSize(const Size& size)
{
    if (!_clippingEnabled || _clippingType != ClippingType::STENCIL || !_clippingStencil) return;
    const Vec2 rect[] = {Vec2::ZERO, Vec2(size.width, 0), Vec2(size.width, size.height), Vec2(0, size.height)};
    _clippingStencil->clear();
    _clippingStencil->drawPolygon(rect, 4, Color4F(0, 1, 0, 1), 0, Color4F(0, 1, 0, 1));
}

void Layout::stencilClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beforeVisitCmdStencil.init(_globalZOrder);
    _beforeVisitCmdStencil.func = [this]() { onBeforeVisitStencil(); };
    renderer->addCommand(&_beforeVisitCmdStencil);
    if (_clippingStencil) _clippingStencil->visit(renderer, _modelViewTransform, flags);
    _afterDrawStencilCmd.init(_globalZOrder);
    _afterDrawStencilCmd.func = [this]() { onAfterDrawStencil(); };
    renderer->addCommand(&_afterDrawStencilCmd);

    sortAllChildren();
    sortAllProtectedChildren();
    const ssize_t i = visitNodesBehind(_children, renderer, flags);
    const ssize_t j = visitNodesBehind(_protectedChildren, renderer, flags);
    draw(renderer, _modelViewTransform, flags);
    visitNodesFrom(_protectedChildren, j, renderer, flags);
    visitNodesFrom(_children, i, renderer, flags);

    _afterVisitCmdStencil.init(_globalZOrder);
    _afterVisitCmdStencil.func = [this]() { onAfterVisitStencil(); };
    renderer->addCommand(&_afterVisitCmdStencil);
    renderer->popGroup();
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void Layout::onBeforeVisitStencil()
{
    ++s_layer;
    _savedState.saveAndStopDepthWrites();

    // A level past the stencil's bits has no bit of its own: it leaves the enclosing levels' test
    // in place and its stencil shape writes nothing.
    _layerRefused = s_layer >= std::min<GLint>(stencilBits(), 31);
    if (_layerRefused) {
        if (!_refusalLogged) log("Layout: stencil nesting level %d exceeds the %d stencil bits; this level does not clip", s_layer + 1,
            stencilBits());
        _refusalLogged = true;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0);
        glStencilFunc(GL_NEVER, 0, 0);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        return;
    }

    const GLint maskLayer = 1 << s_layer;
    _mask_layer_le = maskLayer | (maskLayer - 1);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(static_cast<GLuint>(maskLayer));
    glStencilFunc(GL_NEVER, maskLayer, static_cast<GLuint>(maskLayer));
    glStencilOp(GL_ZERO, GL_KEEP, GL_KEEP);
    StencilState::drawFullScreenQuad(_director);
    glStencilFunc(GL_NEVER, maskLayer, static_cast<GLuint>(maskLayer));
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
}

void Layout::onAfterDrawStencil()
{
    _savedState.restoreDepthWrite();
    if (_layerRefused) {
        _savedState.restoreTest();
        return;
    }
    glStencilFunc(GL_EQUAL, _mask_layer_le, static_cast<GLuint>(_mask_layer_le));
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Layout::onAfterVisitStencil()
{
    _savedState.restoreTest();
    --s_layer;
}

void Layout::scissorClippingVisit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (parentFlags & FLAGS_DIRTY_MASK) _clippingRectDirty = true;
    _beforeVisitCmdScissor.init(_globalZOrder);
    _beforeVisitCmdScissor.func = [this]() { onBeforeVisitScissor(); };
    renderer->addCommand(&_beforeVisitCmdScissor);
    ProtectedNode::visit(renderer, parentTransform, parentFlags);
    _afterVisitCmdScissor.init(_globalZOrder);
    _afterVisitCmdScissor.func = [this]() { onAfterVisitScissor(); };
    renderer->addCommand(&_afterVisitCmdScissor);
}

void Layout::onBeforeVisitScissor()
{
    GLView* view = _director->getOpenGLView();
    if (!view) return;
    _scissorOldState = view->isScissorEnabled();
    if (!_scissorOldState) glEnable(GL_SCISSOR_TEST);
    const Rect& clip = getClippingRect();
    _clippingOldRect = view->getScissorRect();
    if (!_clippingOldRect.equals(clip)) {
        view->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    }
}

void Layout::onAfterVisitScissor()
{
    GLView* view = _director->getOpenGLView();
    if (!view) return;
    if (_scissorOldState) {
        if (!_clippingOldRect.equals(_clippingRect)) {
            view->setScissorInPoints(_clippingOldRect.origin.x, _clippingOldRect.origin.y,
                                     _clippingOldRect.size.width, _clippingOldRect.size.height);
        }
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// The nearest clipping layout above, reached through layouts only; found again on every rebuild:
// the layout may have moved to another parent since.
Layout* Layout::findClippingParent() const
{
    for (Node* parent = _parent; parent; parent = parent->getParent()) {
        auto* layout = dynamic_cast<Layout*>(parent);
        if (!layout) return nullptr;
        if (layout->isClippingEnabled()) return layout;
    }
    return nullptr;
}

const Rect& Layout::getClippingRect()
{
    if (!_clippingRectDirty) return _clippingRect;
    // The dirty layouts of the clipping chain, innermost first, rebuilt outermost first: each takes
    // its world transform and rectangle from its clipping parent's, so a chain of nested clipping
    // layouts costs one pass up and one down, never a walk to the root for each.
    std::vector<Layout*> dirty;
    for (Layout* layout = this; layout && layout->_clippingRectDirty; layout = layout->_clippingParent) {
        layout->_clippingParentLink.set(layout->findClippingParent());
        dirty.push_back(layout);
    }
    for (auto it = dirty.rbegin(); it != dirty.rend(); ++it) (*it)->rebuildClippingRect();
    return _clippingRect;
}

void Layout::rebuildClippingRect()
{
    _clippingWorldTransform = _clippingParent ? _clippingParent->_clippingWorldTransform * getNodeToParentTransform(_clippingParent)
                                              : getNodeToWorldTransform();
    const Vec2 world(_clippingWorldTransform.m[12], _clippingWorldTransform.m[13]);
    const float scissorWidth = _contentSize.width * _clippingWorldTransform.m[0];
    const float scissorHeight = _contentSize.height * _clippingWorldTransform.m[5];

    Rect rect(world.x - scissorWidth * _anchorPoint.x, world.y - scissorHeight * _anchorPoint.y, scissorWidth,
              scissorHeight);
    if (_clippingParent) {
        const Rect& parentRect = _clippingParent->_clippingRect;
        const float leftOffset = world.x - parentRect.origin.x;
        if (leftOffset < 0) {
            rect.origin.x = parentRect.origin.x;
            rect.size.width += leftOffset;
        }
        const float rightOffset = (world.x + scissorWidth) - (parentRect.origin.x + parentRect.size.width);
        if (rightOffset > 0) rect.size.width -= rightOffset;
        const float topOffset = (world.y + scissorHeight) - (parentRect.origin.y + parentRect.size.height);
        if (topOffset > 0) rect.size.height -= topOffset;
        const float bottomOffset = world.y - parentRect.origin.y;
        if (bottomOffset < 0) {
            rect.origin.y = parentRect.origin.y;
            rect.size.height += bottomOffset;
        }
        rect.size.width = std::max(0.0f, rect.size.width);
        rect.size.height = std::max(0.0f, rect.size.height);
    }
    _clippingRect = rect;
    _clippingRectDirty = false;
}

void Layout::setClippingEnabled(bool enabled)
{
    if (enabled == _clippingEnabled) return;
    _clippingEnabled = enabled;
    if (_clippingType != ClippingType::STENCIL) return;
    if (enabled) {
        _clippingStencil = DrawNode::create();
        if (!_clippingStencil) return;
        if (_running) _clippingStencil->onEnter();
        _clippingStencil->retain();
        setStencilClippingSize(_contentSize);
    } else if (_clippingStencil) {
        if (_running) _clippingStencil->onExit();
        VX_SAFE_RELEASE_NULL(_clippingStencil);
    }
}

void Layout::setClippingType(ClippingType type)
{
    if (type == _clippingType) return;
    const bool clippingEnabled = _clippingEnabled;
    setClippingEnabled(false);
    _clippingType = type;
    setClippingEnabled(clippingEnabled);
}

// ---- Background colour

void Layout::setBackGroundColorType(BackGroundColorType type)
{
    if (_colorType == type) return;
    auto removeRenderer = [this](auto*& renderer) {
        if (!renderer) return;
        removeProtectedChild(renderer);
        dropRenderer(renderer);
        renderer = nullptr;
    };
    switch (_colorType) {
    case BackGroundColorType::NONE:
        removeRenderer(_colorRender);
        removeRenderer(_gradientRender);
        break;
    case BackGroundColorType::SOLID:
        removeRenderer(_colorRender);
        break;
    case BackGroundColorType::GRADIENT:
        removeRenderer(_gradientRender);
        break;
    }
    _colorType = type;
    switch (_colorType) {
    case BackGroundColorType::SOLID:
        _colorRender = LayerColor::create();
        if (!_colorRender) break;
        _colorRender->setContentSize(_contentSize);
        _colorRender->setOpacity(_cOpacity);
        _colorRender->setColor(_cColor);
        keepRenderer(_colorRender);
        addProtectedChild(_colorRender, kBackGroundColorZ, kLayoutRendererTag);
        break;
    case BackGroundColorType::GRADIENT:
        _gradientRender = LayerGradient::create();
        if (!_gradientRender) break;
        _gradientRender->setContentSize(_contentSize);
        _gradientRender->setOpacity(_cOpacity);
        _gradientRender->setStartColor(_gStartColor);
        _gradientRender->setEndColor(_gEndColor);
        _gradientRender->setVector(_alongVector);
        keepRenderer(_gradientRender);
        addProtectedChild(_gradientRender, kBackGroundColorZ, kLayoutRendererTag);
        break;
    default:
        break;
    }
}

void Layout::setBackGroundColor(const Color3B& color)
{
    _cColor = color;
    if (_colorRender) _colorRender->setColor(color);
}

void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor)
{
    _gStartColor = startColor;
    if (_gradientRender) _gradientRender->setStartColor(startColor);
    _gEndColor = endColor;
    if (_gradientRender) _gradientRender->setEndColor(endColor);
}

void Layout::setBackGroundColorOpacity(uint8_t opacity)
{
    _cOpacity = opacity;
    switch (_colorType) {
    case BackGroundColorType::SOLID:
        if (_colorRender) _colorRender->setOpacity(opacity);
        break;
    case BackGroundColorType::GRADIENT:
        if (_gradientRender) _gradientRender->setOpacity(opacity);
        break;
    default:
        break;
    }
}

void Layout::setBackGroundColorVector(const Vec2& vector)
{
    _alongVector = vector;
    if (_gradientRender) _gradientRender->setVector(vector);
}

// ---- Touches of dragging views

bool Layout::passTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    return !_isInterceptTouch;
}

bool Layout::passTouchEnded(Touch* touch, Event* event)
{
    Widget::onTouchEnded(touch, event);
    const bool own = !_isInterceptTouch;
    _isInterceptTouch = false;
    return own;
}

bool Layout::passTouchCancelled(Touch* touch, Event* event)
{
    Widget::onTouchCancelled(touch, event);
    const bool own = !_isInterceptTouch;
    _isInterceptTouch = false;
    return own;
}

// ---- Background image

void Layout::addBackGroundImage()
{
    _backGroundImage = Scale9Sprite::create();
    if (!_backGroundImage) return;
    _backGroundImage->setScale9Enabled(false);
    keepRenderer(_backGroundImage);
    addProtectedChild(_backGroundImage, kBackGroundImageZ, kLayoutRendererTag);
    _backGroundImage->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

void Layout::loadBackGroundImage()
{
    if (_backGroundImageFileName.empty()) return;
    loadTextureInto(_backGroundImage, _backGroundImageFileName, _bgImageTexType);
}

void Layout::setBackGroundImage(const std::string& fileName, TextureResType texType)
{
    if (fileName.empty()) return;
    if (!_backGroundImage) {
        addBackGroundImage();
        if (!_backGroundImage) return;
        _backGroundImage->setScale9Enabled(_backGroundScale9Enabled);
    }
    _backGroundImageFileName = fileName;
    _bgImageTexType = texType;
    loadBackGroundImage();
    if (_backGroundScale9Enabled) _backGroundImage->setPreferredSize(_contentSize);
    _backGroundImageTextureSize = _backGroundImage->getContentSize();
    _backGroundImage->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    _backGroundImage->setColor(_backGroundImageColor);
    _backGroundImage->setOpacity(_backGroundImageOpacity);
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    if (_backGroundScale9Enabled == enabled) return;
    _backGroundScale9Enabled = enabled;
    if (!_backGroundImage) {
        addBackGroundImage();
        if (!_backGroundImage) return;
        loadBackGroundImage();
    }
    _backGroundImage->setScale9Enabled(enabled);
    // Rebuilding the slices resets the image to its natural size: a nine-sliced background
    // fills the layout at once, not only after its next size change.
    if (enabled) _backGroundImage->setPreferredSize(_contentSize);
    setBackGroundImageCapInsets(_backGroundImageCapInsets);
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets)
{
    _backGroundImageCapInsets = capInsets;
    if (_backGroundScale9Enabled && _backGroundImage) _backGroundImage->setCapInsets(capInsets);
}

void Layout::setBackGroundImageColor(const Color3B& color)
{
    _backGroundImageColor = color;
    if (_backGroundImage) _backGroundImage->setColor(color);
}

void Layout::setBackGroundImageOpacity(uint8_t opacity)
{
    _backGroundImageOpacity = opacity;
    if (_backGroundImage) _backGroundImage->setOpacity(opacity);
}

void Layout::removeBackGroundImage()
{
    if (!_backGroundImage) return;
    removeProtectedChild(_backGroundImage);
    dropRenderer(_backGroundImage);
    _backGroundImage = nullptr;
    _backGroundImageFileName.clear();
    _backGroundImageTextureSize = Size::ZERO;
}

// ---- Cloning

Widget* Layout::createCloneInstance()
{
    return Layout::create();
}

void Layout::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<Layout*>(widget);
    if (!model) return;
    setBackGroundImageScale9Enabled(model->_backGroundScale9Enabled);
    setBackGroundImage(model->_backGroundImageFileName, model->_bgImageTexType);
    setBackGroundImageCapInsets(model->_backGroundImageCapInsets);
    setBackGroundColorType(model->_colorType);
    setBackGroundColor(model->_cColor);
    setBackGroundColor(model->_gStartColor, model->_gEndColor);
    setBackGroundColorOpacity(model->_cOpacity);
    setBackGroundColorVector(model->_alongVector);
    setLayoutType(model->_layoutType);
    setClippingEnabled(model->_clippingEnabled);
    setClippingType(model->_clippingType);
    _loopFocus = model->_loopFocus;
    _passFocusToChild = model->_passFocusToChild;
    _isInterceptTouch = model->_isInterceptTouch;
}

// ---- Boxes

namespace {

template <typename Box>
Box* createBox(const Size* size)
{
    return createAutoreleased(new (std::nothrow) Box(),
                              [size](Box* box) { return size ? box->initWithSize(*size) : box->init(); });
}

} // namespace

HBox* HBox::create()
{
    return createBox<HBox>(nullptr);
}

HBox* HBox::create(const Size& size)
{
    return createBox<HBox>(&size);
}

bool HBox::init()
{
    if (!Layout::init()) return false;
    setLayoutType(Type::HORIZONTAL);
    return true;
}

bool HBox::initWithSize(const Size& size)
{
    if (!init()) return false;
    setContentSize(size);
    return true;
}

VBox* VBox::create()
{
    return createBox<VBox>(nullptr);
}

VBox* VBox::create(const Size& size)
{
    return createBox<VBox>(&size);
}

bool VBox::init()
{
    if (!Layout::init()) return false;
    setLayoutType(Type::VERTICAL);
    return true;
}

bool VBox::initWithSize(const Size& size)
{
    if (!init()) return false;
    setContentSize(size);
    return true;
}

RelativeBox* RelativeBox::create()
{
    return createBox<RelativeBox>(nullptr);
}

RelativeBox* RelativeBox::create(const Size& size)
{
    return createBox<RelativeBox>(&size);
}

bool RelativeBox::init()
{
    if (!Layout::init()) return false;
    setLayoutType(Type::RELATIVE);
    return true;
}

bool RelativeBox::initWithSize(const Size& size)
{
    if (!init()) return false;
    setContentSize(size);
    return true;
}

} // namespace ui
} // namespace vexel
