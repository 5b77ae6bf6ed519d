#include "vexel/tilemap/VXTMXLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "vexel/core/VXCArray.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXSprite.h"

namespace vexel {

namespace tmx_layer {

constexpr const char* kVertexZProperty = "vx_vertexz";
constexpr const char* kAlphaFuncProperty = "vx_alpha_func";

// z values live in the slot array as pointer-sized integers.
inline ssize_t zAt(const vxCArray* array, ssize_t i)
{
    return static_cast<ssize_t>(reinterpret_cast<intptr_t>(array->items[i]));
}

inline void* zValue(ssize_t z)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(z));
}

// Remainder of integer division truncated toward zero, as the map formats define the odd rows and
// columns (int(-1) mod 2 is -1, so no shift).
inline bool isOdd(float value)
{
    return static_cast<int>(value) % 2 == 1;
}

} // namespace tmx_layer

TMXLayer* TMXLayer::create(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo)
{
    return createAutoreleased(new (std::nothrow) TMXLayer(), [&](TMXLayer* layer) {
        return layer->initWithTilesetInfo(tilesetInfo, layerInfo, mapInfo);
    });
}

TMXLayer::~TMXLayer()
{
    VX_SAFE_RELEASE(_tileSet);
    VX_SAFE_RELEASE(_scratchTile);
    releaseMap();
}

bool TMXLayer::initWithTilesetInfo(TMXTilesetInfo* tilesetInfo, TMXLayerInfo* layerInfo, TMXMapInfo* mapInfo)
{
    if (!tilesetInfo || !layerInfo || !mapInfo) return false;
    const size_t cells = layerInfo->getCellCount();
    if (!layerInfo->_tiles || cells == 0) {
        log("TMXLayer: layer %s has no tile data", layerInfo->_name.c_str());
        return false;
    }
    TextureCache* cache = _director->getTextureCache();
    Texture2D* texture = cache && !tilesetInfo->_sourceImage.empty() ? cache->addImage(tilesetInfo->_sourceImage) : nullptr;
    if (!texture) {
        log("TMXLayer: layer %s: cannot load the tile set image %s", layerInfo->_name.c_str(),
            tilesetInfo->_sourceImage.c_str());
        return false;
    }
    // The atlas grows on demand; its indices address at most MAX_QUADS quads.
    const double capacity = std::min<double>(static_cast<double>(cells) * 0.35 + 1, MAX_QUADS);
    if (!SpriteBatchNode::initWithTexture(texture, static_cast<ssize_t>(capacity))) return false;

    _layerName = layerInfo->_name;
    _layerSize = layerInfo->_layerSize;
    // The layer keeps its own copy of the GIDs: a description can build several layers and outlive
    // them, and neither may free or edit the other's tiles.
    uint32_t* tiles = static_cast<uint32_t*>(std::malloc(cells * sizeof(uint32_t)));
    if (!tiles) {
        log("TMXLayer: layer %s: no memory for %zu tiles", layerInfo->_name.c_str(), cells);
        return false;
    }
    std::memcpy(tiles, layerInfo->_tiles, cells * sizeof(uint32_t));
    std::free(_tiles);
    _tiles = tiles;
    _tileCount = cells;
    _opacity = layerInfo->_opacity;
    setProperties(layerInfo->getProperties());
    _contentScale = _director->getContentScaleFactor();
    setTileSet(tilesetInfo);
    _mapTileSize = mapInfo->getTileSize();
    _layerOrientation = mapInfo->getOrientation();

    setPosition(layerOffsetFromTiles(layerInfo->_offset) / _contentScale);
    vxCArrayFree(_atlasIndexes);
    // One entry a quad, and the atlas holds at most MAX_QUADS: the array grows to that, not to the cells.
    _atlasIndexes = vxCArrayNew(static_cast<ssize_t>(std::min<size_t>(cells, MAX_QUADS + 1)));
    if (!_atlasIndexes) {
        releaseMap();
        return false;
    }
    setContentSize(Size(_layerSize.width * _mapTileSize.width, _layerSize.height * _mapTileSize.height) /
                   _director->getContentScaleFactor());
    _automaticVertexZ = false;
    _fixedVertexZ = 0;
    return true;
}

