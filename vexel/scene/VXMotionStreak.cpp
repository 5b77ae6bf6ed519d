#include "vexel/scene/VXMotionStreak.h"

#include <cmath>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/math/VXVertex.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"

namespace vexel {

namespace motion_streak_detail {

constexpr float kPointsPerSecond = 60.0f;

} // namespace motion_streak_detail

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& path)
{
    return createAutoreleased(new (std::nothrow) MotionStreak(), [&](MotionStreak* streak) {
        return streak->initWithFade(fade, minSeg, stroke, color, path);
    });
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture)
{
    return createAutoreleased(new (std::nothrow) MotionStreak(), [&](MotionStreak* streak) {
        return streak->initWithFade(fade, minSeg, stroke, color, texture);
    });
}

MotionStreak::~MotionStreak()
{
    VX_SAFE_RELEASE(_texture);
    delete[] _pointState;
    delete[] _pointVertexes;
    delete[] _vertices;
    delete[] _colorPointer;
    delete[] _texCoords;
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color, const std::string& path)
{
    Texture2D* texture = _director->getTextureCache() ? _director->getTextureCache()->addImage(path) : nullptr;
    if (!texture) {
        log("MotionStreak: cannot load the image \"%s\"", path.c_str());
        return false;
    }
    return initWithFade(fade, minSeg, stroke, color, texture);
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture)
{
    if (!(fade > 0.0f) || fade > limits::kMaxMotionStreakFadeSeconds) {
        log("MotionStreak: fade time %g is not a positive number of seconds up to %g", fade,
            limits::kMaxMotionStreakFadeSeconds);
        return false;
    }

    Node::setPosition(Vec2::ZERO);
    setAnchorPoint(Vec2::ZERO);
    ignoreAnchorPointForPosition(true);
    _startingPositionInitialized = false;
    _positionR = Vec2::ZERO;
    _fastMode = true;
    _minSeg = (minSeg == -1.0f) ? stroke / 5.0f : minSeg;
    _minSeg *= _minSeg;
    _stroke = stroke;
    _fadeDelta = 1.0f / fade;
    _maxPoints = static_cast<unsigned int>(fade * motion_streak_detail::kPointsPerSecond) + 2;
    _nuPoints = 0;

    // A second initialisation replaces the point buffers of the first.
    delete[] _pointState;
    delete[] _pointVertexes;
    delete[] _vertices;
    delete[] _texCoords;
    delete[] _colorPointer;
    _pointState = new (std::nothrow) float[_maxPoints];
    _pointVertexes = new (std::nothrow) Vec2[_maxPoints];
    _vertices = new (std::nothrow) Vec2[_maxPoints * 2];
    _texCoords = new (std::nothrow) Tex2F[_maxPoints * 2];
    _colorPointer = new (std::nothrow) GLubyte[_maxPoints * 2 * 4];
    if (!_pointState || !_pointVertexes || !_vertices || !_texCoords || !_colorPointer) {
        log("MotionStreak: no memory for %u points", _maxPoints);
        return false;
    }

    _blendFunc = BlendFunc(BlendFunc::GL_SRC_ALPHA_FACTOR, BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR);
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    setTexture(texture);
    setColor(color);
    scheduleUpdate();
    return true;
}

void MotionStreak::setTexture(Texture2D* texture)
{
    if (texture == _texture) return;
    VX_SAFE_RETAIN(texture);
    VX_SAFE_RELEASE(_texture);
    _texture = texture;
}

void MotionStreak::setPosition(const Vec2& position)
{
    _startingPositionInitialized = true;
    _positionR = position;
}

void MotionStreak::setPosition(float x, float y) { setPosition(Vec2(x, y)); }

void MotionStreak::getPosition(float* x, float* y) const
{
    if (x) *x = _positionR.x;
    if (y) *y = _positionR.y;
}

void MotionStreak::setPositionX(float x)
{
    _startingPositionInitialized = true;
    _positionR.x = x;
}

void MotionStreak::setPositionY(float y)
{
    _startingPositionInitialized = true;
    _positionR.y = y;
}

