#include <algorithm>
#include <cmath>
#include <cstddef>

#include "vexel/3d/VXTerrain.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

namespace {

// How smoothing weighs the slope: below it a coarse chunk keeps its samples as they are.
constexpr float kSmoothingSlope = 1.2f;
constexpr size_t kMaxIndices = 65535;

void pushTriangle(std::vector<GLushort>& list, int a, int b, int c)
{
    list.push_back(static_cast<GLushort>(a));
    list.push_back(static_cast<GLushort>(b));
    list.push_back(static_cast<GLushort>(c));
}

} // namespace

Terrain::Chunk::Chunk(Terrain* terrain, const Size& size) : _terrain(terrain), _size(size) {}

Terrain::Chunk::~Chunk()
{
    if (_vbo) glDeleteBuffers(1, &_vbo);
}

const Terrain::GridVertex& Terrain::Chunk::gridVertex(int row, int column) const
{
    row = std::min(row, _terrain->_imageHeight - 1);
    column = std::min(column, _terrain->_imageWidth - 1);
    return _terrain->_vertices[static_cast<size_t>(row) * _terrain->_imageWidth + column];
}

size_t Terrain::Chunk::getVertexCount() const
{
    const size_t rowLength = static_cast<size_t>(_size.width) + 1;
    const size_t rows = static_cast<size_t>(_size.height) + 1;
    return rowLength * rows + (_skirts ? 2 * (rowLength + rows) : 0);
}

void Terrain::Chunk::baseVertices(std::vector<GridVertex>& out) const
{
    out.clear();
    out.reserve(getVertexCount());
    const int quadsW = static_cast<int>(_size.width);
    const int quadsH = static_cast<int>(_size.height);
    const int firstRow = quadsH * _row;
    const int lastRow = quadsH * (_row + 1);
    const int firstColumn = quadsW * _col;
    const int lastColumn = quadsW * (_col + 1);
    for (int i = firstRow; i <= lastRow; ++i) {
        for (int j = firstColumn; j <= lastColumn; ++j) out.push_back(gridVertex(i, j));
    }
    if (!_skirts) return;
    const float depth = _terrain->_skirtRatio * _terrain->_terrainData._mapScale * 8;
    auto lowered = [&](int i, int j) {
        GridVertex v = gridVertex(i, j);
        v._position.y -= depth;
        out.push_back(v);
    };
    int* offsets = _terrain->_skirtVerticesOffset;
    offsets[0] = static_cast<int>(out.size());
    for (int i = firstRow; i <= lastRow; ++i) lowered(i, lastColumn);
    offsets[1] = static_cast<int>(out.size());
    for (int j = firstColumn; j <= lastColumn; ++j) lowered(lastRow, j);
    offsets[2] = static_cast<int>(out.size());
    for (int i = firstRow; i <= lastRow; ++i) lowered(i, firstColumn);
    offsets[3] = static_cast<int>(out.size());
    for (int j = firstColumn; j <= lastColumn; ++j) lowered(firstRow, j);
}

void Terrain::Chunk::build(int imageWidth, int imageHeight, int row, int column)
{
    (void)imageWidth;
    (void)imageHeight;
    _row = row;
    _col = column;
    _skirts = _terrain->_crackFixedType == CrackFixMode::SKIRT;
    std::vector<GridVertex>& vertices = _terrain->_chunkScratch;
    baseVertices(vertices);
    _aabb.reset();
    for (const GridVertex& v : vertices) _aabb.updateMinMax(&v._position, 1);
    calculateSlope(vertices);
    createBuffer();
}

