#include "vexel/scene/VXLayer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerAcceleration.h"
#include "vexel/core/VXEventListenerKeyboard.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/platform/VXDevice.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

namespace layer_detail {

Size windowSize()
{
    return Director::getInstance()->getWinSize();
}

int sendToScript(ScriptEventType type, void* data)
{
    ScriptEngineManager* manager = ScriptEngineManager::getInstanceIfCreated();
    ScriptEngineProtocol* engine = manager ? manager->getScriptEngine() : nullptr;
    if (!engine) return 0;
    ScriptEvent event(type, data);
    return engine->handleScriptEvent(&event);
}

} // namespace layer_detail

// ---------------------------------------------------------------------------------------------
// Layer

Layer::Layer()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer::~Layer()
{
    // The dispatcher owns the listeners; the node's own teardown removes them with its others.
    _touchListener = _keyboardListener = _accelerationListener = nullptr;
}

Layer* Layer::create()
{
    return createAutoreleased(new (std::nothrow) Layer(), [](Layer* layer) { return layer->init(); });
}

bool Layer::init()
{
    setContentSize(layer_detail::windowSize());
    return true;
}

std::string Layer::getDescription() const
{
    return StringUtils::format("<Layer | Tag = %d>", _tag);
}

void Layer::dropListener(EventListener*& listener)
{
    if (listener && _eventDispatcher) _eventDispatcher->removeEventListener(listener);
    listener = nullptr;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (!enabled) {
        dropListener(_touchListener);
        return;
    }
    if (_touchListener) return;

    EventListener* listener = nullptr;
    if (_touchMode == Touch::DispatchMode::ONE_BY_ONE) {
        auto* oneByOne = EventListenerTouchOneByOne::create();
        oneByOne->setSwallowTouches(_swallowsTouches);
        oneByOne->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        oneByOne->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        oneByOne->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        oneByOne->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        listener = oneByOne;
    } else {
        auto* allAtOnce = EventListenerTouchAllAtOnce::create();
        allAtOnce->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        allAtOnce->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        allAtOnce->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        allAtOnce->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesCancelled(t, e); };
        listener = allAtOnce;
    }
    if (!listener || !_eventDispatcher) return;
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

