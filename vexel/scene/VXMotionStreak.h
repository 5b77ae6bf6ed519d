#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"

namespace vexel {

class Texture2D;

// A fading ribbon behind a moving point. The position setters only move the trail's head; every
// frame the update ages the points, drops those that faded out, appends one at the head when it
// moved far enough and rebuilds the triangle strip of a ribbon `stroke` wide through the rest,
// textured across in u and along in v, fading towards its tail. The node itself stays at its
// parent's origin, so the ribbon lies in the parent's space. All per-point storage is allocated
// once, 60 points per second of fade plus 2. Main thread only.
class MotionStreak : public Node, public TextureProtocol {
public:
    // `minSeg` -1 stands for stroke / 5. Null when the arrays cannot be allocated or the fade time
    // is not a positive number of seconds.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& path);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

    ~MotionStreak() override;

    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color, const std::string& path);
    bool initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

    // Recolours the existing trail, keeping each point's fading alpha.
    void tintWithColor(const Color3B& colors);
    // Empties the trail at once.
    void reset();

    bool isFastMode() const { return _fastMode; }
    void setFastMode(bool fastMode) { _fastMode = fastMode; }
    bool isStartingPositionInitialized() const { return _startingPositionInitialized; }
    void setStartingPositionInitialized(bool initialized) { _startingPositionInitialized = initialized; }
    float getStroke() const { return _stroke; }
    void setStroke(float stroke) { _stroke = stroke; }

    // The head of the trail, not the node's placement.
    void setPosition(const Vec2& position) override;
    void setPosition(float x, float y) override;
    const Vec2& getPosition() const override { return _positionR; }
    void getPosition(float* x, float* y) const override;
    void setPositionX(float x) override;
    float getPositionX() const override { return _positionR.x; }
    void setPositionY(float y) override;
    float getPositionY() const override { return _positionR.y; }
    Vec3 getPosition3D() const override { return Vec3(_positionR.x, _positionR.y, getPositionZ()); }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void update(float delta) override;

    // A streak's opacity lives only in its per-point alphas.
    uint8_t getOpacity() const override { return 0; }
    void setOpacity(uint8_t opacity) override { (void)opacity; }
    void setOpacityModifyRGB(bool value) override { (void)value; }
    bool isOpacityModifyRGB() const override { return false; }

    Texture2D* getTexture() const override { return _texture; }
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // The trail as it stands: points in use, their remaining life (1 new, 0 faded out) and the
    // strip's vertices, colours (four bytes each) and texture coordinates, two per point.
    unsigned int getPointCount() const { return _nuPoints; }
    unsigned int getMaxPoints() const { return _maxPoints; }
    float getMinSegmentSquared() const { return _minSeg; }
    const float* getPointStates() const { return _pointState; }
    const Vec2* getStripVertices() const { return _vertices; }
    const GLubyte* getStripColors() const { return _colorPointer; }
    const Tex2F* getStripTexCoords() const { return _texCoords; }

protected:
    MotionStreak() = default;

    void drawStrip(const Mat4& transform, uint32_t flags);

    bool _fastMode = false;
    bool _startingPositionInitialized = false;
    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc{BlendFunc::GL_SRC_ALPHA_FACTOR, BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR};
    Vec2 _positionR;
    float _stroke = 0.0f;
    float _fadeDelta = 0.0f;
    float _minSeg = 0.0f;
    unsigned int _maxPoints = 0;
    unsigned int _nuPoints = 0;
    unsigned int _previousNuPoints = 0;
    Vec2* _pointVertexes = nullptr;
    float* _pointState = nullptr;
    Vec2* _vertices = nullptr;
    GLubyte* _colorPointer = nullptr;
    Tex2F* _texCoords = nullptr;
    CustomCommand _customCommand;
};

} // namespace vexel
