#include "vexel/3d/VXTerrain.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

static_assert(sizeof(Terrain::GridVertex) == 32, "a grid vertex is 32 bytes");

namespace {

// A chunk's LOD-0 list must fit the u16 index count.
constexpr long kMaxIndexCount = 65535;
constexpr float kEmptyHeightLow = 99999.0f;

bool isPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Bytes from one pixel to the next as the height samples are read: the first byte of a pixel is its
// sample (red of RGB and RGBA, blue of BGRA, the grey value of one-byte formats).
int sampleStride(Texture2D::PixelFormat format)
{
    switch (format) {
    case Texture2D::PixelFormat::BGRA8888:
    case Texture2D::PixelFormat::RGBA8888: return 4;
    case Texture2D::PixelFormat::RGB888: return 3;
    default: return 1;
    }
}

} // namespace

// ---- Creation and the height map

Terrain::Terrain()
{
    _customCommand.set3D(true);
    _customCommand.setTransparent(false);
    _stateBlock = RenderState::StateBlock::create();
    VX_SAFE_RETAIN(_stateBlock);
}

Terrain::~Terrain()
{
    VX_SAFE_RELEASE_NULL(_stateBlock);
    VX_SAFE_RELEASE_NULL(_alphaMap);
    VX_SAFE_RELEASE_NULL(_lightMap);
    VX_SAFE_RELEASE_NULL(_absentMap);
    VX_SAFE_RELEASE_NULL(_heightMapImage);
    delete _quadRoot;
    _quadRoot = nullptr;
    for (Texture2D*& texture : _detailMapTextures) VX_SAFE_RELEASE_NULL(texture);
    deleteChunks();
}

Terrain* Terrain::create(const TerrainData& parameter, CrackFixMode fixType)
{
    return createAutoreleased(new (std::nothrow) Terrain(),
                              [&](Terrain* terrain) { return terrain->initWithTerrainData(parameter, fixType); });
}

bool Terrain::initWithTerrainData(const TerrainData& parameter, CrackFixMode fixType)
{
    _skirtRatio = parameter._skirtHeightRatio;
    _terrainData = parameter;
    _crackFixedType = fixType;
    _isCameraViewChanged = true;
    _chunkSize = parameter._chunkSize;
    const bool loaded = initHeightMap(parameter._heightMapSrc);
    initTextures();
    initProperties();
    return loaded;
}

