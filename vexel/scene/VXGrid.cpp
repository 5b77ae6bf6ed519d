#include "vexel/scene/VXGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/math/VXMat4.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXGrabber.h"

namespace vexel {

namespace vx_grid {

// 16-bit indices reach this many vertices of one mesh.
constexpr double kMaxMeshVertices = 65536.0;

bool isWholeCount(float value)
{
    return value >= 1.0f && std::floor(value) == value && value <= static_cast<float>(kMaxMeshVertices);
}

unsigned int nextPowerOfTwo(unsigned int value)
{
    unsigned int result = 1;
    while (result < value && result < (1u << 30)) result <<= 1;
    return result;
}

void setDepthTest(bool enabled)
{
    if (enabled) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    if (auto* defaults = RenderState::StateBlock::getDefaultState()) defaults->setDepthTest(enabled);
}

void setDepthWrite(bool enabled)
{
    glDepthMask(enabled ? GL_TRUE : GL_FALSE);
    if (auto* defaults = RenderState::StateBlock::getDefaultState()) defaults->setDepthWrite(enabled);
}

} // namespace vx_grid

// GridMesh

bool GridMesh::allocate(int vertices, int indexCount)
{
    release();
    auto count = static_cast<size_t>(vertices);
    texCoordinates = new (std::nothrow) GLfloat[count * 2];
    this->vertices = new (std::nothrow) GLfloat[count * 3];
    originalVertices = new (std::nothrow) GLfloat[count * 3];
    indices = new (std::nothrow) GLushort[static_cast<size_t>(indexCount)];
    if (!texCoordinates || !this->vertices || !originalVertices || !indices) {
        release();
        return false;
    }
    vertexCount = vertices;
    return true;
}

void GridMesh::release()
{
    delete[] texCoordinates;
    delete[] vertices;
    delete[] originalVertices;
    delete[] indices;
    texCoordinates = vertices = originalVertices = nullptr;
    indices = nullptr;
    vertexCount = 0;
}

void GridMesh::keepCurrentAsRest()
{
    if (vertices) std::memcpy(originalVertices, vertices, sizeof(GLfloat) * 3 * static_cast<size_t>(vertexCount));
}

// GridBase

GridBase* GridBase::create(const Size& gridSize)
{
    return createAutoreleased(new (std::nothrow) GridBase(), [&](GridBase* grid) { return grid->initWithSize(gridSize); });
}

GridBase* GridBase::create(const Size& gridSize, Texture2D* texture, bool flipped)
{
    return createAutoreleased(new (std::nothrow) GridBase(),
                              [&](GridBase* grid) { return grid->initWithSize(gridSize, texture, flipped); });
}

GridBase::~GridBase()
{
    if (_texture) _texture->release();
    if (_grabber) _grabber->release();
}

bool GridBase::acceptsGridSize(const Size& gridSize) const
{
    return vx_grid::isWholeCount(gridSize.width) && vx_grid::isWholeCount(gridSize.height);
}

bool GridBase::initWithSize(const Size& gridSize)
{
    return initWithSize(gridSize, Rect::ZERO);
}

bool GridBase::initWithSize(const Size& gridSize, const Rect& rect)
{
    Size window = Director::getInstance()->getWinSizeInPixels();
    if (!(window.width >= 1.0f && window.height >= 1.0f)) {
        log("Grid: no window to capture (%g x %g pixels)", window.width, window.height);
        return false;
    }
    unsigned int width = vx_grid::nextPowerOfTwo(static_cast<unsigned int>(std::ceil(window.width)));
    unsigned int height = vx_grid::nextPowerOfTwo(static_cast<unsigned int>(std::ceil(window.height)));
    size_t length = static_cast<size_t>(width) * height * 4;
    auto* data = new (std::nothrow) unsigned char[length]();
    if (!data) return false;
    auto* texture = new (std::nothrow) Texture2D();
    if (!texture) {
        delete[] data;
        return false;
    }
    bool made = texture->initWithData(data, length, Texture2D::PixelFormat::RGBA8888, static_cast<int>(width),
                                      static_cast<int>(height), window);
    delete[] data;
    if (!made) {
        texture->release();
        return false;
    }
    // The texture is larger than the window when a side is not a power of two; the mesh covers what
    // the window shows, not the texture's unused margin.
    Rect area = rect.equals(Rect::ZERO) ? Rect(Vec2::ZERO, Director::getInstance()->getWinSize()) : rect;
    bool ok = initWithSize(gridSize, texture, false, area);
    texture->release();
    return ok;
}

bool GridBase::initWithSize(const Size& gridSize, Texture2D* texture, bool flipped)
{
    return initWithSize(gridSize, texture, flipped, Rect::ZERO);
}

bool GridBase::initWithSize(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect)
{
    // The step divides by the grid size and the mesh is sized by it: refuse sizes that would not
    // make a mesh before anything is derived from them.
    if (!acceptsGridSize(gridSize)) {
        log("Grid: refusing grid size %g x %g", gridSize.width, gridSize.height);
        return false;
    }
    if (!texture) return false;

    _active = false;
    _reuseGrid = 0;
    _gridSize = gridSize;
    if (texture != _texture) {
        texture->retain();
        if (_texture) _texture->release();
        _texture = texture;
    }
    _isTextureFlipped = flipped;
    _gridRect = rect.equals(Rect::ZERO) ? Rect(Vec2::ZERO, _texture->getContentSize()) : rect;
    _step.x = _gridRect.size.width / _gridSize.width;
    _step.y = _gridRect.size.height / _gridSize.height;

    bool ok = true;
    if (_grabber) _grabber->release();
    _grabber = new (std::nothrow) Grabber();
    if (_grabber) {
        _grabber->attachTexture(_texture);
    } else {
        ok = false;
    }

    _shaderProgram = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE);
    calculateVertexPoints();
    return ok && hasMesh();
}