void Terrain::Chunk::createBuffer()
{
    std::vector<GridVertex>& vertices = _terrain->_chunkScratch;
    baseVertices(vertices);
    // After a context loss the old name is gone with the context: it is not deleted.
    glGenBuffers(1, &_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GridVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    _oldLod = -1;
    _vertexLod = -1;
    for (int& lod : _neighborOldLOD) lod = -1;
    _chunkIndices = ChunkIndexBuffer();
}

void Terrain::Chunk::calculateSlope(const std::vector<GridVertex>& vertices)
{
    if (vertices.empty()) return;
    const GridVertex* lowest = &vertices[0];
    const GridVertex* highest = &vertices[0];
    for (const GridVertex& v : vertices) {
        if (v._position.y < lowest->_position.y) lowest = &v;
        if (v._position.y > highest->_position.y) highest = &v;
    }
    // A flat chunk has one vertex for both: 0 / 0, which no slope test passes.
    const float dx = highest->_position.x - lowest->_position.x;
    const float dz = highest->_position.z - lowest->_position.z;
    _slope = (highest->_position.y - lowest->_position.y) / std::sqrt(dx * dx + dz * dz);
}

void Terrain::Chunk::bindAndDraw()
{
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    if (_terrain->_isCameraViewChanged || _oldLod < 0) {
        if (_terrain->_crackFixedType == CrackFixMode::SKIRT) {
            updateIndicesLODSkirt();
        } else {
            updateVerticesForLOD();
            updateIndicesLOD();
        }
    }
    if (!_chunkIndices._indices) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _chunkIndices._indices);
    constexpr GLsizei stride = sizeof(GridVertex);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(GridVertex, _position)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(GridVertex, _texcoord)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_NORMAL, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(GridVertex, _normal)));
    glDrawElements(GL_TRIANGLES, _chunkIndices._size, GL_UNSIGNED_SHORT, nullptr);
    Director* director = Director::getInstanceIfCreated();
    if (Renderer* renderer = director ? director->getRenderer() : nullptr) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(_chunkIndices._size);
    }
}

// The two triangles of the cell whose first vertex is `first`, `step` vertices a side.
void Terrain::Chunk::appendRegularCell(std::vector<GLushort>& list, int first, int step) const
{
    const int rowLength = static_cast<int>(_size.width) + 1;
    const int below = first + step * rowLength;
    for (int index : {first, below, first + step, first + step, below, below + step}) {
        list.push_back(static_cast<GLushort>(index));
    }
}

void Terrain::Chunk::updateIndicesLODSkirt()
{
    if (_currentLod == _oldLod) return;
    _oldLod = _currentLod;
    if (const ChunkIndexBuffer* cached = _terrain->lookForIndicesLODSkirt(_currentLod)) {
        _chunkIndices = *cached;
        return;
    }
    std::vector<GLushort>& list = _lod[_currentLod];
    list.clear();
    const int quadsW = static_cast<int>(_size.width);
    const int quadsH = static_cast<int>(_size.height);
    const int rowLength = quadsW + 1;
    const int step = 1 << _currentLod;
    const int* offsets = _terrain->_skirtVerticesOffset;
    auto push = [&list](int a, int b, int c) { pushTriangle(list, a, b, c); };
    for (int i = 0; i < quadsH; i += step) {
        for (int j = 0; j < quadsW; j += step) appendRegularCell(list, i * rowLength + j, step);
    }
    const int stripX = rowLength * (quadsH + 1);
    for (int i = 0; i < quadsH; i += step) {
        const int n = i * rowLength + quadsW;
        push(n, n + step * rowLength, stripX + i);
        push(stripX + i, n + step * rowLength, stripX + i + step);
    }
    for (int j = 0; j < quadsW; j += step) {
        const int n = quadsH * rowLength + j;
        push(n, offsets[1] + j, n + step);
        push(n + step, offsets[1] + j, offsets[1] + j + step);
    }
    for (int i = 0; i < quadsH; i += step) {
        const int n = i * rowLength;
        push(n, offsets[2] + i, n + step * rowLength);
        push(n + step * rowLength, offsets[2] + i, offsets[2] + i + step);
    }
    for (int j = 0; j < quadsW; j += step) {
        push(j + step, offsets[3] + j, j);
        push(offsets[3] + j + step, offsets[3] + j, j + step);
    }
    _chunkIndices = _terrain->insertIndicesLODSkirt(_currentLod, list);
}

void Terrain::Chunk::verticesForLod(int lod, std::vector<GridVertex>& out) const
{
    baseVertices(out);
    if (lod < 2 || !(std::fabs(_slope) > kSmoothingSlope)) return;
    const int quadsW = static_cast<int>(_size.width);
    const int quadsH = static_cast<int>(_size.height);
    const int rowLength = quadsW + 1;
    const int firstRow = quadsH * _row;
    const int firstColumn = quadsW * _col;
    const int step = 1 << lod;
    const int half = step / 2;
    // Each smoothed vertex weighs the base heights around it, which the grid still holds.
    for (int i = step; i < quadsH - step; i += step) {
        for (int j = step; j < quadsW - step; j += step) {
            float sum = 0.0f;
            float weights = 0.0f;
            for (int r = i - half; r < i + half; ++r) {
                for (int c = j - half; c < j + half; ++c) {
                    const float weight = static_cast<float>((half - std::abs(r - i)) * (half - std::abs(c - j)));
                    sum += weight * gridVertex(firstRow + r, firstColumn + c)._position.y;
                    weights += weight;
                }
            }
            out[static_cast<size_t>(i) * rowLength + j]._position.y = sum / weights;
        }
    }
}