bool Terrain::initHeightMap(const std::string& heightMap)
{
    // Whatever the old map built goes first, so that a refused map leaves nothing of it behind.
    VX_SAFE_RELEASE_NULL(_heightMapImage);
    _data = nullptr;
    _imageWidth = _imageHeight = 0;
    _vertices.clear();
    deleteChunks();
    delete _quadRoot;
    _quadRoot = nullptr;
    _heightMapImage = new (std::nothrow) Image();
    if (!_heightMapImage) return false;
    if (!_heightMapImage->initWithImageFile(heightMap)) return false;
    const int width = _heightMapImage->getWidth();
    const int height = _heightMapImage->getHeight();
    const bool sides2n = isPowerOfTwo(width) && isPowerOfTwo(height);
    const bool sides2n1 = isPowerOfTwo(width - 1) && isPowerOfTwo(height - 1);
    if (!sides2n && !sides2n1) {
        log("Terrain: the height map \"%s\" is %d x %d: its sides must be a power of two, or one more than one",
            heightMap.c_str(), width, height);
        return false;
    }

    // What the grid is built from must stay inside the image, the chunk grid and the u16 indices.
    if (width > limits::kMaxHeightMapSide || height > limits::kMaxHeightMapSide) {
        log("Terrain: the height map \"%s\" is %d x %d, larger than %d x %d", heightMap.c_str(), width, height,
            limits::kMaxHeightMapSide, limits::kMaxHeightMapSide);
        return false;
    }
    const int stride = sampleStride(_heightMapImage->getRenderFormat());
    if (_heightMapImage->isCompressed() || !_heightMapImage->getData() ||
        _heightMapImage->getDataLen() < static_cast<ssize_t>(width) * height * stride) {
        log("Terrain: the height map \"%s\" holds no samples of its pixels", heightMap.c_str());
        return false;
    }
    const float chunkWidth = _chunkSize.width;
    const float chunkHeight = _chunkSize.height;
    if (!(chunkWidth >= 1.0f && chunkHeight >= 1.0f) || !std::isfinite(chunkWidth) || !std::isfinite(chunkHeight) ||
        !std::isfinite(_terrainData._mapScale) || !std::isfinite(_terrainData._mapHeight)) {
        log("Terrain: a chunk size of %g x %g, map scale %g and map height %g make no terrain", chunkWidth,
            chunkHeight, _terrainData._mapScale, _terrainData._mapHeight);
        return false;
    }
    const int rows = static_cast<int>(height / chunkHeight);
    const int columns = static_cast<int>(width / chunkWidth);
    // Only a chunk that fits the map is counted in indices, so the count stays far from overflowing.
    const int most = limits::kMaxTerrainChunkGrid;
    const bool fits = rows >= 1 && columns >= 1 && rows <= most && columns <= most;
    const long quadsW = fits ? static_cast<long>(chunkWidth) : 0;
    const long quadsH = fits ? static_cast<long>(chunkHeight) : 0;
    const long lod0Indices = 6 * quadsW * quadsH + (_crackFixedType == CrackFixMode::SKIRT ? 12 * (quadsW + quadsH) : 0);
    if (!fits || lod0Indices > kMaxIndexCount) {
        log("Terrain: chunks of %g x %g do not fit a %d x %d height map (at most %d x %d chunks of at most %ld indices)",
            chunkWidth, chunkHeight, width, height, most, most, kMaxIndexCount);
        return false;
    }

    _data = _heightMapImage->getData();
    _dataStride = stride;
    _imageWidth = width;
    _imageHeight = height;
    buildVertices();
    computeNormals();

    _chunkRows = rows;
    _chunkColumns = columns;
    // A step that does not divide the chunk would address vertices of the next row or chunk.
    _maxLod = 0;
    while (_maxLod < 3 && quadsW % (2L << _maxLod) == 0 && quadsH % (2L << _maxLod) == 0) ++_maxLod;
    _chunks.assign(static_cast<size_t>(rows) * columns, nullptr);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Chunk* chunk = new Chunk(this, _chunkSize);
            _chunks[static_cast<size_t>(r) * columns + c] = chunk;
            chunk->build(_imageWidth, _imageHeight, r, c);
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            Chunk* chunk = chunkAt(r, c);
            chunk->_neighbors[Chunk::LEFT] = chunkAt(r, c - 1);
            chunk->_neighbors[Chunk::RIGHT] = chunkAt(r, c + 1);
            chunk->_neighbors[Chunk::BACK] = chunkAt(r - 1, c);
            chunk->_neighbors[Chunk::FRONT] = chunkAt(r + 1, c);
        }
    }
    _quadRoot = new QuadTree(0, 0, columns, rows, this);
    setLODDistance(chunkWidth, 2 * chunkWidth, 3 * chunkWidth);
    return true;
}

Terrain::Chunk* Terrain::chunkAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= _chunkRows || column >= _chunkColumns) return nullptr;
    return _chunks[static_cast<size_t>(row) * _chunkColumns + column];
}

void Terrain::deleteChunks()
{
    for (Chunk*& chunk : _chunks) {
        delete chunk;
        chunk = nullptr;
    }
    _chunks.clear();
    _chunkRows = _chunkColumns = 0;
    // The index lists the chunks shared go with them: new chunks may be of another size or close
    // their cracks another way (a description given again), and the old lists would index past
    // their vertices.
    for (const ChunkLODIndices& entry : _chunkLodIndicesSet) glDeleteBuffers(1, &entry._chunkIndices._indices);
    for (const ChunkLODIndicesSkirt& entry : _chunkLodIndicesSkirtSet) glDeleteBuffers(1, &entry._chunkIndices._indices);
    _chunkLodIndicesSet.clear();
    _chunkLodIndicesByKey.clear();
    _chunkLodIndicesSkirtSet.clear();
}

float Terrain::sampleHeight(int pixelX, int pixelY) const
{
    const double sample = _data[(static_cast<size_t>(pixelY) * _imageWidth + pixelX) * _dataStride];
    const double mapHeight = _terrainData._mapHeight;
    return static_cast<float>(sample / 255.0 * mapHeight - 0.5 * mapHeight);
}

float Terrain::getImageHeight(int pixelX, int pixelY) const
{
    if (!_data || pixelX < 0 || pixelY < 0 || pixelX >= _imageWidth || pixelY >= _imageHeight) return 0.0f;
    return sampleHeight(pixelX, pixelY);
}

