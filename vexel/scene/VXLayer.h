#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXTouch.h"
#include "vexel/core/VXVector.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXNodeRGBA.h"
#include "vexel/scene/VXProtocols.h"

namespace vexel {

class Acceleration;
class Event;
class EventListener;

// A full-window node that can take touches, keys and accelerometer readings through listeners of
// its own. Scripts install their own listeners; these hooks mostly serve native subclasses.
class Layer : public Node {
public:
    static Layer* create();

    ~Layer() override;
    std::string getDescription() const override;
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

    virtual void onAcceleration(Acceleration* acceleration, Event* event);

    virtual void setTouchMode(Touch::DispatchMode mode);
    virtual Touch::DispatchMode getTouchMode() const { return _touchMode; }
    virtual void setSwallowsTouches(bool swallowsTouches);
    virtual bool isSwallowsTouches() const { return _swallowsTouches; }

    virtual bool isAccelerometerEnabled() const { return _accelerometerEnabled; }
    virtual void setAccelerometerEnabled(bool enabled);
    virtual void setAccelerometerInterval(double interval);

    virtual bool isKeyboardEnabled() const { return _keyboardEnabled; }
    virtual void setKeyboardEnabled(bool enabled);
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);
    virtual bool isKeypadEnabled() const { return _keyboardEnabled; }
    virtual void setKeypadEnabled(bool enabled);

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }

    EventListener* getTouchListener() const { return _touchListener; }
    EventListener* getKeyboardListener() const { return _keyboardListener; }
    EventListener* getAccelerationListener() const { return _accelerationListener; }

protected:
    Layer();

    bool _touchEnabled = false;
    bool _accelerometerEnabled = false;
    bool _keyboardEnabled = false;
    EventListener* _touchListener = nullptr;
    EventListener* _keyboardListener = nullptr;
    EventListener* _accelerationListener = nullptr;
    Touch::DispatchMode _touchMode = Touch::DispatchMode::ALL_AT_ONCE;
    bool _swallowsTouches = true;

private:
    void dropListener(EventListener*& listener);
};

// A layer filled with one colour.
class LayerColor : public Layer, public BlendProtocol {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    ~LayerColor() override;

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    std::string getDescription() const override;

    void changeWidthAndHeight(float width, float height);
    void changeWidth(float width);
    void changeHeight(float height);

    const BlendFunc& getBlendFunc() const override { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }

    const Vec2* getSquareVertices() const { return _squareVertices; }
    const Color4F* getSquareColors() const { return _squareColors; }

protected:
    LayerColor() = default;

    void updateColor() override;
    void onDraw(const Mat4& transform, uint32_t flags);
    // Whether drawing the layer now would write its one opaque colour to every pixel of the view
    // port, as a clear of it does.
    bool fillsViewportOpaquely(const GLProgram* program) const;
    void clearViewport() const;

    BlendFunc _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    Vec2 _squareVertices[4];
    Color4F _squareColors[4];
    CustomCommand _customCommand;
    Vec3 _noMVPVertices[4];
};

// A layer filled with a linear gradient between two colours along a vector.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create();
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    bool init() override;
    virtual bool initWithColor(const Color4B& start, const Color4B& end);
    virtual bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);
    using LayerColor::initWithColor;

    std::string getDescription() const override;

    const Color3B& getStartColor() const { return getColor(); }
    void setStartColor(const Color3B& color) { setColor(color); }
    const Color3B& getEndColor() const { return _endColor; }
    void setEndColor(const Color3B& color);
    uint8_t getStartOpacity() const { return _startOpacity; }
    void setStartOpacity(uint8_t opacity);
    uint8_t getEndOpacity() const { return _endOpacity; }
    void setEndOpacity(uint8_t opacity);
    const Vec2& getVector() const { return _alongVector; }
    void setVector(const Vec2& vector);
    bool isCompressedInterpolation() const { return _compressedInterpolation; }
    void setCompressedInterpolation(bool compressed);

protected:
    LayerGradient() = default;

    void updateColor() override;

    Color3B _endColor = Color3B::BLACK;
    uint8_t _startOpacity = 255;
    uint8_t _endOpacity = 255;
    Vec2 _alongVector{0.0f, -1.0f};
    bool _compressedInterpolation = true;
};

// Shows one of several layers at a time. A layer given up with switchToAndReleaseMe leaves an empty
// entry behind: it is counted, never shown again, and skipped at destruction.
class LayerMultiplex : public Layer {
public:
    static LayerMultiplex* create();
    static LayerMultiplex* create(const Vector<Layer*>& layers);
    static LayerMultiplex* createWithArray(const Vector<Layer*>& layers);

    ~LayerMultiplex() override;

    bool init() override;
    virtual bool initWithArray(const Vector<Layer*>& layers);
    std::string getDescription() const override;

    void addLayer(Layer* layer);
    void switchTo(int n);
    void switchToAndReleaseMe(int n);

    int getEnabledLayer() const { return static_cast<int>(_enabledLayer); }
    size_t getLayerCount() const { return _layers.size(); }
    Layer* getLayerAt(size_t index) const { return index < _layers.size() ? _layers[index] : nullptr; }

protected:
    LayerMultiplex() = default;

private:
    bool canSwitchTo(int n) const;

    uint32_t _enabledLayer = 0;
    std::vector<Layer*> _layers;
};

// For older scripts: every colour and opacity operation is the node's own.
class __LayerRGBA : public Layer, public __RGBAProtocol {
public:
    static __LayerRGBA* create();

    VX_RGBA_PROTOCOL_AS(Layer)

protected:
    __LayerRGBA() = default;
};

} // namespace vexel
