#include "vexel/scene/VXSprite.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <new>
#include <typeinfo>
#include <utility>
#include <vector>

#include "vexel/actions/VXAnimation.h"
#include "vexel/actions/VXAnimationCache.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/renderer/VXVertexCopy.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXDrawNode.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace vexel {

// ---- Creation

Sprite* Sprite::create()
{
    return createAutoreleased(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename)
{
    return createAutoreleased(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    return createAutoreleased(new (std::nothrow) Sprite(),
                              [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::create(const PolygonInfo& info)
{
    return createAutoreleased(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithPolygon(info); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return createAutoreleased(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return createAutoreleased(new (std::nothrow) Sprite(),
                              [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame)
{
    if (!spriteFrame) return nullptr;
    return createAutoreleased(new (std::nothrow) Sprite(),
                              [&](Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& spriteFrameName)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    return createWithSpriteFrame(cache ? cache->getSpriteFrameByName(spriteFrameName) : nullptr);
}

Sprite::Sprite() = default;

Sprite::~Sprite()
{
    // A sprite handed to a batch by hand is not its child: the batch must not keep its quad.
    if (_batchNode) _batchNode->removeSpriteFromAtlas(this);
    VX_SAFE_RELEASE(_spriteFrame);
    VX_SAFE_RELEASE(_texture);
}

// ---- Initialisation

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect::ZERO, false);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture) return false;
    Rect rect;
    rect.size = texture->getContentSize();
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithFile(const std::string& filename)
{
    TextureCache* cache = _director->getTextureCache();
    Texture2D* texture = cache && !filename.empty() ? cache->addImage(filename) : nullptr;
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    TextureCache* cache = _director->getTextureCache();
    Texture2D* texture = cache && !filename.empty() ? cache->addImage(filename) : nullptr;
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrameName(const std::string& spriteFrameName)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    return initWithSpriteFrame(cache ? cache->getSpriteFrameByName(spriteFrameName) : nullptr);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame)
{
    if (!spriteFrame) return false;
    Texture2D* texture = spriteFrame->getTexture();
    if (!initWithTexture(texture, spriteFrame->getRect())) return false;
    setSpriteFrame(spriteFrame);
    return true;
}

bool Sprite::initWithPolygon(const PolygonInfo& info)
{
    TextureCache* cache = _director->getTextureCache();
    Texture2D* texture = cache && !info.filename.empty() ? cache->addImage(info.filename) : nullptr;
    if (!texture || !initWithTexture(texture)) return false;
    _polyInfo = info;
    const float factor = _director->getContentScaleFactor();
    setContentSize(Size(info.rect.size.width / factor, info.rect.size.height / factor));
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    bool result = Node::init();
    if (result) {
        _batchNodeLink.set(nullptr);
        _spriteRecursiveDirty = false;
        setDirty(false);
        _opacityModifyRGB = true;
        _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
        _flippedX = _flippedY = false;
        setAnchorPoint(Vec2(0.5f, 0.5f));
        _offsetPosition = Vec2::ZERO;
        _quad = V3F_C4B_T2F_Quad();
        const Color4B white(255, 255, 255, 255);
        _quad.tl.colors = _quad.bl.colors = _quad.tr.colors = _quad.br.colors = white;
        setGLProgramState(
            GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
        setTexture(texture);
        setTextureRect(rect, rotated, rect.size);
        setBatchNode(nullptr);
    }
    _spriteRecursiveDirty = true;
    setDirty(true);
    return result;
}

// ---- Texture and blending

Texture2D* Sprite::whiteTexture() const
{
    TextureCache* cache = _director->getTextureCache();
    if (!cache) return nullptr;
    if (Texture2D* texture = cache->getTextureForKey(WHITE_TEXTURE_KEY)) return texture;
    unsigned char pixels[16];
    for (unsigned char& p : pixels) p = 0xFF;
    Image* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Texture2D* texture = nullptr;
    if (image->initWithRawData(pixels, sizeof(pixels), 2, 2, 8)) texture = cache->addImage(image, WHITE_TEXTURE_KEY);
    image->release();
    return texture;
}

void Sprite::setTexture(Texture2D* texture)
{
    if (!texture) texture = whiteTexture();
    if (_batchNode) return;
    if (_texture == texture) return;
    VX_SAFE_RETAIN(texture);
    VX_SAFE_RELEASE(_texture);
    _texture = texture;
    updateBlendFunc();
}

void Sprite::setTexture(const std::string& filename)
{
    TextureCache* cache = _director->getTextureCache();
    Texture2D* texture = cache && !filename.empty() ? cache->addImage(filename) : nullptr;
    setTexture(texture);
    Rect rect;
    if (texture) rect.size = texture->getContentSize();
    setTextureRect(rect);
}

void Sprite::updateBlendFunc()
{
    if (_texture && _texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
        setOpacityModifyRGB(true);
    } else {
        _blendFunc = BlendFunc::STRAIGHT_ALPHA;
        setOpacityModifyRGB(false);
    }
}

// ---- Frames

void Sprite::setSpriteFrame(const std::string& spriteFrameName)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    SpriteFrame* frame = cache ? cache->getSpriteFrameByName(spriteFrameName) : nullptr;
    if (!frame) {
        log("Sprite: no sprite frame named %s", spriteFrameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* newFrame)
{
    if (!newFrame) return;
    if (_spriteFrame != newFrame) {
        newFrame->retain();
        VX_SAFE_RELEASE(_spriteFrame);
        _spriteFrame = newFrame;
    }
    _unflippedOffsetPositionFromCenter = newFrame->getOffset();
    Texture2D* texture = newFrame->getTexture();
    if (texture != _texture) setTexture(texture);
    _rectRotated = newFrame->isRotated();
    setTextureRect(newFrame->getRect(), _rectRotated, newFrame->getOriginalSize());
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex)
{
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache ? cache->getAnimation(animationName) : nullptr;
    if (!animation || frameIndex < 0 || frameIndex >= animation->getFrames().size()) {
        log("Sprite: animation %s has no frame %zd", animationName.c_str(), frameIndex);
        return;
    }
    setSpriteFrame(animation->getFrames().at(frameIndex)->getSpriteFrame());
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    if (_spriteFrame) return _spriteFrame;
    const float f = _director->getContentScaleFactor();
    const Rect rectInPixels(_rect.origin.x * f, _rect.origin.y * f, _rect.size.width * f, _rect.size.height * f);
    return SpriteFrame::createWithTexture(
        _texture, rectInPixels, _rectRotated,
        Vec2(_unflippedOffsetPositionFromCenter.x * f, _unflippedOffsetPositionFromCenter.y * f),
        Size(_contentSize.width * f, _contentSize.height * f));
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (!frame) return false;
    Texture2D* texture = frame->getTexture();
    const GLuint frameName = texture ? texture->getName() : 0;
    const GLuint ownName = _texture ? _texture->getName() : 0;
    return frame->getRect().equals(_rect) && frameName == ownName &&
           frame->getOffset().equals(_unflippedOffsetPositionFromCenter);
}

// ---- Geometry

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    Vec2 relativeOffset = _unflippedOffsetPositionFromCenter;
    if (_flippedX) relativeOffset.x = -relativeOffset.x;
    if (_flippedY) relativeOffset.y = -relativeOffset.y;
    _offsetPosition.x = relativeOffset.x + (_contentSize.width - _rect.size.width) / 2;
    _offsetPosition.y = relativeOffset.y + (_contentSize.height - _rect.size.height) / 2;

    if (_batchNode) {
        setDirty(true);
    } else {
        setQuadPositionsFromRect();
    }
    _polyInfo.setQuad(&_quad);
}

void Sprite::setQuadPositionsFromRect()
{
    const float x1 = _offsetPosition.x;
    const float y1 = _offsetPosition.y;
    const float x2 = x1 + _rect.size.width;
    const float y2 = y1 + _rect.size.height;
    _quad.bl.vertices = Vec3(x1, y1, 0);
    _quad.br.vertices = Vec3(x2, y1, 0);
    _quad.tl.vertices = Vec3(x1, y2, 0);
    _quad.tr.vertices = Vec3(x2, y2, 0);
}

void Sprite::setTextureCoords(const Rect& rectInPoints)
{
    Texture2D* texture = _batchNode && _textureAtlas ? _textureAtlas->getTexture() : _texture;
    if (!texture) return;
    const float f = _director->getContentScaleFactor();
    const Rect rect(rectInPoints.origin.x * f, rectInPoints.origin.y * f, rectInPoints.size.width * f,
                    rectInPoints.size.height * f);
    const float atlasWidth = static_cast<float>(texture->getPixelsWide());
    const float atlasHeight = static_cast<float>(texture->getPixelsHigh());
    if (atlasWidth <= 0 || atlasHeight <= 0) return;

    _texCoordsFlippedX = _flippedX;
    _texCoordsFlippedY = _flippedY;
    float left, right, top, bottom;
    if (_rectRotated) {
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.height) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        if (_flippedX) std::swap(top, bottom);
        if (_flippedY) std::swap(left, right);
        _quad.bl.texCoords = Tex2F(left, top);
        _quad.br.texCoords = Tex2F(left, bottom);
        _quad.tl.texCoords = Tex2F(right, top);
        _quad.tr.texCoords = Tex2F(right, bottom);
    } else {
        left = rect.origin.x / atlasWidth;
        right = (rect.origin.x + rect.size.width) / atlasWidth;
        top = rect.origin.y / atlasHeight;
        bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        _quad.bl.texCoords = Tex2F(left, bottom);
        _quad.br.texCoords = Tex2F(right, bottom);
        _quad.tl.texCoords = Tex2F(left, top);
        _quad.tr.texCoords = Tex2F(right, top);
    }
}

void Sprite::setFlippedX(bool flippedX)
{
    if (_flippedX == flippedX) return;
    _flippedX = flippedX;
    flipChanged();
    V3F_C4B_T2F* verts = _polyInfo.triangles.verts;
    for (int64_t i = 0; verts && i < _polyInfo.triangles.vertCount; ++i) {
        verts[i].vertices.x = _contentSize.width - verts[i].vertices.x;
    }
    if (_textureAtlas) setDirty(true);
}

void Sprite::setFlippedY(bool flippedY)
{
    if (_flippedY == flippedY) return;
    _flippedY = flippedY;
    flipChanged();
    V3F_C4B_T2F* verts = _polyInfo.triangles.verts;
    for (int64_t i = 0; verts && i < _polyInfo.triangles.vertCount; ++i) {
        verts[i].vertices.y = _contentSize.height - verts[i].vertices.y;
    }
    if (_textureAtlas) setDirty(true);
}

void Sprite::debugDraw(bool on)
{
    if (_batchNode) {
        log("Sprite doesn't support debug draw when using SpriteBatchNode");
        return;
    }
    static const std::string kName = "debugDraw";
    auto* draw = dynamic_cast<DrawNode*>(getChildByName(kName));
    if (!on) {
        if (draw) draw->setVisible(false);
        return;
    }
    if (!draw) {
        draw = DrawNode::create();
        if (!draw) return;
        draw->setName(kName);
        addChild(draw);
    }
    draw->setVisible(true);
    draw->clear();
    const V3F_C4B_T2F* verts = _polyInfo.triangles.verts;
    const unsigned short* indices = _polyInfo.triangles.indices;
    if (!verts || !indices) return;
    const Color4F green(0, 1, 0, 1);
    const int64_t vertCount = _polyInfo.triangles.vertCount;
    for (int64_t i = 0; i + 2 < _polyInfo.triangles.indexCount; i += 3) {
        if (indices[i] >= vertCount || indices[i + 1] >= vertCount || indices[i + 2] >= vertCount) continue;
        const Vec3& a = verts[indices[i]].vertices;
        const Vec3& b = verts[indices[i + 1]].vertices;
        const Vec3& c = verts[indices[i + 2]].vertices;
        draw->drawLine(Vec2(a.x, a.y), Vec2(b.x, b.y), green);
        draw->drawLine(Vec2(b.x, b.y), Vec2(c.x, c.y), green);
        draw->drawLine(Vec2(c.x, c.y), Vec2(a.x, a.y), green);
    }
}

void Sprite::setPolygonInfo(const PolygonInfo& info)
{
    _polyInfo = info;
}

// ---- Colour

void Sprite::setOpacityModifyRGB(bool modify)
{
    if (_opacityModifyRGB == modify) return;
    _opacityModifyRGB = modify;
    updateColor();
}

void Sprite::updateColor()
{
    Color4B color(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    if (_opacityModifyRGB) {
        const float opacity = _displayedOpacity / 255.0f;
        color.r = static_cast<uint8_t>(color.r * opacity);
        color.g = static_cast<uint8_t>(color.g * opacity);
        color.b = static_cast<uint8_t>(color.b * opacity);
    }
    V3F_C4B_T2F* verts = _polyInfo.triangles.verts;
    for (int64_t i = 0; verts && i < _polyInfo.triangles.vertCount; ++i) verts[i].colors = color;

    if (_batchNode) {
        if (_atlasIndex != INDEX_NOT_INITIALIZED && _textureAtlas) {
            _textureAtlas->updateQuad(&_quad, _atlasIndex);
        } else {
            setDirty(true);
        }
    }
}

// ---- Drawing

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Sprite, _texture) >= VISIT_DRAW_FIELDS_BEGIN &&
                      offsetof(Sprite, _polyInfo) + sizeof(TrianglesCommand::Triangles) <= VISIT_DRAW_FIELDS_END,
                  "what a draw reads lies where a visit asks for it");
    static_assert(offsetof(Sprite, _textureAtlas) >= PLACEMENT_SPRITE_FIELDS_BEGIN &&
                      offsetof(Sprite, _quad) + sizeof(V3F_C4B_T2F_Quad) <= PLACEMENT_SPRITE_FIELDS_END,
                  "what a batch's placement reads lies where the batch asks for it");
#pragma GCC diagnostic pop
    if (!_texture || !renderer) return;
    const bool cameraCulls = cameraAsksCulling();
    if ((flags & FLAGS_TRANSFORM_DIRTY) || cameraCulls) renderer->takeCullingView();
    if (prepareDraw(*renderer, transform, flags, cameraCulls)) renderer->addCommand(&_trianglesCommand);
}

bool Sprite::cameraAsksCulling()
{
    Camera* visiting = Camera::getVisitingCamera();
    return visiting != Camera::getDefaultCamera() || (visiting && visiting->isViewProjectionUpdated());
}

bool Sprite::prepareDraw(const Renderer& renderer, const Mat4& transform, uint32_t flags, bool cameraCulls)
{
    // Under the default camera the culling result stands until the sprite or the camera moves.
    if ((flags & FLAGS_TRANSFORM_DIRTY) || cameraCulls) _insideBounds = renderer.isInCullingView(transform, _contentSize);
    if (!_insideBounds) return false;
    _trianglesCommand.init(_globalZOrder, _texture->getName(), getGLProgramState(), _blendFunc,
                           _polyInfo.triangles, transform, flags);
    return true;
}

bool Sprite::drawsBatchedQuad() const
{
    const TrianglesCommand::Triangles& triangles = _polyInfo.triangles;
    return _globalZOrder == 0.0f && triangles.verts && triangles.indices && triangles.vertCount == 4 &&
           triangles.indexCount == 6 && isSpriteQuad(triangles.indices, 4, 6) && _trianglesCommand.getMaterialID() != 0 &&
           !_trianglesCommand.isSkipBatching() &&
           _trianglesCommand.drawsWith(_texture->getName(), _blendFunc, getGLProgramState());
}

std::string Sprite::getDescription() const
{
    GLuint name = 0;
    if (_batchNode && _textureAtlas && _textureAtlas->getTexture()) {
        name = _textureAtlas->getTexture()->getName();
    } else if (_texture) {
        name = _texture->getName();
    }
    char text[96];
    std::snprintf(text, sizeof(text), "<Sprite | Tag = %d, TextureID = %d>", _tag, static_cast<int>(name));
    return text;
}

// ---- Batched placement

void Sprite::BatchNodeLink::set(SpriteBatchNode* batchNode)
{
    _sprite->_batchNode = batchNode;
    link(batchNode);
}

void Sprite::BatchNodeLink::forget()
{
    _sprite->_batchNode = nullptr;
    _sprite->_textureAtlas = nullptr;
    _sprite->_atlasIndex = INDEX_NOT_INITIALIZED;
}

namespace {

bool listedBy(const Sprite* sprite, const SpriteBatchNode* batchNode)
{
    const std::vector<Sprite*>& listed = batchNode->getDescendants();
    return std::find(listed.begin(), listed.end(), sprite) != listed.end();
}

} // namespace

void Sprite::setBatchNode(SpriteBatchNode* batchNode)
{
    // A sprite is listed by one batch, which lets go of it first: pointed at another while listed,
    // the first went on listing it after it was freed.
    if (batchNode && _batchNode && batchNode != _batchNode && listedBy(this, _batchNode)) {
        log("Sprite::setBatchNode: the sprite belongs to another sprite batch; remove it from that one first");
        return;
    }
    _batchNodeLink.set(batchNode);
    if (batchNode) {
        _transformToBatch.reset();
        _textureAtlas = batchNode->getTextureAtlas();
        return;
    }
    _atlasIndex = INDEX_NOT_INITIALIZED;
    _textureAtlas = nullptr;
    _spriteRecursiveDirty = false;
    setDirty(false);
    setQuadPositionsFromRect();
}

void Sprite::updateTransform()
{
    if (isDirty()) {
        Sprite* parentSprite =
            _parent && _parent != _batchNode ? dynamic_cast<Sprite*>(_parent) : nullptr;
        if (!_visible || (parentSprite && parentSprite->_shouldBeHidden)) {
            hideQuad();
        } else {
            _shouldBeHidden = false;
            // Kept only while children build on it (a batched sprite that gains one is marked
            // dirty, so it keeps it before the child needs it).
            Mat4 placed;
            const Mat4* toBatch = &placed;
            if (!parentSprite) {
                toBatch = &getNodeToParentTransform();
            } else {
                const Mat4& parentToBatch =
                    parentSprite->_transformToBatch ? *parentSprite->_transformToBatch : Mat4::IDENTITY;
                Mat4::multiply(parentToBatch, getNodeToParentTransform(), &placed);
            }
            if (!_children.empty()) {
                if (!_transformToBatch) _transformToBatch.reset(new (std::nothrow) Mat4);
                if (_transformToBatch) {
                    *_transformToBatch = *toBatch;
                    toBatch = _transformToBatch.get();
                } else {
                    log("Sprite: out of memory keeping a batched sprite's placement for its children");
                }
            }
            placeQuad(*toBatch);
        }
        if (_textureAtlas) _textureAtlas->updateQuad(&_quad, _atlasIndex);
        _spriteRecursiveDirty = false;
        setDirty(false);
    }
    Node::updateTransform();
}

void Sprite::placeQuad(const Mat4& toBatch)
{
    float x1 = _offsetPosition.x;
    float y1 = _offsetPosition.y;
    float x2 = x1 + _rect.size.width;
    float y2 = y1 + _rect.size.height;
    // The drawn flip is the placement's and the texture coordinates' together.
    if (_flippedX != _texCoordsFlippedX) std::swap(x1, x2);
    if (_flippedY != _texCoordsFlippedY) std::swap(y1, y2);
    const float* m = toBatch.m;
    const float z = _positionZ;
    auto place = [m, z](float x, float y) { return Vec3(m[12] + m[0] * x + m[4] * y, m[13] + m[1] * x + m[5] * y, z); };
    _quad.bl.vertices = place(x1, y1);
    _quad.br.vertices = place(x2, y1);
    _quad.tl.vertices = place(x1, y2);
    _quad.tr.vertices = place(x2, y2);
}

void Sprite::markPlacementDirty()
{
    _spriteRecursiveDirty = true;
    setDirty(true);
    if (!_children.empty()) setDirtyRecursively(true);
}

void Sprite::setDirtyRecursively(bool value)
{
    _spriteRecursiveDirty = value;
    setDirty(value);
    // The sprites below, at any depth through sprites, in a loop: a batch's sprites may nest deep.
    std::vector<Node*> stack(_children.rbegin(), _children.rend());
    while (!stack.empty()) {
        auto* sprite = dynamic_cast<Sprite*>(stack.back());
        stack.pop_back();
        if (!sprite) continue;
        sprite->_spriteRecursiveDirty = true;
        sprite->setDirty(true);
        stack.insert(stack.end(), sprite->_children.rbegin(), sprite->_children.rend());
    }
}

void Sprite::setReorderChildDirtyRecursively()
{
    if (_reorderChildDirty) return;
    _reorderChildDirty = true;
    // Every sprite above, up to the batch.
    for (Node* node = _parent; node && node != _batchNode; node = node->getParent()) {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->_reorderChildDirty = true;
    }
}

// ---- Placement setters: batched sprites recompute their quads

void Sprite::setScaleX(float scaleX)
{
    Node::setScaleX(scaleX);
    markDirtyAfterPlacement();
}

void Sprite::setScaleY(float scaleY)
{
    Node::setScaleY(scaleY);
    markDirtyAfterPlacement();
}

void Sprite::setScale(float scale)
{
    Node::setScale(scale);
    markDirtyAfterPlacement();
}

void Sprite::setScale(float scaleX, float scaleY)
{
    Node::setScale(scaleX, scaleY);
    markDirtyAfterPlacement();
}

void Sprite::setPosition(const Vec2& position)
{
    setPosition(position.x, position.y);
}

void Sprite::setPosition(float x, float y)
{
    Node::setPosition(x, y);
    markDirtyAfterPlacement();
}

void Sprite::setPositionZ(float positionZ)
{
    Node::setPositionZ(positionZ);
    markDirtyAfterPlacement();
}

void Sprite::setSkewX(float skewX)
{
    Node::setSkewX(skewX);
    markDirtyAfterPlacement();
}

void Sprite::setSkewY(float skewY)
{
    Node::setSkewY(skewY);
    markDirtyAfterPlacement();
}

void Sprite::setAnchorPoint(const Vec2& anchorPoint)
{
    Node::setAnchorPoint(anchorPoint);
    markDirtyAfterPlacement();
}

void Sprite::setVisible(bool visible)
{
    Node::setVisible(visible);
    markDirtyAfterPlacement();
}

void Sprite::setRotation(float rotation)
{
    Node::setRotation(rotation);
    markDirtyAfterPlacement();
}

void Sprite::setRotationSkewX(float rotationX)
{
    Node::setRotationSkewX(rotationX);
    markDirtyAfterPlacement();
}

void Sprite::setRotationSkewY(float rotationY)
{
    Node::setRotationSkewY(rotationY);
    markDirtyAfterPlacement();
}

void Sprite::ignoreAnchorPointForPosition(bool ignore)
{
    Node::ignoreAnchorPointForPosition(ignore);
}

// ---- Children

bool Sprite::adoptIntoBatch(Node* child)
{
    if (!_batchNode) return true;
    Sprite* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || !_textureAtlas || sprite->getTexture() != _textureAtlas->getTexture()) {
        log("Sprite: a batched sprite's children must be sprites of the batch's texture");
        return false;
    }
    _batchNode->appendChild(sprite);
    if (!_reorderChildDirty) setReorderChildDirtyRecursively();
    // Its placement in the batch is kept from its next placing on, before the child's.
    setDirty(true);
    return true;
}

void Sprite::addChild(Node* child, int localZOrder, int tag)
{
    if (acceptsChild(child) && adoptIntoBatch(child)) Node::addChild(child, localZOrder, tag);
}

void Sprite::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (acceptsChild(child) && adoptIntoBatch(child)) Node::addChild(child, localZOrder, name);
}

void Sprite::reorderChild(Node* child, int localZOrder)
{
    if (!child) return;
    if (_batchNode && !_reorderChildDirty) {
        setReorderChildDirtyRecursively();
        _batchNode->reorderBatch(true);
    }
    Node::reorderChild(child, localZOrder);
}

void Sprite::removeChild(Node* child, bool cleanup)
{
    if (!child || child->getParent() != this) return;
    if (_batchNode) {
        if (Sprite* sprite = dynamic_cast<Sprite*>(child)) _batchNode->removeSpriteFromAtlas(sprite);
    }
    Node::removeChild(child, cleanup);
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup)
{
    if (_batchNode) {
        for (Node* child : _children) {
            if (Sprite* sprite = dynamic_cast<Sprite*>(child)) _batchNode->removeSpriteFromAtlas(sprite);
        }
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

void Sprite::sortAllChildren()
{
    if (!_reorderChildDirty) return;
    Node::sortAllChildren();
    if (_batchNode) {
        // A batched sprite's children sort theirs too, and so on down: in a loop, the batch's sprites
        // may nest deep. Other kinds of children sort their own way.
        std::vector<Node*> stack(_children.rbegin(), _children.rend());
        while (!stack.empty()) {
            Node* child = stack.back();
            stack.pop_back();
            auto* sprite = typeid(*child) == typeid(Sprite) ? static_cast<Sprite*>(child) : nullptr;
            if (!sprite) {
                child->sortAllChildren();
                continue;
            }
            if (!sprite->_reorderChildDirty) continue;
            sprite->Node::sortAllChildren();
            if (sprite->_batchNode) stack.insert(stack.end(), sprite->_children.rbegin(), sprite->_children.rend());
            sprite->_reorderChildDirty = false;
        }
    }
    _reorderChildDirty = false;
}

} // namespace vexel