void Terrain::buildVertices()
{
    _vertices.clear();
    _vertices.reserve(static_cast<size_t>(_imageWidth) * _imageHeight);
    _maxHeight = -kEmptyHeightLow;
    _minHeight = kEmptyHeightLow;
    const float scale = _terrainData._mapScale;
    for (int i = 0; i < _imageHeight; ++i) {
        for (int j = 0; j < _imageWidth; ++j) {
            GridVertex v;
            // Integer halves: for odd sizes the grid is not centred on the node exactly.
            v._position = Vec3(scale * j - scale * (_imageWidth / 2), sampleHeight(j, i),
                               scale * i - scale * (_imageHeight / 2));
            v._texcoord.u = static_cast<float>(j) / _imageWidth;
            v._texcoord.v = static_cast<float>(i) / _imageHeight;
            if (v._position.y > _maxHeight) _maxHeight = v._position.y;
            if (v._position.y < _minHeight) _minHeight = v._position.y;
            _vertices.push_back(v);
        }
    }
}

void Terrain::computeNormals()
{
    const int w = _imageWidth;
    auto addFace = [this](size_t a, size_t b, size_t c) {
        Vec3 normal;
        Vec3::cross(_vertices[b]._position - _vertices[a]._position, _vertices[c]._position - _vertices[a]._position,
                    &normal);
        normal.normalize();
        _vertices[a]._normal += normal;
        _vertices[b]._normal += normal;
        _vertices[c]._normal += normal;
    };
    for (int i = 0; i + 1 < _imageHeight; ++i) {
        for (int j = 0; j + 1 < _imageWidth; ++j) {
            const size_t base = static_cast<size_t>(i) * w + j;
            addFace(base, base + w, base + 1);
            addFace(base + 1, base + w, base + w + 1);
        }
    }
    for (GridVertex& v : _vertices) v._normal.normalize();
}

bool Terrain::resetHeightMap(const std::string& heightMap)
{
    // The height map's own start clears the image, the vertices, the chunks and the tree.
    return initHeightMap(heightMap);
}

// ---- Height queries

Vec2 Terrain::convertToTerrainSpace(const Vec2& worldSpace) const
{
    const Mat4 toWorld = getNodeToWorldTransform();
    const float scale = _terrainData._mapScale;
    Vec3 origin(-scale * _imageWidth * 0.5f, 0.0f, -scale * _imageHeight * 0.5f);
    toWorld.transformPoint(&origin);
    Vec3 extent(scale * _imageWidth, 0.0f, scale * _imageHeight);
    toWorld.transformVector(&extent);
    return Vec2((worldSpace.x - origin.x) / extent.x * _imageWidth, (worldSpace.y - origin.z) / extent.z * _imageHeight);
}

float Terrain::getHeight(float x, float z, Vec3* normal) const
{
    const Vec2 image = convertToTerrainSpace(Vec2(x, z));
    // Written so that NaN (a degenerate transform) counts as outside as well.
    if (!_data || !(image.x >= 0.0f && image.x < _imageWidth - 1 && image.y >= 0.0f && image.y < _imageHeight - 1)) {
        if (normal) *normal = Vec3();
        return 0.0f;
    }
    const int i = static_cast<int>(image.x);
    const int j = static_cast<int>(image.y);
    const float u = image.x - i;
    const float v = image.y - j;
    const float scaleY = getScaleY();
    const float a = sampleHeight(i, j) * scaleY;
    const float b = sampleHeight(i, j + 1) * scaleY;
    const float c = sampleHeight(i + 1, j) * scaleY;
    const float d = sampleHeight(i + 1, j + 1) * scaleY;
    if (normal) *normal = Vec3(c - b, 2.0f, d - a).getNormalized();
    return (1 - u) * (1 - v) * a + (1 - u) * v * b + u * (1 - v) * c + u * v * d;
}

float Terrain::getHeight(const Vec2& pos, Vec3* normal) const
{
    return getHeight(pos.x, pos.y, normal);
}

