#include "vexel/scene/VXProgressTimer.h"

#include <cfloat>
#include <cstddef>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXSprite.h"

namespace vexel {

namespace progress_timer_detail {

constexpr float kTwoPi = 6.283185307179586f;
constexpr int kCornerCount = 4;

float clampUnit(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

Vec2 lerp(const Vec2& from, const Vec2& to, float fraction) { return from + (to - from) * fraction; }

// Moves [min, max] back inside [0, 1] without shrinking it.
void shiftIntoUnitRange(float& min, float& max)
{
    if (min < 0.0f) {
        max += -min;
        min = 0.0f;
    }
    if (max > 1.0f) {
        min -= max - 1.0f;
        max = 1.0f;
    }
}

} // namespace progress_timer_detail

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return createAutoreleased(new (std::nothrow) ProgressTimer(),
                              [sprite](ProgressTimer* timer) { return timer->initWithSprite(sprite); });
}

ProgressTimer::~ProgressTimer()
{
    freeVertexData();
    VX_SAFE_RELEASE(_sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    setPercentage(0.0f);
    freeVertexData();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _type = Type::RADIAL;
    _reverseDirection = false;
    setMidpoint(Vec2(0.5f, 0.5f));
    setBarChangeRate(Vec2(1, 1));
    setSprite(sprite);
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    return true;
}

void ProgressTimer::freeVertexData()
{
    delete[] _vertexData;
    _vertexData = nullptr;
    _vertexDataCount = 0;
}

bool ProgressTimer::allocateVertexData(int count)
{
    freeVertexData();
    _vertexData = new (std::nothrow) V2F_C4B_T2F[count];
    if (!_vertexData) return false;
    _vertexDataCount = count;
    return true;
}

void ProgressTimer::setPercentage(float percentage)
{
    if (percentage == _percentage) return;
    _percentage = percentage < 0.0f ? 0.0f : (percentage > 100.0f ? 100.0f : percentage);
    refreshGeometry();
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (sprite == _sprite) return;
    VX_SAFE_RETAIN(sprite);
    VX_SAFE_RELEASE(_sprite);
    _sprite = sprite;
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
    if (_vertexData) {
        freeVertexData();
        refreshGeometry();
    }
}

void ProgressTimer::setType(Type type)
{
    if (type == _type) return;
    freeVertexData();
    _type = type;
}

void ProgressTimer::setReverseDirection(bool reverse)
{
    if (reverse == _reverseDirection) return;
    _reverseDirection = reverse;
    freeVertexData();
}

void ProgressTimer::setMidpoint(const Vec2& point)
{
    _midpoint = Vec2(progress_timer_detail::clampUnit(point.x), progress_timer_detail::clampUnit(point.y));
}

void ProgressTimer::setAnchorPoint(const Vec2& anchorPoint) { Node::setAnchorPoint(anchorPoint); }

// ---- Colour: carried by the sprite

void ProgressTimer::setColor(const Color3B& color)
{
    if (_sprite) {
        _sprite->setColor(color);
    } else {
        Node::setColor(color);
    }
    updateColor();
}

const Color3B& ProgressTimer::getColor() const { return _sprite ? _sprite->getColor() : Node::getColor(); }

void ProgressTimer::setOpacity(uint8_t opacity)
{
    if (_sprite) {
        _sprite->setOpacity(opacity);
    } else {
        Node::setOpacity(opacity);
    }
    updateColor();
}

uint8_t ProgressTimer::getOpacity() const { return _sprite ? _sprite->getOpacity() : Node::getOpacity(); }

void ProgressTimer::updateColor()
{
    if (!_sprite || !_vertexData) return;
    const Color4B colour = _sprite->getQuad().tl.colors;
    for (int i = 0; i < _vertexDataCount; ++i) _vertexData[i].colors = colour;
}

// ---- Mapping alpha coordinates onto the sprite

Vec2 ProgressTimer::vertexAt(const Vec2& alpha) const
{
    if (!_sprite) return Vec2::ZERO;
    const V3F_C4B_T2F_Quad& quad = _sprite->getQuad();
    const Vec2 min(quad.bl.vertices.x, quad.bl.vertices.y);
    const Vec2 max(quad.tr.vertices.x, quad.tr.vertices.y);
    return Vec2(min.x + alpha.x * (max.x - min.x), min.y + alpha.y * (max.y - min.y));
}

Vec2 ProgressTimer::texCoordAt(const Vec2& alpha) const
{
    if (!_sprite) return Vec2::ZERO;
    Vec2 a = alpha;
    if (_sprite->isTextureRectRotated()) a = Vec2(alpha.y, alpha.x);
    const V3F_C4B_T2F_Quad& quad = _sprite->getQuad();
    const Vec2 min(quad.bl.texCoords.u, quad.bl.texCoords.v);
    const Vec2 max(quad.tr.texCoords.u, quad.tr.texCoords.v);
    return Vec2(min.x + a.x * (max.x - min.x), min.y + a.y * (max.y - min.y));
}

Vec2 ProgressTimer::cornerPoint(int index) const
{
    // Clockwise from the top-right corner; reversed, counter-clockwise from the top-left.
    static const Vec2 kNormal[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    static const Vec2 kReverse[4] = {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)};
    if (index < 0 || index >= progress_timer_detail::kCornerCount) return Vec2::ZERO;
    return _reverseDirection ? kReverse[index] : kNormal[index];
}

void ProgressTimer::setEntry(int index, const Vec2& alpha)
{
    // A flipped sprite swaps its quad's corners; alpha coordinates still name the corners as the
    // sprite shows them, so a bar from the bottom stays at the bottom.
    Vec2 corner = alpha;
    if (_sprite) {
        const V3F_C4B_T2F_Quad& quad = _sprite->getQuad();
        if (quad.bl.vertices.x > quad.br.vertices.x) corner.x = 1.0f - corner.x;
        if (quad.bl.vertices.y > quad.tl.vertices.y) corner.y = 1.0f - corner.y;
    }
    const Vec2 texCoord = texCoordAt(corner);
    _vertexData[index].vertices = vertexAt(corner);
    _vertexData[index].texCoords = Tex2F(texCoord.x, texCoord.y);
}

// ---- Geometry

void ProgressTimer::refreshGeometry()
{
    switch (_type) {
    case Type::RADIAL:
        buildRadialGeometry();
        break;
    case Type::BAR:
        buildBarGeometry();
        break;
    }
}

void ProgressTimer::buildRadialGeometry()
{
    if (!_sprite) return;
    const float alpha = _percentage / 100.0f;
    const float angle = progress_timer_detail::kTwoPi * (_reverseDirection ? alpha : 1.0f - alpha);
    const Vec2 top(_midpoint.x, 1.0f);
    const Vec2 sweep = top.rotateByAngle(_midpoint, angle);

    int index = 0;
    Vec2 hit;
    if (alpha == 0.0f) {
        hit = top;
        index = 0;
    } else if (alpha == 1.0f) {
        hit = top;
        index = 4;
    } else {
        float minT = FLT_MAX;
        // The top edge is split at the midpoint into the first and the last half edge.
        for (int i = 0; i <= progress_timer_detail::kCornerCount; ++i) {
            Vec2 edgeA = cornerPoint(i % 4);
            Vec2 edgeB = cornerPoint((i + 3) % 4);
            if (i == 0) edgeB = progress_timer_detail::lerp(edgeA, edgeB, 1.0f - _midpoint.x);
            if (i == 4) edgeA = progress_timer_detail::lerp(edgeA, edgeB, 1.0f - _midpoint.x);
            float s = 0.0f;
            float t = 0.0f;
            if (!Vec2::isLineIntersect(edgeA, edgeB, _midpoint, sweep, &s, &t)) continue;
            if ((i == 0 || i == 4) && !(s >= 0.0f && s <= 1.0f)) continue;
            if (t >= 0.0f && t < minT) {
                minT = t;
                index = i;
            }
        }
        hit = _midpoint + (sweep - _midpoint) * minT;
    }

    const int wanted = index + 3;
    const bool layoutChanged = wanted != _vertexDataCount;
    if (layoutChanged && !allocateVertexData(wanted)) return;
    updateColor();
    if (layoutChanged) {
        setEntry(0, _midpoint);
        setEntry(1, top);
        for (int i = 0; i < index; ++i) setEntry(i + 2, cornerPoint(i));
    }
    setEntry(_vertexDataCount - 1, hit);
}

void ProgressTimer::buildBarGeometry()
{
    if (!_sprite) return;
    const float alpha = _percentage / 100.0f;
    const Vec2 offset = Vec2((1.0f - _barChangeRate.x) + alpha * _barChangeRate.x,
                             (1.0f - _barChangeRate.y) + alpha * _barChangeRate.y) * 0.5f;
    Vec2 min = _midpoint - offset;
    Vec2 max = _midpoint + offset;
    progress_timer_detail::shiftIntoUnitRange(min.x, max.x);
    progress_timer_detail::shiftIntoUnitRange(min.y, max.y);

    if (!_reverseDirection) {
        if (!_vertexData && !allocateVertexData(4)) return;
        setEntry(0, Vec2(min.x, max.y));
        setEntry(1, Vec2(min.x, min.y));
        setEntry(2, Vec2(max.x, max.y));
        setEntry(3, Vec2(max.x, min.y));
    } else {
        // Two strips around the bar: the sprite shows outside it and the bar is the hole.
        if (!_vertexData) {
            if (!allocateVertexData(8)) return;
            setEntry(0, Vec2(0, 1));
            setEntry(1, Vec2(0, 0));
            setEntry(6, Vec2(1, 1));
            setEntry(7, Vec2(1, 0));
        }
        setEntry(2, Vec2(min.x, max.y));
        setEntry(3, Vec2(min.x, min.y));
        setEntry(4, Vec2(max.x, max.y));
        setEntry(5, Vec2(max.x, min.y));
    }
    updateColor();
}

// ---- Drawing

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_vertexData || !_sprite) return;
    _customCommand.init(_globalZOrder, transform, flags);
    _customCommand.func = [this, transform, flags] { drawGeometry(transform, flags); };
    renderer->addCommand(&_customCommand);
}