void TMXLayer::releaseMap()
{
    std::free(_tiles);
    _tiles = nullptr;
    _tileCount = 0;
    vxCArrayFree(_atlasIndexes);
    _atlasIndexes = nullptr;
}

void TMXLayer::setLayerSize(const Size& size)
{
    // The set-up of the tiles and their look-ups walk the cells of this size.
    const double limit = static_cast<double>(limits::kMaxTileLayerCells);
    if (!(size.width >= 0 && size.height >= 0 && size.width <= limit && size.height <= limit)) {
        log("TMXLayer %s: a layer of %g x %g tiles is refused", _layerName.c_str(), static_cast<double>(size.width),
            static_cast<double>(size.height));
        return;
    }
    const double cells = static_cast<double>(size.width) * size.height;
    if (!limits::withinMeasureLimit("TMXLayer", "layer cells", cells, limit)) return;
    _layerSize = size;
}

void TMXLayer::setTiles(uint32_t* tiles, size_t cellCount)
{
    if (tiles != _tiles) std::free(_tiles);
    _tiles = tiles;
    _tileCount = tiles ? cellCount : 0;
}

void TMXLayer::setTiles(uint32_t* tiles)
{
    const float cells = _layerSize.width * _layerSize.height;
    setTiles(tiles, cells > 0 ? static_cast<size_t>(cells) : 0);
}

void TMXLayer::setTileSet(TMXTilesetInfo* tileSet)
{
    if (tileSet == _tileSet) return;
    VX_SAFE_RETAIN(tileSet);
    VX_SAFE_RELEASE(_tileSet);
    _tileSet = tileSet;
}

Vec2 TMXLayer::layerOffsetFromTiles(const Vec2& offset) const
{
    const float w = _mapTileSize.width;
    const float h = _mapTileSize.height;
    switch (_layerOrientation) {
    case Orthogonal:
        return Vec2(offset.x * w, -offset.y * h);
    case Isometric:
        return Vec2(w / 2 * (offset.x - offset.y), h / 2 * (-offset.x - offset.y));
    case Staggered: {
        const float shift = static_cast<int>(std::abs(offset.y)) % 2 == 1 ? w / 2 : 0.0f;
        return Vec2(shift + offset.x * w, h * -offset.y * 0.5f);
    }
    default:
        return Vec2::ZERO;
    }
}

// ---- Set-up

void TMXLayer::setupTiles()
{
    if (!_tiles || !_tileSet || !_atlasIndexes) return;
    Texture2D* texture = getTexture();
    _tileSet->_imageSize = texture->getContentSizeInPixels();
    // Neighbouring tiles of the image must not bleed into each other.
    texture->setAliasTexParameters();
    parseInternalProperties();

    size_t outsideTileset = 0;
    size_t beyondAtlas = 0;
    // The layer size can be set larger than the tile array: only the tiles the array holds are set up.
    const double cells = static_cast<double>(static_cast<int>(_layerSize.width)) * static_cast<int>(_layerSize.height);
    if (cells > static_cast<double>(_tileCount)) {
        log("TMXLayer %s: setupTiles: the layer of %g x %g tiles is larger than its %zu tiles; the rest stay empty",
            _layerName.c_str(), static_cast<double>(_layerSize.width), static_cast<double>(_layerSize.height), _tileCount);
    }
    for (int y = 0; y < static_cast<int>(_layerSize.height); ++y) {
        for (int x = 0; x < static_cast<int>(_layerSize.width); ++x) {
            const size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(_layerSize.width);
            if (index >= _tileCount) break;
            const uint32_t gid = _tiles[index];
            if (gid == 0) continue;
            if ((gid & GidMask) >= _tileSet->_firstGid && !isGidOfTileset(gid)) {
                ++outsideTileset;
                continue;
            }
            if (!appendTileQuad(gid, Vec2(static_cast<float>(x), static_cast<float>(y)))) {
                // The tile cannot be shown: the array says so rather than keep a GID without a quad.
                _tiles[index] = 0;
                ++beyondAtlas;
            }
        }
    }
    if (outsideTileset) {
        log("TMXLayer: layer %s: %zu tiles name GIDs beyond tile set %s and are not drawn", _layerName.c_str(),
            outsideTileset, _tileSet->_name.c_str());
    }
    if (beyondAtlas) {
        log("TMXLayer: layer %s: %zu tiles beyond the %zd quads a layer draws are left out", _layerName.c_str(),
            beyondAtlas, static_cast<ssize_t>(MAX_QUADS));
    }
}