void GridBase::setActive(bool active)
{
    _active = active;
    if (!active) {
        Director* director = Director::getInstance();
        director->setProjection(director->getProjection());
    }
}

void GridBase::setTextureFlipped(bool flipped)
{
    if (_isTextureFlipped == flipped) return;
    _isTextureFlipped = flipped;
    calculateVertexPoints();
}

void GridBase::set2DProjection()
{
    Director* director = Director::getInstance();
    Size size = director->getWinSizeInPixels();
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    Mat4 orthographic;
    Mat4::createOrthographicOffCenter(0, size.width, 0, size.height, -1, 1, &orthographic);
    director->multiplyMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, orthographic);
    director->loadIdentityMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    GLStateCache::markProjectionDirty();
}

void GridBase::beforeDraw()
{
    Director* director = Director::getInstance();
    _directorProjection = static_cast<int>(director->getProjection());
    glGetIntegerv(GL_VIEWPORT, _savedViewport);
    set2DProjection();
    Size size = director->getWinSizeInPixels();
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
    if (_grabber) _grabber->beginCapture(_texture);
}

void GridBase::afterDraw(Node* target)
{
    (void)target;
    if (_grabber) _grabber->endCapture(_texture);
    Director* director = Director::getInstance();
    director->setProjection(static_cast<Director::Projection>(_directorProjection));
    director->setViewport();
    // The viewport of the pass that was drawing (the default camera's) comes back for the blit.
    glViewport(_savedViewport[0], _savedViewport[1], _savedViewport[2], _savedViewport[3]);
    GLStateCache::bindTexture2D(_texture->getName());
    beforeBlit();
    blit();
    afterBlit();
}

void GridBase::reuseMesh()
{
    if (_reuseGrid <= 0) return;
    _mesh.keepCurrentAsRest();
    --_reuseGrid;
}