Vec3 Terrain::getNormal(int pixelX, int pixelY) const
{
    if (!_data || pixelX < 0 || pixelY < 0 || pixelX > _imageWidth - 2 || pixelY > _imageHeight - 2) return Vec3();
    const float scaleY = getScaleY();
    const float a = sampleHeight(pixelX, pixelY) * scaleY;
    const float b = sampleHeight(pixelX, pixelY + 1) * scaleY;
    const float c = sampleHeight(pixelX + 1, pixelY) * scaleY;
    const float d = sampleHeight(pixelX + 1, pixelY + 1) * scaleY;
    return Vec3(c - b, 2.0f, d - a).getNormalized();
}

std::vector<float> Terrain::getHeightData() const
{
    std::vector<float> heights;
    heights.reserve(_vertices.size());
    for (const GridVertex& v : _vertices) heights.push_back(v._position.y);
    return heights;
}

void Terrain::setLODDistance(float lod1, float lod2, float lod3)
{
    _lodDistance[0] = lod1;
    _lodDistance[1] = lod2;
    _lodDistance[2] = lod3;
}

void Terrain::updateChunkLods(const Vec3& cameraPosition)
{
    for (Chunk* chunk : _chunks) {
        if (!chunk || !chunk->_parent) continue;
        const Vec3 center = chunk->_parent->_worldAABB.getCenter();
        const float dx = center.x - cameraPosition.x;
        const float dz = center.z - cameraPosition.z;
        const float distance = std::sqrt(dx * dx + dz * dz);
        int lod = 3;
        for (int k = 0; k < 3; ++k) {
            if (distance <= _lodDistance[k]) {
                lod = k;
                break;
            }
        }
        chunk->_currentLod = lod < _maxLod ? lod : _maxLod;
    }
}

// ---- Textures

void Terrain::releaseTextures()
{
    for (Texture2D*& texture : _detailMapTextures) VX_SAFE_RELEASE_NULL(texture);
    VX_SAFE_RELEASE_NULL(_alphaMap);
    VX_SAFE_RELEASE_NULL(_absentMap);
}

namespace {

// One opaque black pixel, shared through the texture cache: what a detail map reads when it is not
// there, as a texture object without its image reads in GL.
Texture2D* absentMapTexture()
{
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    if (!cache) return nullptr;
    if (Texture2D* texture = cache->getTextureForKey(Terrain::kAbsentMapKey)) return texture;
    const unsigned char pixel[4] = {0, 0, 0, 255};
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Texture2D* texture = image->initWithRawData(pixel, 4, 1, 1, 8, false) ? cache->addImage(image, Terrain::kAbsentMapKey)
                                                                          : nullptr;
    image->release();
    return texture;
}

// A texture of the image file, or null with a log line when the image does not load: a texture
// without an image would draw black and count as loaded.
Texture2D* textureOfFile(const char* role, const std::string& file, const Texture2D::TexParams& params, bool mipmaps)
{
    Image* image = new (std::nothrow) Image();
    Texture2D* texture = nullptr;
    if (image && !file.empty() && image->initWithImageFile(file)) texture = new (std::nothrow) Texture2D();
    if (texture && !texture->initWithImage(image)) VX_SAFE_RELEASE_NULL(texture);
    VX_SAFE_RELEASE(image);
    if (!texture) {
        log("Terrain: the %s \"%s\" did not load", role, file.c_str());
        return nullptr;
    }
    if (mipmaps) texture->generateMipmap();
    texture->setTexParameters(params);
    return texture;
}

} // namespace