void TMXLayer::parseInternalProperties()
{
    const Value vertexZ = getProperty(tmx_layer::kVertexZProperty);
    if (vertexZ.isNull()) return;
    if (vertexZ.asString() != "automatic") {
        _fixedVertexZ = vertexZ.asInt();
        return;
    }
    _automaticVertexZ = true;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST));
    GLProgram* program = getGLProgram();
    if (!program) return;
    program->use();
    const GLint location = glGetUniformLocation(program->getProgram(), GLProgram::UNIFORM_NAME_ALPHA_TEST_VALUE);
    program->setUniformLocationWith1f(location, getProperty(tmx_layer::kAlphaFuncProperty).asFloat());
}

// ---- Geometry

Vec2 TMXLayer::getPositionAt(const Vec2& pos)
{
    const float w = _mapTileSize.width;
    const float h = _mapTileSize.height;
    const float lw = _layerSize.width;
    const float lh = _layerSize.height;
    Vec2 position;
    switch (_layerOrientation) {
    case Orthogonal:
        position = Vec2(pos.x * w, h * (lh - pos.y - 1));
        break;
    case Hexagonal:
        position = Vec2(pos.x * w * 3 * 0.25f, (tmx_layer::isOdd(pos.x) ? -h / 2 : 0.0f) + h * (lh - pos.y - 1));
        break;
    case Isometric:
        position = Vec2(w / 2 * (lw + pos.x - pos.y - 1), h / 2 * (2 * lh - pos.x - pos.y - 2));
        break;
    case Staggered:
        position = Vec2(pos.x * w + (tmx_layer::isOdd(pos.y) ? w / 2 : 0.0f), h * (lh - pos.y - 1) * 0.5f);
        break;
    default:
        break;
    }
    return position / _director->getContentScaleFactor();
}

int TMXLayer::tileVertexZ(const Vec2& pos) const
{
    if (!_automaticVertexZ) return _fixedVertexZ;
    switch (_layerOrientation) {
    case Orthogonal:
    case Staggered:
        return static_cast<int>(-(_layerSize.height - pos.y));
    case Isometric:
        return static_cast<int>(-(static_cast<float>(static_cast<int>(_layerSize.width + _layerSize.height)) -
                                  (pos.x + pos.y)));
    default:
        return 0;
    }
}

Rect TMXLayer::tileRectInPoints(uint32_t gid) const
{
    const Rect rect = _tileSet->getRectForGID(gid);
    return Rect(rect.origin / _contentScale, rect.size / _contentScale);
}

void TMXLayer::configureTileSprite(Sprite* sprite, const Vec2& pos, uint32_t gid)
{
    sprite->setPosition(getPositionAt(pos));
    sprite->setPositionZ(static_cast<float>(tileVertexZ(pos)));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setOpacity(_opacity);
    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    sprite->setRotation(0.0f);
    sprite->setAnchorPoint(Vec2::ZERO);

    if (gid & FlipDiagonal) {
        // A diagonal flip is a quarter turn about the tile's centre, mirrored in x when it alone (or
        // with both other flags) is set.
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        const Vec2 corner = getPositionAt(pos);
        const Size& size = sprite->getContentSize();
        sprite->setPosition(Vec2(corner.x + size.height / 2, corner.y + size.width / 2));
        const uint32_t flags = gid & (FlipHorizontal | FlipVertical);
        if (flags == FlipHorizontal) {
            sprite->setRotation(90.0f);
        } else if (flags == FlipVertical) {
            sprite->setRotation(270.0f);
        } else if (flags == (FlipHorizontal | FlipVertical)) {
            sprite->setRotation(90.0f);
            sprite->setFlippedX(true);
        } else {
            sprite->setRotation(270.0f);
            sprite->setFlippedX(true);
        }
        return;
    }
    if (gid & FlipHorizontal) sprite->setFlippedX(true);
    if (gid & FlipVertical) sprite->setFlippedY(true);
}