void GridBase::drawMesh()
{
    int indexCount = static_cast<int>(_gridSize.width * _gridSize.height) * 6;
    if (!_shaderProgram || !_mesh.vertices || indexCount <= 0) return;
    _shaderProgram->use();
    _shaderProgram->setUniformsForBuiltins();
    // The captured picture carries its coverage in alpha: draw it over what lies below.
    GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION |
                                      GLStateCache::VERTEX_ATTRIB_FLAG_TEX_COORD);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, _mesh.vertices);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0, _mesh.texCoordinates);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, _mesh.indices);
}

// Grid3D

Grid3D* Grid3D::create(const Size& gridSize)
{
    return createAutoreleased(new (std::nothrow) Grid3D(), [&](Grid3D* grid) { return grid->initWithSize(gridSize); });
}

Grid3D* Grid3D::create(const Size& gridSize, const Rect& rect)
{
    return createAutoreleased(new (std::nothrow) Grid3D(),
                              [&](Grid3D* grid) { return grid->initWithSize(gridSize, rect); });
}

Grid3D* Grid3D::create(const Size& gridSize, Texture2D* texture, bool flipped)
{
    return createAutoreleased(new (std::nothrow) Grid3D(),
                              [&](Grid3D* grid) { return grid->initWithSize(gridSize, texture, flipped); });
}

Grid3D* Grid3D::create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect)
{
    return createAutoreleased(new (std::nothrow) Grid3D(),
                              [&](Grid3D* grid) { return grid->initWithSize(gridSize, texture, flipped, rect); });
}

bool Grid3D::acceptsGridSize(const Size& gridSize) const
{
    if (!GridBase::acceptsGridSize(gridSize)) return false;
    double points = (static_cast<double>(gridSize.width) + 1) * (static_cast<double>(gridSize.height) + 1);
    return points <= vx_grid::kMaxMeshVertices;
}

int Grid3D::vertexOffset(const Vec2& position) const
{
    if (!(position.x >= 0 && position.y >= 0 && position.x <= _gridSize.width && position.y <= _gridSize.height)) {
        return -1;
    }
    int index = static_cast<int>(position.x * (_gridSize.height + 1) + position.y);
    if (index < 0 || index >= _mesh.vertexCount) return -1;
    return index * 3;
}

Vec3 Grid3D::getVertex(const Vec2& position) const
{
    int offset = vertexOffset(position);
    if (offset < 0) return Vec3::ZERO;
    const GLfloat* v = &_mesh.vertices[offset];
    return Vec3(v[0], v[1], v[2]);
}

Vec3 Grid3D::getOriginalVertex(const Vec2& position) const
{
    int offset = vertexOffset(position);
    if (offset < 0) return Vec3::ZERO;
    const GLfloat* v = &_mesh.originalVertices[offset];
    return Vec3(v[0], v[1], v[2]);
}

void Grid3D::setVertex(const Vec2& position, const Vec3& vertex)
{
    int offset = vertexOffset(position);
    if (offset < 0) return;
    GLfloat* v = &_mesh.vertices[offset];
    v[0] = vertex.x;
    v[1] = vertex.y;
    v[2] = vertex.z;
}

void Grid3D::beforeBlit()
{
    if (!_needDepthTestForBlit) return;
    _oldDepthTestValue = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    _oldDepthWriteValue = depthWrite == GL_TRUE;
    vx_grid::setDepthTest(true);
    vx_grid::setDepthWrite(true);
}

void Grid3D::afterBlit()
{
    if (!_needDepthTestForBlit) return;
    vx_grid::setDepthTest(_oldDepthTestValue);
    vx_grid::setDepthWrite(_oldDepthWriteValue);
}

void Grid3D::blit()
{
    drawMesh();
}

void Grid3D::reuse()
{
    reuseMesh();
}