bool Terrain::initTextures()
{
    // After a context loss these are made again: the old objects go.
    releaseTextures();
    _absentMap = absentMapTexture();
    VX_SAFE_RETAIN(_absentMap);
    const Texture2D::TexParams detailParams = {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    const int amount = std::max(0, std::min(4, _terrainData._detailMapAmount));
    if (!_terrainData._alphaMapSrc.empty()) {
        _alphaMap = textureOfFile("alpha map", _terrainData._alphaMapSrc,
                                  {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}, false);
        for (int i = 0; i < amount; ++i) {
            _detailMapTextures[i] = textureOfFile("detail map", _terrainData._detailMaps[i]._detailMapSrc, detailParams, true);
        }
    } else {
        _detailMapTextures[0] = textureOfFile("detail map", _terrainData._detailMaps[0]._detailMapSrc, detailParams, true);
    }
    setMaxDetailMapAmount(_terrainData._detailMapAmount);
    return true;
}

void Terrain::setMaxDetailMapAmount(int maxValue)
{
    // The draw and the locations index four-entry tables with it.
    int loaded = 0;
    while (loaded < 4 && _detailMapTextures[loaded]) ++loaded;
    _maxDetailMapValue = std::max(0, std::min(maxValue, loaded));
}

void Terrain::setAlphaMap(Texture2D* newAlphaMapTexture)
{
    VX_SAFE_RETAIN(newAlphaMapTexture);
    VX_SAFE_RELEASE(_alphaMap);
    _alphaMap = newAlphaMapTexture;
}

void Terrain::setLightMap(const std::string& fileName)
{
    VX_SAFE_RELEASE_NULL(_lightMap);
    _lightMap = textureOfFile("light map", fileName, {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT}, false);
}

// ---- Program, drawing and the GL objects

bool Terrain::initProperties()
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache ? cache->getGLProgram(GLProgram::SHADER_3D_TERRAIN) : nullptr;
    if (program) setGLProgramState(GLProgramState::create(program));
    if (_stateBlock) {
        _stateBlock->setBlend(false);
        _stateBlock->setDepthWrite(true);
        _stateBlock->setDepthTest(true);
        _stateBlock->setCullFace(true);
    }
    setDrawWire(false);
    setIsEnableFrustumCull(true);
    setAnchorPoint(Vec2(0.0f, 0.0f));
    return true;
}

void Terrain::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    Node::onEnter();
    _terrainModelMatrix = getNodeToWorldTransform();
    if (_quadRoot) _quadRoot->updateWorldBoxes(_terrainModelMatrix);
    cacheLocations();
}

void Terrain::cacheLocations()
{
    GLProgram* program = getGLProgram();
    if (!program) return;
    const GLuint name = program->getProgram();
    _positionLocation = glGetAttribLocation(name, GLProgram::ATTRIBUTE_NAME_POSITION);
    _texcordLocation = glGetAttribLocation(name, GLProgram::ATTRIBUTE_NAME_TEX_COORD);
    _normalLocation = glGetAttribLocation(name, GLProgram::ATTRIBUTE_NAME_NORMAL);
    _alphaIsHasAlphaMapLocation = program->getUniformLocation("u_has_alpha");
    _lightMapCheckLocation = program->getUniformLocation("u_has_light_map");
    // Every sampler and size, with or without an alpha map now: one may be set later.
    char name32[32];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name32, sizeof(name32), "u_texture%d", i);
        _detailMapLocation[i] = program->getUniformLocation(name32);
        std::snprintf(name32, sizeof(name32), "u_detailSize[%d]", i);
        _detailMapSizeLocation[i] = program->getUniformLocation(name32);
    }
    _alphaMapLocation = program->getUniformLocation("u_alphaMap");
    _lightMapLocation = program->getUniformLocation("u_lightMap");
    _lightDirLocation = program->getUniformLocation("u_lightDir");
}

void Terrain::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!renderer) return;
    _customCommand.func = [this, transform, flags]() { onDraw(transform, flags); };
    renderer->addCommand(&_customCommand);
}