Sprite* TMXLayer::prepareScratchTile(const Rect& rect)
{
    if (_scratchTile) {
        _scratchTile->setBatchNode(nullptr);
        _scratchTile->setTextureRect(rect, false, rect.size);
        _scratchTile->setBatchNode(this);
        return _scratchTile;
    }
    _scratchTile = Sprite::createWithTexture(getTexture(), rect, false);
    if (!_scratchTile) return nullptr;
    _scratchTile->setBatchNode(this);
    _scratchTile->retain();
    return _scratchTile;
}

// ---- Checks

ssize_t TMXLayer::tileIndex(const Vec2& pos, const char* operation) const
{
    if (!_tiles || !_atlasIndexes) {
        log("TMXLayer %s: %s after the map was released", _layerName.c_str(), operation);
        return -1;
    }
    if (!_tileSet) {
        log("TMXLayer %s: %s without a tile set", _layerName.c_str(), operation);
        return -1;
    }
    // Truncated as the tile z is; NaN fails every comparison and is refused with the rest.
    if (!(pos.x >= 0.0f && pos.y >= 0.0f && pos.x < _layerSize.width && pos.y < _layerSize.height)) {
        log("TMXLayer %s: %s: tile (%g, %g) is outside the layer of %g x %g tiles", _layerName.c_str(), operation,
            static_cast<double>(pos.x), static_cast<double>(pos.y), static_cast<double>(_layerSize.width),
            static_cast<double>(_layerSize.height));
        return -1;
    }
    const size_t index = static_cast<size_t>(pos.x) + static_cast<size_t>(pos.y) * static_cast<size_t>(_layerSize.width);
    if (index >= _tileCount) {
        log("TMXLayer %s: %s: tile (%g, %g) is beyond the layer's %zu tiles", _layerName.c_str(), operation,
            static_cast<double>(pos.x), static_cast<double>(pos.y), _tileCount);
        return -1;
    }
    return static_cast<ssize_t>(index);
}

bool TMXLayer::isGidOfTileset(uint32_t gid) const
{
    const uint32_t plain = gid & GidMask;
    if (!_tileSet || plain < _tileSet->_firstGid) return false;
    // A tile whose rectangle lies outside the image would show texels of the wrong place.
    const Rect rect = _tileSet->getRectForGID(plain);
    const Size& image = _tileSet->_imageSize;
    return rect.origin.x + rect.size.width <= image.width && rect.origin.y + rect.size.height <= image.height;
}

// ---- Atlas slots

