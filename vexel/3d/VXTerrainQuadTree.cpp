#include "vexel/3d/VXTerrain.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

// Built over the chunk grid rather than over pixels, so that every chunk has exactly one leaf
// whatever the map's shape and the chunk size; the children split the columns and rows in halves,
// in the order (x, y), (x + half, y), (x, y + half), (x + half, y + half).
Terrain::QuadTree::QuadTree(int firstColumn, int firstRow, int columns, int rows, Terrain* terrain)
    : _terrain(terrain)
{
    const int quadsW = static_cast<int>(terrain->_chunkSize.width);
    const int quadsH = static_cast<int>(terrain->_chunkSize.height);
    _posX = firstColumn * quadsW;
    _posY = firstRow * quadsH;
    _width = columns * quadsW;
    _height = rows * quadsH;
    if (columns > 1 || rows > 1) {
        const int leftColumns = (columns + 1) / 2;
        const int topRows = (rows + 1) / 2;
        auto child = [&](int column, int row, int columnCount, int rowCount) -> QuadTree* {
            if (columnCount <= 0 || rowCount <= 0) return nullptr;
            auto* node = new QuadTree(column, row, columnCount, rowCount, terrain);
            node->_parent = this;
            _localAABB.merge(node->_localAABB);
            return node;
        };
        _tl = child(firstColumn, firstRow, leftColumns, topRows);
        _tr = child(firstColumn + leftColumns, firstRow, columns - leftColumns, topRows);
        _bl = child(firstColumn, firstRow + topRows, leftColumns, rows - topRows);
        _br = child(firstColumn + leftColumns, firstRow + topRows, columns - leftColumns, rows - topRows);
    } else {
        _isTerminal = true;
        _chunk = terrain->chunkAt(firstRow, firstColumn);
        if (_chunk) {
            _chunk->_parent = this;
            _localAABB = _chunk->_aabb;
        }
    }
    _worldAABB = _localAABB;
    _worldAABB.transform(terrain->getNodeToWorldTransform());
}

Terrain::QuadTree::~QuadTree()
{
    delete _tl;
    delete _tr;
    delete _bl;
    delete _br;
}

void Terrain::QuadTree::updateWorldBoxes(const Mat4& matrix)
{
    _worldAABB = _localAABB;
    _worldAABB.transform(matrix);
    for (QuadTree* node : {_tl, _tr, _bl, _br}) {
        if (node) node->updateWorldBoxes(matrix);
    }
}

void Terrain::QuadTree::markForDraw(bool needDraw)
{
    _needDraw = needDraw;
    for (QuadTree* node : {_tl, _tr, _bl, _br}) {
        if (node) node->markForDraw(needDraw);
    }
}

void Terrain::QuadTree::cull(const Camera* camera, const Mat4& matrix)
{
    if (!camera->isVisibleInFrustum(&_worldAABB)) {
        markForDraw(false);
        return;
    }
    for (QuadTree* node : {_tl, _tr, _bl, _br}) {
        if (node) node->cull(camera, matrix);
    }
}

void Terrain::QuadTree::draw()
{
    if (!_needDraw) return;
    if (_isTerminal) {
        if (_chunk) _chunk->bindAndDraw();
        return;
    }
    for (QuadTree* node : {_tl, _tr, _bl, _br}) {
        if (node) node->draw();
    }
}

} // namespace vexel