void MotionStreak::tintWithColor(const Color3B& colors)
{
    setColor(colors);
    for (unsigned int i = 0; i < _nuPoints * 2; ++i) {
        _colorPointer[i * 4] = colors.r;
        _colorPointer[i * 4 + 1] = colors.g;
        _colorPointer[i * 4 + 2] = colors.b;
    }
}

void MotionStreak::reset() { _nuPoints = 0; }

void MotionStreak::update(float delta)
{
    if (!_startingPositionInitialized) return;

    // Ageing: faded points drop out, the others move down over them in order.
    delta *= _fadeDelta;
    unsigned int removed = 0;
    for (unsigned int i = 0; i < _nuPoints; ++i) {
        _pointState[i] -= delta;
        if (_pointState[i] <= 0.0f) {
            ++removed;
            continue;
        }
        const unsigned int to = i - removed;
        if (removed > 0) {
            _pointState[to] = _pointState[i];
            _pointVertexes[to] = _pointVertexes[i];
            _vertices[to * 2] = _vertices[i * 2];
            _vertices[to * 2 + 1] = _vertices[i * 2 + 1];
            for (unsigned int c = 0; c < 3; ++c) {
                _colorPointer[to * 8 + c] = _colorPointer[i * 8 + c];
                _colorPointer[to * 8 + 4 + c] = _colorPointer[i * 8 + 4 + c];
            }
        }
        const GLubyte alpha = static_cast<GLubyte>(_pointState[to] * 255.0f);
        _colorPointer[to * 8 + 3] = alpha;
        _colorPointer[to * 8 + 7] = alpha;
    }
    _nuPoints -= removed;

    // Appending at the head once it moved far enough from the newest two points.
    bool append = _nuPoints < _maxPoints;
    if (append && _nuPoints > 0) {
        const bool nearNewest = (_pointVertexes[_nuPoints - 1] - _positionR).lengthSquared() < _minSeg;
        const bool nearSecond =
            _nuPoints > 1 && (_pointVertexes[_nuPoints - 2] - _positionR).lengthSquared() < _minSeg * 2.0f;
        append = !nearNewest && !nearSecond;
    }
    if (append) {
        const unsigned int n = _nuPoints;
        _pointVertexes[n] = _positionR;
        _pointState[n] = 1.0f;
        const Color3B& colour = getDisplayedColor();
        for (unsigned int edge = 0; edge < 2; ++edge) {
            GLubyte* c = _colorPointer + n * 8 + edge * 4;
            c[0] = colour.r;
            c[1] = colour.g;
            c[2] = colour.b;
            c[3] = 255;
        }
        if (n > 0 && _fastMode) {
            if (n > 1) {
                vertexLineToPolygon(_pointVertexes, _stroke, _vertices, n, 1);
            } else {
                vertexLineToPolygon(_pointVertexes, _stroke, _vertices, 0, 2);
            }
        }
        ++_nuPoints;
    }
    if (!_fastMode) vertexLineToPolygon(_pointVertexes, _stroke, _vertices, 0, _nuPoints);

    if (_nuPoints > 0 && _previousNuPoints != _nuPoints) {
        const float step = 1.0f / static_cast<float>(_nuPoints);
        for (unsigned int i = 0; i < _nuPoints; ++i) {
            _texCoords[i * 2] = Tex2F(0, step * static_cast<float>(i));
            _texCoords[i * 2 + 1] = Tex2F(1, step * static_cast<float>(i));
        }
        _previousNuPoints = _nuPoints;
    }
}

void MotionStreak::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // Without a texture (an image that failed to load) there is nothing to draw the ribbon with.
    if (_nuPoints <= 1 || !_texture) return;
    _customCommand.init(_globalZOrder, transform, flags);
    _customCommand.func = [this, transform, flags] { drawStrip(transform, flags); };
    renderer->addCommand(&_customCommand);
}

void MotionStreak::drawStrip(const Mat4& transform, uint32_t flags)
{
    (void)flags;
    GLProgramState* state = getGLProgramState();
    if (!state || !_texture) return;
    state->apply(transform);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
    GLStateCache::bindTexture2D(_texture->getName());
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, _vertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, _texCoords);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, _colorPointer);
    const GLsizei count = static_cast<GLsizei>(_nuPoints * 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    if (Renderer* renderer = _director->getRenderer()) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(static_cast<uint64_t>(count));
    }
}

} // namespace vexel
