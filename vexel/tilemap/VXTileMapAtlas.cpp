#include "vexel/tilemap/VXTileMapAtlas.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"

namespace vexel {

namespace tile_map_atlas {

std::string cellKey(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// Bytes a pixel record takes, or 0 for a map whose pixels carry no RGB record.
int recordBytes(const TgaImage* image)
{
    if (!image || !image->pixels) return 0;
    return image->pixelDepth == 24 || image->pixelDepth == 32 ? image->pixelDepth / 8 : 0;
}

} // namespace tile_map_atlas

TileMapAtlas* TileMapAtlas::create(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight)
{
    return createAutoreleased(new (std::nothrow) TileMapAtlas(), [&](TileMapAtlas* atlas) {
        return atlas->initWithTileFile(tile, mapFile, tileWidth, tileHeight);
    });
}

TileMapAtlas::~TileMapAtlas()
{
    releaseMap();
}

bool TileMapAtlas::initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight)
{
    loadTGAfile(mapFile);
    if (!_TGAInfo) return false;
    calculateItemsToRender();
    if (!AtlasNode::initWithTileFile(tile, tileWidth, tileHeight, _filledCells)) return false;
    updateAtlasValues();
    setContentSize(Size(static_cast<float>(_TGAInfo->width) * static_cast<float>(_itemWidth),
                        static_cast<float>(_TGAInfo->height) * static_cast<float>(_itemHeight)));
    return true;
}

void TileMapAtlas::loadTGAfile(const std::string& file)
{
    releaseMap();
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    TgaImage* image = path.empty() ? nullptr : tgaLoad(path);
    if (!image || image->status != TGA_STATUS_OK || !image->pixels) {
        log("TileMapAtlas: cannot read the map %s (status %d)", file.c_str(), image ? image->status : -1);
        tgaDestroy(image);
        return;
    }
    if (!tile_map_atlas::recordBytes(image)) {
        log("TileMapAtlas: the map %s has %d-bit pixels; 24-bit RGB or 32-bit RGBA are read", file.c_str(),
            image->pixelDepth);
        tgaDestroy(image);
        return;
    }
    _TGAInfo = image;
}

void TileMapAtlas::setTGAInfo(TgaImage* info)
{
    if (info == _TGAInfo) return;
    tgaDestroy(_TGAInfo);
    _TGAInfo = info;
}

void TileMapAtlas::releaseMap()
{
    tgaDestroy(_TGAInfo);
    _TGAInfo = nullptr;
}

void TileMapAtlas::calculateItemsToRender()
{
    _filledCells = 0;
    for (int x = 0; x < _TGAInfo->width; ++x) {
        for (int y = 0; y < _TGAInfo->height; ++y) {
            if (cellBytes(x, y)[0] != 0) ++_filledCells;
        }
    }
}

uint8_t* TileMapAtlas::cellBytes(int x, int y) const
{
    const int bytes = tile_map_atlas::recordBytes(_TGAInfo);
    if (!bytes || x < 0 || y < 0 || x >= _TGAInfo->width || y >= _TGAInfo->height) return nullptr;
    return _TGAInfo->pixels + (static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(_TGAInfo->width)) *
                                  static_cast<size_t>(bytes);
}

uint8_t* TileMapAtlas::cellAt(const Vec2& position, const char* operation) const
{
    if (!_TGAInfo) {
        log("TileMapAtlas: %s after the map was released", operation);
        return nullptr;
    }
    // Compared as floats first: NaN and huge values never reach the integer conversion.
    if (!(position.x >= 0.0f && position.y >= 0.0f && position.x < static_cast<float>(_TGAInfo->width) &&
          position.y < static_cast<float>(_TGAInfo->height))) {
        log("TileMapAtlas: %s: cell (%g, %g) is outside the map", operation, static_cast<double>(position.x),
            static_cast<double>(position.y));
        return nullptr;
    }
    return cellBytes(static_cast<int>(position.x), static_cast<int>(position.y));
}

Color3B TileMapAtlas::getTileAt(const Vec2& position) const
{
    const uint8_t* cell = cellAt(position, "getTileAt");
    return cell ? Color3B(cell[0], cell[1], cell[2]) : Color3B::BLACK;
}

void TileMapAtlas::setTile(const Color3B& tile, const Vec2& position)
{
    uint8_t* cell = cellAt(position, "setTile");
    if (!cell || cell[0] == 0) return;
    cell[0] = tile.r;
    cell[1] = tile.g;
    cell[2] = tile.b;
    const int x = static_cast<int>(position.x);
    const int y = static_cast<int>(position.y);
    auto found = _cellToQuadIndex.find(tile_map_atlas::cellKey(x, y));
    if (found == _cellToQuadIndex.end()) return;
    writeCellQuad(Vec2(static_cast<float>(x), static_cast<float>(y)), tile, found->second.asInt());
}

void TileMapAtlas::updateAtlasValues()
{
    if (!_TGAInfo || !_textureAtlas) return;
    ssize_t total = 0;
    for (int x = 0; x < _TGAInfo->width; ++x) {
        for (int y = 0; y < _TGAInfo->height && total < _filledCells; ++y) {
            const uint8_t* cell = cellBytes(x, y);
            if (cell[0] == 0) continue;
            writeCellQuad(Vec2(static_cast<float>(x), static_cast<float>(y)), Color3B(cell[0], cell[1], cell[2]), total);
            _cellToQuadIndex[tile_map_atlas::cellKey(x, y)] = Value(static_cast<int>(total));
            ++total;
        }
    }
}

void TileMapAtlas::writeCellQuad(const Vec2& cell, const Color3B& value, ssize_t index)
{
    if (index < 0 || index >= _textureAtlas->getCapacity()) return;
    Texture2D* texture = _textureAtlas->getTexture();
    const float pixelsWide = static_cast<float>(texture->getPixelsWide());
    const float pixelsHigh = static_cast<float>(texture->getPixelsHigh());
    if (pixelsWide <= 0 || pixelsHigh <= 0) return;
    const float scale = _director->getContentScaleFactor();
    const float itemWidth = static_cast<float>(_itemWidth);
    const float itemHeight = static_cast<float>(_itemHeight);
    const int tile = value.r;
    const int column = _itemsPerRow > 0 ? tile % _itemsPerRow : tile;
    const int row = _itemsPerRow > 0 ? tile / _itemsPerRow : 0;

    const float left = scale * itemWidth * static_cast<float>(column) / pixelsWide;
    const float right = left + scale * itemWidth / pixelsWide;
    const float top = scale * itemHeight * static_cast<float>(row) / pixelsHigh;
    const float bottom = top + scale * itemHeight / pixelsHigh;

    V3F_C4B_T2F_Quad* quad = _textureAtlas->getQuads() + index;
    quad->tl.texCoords = Tex2F(left, top);
    quad->bl.texCoords = Tex2F(left, bottom);
    quad->tr.texCoords = Tex2F(right, top);
    quad->br.texCoords = Tex2F(right, bottom);

    // Cell corners in whole points, as the map grid is.
    const int x = static_cast<int>(cell.x) * _itemWidth;
    const int y = static_cast<int>(cell.y) * _itemHeight;
    const float x1 = static_cast<float>(x);
    const float y1 = static_cast<float>(y);
    const float x2 = static_cast<float>(x + _itemWidth);
    const float y2 = static_cast<float>(y + _itemHeight);
    quad->bl.vertices = Vec3(x1, y1, 0);
    quad->br.vertices = Vec3(x2, y1, 0);
    quad->tl.vertices = Vec3(x1, y2, 0);
    quad->tr.vertices = Vec3(x2, y2, 0);

    const Color4B color(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    quad->tl.colors = quad->bl.colors = quad->tr.colors = quad->br.colors = color;

    _textureAtlas->setDirty(true);
    const ssize_t totalQuads = _textureAtlas->getTotalQuads();
    if (index + 1 > totalQuads) _textureAtlas->increaseTotalQuadsWith(index + 1 - totalQuads);
}

} // namespace vexel