ssize_t TMXLayer::atlasIndexOfZ(ssize_t z) const
{
    ssize_t low = 0;
    ssize_t high = _atlasIndexes->count - 1;
    while (low <= high) {
        const ssize_t mid = low + (high - low) / 2;
        const ssize_t value = tmx_layer::zAt(_atlasIndexes, mid);
        if (value == z) return mid;
        if (value < z) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return -1;
}

ssize_t TMXLayer::insertionIndexForZ(ssize_t z) const
{
    ssize_t low = 0;
    ssize_t high = _atlasIndexes->count;
    while (low < high) {
        const ssize_t mid = low + (high - low) / 2;
        if (tmx_layer::zAt(_atlasIndexes, mid) > z) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

void TMXLayer::shiftChildAtlasIndexes(ssize_t fromIndex, int delta)
{
    for (Node* child : _children) {
        Sprite* sprite = dynamic_cast<Sprite*>(child);
        if (sprite && sprite->getAtlasIndex() >= fromIndex) sprite->setAtlasIndex(sprite->getAtlasIndex() + delta);
    }
}

bool TMXLayer::appendTileQuad(uint32_t gid, const Vec2& pos)
{
    if (gid == 0 || (gid & GidMask) < _tileSet->_firstGid) return true;
    if (_textureAtlas->getTotalQuads() >= MAX_QUADS) return false;
    Sprite* tile = prepareScratchTile(tileRectInPoints(gid));
    if (!tile) return false;
    configureTileSprite(tile, pos, gid);
    const ssize_t index = _textureAtlas->getTotalQuads();
    insertQuadFromSprite(tile, index);
    if (_textureAtlas->getTotalQuads() != index + 1) return false;
    const ssize_t z = static_cast<ssize_t>(pos.x) + static_cast<ssize_t>(pos.y) * static_cast<ssize_t>(_layerSize.width);
    vxCArrayInsertValueAtIndex(_atlasIndexes, tmx_layer::zValue(z), _atlasIndexes->count);
    return true;
}

void TMXLayer::insertTileQuad(uint32_t gid, const Vec2& pos)
{
    if (_textureAtlas->getTotalQuads() >= MAX_QUADS) {
        log("TMXLayer %s: no room for another tile at (%g, %g): a layer draws at most %zd", _layerName.c_str(),
            static_cast<double>(pos.x), static_cast<double>(pos.y), static_cast<ssize_t>(MAX_QUADS));
        return;
    }
    Sprite* tile = prepareScratchTile(tileRectInPoints(gid));
    if (!tile) return;
    configureTileSprite(tile, pos, gid);
    const ssize_t z = static_cast<ssize_t>(pos.x) + static_cast<ssize_t>(pos.y) * static_cast<ssize_t>(_layerSize.width);
    const ssize_t index = insertionIndexForZ(z);
    const ssize_t before = _textureAtlas->getTotalQuads();
    insertQuadFromSprite(tile, index);
    if (_textureAtlas->getTotalQuads() != before + 1) {
        log("TMXLayer %s: no room for another tile at (%g, %g)", _layerName.c_str(), static_cast<double>(pos.x),
            static_cast<double>(pos.y));
        return;
    }
    vxCArrayInsertValueAtIndex(_atlasIndexes, tmx_layer::zValue(z), index);
    shiftChildAtlasIndexes(index, 1);
    _tiles[z] = gid;
}

void TMXLayer::replaceTileQuad(uint32_t gid, const Vec2& pos)
{
    const ssize_t z = static_cast<ssize_t>(pos.x) + static_cast<ssize_t>(pos.y) * static_cast<ssize_t>(_layerSize.width);
    const ssize_t atlasIndex = atlasIndexOfZ(z);
    if (atlasIndex < 0) return;
    Sprite* tile = prepareScratchTile(tileRectInPoints(gid));
    if (!tile) return;
    configureTileSprite(tile, pos, gid);
    tile->setAtlasIndex(atlasIndex);
    tile->setDirty(true);
    tile->updateTransform();
    _tiles[z] = gid;
}

// ---- Tiles

Sprite* TMXLayer::getTileAt(const Vec2& pos)
{
    const ssize_t index = tileIndex(pos, "getTileAt");
    if (index < 0) return nullptr;
    const uint32_t value = _tiles[index];
    if ((value & GidMask) == 0) return nullptr;
    if (Sprite* existing = dynamic_cast<Sprite*>(getChildByTag(static_cast<int>(index)))) return existing;

    const ssize_t atlasIndex = atlasIndexOfZ(index);
    if (atlasIndex < 0) return nullptr;
    Sprite* tile = Sprite::createWithTexture(getTexture(), tileRectInPoints(value), false);
    if (!tile) return nullptr;
    tile->setBatchNode(this);
    // With its flips, so that taking over the quad does not change what the tile shows.
    configureTileSprite(tile, pos, value);
    addSpriteWithoutQuad(tile, static_cast<int>(atlasIndex), static_cast<int>(index));
    return tile;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& pos, TMXTileFlags* flags)
{
    const ssize_t index = tileIndex(pos, "getTileGIDAt");
    if (index < 0) {
        if (flags) *flags = static_cast<TMXTileFlags>(0);
        return 0;
    }
    const uint32_t value = _tiles[index];
    if (flags) *flags = static_cast<TMXTileFlags>(value & FlipMask);
    return value & GidMask;
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& pos)
{
    setTileGID(gid, pos, static_cast<TMXTileFlags>(0));
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& pos, TMXTileFlags flags)
{
    const ssize_t index = tileIndex(pos, "setTileGID");
    if (index < 0) return;
    gid &= GidMask;
    const uint32_t newFlags = static_cast<uint32_t>(flags) & FlipMask;
    if (gid != 0 && !isGidOfTileset(gid)) {
        log("TMXLayer %s: setTileGID: GID %u is not a tile of tile set %s", _layerName.c_str(), gid,
            _tileSet ? _tileSet->_name.c_str() : "");
        return;
    }
    const uint32_t current = _tiles[index];
    const uint32_t currentGid = current & GidMask;
    const uint32_t currentFlags = current & FlipMask;
    if (currentGid == gid && currentFlags == newFlags) return;
    if (gid == 0) {
        removeTileAt(pos);
        return;
    }
    const uint32_t value = gid | newFlags;
    if (currentGid == 0) {
        insertTileQuad(value, pos);
        return;
    }
    Sprite* sprite = dynamic_cast<Sprite*>(getChildByTag(static_cast<int>(index)));
    if (!sprite) {
        replaceTileQuad(value, pos);
        return;
    }
    const Rect rect = tileRectInPoints(gid);
    sprite->setTextureRect(rect, false, rect.size);
    // Also when the flags were cleared, so that no rotation of the old flips stays on the sprite.
    if (newFlags != 0 || currentFlags != 0) configureTileSprite(sprite, pos, value);
    _tiles[index] = value;
}

void TMXLayer::removeTileAt(const Vec2& pos)
{
    const ssize_t index = tileIndex(pos, "removeTileAt");
    if (index < 0) return;
    if ((_tiles[index] & GidMask) == 0) return;
    const ssize_t atlasIndex = atlasIndexOfZ(index);
    _tiles[index] = 0;
    if (atlasIndex < 0) return;
    vxCArrayRemoveValueAtIndex(_atlasIndexes, atlasIndex);
    if (Sprite* sprite = dynamic_cast<Sprite*>(getChildByTag(static_cast<int>(index)))) {
        SpriteBatchNode::removeChild(sprite, true);
        return;
    }
    _textureAtlas->removeQuadAtIndex(atlasIndex);
    shiftChildAtlasIndexes(atlasIndex, -1);
}

Value TMXLayer::getProperty(const std::string& propertyName) const
{
    auto found = _properties.find(propertyName);
    return found == _properties.end() ? Value() : found->second;
}

// ---- Children

void TMXLayer::addChild(Node* /*child*/, int /*zOrder*/, int /*tag*/)
{
    log("TMXLayer %s: addChild is not supported; use setTileGID", _layerName.c_str());
}

void TMXLayer::removeChild(Node* child, bool cleanup)
{
    if (!child || child->getParent() != this) return;
    Sprite* sprite = dynamic_cast<Sprite*>(child);
    if (sprite && _atlasIndexes && _tiles) {
        const ssize_t atlasIndex = static_cast<ssize_t>(sprite->getAtlasIndex());
        if (atlasIndex >= 0 && atlasIndex < _atlasIndexes->count) {
            const ssize_t z = tmx_layer::zAt(_atlasIndexes, atlasIndex);
            if (z >= 0 && static_cast<size_t>(z) < _tileCount) _tiles[z] = 0;
            vxCArrayRemoveValueAtIndex(_atlasIndexes, atlasIndex);
        }
    }
    SpriteBatchNode::removeChild(child, cleanup);
}

void TMXLayer::removeAllChildrenWithCleanup(bool cleanup)
{
    // One by one: each emptied tile gives up its own quad, and the other tiles keep theirs.
    const Vector<Node*> children = _children;
    for (Node* child : children) removeChild(child, cleanup);
}

void TMXLayer::sortAllChildren()
{
    _reorderChildDirty = false;
}

std::string TMXLayer::getDescription() const
{
    char text[96];
    std::snprintf(text, sizeof(text), "<TMXLayer | tag = %d, size = %d,%d>", _tag,
                  static_cast<int>(_mapTileSize.width), static_cast<int>(_mapTileSize.height));
    return text;
}

} // namespace vexel