void Grid3D::calculateVertexPoints()
{
    if (!_texture) return;
    float width = static_cast<float>(_texture->getPixelsWide());
    float height = static_cast<float>(_texture->getPixelsHigh());
    float imageHeight = _texture->getContentSizeInPixels().height;
    int gridWidth = static_cast<int>(_gridSize.width);
    int gridHeight = static_cast<int>(_gridSize.height);
    if (!_mesh.allocate((gridWidth + 1) * (gridHeight + 1), gridWidth * gridHeight * 6)) return;

    for (int x = 0; x < gridWidth; ++x) {
        for (int y = 0; y < gridHeight; ++y) {
            int tile = y * gridWidth + x;
            float x1 = x * _step.x + _gridRect.origin.x;
            float x2 = x1 + _step.x;
            float y1 = y * _step.y + _gridRect.origin.y;
            float y2 = y1 + _step.y;
            auto a = static_cast<GLushort>(x * (gridHeight + 1) + y);
            auto b = static_cast<GLushort>((x + 1) * (gridHeight + 1) + y);
            auto c = static_cast<GLushort>((x + 1) * (gridHeight + 1) + (y + 1));
            auto d = static_cast<GLushort>(x * (gridHeight + 1) + (y + 1));
            GLushort tileIndices[6] = {a, b, d, b, c, d};
            std::memcpy(&_mesh.indices[6 * tile], tileIndices, sizeof(tileIndices));

            const GLushort corners[4] = {a, b, c, d};
            const Vec2 positions[4] = {Vec2(x1, y1), Vec2(x2, y1), Vec2(x2, y2), Vec2(x1, y2)};
            for (int i = 0; i < 4; ++i) {
                GLfloat* vertex = &_mesh.vertices[corners[i] * 3];
                vertex[0] = positions[i].x;
                vertex[1] = positions[i].y;
                vertex[2] = 0;
                GLfloat* texCoord = &_mesh.texCoordinates[corners[i] * 2];
                texCoord[0] = positions[i].x / width;
                texCoord[1] = _isTextureFlipped ? (imageHeight - positions[i].y) / height : positions[i].y / height;
            }
        }
    }
    _mesh.keepCurrentAsRest();
}

// TiledGrid3D

TiledGrid3D* TiledGrid3D::create(const Size& gridSize)
{
    return createAutoreleased(new (std::nothrow) TiledGrid3D(),
                              [&](TiledGrid3D* grid) { return grid->initWithSize(gridSize); });
}

TiledGrid3D* TiledGrid3D::create(const Size& gridSize, const Rect& rect)
{
    return createAutoreleased(new (std::nothrow) TiledGrid3D(),
                              [&](TiledGrid3D* grid) { return grid->initWithSize(gridSize, rect); });
}

TiledGrid3D* TiledGrid3D::create(const Size& gridSize, Texture2D* texture, bool flipped)
{
    return createAutoreleased(new (std::nothrow) TiledGrid3D(),
                              [&](TiledGrid3D* grid) { return grid->initWithSize(gridSize, texture, flipped); });
}

TiledGrid3D* TiledGrid3D::create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect)
{
    return createAutoreleased(new (std::nothrow) TiledGrid3D(),
                              [&](TiledGrid3D* grid) { return grid->initWithSize(gridSize, texture, flipped, rect); });
}

bool TiledGrid3D::acceptsGridSize(const Size& gridSize) const
{
    if (!GridBase::acceptsGridSize(gridSize)) return false;
    double corners = static_cast<double>(gridSize.width) * static_cast<double>(gridSize.height) * 4;
    return corners <= vx_grid::kMaxMeshVertices;
}

int TiledGrid3D::tileOffset(const Vec2& position) const
{
    if (!(position.x >= 0 && position.y >= 0 && position.x < _gridSize.width && position.y < _gridSize.height)) {
        return -1;
    }
    int index = static_cast<int>(_gridSize.height * position.x + position.y);
    if (index < 0 || index * 4 >= _mesh.vertexCount) return -1;
    return index * 12;
}