void ProgressTimer::drawGeometry(const Mat4& transform, uint32_t flags)
{
    (void)flags;
    GLProgramState* state = getGLProgramState();
    if (!state || !_sprite || !_vertexData) return;
    state->apply(transform);
    const BlendFunc& blend = _sprite->getBlendFunc();
    GLStateCache::blendFunc(blend.src, blend.dst);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    GLStateCache::bindTexture2D(_sprite->getTexture() ? _sprite->getTexture()->getName() : 0);
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLsizei stride = sizeof(V2F_C4B_T2F);
    const auto* base = reinterpret_cast<const uint8_t*>(_vertexData);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V2F_C4B_T2F, vertices));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V2F_C4B_T2F, texCoords));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(V2F_C4B_T2F, colors));

    uint64_t drawCalls = 0;
    if (_type == Type::RADIAL) {
        glDrawArrays(GL_TRIANGLE_FAN, 0, _vertexDataCount);
        drawCalls = 1;
    } else if (!_reverseDirection) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, _vertexDataCount);
        drawCalls = 1;
    } else {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, _vertexDataCount / 2);
        glDrawArrays(GL_TRIANGLE_STRIP, 4, _vertexDataCount / 2);
        drawCalls = 2;
    }
    if (Renderer* renderer = _director->getRenderer()) {
        renderer->addDrawCalls(drawCalls);
        renderer->addDrawnIndices(static_cast<uint64_t>(_vertexDataCount));
    }
}

} // namespace vexel