std::vector<Terrain::GridVertex> Terrain::Chunk::getCurrentVertices() const
{
    std::vector<GridVertex> vertices;
    if (_vertexLod >= 0) verticesForLod(_vertexLod, vertices);
    return vertices;
}

void Terrain::Chunk::updateVerticesForLOD()
{
    // The buffer holds the vertices smoothed for one LOD; a list found in the cache for another
    // chunk does not change that.
    if (_currentLod == _vertexLod) return;
    _vertexLod = _currentLod;
    std::vector<GridVertex>& vertices = _terrain->_chunkScratch;
    verticesForLod(_currentLod, vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GridVertex)), vertices.data(),
                 GL_STREAM_DRAW);
}

void Terrain::Chunk::updateIndicesLOD()
{
    // The neighbours' LODs in the cache's order: column - 1, column + 1, row - 1, row + 1.
    int neighborLod[4];
    const Chunk* inOrder[4] = {_neighbors[LEFT], _neighbors[RIGHT], _neighbors[BACK], _neighbors[FRONT]};
    for (int k = 0; k < 4; ++k) neighborLod[k] = inOrder[k] ? inOrder[k]->_currentLod : -1;
    if (_currentLod == _oldLod && std::equal(neighborLod, neighborLod + 4, _neighborOldLOD)) return;
    std::copy(neighborLod, neighborLod + 4, _neighborOldLOD);
    _oldLod = _currentLod;
    if (const ChunkIndexBuffer* cached = _terrain->lookForIndicesLOD(neighborLod, _currentLod)) {
        _chunkIndices = *cached;
        return;
    }

    std::vector<GLushort>& list = _lod[_currentLod];
    list.clear();
    const int W = static_cast<int>(_size.width);
    const int H = static_cast<int>(_size.height);
    const int W1 = W + 1;
    const int s = 1 << _currentLod;
    const int S = 2 * s;
    auto push = [&list](int a, int b, int c) { pushTriangle(list, a, b, c); };
    auto coarser = [&](int k) { return neighborLod[k] >= 0 && neighborLod[k] > _currentLod; };
    const bool left = coarser(0), right = coarser(1), back = coarser(2), front = coarser(3);

    if (!left && !right && !back && !front) {
        for (int i = 0; i < H; i += s) {
            for (int j = 0; j < W; j += s) appendRegularCell(list, i * W1 + j, s);
        }
        _chunkIndices = _terrain->insertIndicesLOD(neighborLod, _currentLod, list);
        return;
    }
    for (int i = s; i < H - s; i += s) {
        for (int j = s; j < W - s; j += s) appendRegularCell(list, i * W1 + j, s);
    }
    // Along an edge shared with a coarser neighbour only every other border vertex is used, the
    // ones the neighbour uses.
    const int start = back ? s : 0;
    const int end = front ? H - s : H;
    if (left) {
        for (int i = 0; i < H; i += S) {
            const int a = i * W1;
            push(a + s, a, (i + S) * W1);
            push(a + s, (i + S) * W1, (i + s) * W1 + s);
            push((i + s) * W1 + s, (i + S) * W1, (i + S) * W1 + s);
        }
    } else {
        for (int i = start; i < end; i += s) {
            const int a = i * W1;
            push(a + s, a, (i + s) * W1);
            push(a + s, (i + s) * W1, (i + s) * W1 + s);
        }
    }
    if (right) {
        for (int i = 0; i < H; i += S) {
            const int e = i * W1 + W;
            push(e, e - s, (i + s) * W1 + W - s);
            push(e, (i + s) * W1 + W - s, (i + S) * W1 + W - s);
            push(e, (i + S) * W1 + W - s, (i + S) * W1 + W);
        }
    } else {
        for (int i = start; i < end; i += s) {
            const int e = i * W1 + W;
            push(e, e - s, (i + s) * W1 + W - s);
            push(e, (i + s) * W1 + W - s, (i + s) * W1 + W);
        }
    }
    const int a = (H - s) * W1;
    const int b = H * W1;
    if (front) {
        for (int j = 0; j < W; j += S) {
            push(a + j, b + j, a + j + s);
            push(a + j + s, b + j, b + j + S);
            push(a + j + s, b + j + S, a + j + S);
        }
    } else {
        for (int j = s; j < W - s; j += s) {
            push(a + j, b + j, a + j + s);
            push(a + j + s, b + j, b + j + s);
        }
    }
    const int q = s * W1;
    if (back) {
        for (int j = 0; j < W; j += S) {
            push(j, q + j, q + j + s);
            push(j, q + j + s, j + S);
            push(j + S, q + j + s, q + j + S);
        }
    } else {
        for (int j = s; j < W - s; j += s) {
            push(j, q + j, q + j + s);
            push(j, q + j + s, j + s);
        }
    }
    _chunkIndices = _terrain->insertIndicesLOD(neighborLod, _currentLod, list);
}