void Terrain::onDraw(const Mat4& transform, uint32_t flags)
{
    (void)flags;
    GLProgram* program = getGLProgram();
    GLProgramState* state = getGLProgramState();
    // A terrain whose new height map was refused draws nothing.
    if (!program || !state || !_quadRoot) return;
    // Drawn without having entered a scene (into a render texture, say), the locations come now.
    if (_positionLocation < 0) cacheLocations();

    const Mat4 modelMatrix = getNodeToWorldTransform();
    if (std::memcmp(modelMatrix.m, _terrainModelMatrix.m, sizeof(modelMatrix.m)) != 0) {
        _terrainModelMatrix = modelMatrix;
        _quadRoot->updateWorldBoxes(_terrainModelMatrix);
    }

    program->use();
    if (_stateBlock) _stateBlock->bind();
    uint32_t attributes = 0;
    for (GLint location : {_positionLocation, _texcordLocation, _normalLocation}) {
        if (location >= 0 && location < 32) attributes |= 1u << location;
    }
    GLStateCache::enableVertexAttribs(attributes);
    program->setUniformsForBuiltins(transform);
    state->applyUniforms();
    program->setUniformLocationWith3f(_lightDirLocation, _lightDir.x, _lightDir.y, _lightDir.z);

    // Every detail sampler the shader reads gets a unit and a texture of this terrain's own: a map
    // that is not used, or did not load, reads opaque black, whatever another draw left bound.
    const GLuint absent = _absentMap ? _absentMap->getName() : 0;
    if (_alphaMap) {
        for (int i = 0; i < 4; ++i) {
            const bool used = i < _maxDetailMapValue;
            GLStateCache::bindTexture2DN(static_cast<GLuint>(i), used ? _detailMapTextures[i]->getName() : absent);
            program->setUniformLocationWith1i(_detailMapLocation[i], i);
            program->setUniformLocationWith1f(_detailMapSizeLocation[i], _terrainData._detailMaps[i]._detailMapSize);
        }
        program->setUniformLocationWith1i(_alphaIsHasAlphaMapLocation, 1);
        GLStateCache::bindTexture2DN(4, _alphaMap->getName());
        program->setUniformLocationWith1i(_alphaMapLocation, 4);
    } else {
        GLStateCache::bindTexture2DN(0, _detailMapTextures[0] ? _detailMapTextures[0]->getName() : absent);
        program->setUniformLocationWith1i(_detailMapLocation[0], 0);
        program->setUniformLocationWith1i(_alphaIsHasAlphaMapLocation, 0);
    }
    if (_lightMap) {
        program->setUniformLocationWith1i(_lightMapCheckLocation, 1);
        GLStateCache::bindTexture2DN(5, _lightMap->getName());
        program->setUniformLocationWith1i(_lightMapLocation, 5);
    } else {
        program->setUniformLocationWith1i(_lightMapCheckLocation, 0);
    }

    const Camera* camera = Camera::getVisitingCamera();
    if (camera) {
        const Mat4& view = camera->getViewMatrix();
        if (std::memcmp(view.m, _CameraMatrix.m, sizeof(view.m)) != 0) {
            _isCameraViewChanged = true;
            _CameraMatrix = view;
        }
        if (_isCameraViewChanged) {
            const Mat4 cameraWorld = camera->getNodeToWorldTransform();
            updateChunkLods(Vec3(cameraWorld.m[12], cameraWorld.m[13], cameraWorld.m[14]));
            _quadRoot->markForDraw(true);
            if (_isEnableFrustumCull) _quadRoot->cull(camera, _terrainModelMatrix);
        }
    }
    _quadRoot->draw();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    _isCameraViewChanged = false;
    GLStateCache::activeTexture(0);
}

bool Terrain::reload()
{
    for (Chunk* chunk : _chunks) {
        if (chunk) chunk->createBuffer();
    }
    const bool textures = initTextures();
    // The lost GL names are not deleted.
    _chunkLodIndicesSet.clear();
    _chunkLodIndicesByKey.clear();
    _chunkLodIndicesSkirtSet.clear();
    return textures;
}

// ---- Picking

bool Terrain::ChunkTriangle::intersect(const Ray& ray, Vec3& intersectPoint) const
{
    const Vec3& o = ray._origin;
    const Vec3& d = ray._direction;
    const Vec3 e1 = _p2 - _p1;
    const Vec3 e2 = _p3 - _p1;
    Vec3 p;
    Vec3::cross(d, e2, &p);
    float det = e1.dot(p);
    Vec3 t;
    if (det > 0) {
        t = o - _p1;
    } else {
        t = _p1 - o;
        det = -det;
    }
    if (det < 0.0001f) return false;
    const float u = t.dot(p);
    if (u < 0.0f || u > det) return false;
    Vec3 q;
    Vec3::cross(t, e1, &q);
    const float v = d.dot(q);
    if (v < 0.0f || u + v > det) return false;
    intersectPoint = o + d * (e2.dot(q) / det);
    return true;
}

bool Terrain::Chunk::intersectRay(const Ray& ray, Vec3& intersectPoint) const
{
    if (!ray.intersects(_aabb, nullptr)) return false;
    float best = FLT_MAX;
    bool hit = false;
    // The main cells' two triangles each, from the grid, in the order they were always tested.
    const int quadsW = static_cast<int>(_size.width);
    const int quadsH = static_cast<int>(_size.height);
    const int firstRow = quadsH * _row;
    const int firstColumn = quadsW * _col;
    for (int t = 0; t < quadsH; ++t) {
        for (int u = 0; u < quadsW; ++u) {
            const int r = firstRow + t;
            const int c = firstColumn + u;
            const Vec3& a = gridVertex(r, c)._position;
            const Vec3& below = gridVertex(r + 1, c)._position;
            const Vec3& next = gridVertex(r, c + 1)._position;
            const Vec3& across = gridVertex(r + 1, c + 1)._position;
            for (const ChunkTriangle& triangle : {ChunkTriangle(a, below, next), ChunkTriangle(next, below, across)}) {
                Vec3 point;
                if (!triangle.intersect(ray, point)) continue;
                const float distance = point.distance(ray._origin);
                if (distance < best) {
                    best = distance;
                    intersectPoint = point;
                    hit = true;
                }
            }
        }
    }
    return hit;
}

