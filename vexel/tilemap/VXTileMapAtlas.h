#pragma once

#include <string>

#include <sys/types.h>

#include "vexel/core/VXValue.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec2.h"
#include "vexel/platform/VXTGAlib.h"
#include "vexel/scene/VXAtlasNode.h"

namespace vexel {

// The image-driven tile map: every pixel of a TGA map is one cell, whose red byte picks a tile of the
// tile sheet (0 = empty cell). One atlas quad per non-empty cell, all drawn in one call. Map images
// of 24-bit RGB or 32-bit RGBA pixels are read (alpha travels with the cell). Main thread only.
class TileMapAtlas : public AtlasNode {
public:
    // Null when the tile sheet or the map cannot be read.
    static TileMapAtlas* create(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight);

    ~TileMapAtlas() override;

    bool initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight);

    // The cell's pixel record; black, with a log line, for a cell outside the map.
    Color3B getTileAt(const Vec2& position) const;
    // Replaces a non-empty cell and rewrites its quad; an empty cell cannot be filled and is left alone.
    void setTile(const Color3B& tile, const Vec2& position);
    // Frees the map image: the cells can no longer be read or set.
    void releaseMap();

    TgaImage* getTGAInfo() const { return _TGAInfo; }
    // The atlas owns the new record and frees the old one.
    void setTGAInfo(TgaImage* info);

    void updateAtlasValues() override;

protected:
    TileMapAtlas() = default;

private:
    void loadTGAfile(const std::string& file);
    void calculateItemsToRender();
    // The cell's pixel bytes, or null for a cell outside the map.
    uint8_t* cellBytes(int x, int y) const;
    // The same for a position given by a caller, or null with a log line.
    uint8_t* cellAt(const Vec2& position, const char* operation) const;
    void writeCellQuad(const Vec2& cell, const Color3B& value, ssize_t index);

    // "column,row" -> quad index in the atlas.
    ValueMap _cellToQuadIndex;
    int _filledCells = 0;
    TgaImage* _TGAInfo = nullptr; // owned
};

} // namespace vexel