void Layer::setTouchMode(Touch::DispatchMode mode)
{
    if (mode == _touchMode) return;
    _touchMode = mode;
    if (_touchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setSwallowsTouches(bool swallowsTouches)
{
    if (swallowsTouches == _swallowsTouches) return;
    _swallowsTouches = swallowsTouches;
    if (_touchEnabled) {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

void Layer::setAccelerometerEnabled(bool enabled)
{
    if (enabled == _accelerometerEnabled) return;
    _accelerometerEnabled = enabled;
    Device::setAccelerometerEnabled(enabled);
    dropListener(_accelerationListener);
    if (!enabled || !_eventDispatcher) return;
    auto* listener = EventListenerAcceleration::create([this](Acceleration* a, Event* e) { onAcceleration(a, e); });
    if (!listener) return;
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _accelerationListener = listener;
}

void Layer::setAccelerometerInterval(double interval)
{
    if (_accelerometerEnabled && _running) Device::setAccelerometerInterval(static_cast<float>(interval));
}

void Layer::setKeyboardEnabled(bool enabled)
{
    if (enabled == _keyboardEnabled) return;
    _keyboardEnabled = enabled;
    dropListener(_keyboardListener);
    if (!enabled || !_eventDispatcher) return;
    auto* listener = EventListenerKeyboard::create();
    if (!listener) return;
    listener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* e) { onKeyPressed(key, e); };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* e) { onKeyReleased(key, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _keyboardListener = listener;
}

void Layer::setKeypadEnabled(bool enabled)
{
    setKeyboardEnabled(enabled);
}

// This program's script engine is JavaScript (kind 2), whose host installs its own touch
// listeners; only a Lua host would take touches through the layer.
bool Layer::onTouchBegan(Touch* touch, Event* event)
{
    if (_scriptType == kScriptTypeLua) {
        TouchScriptData data{0, this, touch, event};
        return layer_detail::sendToScript(kTouchEvent, &data) != 0;
    }
    return true;
}

void Layer::onTouchMoved(Touch* touch, Event* event)
{
    if (_scriptType != kScriptTypeLua) return;
    TouchScriptData data{1, this, touch, event};
    layer_detail::sendToScript(kTouchEvent, &data);
}

void Layer::onTouchEnded(Touch* touch, Event* event)
{
    if (_scriptType != kScriptTypeLua) return;
    TouchScriptData data{2, this, touch, event};
    layer_detail::sendToScript(kTouchEvent, &data);
}

void Layer::onTouchCancelled(Touch* touch, Event* event)
{
    if (_scriptType != kScriptTypeLua) return;
    TouchScriptData data{3, this, touch, event};
    layer_detail::sendToScript(kTouchEvent, &data);
}

void Layer::onTouchesBegan(const std::vector<Touch*>& touches, Event* event)
{
    if (_scriptType != kScriptTypeLua) return;
    TouchesScriptData data{0, this, const_cast<std::vector<Touch*>*>(&touches), event};
    layer_detail::sendToScript(kTouchesEvent, &data);
}

void Layer::onTouchesMoved(const std::vector<Touch*>& touches, Event* event)
{
    if (_scriptType != kScriptTypeLua) return;
    TouchesScriptData data{1, this, const_cast<std::vector<Touch*>*>(&touches), event};
    layer_detail::sendToScript(kTouchesEvent, &data);
}

void Layer::onTouchesEnded(const std::vector<Touch*>& touches, Event* event)
{
    if (_scriptType != kScriptTypeLua) return;
    TouchesScriptData data{2, this, const_cast<std::vector<Touch*>*>(&touches), event};
    layer_detail::sendToScript(kTouchesEvent, &data);
}

void Layer::onTouchesCancelled(const std::vector<Touch*>& touches, Event* event)
{
    if (_scriptType != kScriptTypeLua) return;
    TouchesScriptData data{3, this, const_cast<std::vector<Touch*>*>(&touches), event};
    layer_detail::sendToScript(kTouchesEvent, &data);
}

void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}

void Layer::onKeyReleased(EventKeyboard::KeyCode keyCode, Event*)
{
    if (_scriptType == kScriptTypeNone) return;
    KeypadScriptData data{static_cast<int32_t>(keyCode), this};
    layer_detail::sendToScript(kKeypadEvent, &data);
}

void Layer::onAcceleration(Acceleration* acceleration, Event*)
{
    if (_scriptType == kScriptTypeNone) return;
    BasicScriptData data(this, acceleration);
    layer_detail::sendToScript(kAccelerometerEvent, &data);
}

// ---------------------------------------------------------------------------------------------
// LayerColor

LayerColor::~LayerColor() = default;

LayerColor* LayerColor::create()
{
    return createAutoreleased(new (std::nothrow) LayerColor(), [](LayerColor* layer) { return layer->init(); });
}

LayerColor* LayerColor::create(const Color4B& color)
{
    return createAutoreleased(new (std::nothrow) LayerColor(),
                              [&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAutoreleased(new (std::nothrow) LayerColor(),
                              [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init()
{
    Size size = layer_detail::windowSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Size size = layer_detail::windowSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    _blendFunc = BlendFunc::STRAIGHT_ALPHA;
    _displayedColor = _realColor = Color3B(color.r, color.g, color.b);
    _displayedOpacity = _realOpacity = color.a;
    for (Vec2& corner : _squareVertices) corner = Vec2::ZERO;
    updateColor();
    setContentSize(Size(width, height));
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP));
    return true;
}

void LayerColor::setContentSize(const Size& size)
{
    _squareVertices[0] = Vec2(0, 0);
    _squareVertices[1] = Vec2(size.width, 0);
    _squareVertices[2] = Vec2(0, size.height);
    _squareVertices[3] = Vec2(size.width, size.height);
    Layer::setContentSize(size);
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, _contentSize.height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(_contentSize.width, height));
}

void LayerColor::updateColor()
{
    Color4F color(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                  _displayedOpacity / 255.0f);
    for (Color4F& corner : _squareColors) corner = color;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    _customCommand.init(_globalZOrder, transform, flags);
    _customCommand.func = [this, transform, flags] { onDraw(transform, flags); };
    renderer->addCommand(&_customCommand);

    for (int i = 0; i < 4; ++i) {
        Vec4 p;
        _modelViewTransform.transformVector(Vec4(_squareVertices[i].x, _squareVertices[i].y, _positionZ, 1.0f), &p);
        _noMVPVertices[i] = Vec3(p.x / p.w, p.y / p.w, p.z / p.w);
    }
}

bool LayerColor::fillsViewportOpaquely(const GLProgram* program) const
{
    // One colour at every corner, opaque, a blend that then writes the colour as it is, and the
    // layer's own program.
    const Color4F& colour = _squareColors[0];
    if (colour.a != 1.0f) return false;
    for (int i = 1; i < 4; ++i) {
        const Color4F& corner = _squareColors[i];
        if (corner.r != colour.r || corner.g != colour.g || corner.b != colour.b || corner.a != colour.a) return false;
    }
    if (_blendFunc.src != GL_ONE && _blendFunc.src != GL_SRC_ALPHA) return false;
    if (_blendFunc.dst != GL_ZERO && _blendFunc.dst != GL_ONE_MINUS_SRC_ALPHA) return false;
    if (program != GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP)) return false;
    // Every corner outside the clip square on both axes (so the quad covers all of it as a
    // rectangle would: a rotated one leaves a corner of the view out), none behind the eye and
    // none cut off by the near or far plane.
    const Mat4& projection = _director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    bool left = false, right = false, bottom = false, top = false;
    for (const Vec3& vertex : _noMVPVertices) {
        Vec4 clip;
        projection.transformVector(Vec4(vertex.x, vertex.y, vertex.z, 1.0f), &clip);
        if (!(clip.w > 0.0f) || !(std::fabs(clip.z) <= clip.w)) return false;
        const bool atLeft = clip.x <= -clip.w, atRight = clip.x >= clip.w;
        const bool atBottom = clip.y <= -clip.w, atTop = clip.y >= clip.w;
        if (!(atLeft || atRight) || !(atBottom || atTop)) return false;
        left |= atLeft;
        right |= atRight;
        bottom |= atBottom;
        top |= atTop;
    }
    if (!(left && right && bottom && top)) return false;
    // A depth or stencil test could keep fragments out, which a clear does not.
    return !glIsEnabled(GL_DEPTH_TEST) && !glIsEnabled(GL_STENCIL_TEST);
}

void LayerColor::clearViewport() const
{
    // The clear is confined to the view port (and to the scissor box where one is set), as the
    // quad's fragments are; the scissor and the clear colour are put back after.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLint previousBox[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, previousBox);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    GLint x0 = viewport[0], y0 = viewport[1], x1 = viewport[0] + viewport[2], y1 = viewport[1] + viewport[3];
    if (scissored) {
        x0 = std::max(x0, previousBox[0]);
        y0 = std::max(y0, previousBox[1]);
        x1 = std::min(x1, previousBox[0] + previousBox[2]);
        y1 = std::min(y1, previousBox[1] + previousBox[3]);
    } else {
        glEnable(GL_SCISSOR_TEST);
    }
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    GLfloat previousColour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previousColour);
    const Color4F& colour = _squareColors[0];
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(previousColour[0], previousColour[1], previousColour[2], previousColour[3]);
    glScissor(previousBox[0], previousBox[1], previousBox[2], previousBox[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
}

void LayerColor::onDraw(const Mat4& transform, uint32_t)
{
    GLProgram* program = getGLProgram();
    if (!program) return;
    Renderer* renderer = _director->getRenderer();
    // An opaque layer over the whole view (a backdrop) writes its colour to every pixel of the view
    // port: a clear writes the same, without shading each pixel.
    if (fillsViewportOpaquely(program)) {
        clearViewport();
        if (renderer) {
            renderer->addDrawCalls(1);
            renderer->addDrawnIndices(4);
        }
        return;
    }
    program->use();
    program->setUniformsForBuiltins(transform);
    GLStateCache::bindVAO(0);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION | GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, _noMVPVertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, _squareColors);
    GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (renderer) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(4);
    }
}

std::string LayerColor::getDescription() const
{
    return StringUtils::format("<LayerColor | Tag = %d>", _tag);
}

// ---------------------------------------------------------------------------------------------
// LayerGradient

LayerGradient* LayerGradient::create()
{
    return createAutoreleased(new (std::nothrow) LayerGradient(), [](LayerGradient* layer) { return layer->init(); });
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end)
{
    return createAutoreleased(new (std::nothrow) LayerGradient(),
                              [&](LayerGradient* layer) { return layer->initWithColor(start, end); });
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    return createAutoreleased(new (std::nothrow) LayerGradient(),
                              [&](LayerGradient* layer) { return layer->initWithColor(start, end, vector); });
}

bool LayerGradient::init()
{
    return initWithColor(Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 255));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end)
{
    return initWithColor(start, end, Vec2(0.0f, -1.0f));
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector)
{
    _endColor = Color3B(end.r, end.g, end.b);
    _endOpacity = end.a;
    _startOpacity = start.a;
    _alongVector = vector;
    _compressedInterpolation = true;
    Size size = layer_detail::windowSize();
    return LayerColor::initWithColor(Color4B(start.r, start.g, start.b, 255), size.width, size.height);
}

void LayerGradient::updateColor()
{
    LayerColor::updateColor();
    const float h = _alongVector.length();
    if (h == 0.0f) return;

    constexpr float c = 1.4142135f;
    Vec2 u(_alongVector.x / h, _alongVector.y / h);
    if (_compressedInterpolation) {
        const float scale = c / (std::fabs(u.x) + std::fabs(u.y));
        u = Vec2(u.x * scale, u.y * scale);
    }
    const float opacity = _displayedOpacity / 255.0f;
    const Color4F s(_displayedColor.r / 255.0f, _displayedColor.g / 255.0f, _displayedColor.b / 255.0f,
                    _startOpacity * opacity / 255.0f);
    const Color4F e(_endColor.r / 255.0f, _endColor.g / 255.0f, _endColor.b / 255.0f, _endOpacity * opacity / 255.0f);
    constexpr float d = 2.0f * c;
    auto mix = [&](float weight) {
        const float t = weight / d;
        return Color4F(e.r + (s.r - e.r) * t, e.g + (s.g - e.g) * t, e.b + (s.b - e.b) * t, e.a + (s.a - e.a) * t);
    };
    _squareColors[0] = mix(c + u.x + u.y);
    _squareColors[1] = mix(c - u.x + u.y);
    _squareColors[2] = mix(c + u.x - u.y);
    _squareColors[3] = mix(c - u.x - u.y);
}

void LayerGradient::setEndColor(const Color3B& color)
{
    _endColor = color;
    updateColor();
}

void LayerGradient::setStartOpacity(uint8_t opacity)
{
    _startOpacity = opacity;
    updateColor();
}

void LayerGradient::setEndOpacity(uint8_t opacity)
{
    _endOpacity = opacity;
    updateColor();
}

void LayerGradient::setVector(const Vec2& vector)
{
    _alongVector = vector;
    updateColor();
}

void LayerGradient::setCompressedInterpolation(bool compressed)
{
    _compressedInterpolation = compressed;
    updateColor();
}

std::string LayerGradient::getDescription() const
{
    return StringUtils::format("<LayerGradient | Tag = %d>", _tag);
}

// ---------------------------------------------------------------------------------------------
// LayerMultiplex

LayerMultiplex* LayerMultiplex::create()
{
    return createAutoreleased(new (std::nothrow) LayerMultiplex(), [](LayerMultiplex* layer) { return layer->init(); });
}

LayerMultiplex* LayerMultiplex::create(const Vector<Layer*>& layers)
{
    return createWithArray(layers);
}

LayerMultiplex* LayerMultiplex::createWithArray(const Vector<Layer*>& layers)
{
    return createAutoreleased(new (std::nothrow) LayerMultiplex(),
                              [&](LayerMultiplex* layer) { return layer->initWithArray(layers); });
}

LayerMultiplex::~LayerMultiplex()
{
    for (Layer* layer : _layers) {
        if (layer) layer->cleanup();
    }
    for (Layer* layer : _layers) VX_SAFE_RELEASE(layer);
    _layers.clear();
}

bool LayerMultiplex::init()
{
    if (!Layer::init()) return false;
    _enabledLayer = 0;
    return true;
}

bool LayerMultiplex::initWithArray(const Vector<Layer*>& layers)
{
    if (!Layer::init()) return false;
    _layers.reserve(layers.size());
    for (Layer* layer : layers) addLayer(layer);
    _enabledLayer = 0;
    if (!_layers.empty()) addChild(_layers[0]);
    return true;
}

void LayerMultiplex::addLayer(Layer* layer)
{
    if (!layer) {
        log("LayerMultiplex: a null layer is not added");
        return;
    }
    layer->retain();
    _layers.push_back(layer);
}

// The index comes from game code: one past the end, or an entry already given up, would show
// nothing (or a null child), so it is refused and the shown layer stays.
bool LayerMultiplex::canSwitchTo(int n) const
{
    if (n < 0 || static_cast<size_t>(n) >= _layers.size()) {
        log("LayerMultiplex: no layer %d (it has %d)", n, static_cast<int>(_layers.size()));
        return false;
    }
    if (!_layers[n]) {
        log("LayerMultiplex: layer %d was released", n);
        return false;
    }
    return true;
}

void LayerMultiplex::switchTo(int n)
{
    if (!canSwitchTo(n)) return;
    if (_enabledLayer < _layers.size() && _layers[_enabledLayer]) removeChild(_layers[_enabledLayer], true);
    _enabledLayer = static_cast<uint32_t>(n);
    addChild(_layers[n]);
}

void LayerMultiplex::switchToAndReleaseMe(int n)
{
    if (!canSwitchTo(n) || static_cast<uint32_t>(n) == _enabledLayer) {
        // Switching to the layer that is being given up would show a released layer.
        if (static_cast<uint32_t>(n) == _enabledLayer) log("LayerMultiplex: cannot release the layer it switches to");
        return;
    }
    if (_enabledLayer < _layers.size() && _layers[_enabledLayer]) {
        removeChild(_layers[_enabledLayer], true);
        _layers[_enabledLayer]->release();
        _layers[_enabledLayer] = nullptr;
    }
    _enabledLayer = static_cast<uint32_t>(n);
    addChild(_layers[n]);
}

std::string LayerMultiplex::getDescription() const
{
    return StringUtils::format("<LayerMultiplex | Tag = %d, Layers = %d", _tag, static_cast<int>(_layers.size()));
}

// ---------------------------------------------------------------------------------------------
// __LayerRGBA

__LayerRGBA* __LayerRGBA::create()
{
    return createAutoreleased(new (std::nothrow) __LayerRGBA(), [](__LayerRGBA* layer) { return layer->init(); });
}

} // namespace vexel