namespace vx_grid {

Quad3 quadAt(const GLfloat* f)
{
    Quad3 quad;
    quad.bl = Vec3(f[0], f[1], f[2]);
    quad.br = Vec3(f[3], f[4], f[5]);
    quad.tl = Vec3(f[6], f[7], f[8]);
    quad.tr = Vec3(f[9], f[10], f[11]);
    return quad;
}

void writeQuad(const Quad3& quad, GLfloat* f)
{
    const Vec3* corners[4] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};
    for (const Vec3* corner : corners) {
        *f++ = corner->x;
        *f++ = corner->y;
        *f++ = corner->z;
    }
}

} // namespace vx_grid

Quad3 TiledGrid3D::getTile(const Vec2& position) const
{
    int offset = tileOffset(position);
    if (offset < 0) return Quad3();
    return vx_grid::quadAt(&_mesh.vertices[offset]);
}

Quad3 TiledGrid3D::getOriginalTile(const Vec2& position) const
{
    int offset = tileOffset(position);
    if (offset < 0) return Quad3();
    return vx_grid::quadAt(&_mesh.originalVertices[offset]);
}

void TiledGrid3D::setTile(const Vec2& position, const Quad3& coords)
{
    int offset = tileOffset(position);
    if (offset < 0) return;
    vx_grid::writeQuad(coords, &_mesh.vertices[offset]);
}

void TiledGrid3D::blit()
{
    drawMesh();
    int tiles = static_cast<int>(_gridSize.width * _gridSize.height);
    if (Renderer* renderer = Director::getInstance()->getRenderer()) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(static_cast<uint64_t>(tiles) * 6);
    }
}

void TiledGrid3D::reuse()
{
    reuseMesh();
}

void TiledGrid3D::calculateVertexPoints()
{
    if (!_texture) return;
    float width = static_cast<float>(_texture->getPixelsWide());
    float height = static_cast<float>(_texture->getPixelsHigh());
    float imageHeight = _texture->getContentSizeInPixels().height;
    int gridWidth = static_cast<int>(_gridSize.width);
    int gridHeight = static_cast<int>(_gridSize.height);
    int tiles = gridWidth * gridHeight;
    if (!_mesh.allocate(tiles * 4, tiles * 6)) return;

    GLfloat* vertex = _mesh.vertices;
    GLfloat* texCoord = _mesh.texCoordinates;
    for (int x = 0; x < gridWidth; ++x) {
        for (int y = 0; y < gridHeight; ++y) {
            float x1 = x * _step.x + _gridRect.origin.x;
            float x2 = x1 + _step.x;
            float y1 = y * _step.y + _gridRect.origin.y;
            float y2 = y1 + _step.y;
            const GLfloat corners[12] = {x1, y1, 0, x2, y1, 0, x1, y2, 0, x2, y2, 0};
            std::memcpy(vertex, corners, sizeof(corners));
            vertex += 12;
            float texY1 = _isTextureFlipped ? (imageHeight - y1) / height : y1 / height;
            float texY2 = _isTextureFlipped ? (imageHeight - y2) / height : y2 / height;
            const GLfloat coords[8] = {x1 / width, texY1, x2 / width, texY1, x1 / width, texY2, x2 / width, texY2};
            std::memcpy(texCoord, coords, sizeof(coords));
            texCoord += 8;
        }
    }
    for (int n = 0; n < tiles; ++n) {
        auto first = static_cast<GLushort>(4 * n);
        GLushort tileIndices[6] = {first, static_cast<GLushort>(first + 1), static_cast<GLushort>(first + 2),
                                   static_cast<GLushort>(first + 1), static_cast<GLushort>(first + 2),
                                   static_cast<GLushort>(first + 3)};
        std::memcpy(&_mesh.indices[6 * n], tileIndices, sizeof(tileIndices));
    }
    _mesh.keepCurrentAsRest();
}

} // namespace vexel