bool Terrain::getIntersectionPoint(const Ray& ray, Vec3& intersectionPoint) const
{
    if (!_quadRoot || _chunks.empty()) return false;
    // The whole ray goes into the terrain's own space, where the chunks and their triangles are, and
    // the hit comes back out: a terrain moved, turned or scaled after it was built picks right.
    Ray local(ray);
    local.transform(getWorldToNodeTransform());
    const float cellWidth = _chunkSize.width;
    const float cellHeight = _chunkSize.height;
    // The chunk cell under the origin, from the vertices' own placement (the integer half size).
    const float scale = _terrainData._mapScale;
    Vec2 start(local._origin.x / scale + static_cast<float>(_imageWidth / 2),
               local._origin.z / scale + static_cast<float>(_imageHeight / 2));
    start.x /= cellWidth;
    start.y /= cellHeight;
    Vec2 step(local._direction.x, local._direction.z);
    step = step.getNormalized();
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(step.x) || !std::isfinite(step.y)) {
        return false;
    }
    const float limitX = _imageWidth / cellWidth;
    const float limitY = _imageHeight / cellHeight;

    // A start far outside the grid moves along the ray to where it comes within a cell of the
    // grid; a ray that never does misses.
    auto enter = [](float& position, float direction, float low, float high, float& tMin, float& tMax) {
        if (position >= low && position <= high) return true;
        if (direction == 0.0f) return false;
        float t0 = (low - position) / direction;
        float t1 = (high - position) / direction;
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        return true;
    };
    float tMin = 0.0f;
    float tMax = FLT_MAX;
    if (!enter(start.x, step.x, -1.0f, limitX + 1.0f, tMin, tMax) ||
        !enter(start.y, step.y, -1.0f, limitY + 1.0f, tMin, tMax) || tMin > tMax) {
        return false;
    }
    start = start + step * tMin;
    // From very far the entry point is only as exact as the float: keep it on the grid's border.
    start.x = std::max(-1.0f, std::min(start.x, limitX + 1.0f));
    start.y = std::max(-1.0f, std::min(start.y, limitY + 1.0f));

    float best = FLT_MAX;
    bool found = false;
    std::set<const Chunk*> visited;
    // One cell a step: the walk crosses the grid in fewer steps than its two sides together.
    const int maxSteps = static_cast<int>(limitX + limitY) + 8;
    for (int n = 0; n < maxSteps; ++n) {
        // The cell under the point and those around it: the line may cross a neighbour's corner
        // between two steps.
        const int cellX = static_cast<int>(std::floor(start.x));
        const int cellY = static_cast<int>(std::floor(start.y));
        for (int i = cellX - 1; i <= cellX + 1; ++i) {
            for (int j = cellY - 1; j <= cellY + 1; ++j) {
                const Chunk* chunk = chunkAt(j, i);
                if (!chunk || !visited.insert(chunk).second) continue;
                Vec3 point;
                if (!chunk->intersectRay(local, point)) continue;
                const float distance = point.distance(local._origin);
                if (distance < best) {
                    best = distance;
                    intersectionPoint = point;
                    found = true;
                }
            }
        }
        // A ray with no horizontal part tests its start cells once.
        if (step.x == 0.0f && step.y == 0.0f) break;
        if ((start.x > limitX && step.x > 0) || (start.x < 0 && step.x < 0) || (start.y > limitY && step.y > 0) ||
            (start.y < 0 && step.y < 0)) {
            break;
        }
        start = start + step;
    }
    if (found) getNodeToWorldTransform().transformPoint(&intersectionPoint);
    return found;
}

Vec3 Terrain::getIntersectionPoint(const Ray& ray) const
{
    Vec3 point;
    return getIntersectionPoint(ray, point) ? point : Vec3();
}

} // namespace vexel