// ---- The index-buffer caches, shared by every chunk of the terrain

namespace {

// A stitched entry's place in the terrain's index: its own LOD and four neighbour LODs (-1 for
// none), each of 0 to 3, as one number.
size_t stitchedKey(const int neighborLod[4], int selfLod)
{
    size_t key = static_cast<size_t>(selfLod);
    for (int k = 0; k < 4; ++k) key = key * 5 + static_cast<size_t>(neighborLod[k] + 1);
    return key;
}

bool stitchedKeyFits(const int neighborLod[4], int selfLod)
{
    if (selfLod < 0 || selfLod > 3) return false;
    for (int k = 0; k < 4; ++k)
        if (neighborLod[k] < -1 || neighborLod[k] > 3) return false;
    return true;
}

} // namespace

const Terrain::ChunkIndexBuffer* Terrain::lookForIndicesLODSkirt(int selfLod) const
{
    for (const ChunkLODIndicesSkirt& entry : _chunkLodIndicesSkirtSet) {
        if (entry._selfLod == selfLod) return &entry._chunkIndices;
    }
    return nullptr;
}

// Every chunk of a large grid asks this once a camera change: an index, not a pass over the entries.
const Terrain::ChunkIndexBuffer* Terrain::lookForIndicesLOD(const int neighborLod[4], int selfLod) const
{
    if (!stitchedKeyFits(neighborLod, selfLod)) return nullptr;
    const size_t key = stitchedKey(neighborLod, selfLod);
    if (key >= _chunkLodIndicesByKey.size() || _chunkLodIndicesByKey[key] < 0) return nullptr;
    return &_chunkLodIndicesSet[static_cast<size_t>(_chunkLodIndicesByKey[key])]._chunkIndices;
}

Terrain::ChunkIndexBuffer Terrain::uploadIndices(const std::vector<GLushort>& indices)
{
    ChunkIndexBuffer buffer;
    // The chunk sizes taken keep every list within the u16 count.
    if (indices.empty() || indices.size() > kMaxIndices) return buffer;
    glGenBuffers(1, &buffer._indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer._indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    buffer._size = static_cast<unsigned short>(indices.size());
    return buffer;
}

Terrain::ChunkIndexBuffer Terrain::insertIndicesLODSkirt(int selfLod, const std::vector<GLushort>& indices)
{
    ChunkLODIndicesSkirt entry;
    entry._selfLod = selfLod;
    entry._chunkIndices = uploadIndices(indices);
    _chunkLodIndicesSkirtSet.push_back(entry);
    return entry._chunkIndices;
}

Terrain::ChunkIndexBuffer Terrain::insertIndicesLOD(const int neighborLod[4], int selfLod,
                                                    const std::vector<GLushort>& indices)
{
    ChunkLODIndices entry;
    std::copy(neighborLod, neighborLod + 4, entry._relativeLod);
    entry._relativeLod[4] = selfLod;
    entry._chunkIndices = uploadIndices(indices);
    if (stitchedKeyFits(neighborLod, selfLod)) {
        const size_t key = stitchedKey(neighborLod, selfLod);
        if (_chunkLodIndicesByKey.size() <= key) _chunkLodIndicesByKey.resize(key + 1, -1);
        _chunkLodIndicesByKey[key] = static_cast<int>(_chunkLodIndicesSet.size());
    }
    _chunkLodIndicesSet.push_back(entry);
    return entry._chunkIndices;
}

} // namespace vexel
