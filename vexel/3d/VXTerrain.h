#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vexel/3d/VXAABB.h"
#include "vexel/3d/VXRay.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class Camera;
class Image;
class Texture2D;

// Ground from a grey-scale height map. The samples become a grid of vertices (one per pixel, the
// map scale apart, heights from -map height / 2 at 0 to +map height / 2 at 255), cut into square
// chunks drawn at four levels of detail chosen by their distance to the camera; the seams between
// levels are hidden by lowered skirts or by stitching the finer chunk's border. A quad tree of the
// chunks culls against the camera and narrows ray picking. The ground is up to four tiling detail
// textures mixed by an alpha map (or one texture without it), times an optional light map and one
// directional light. Height maps are 2^n + 1 (or 2^n) pixels a side; chunk sizes are in samples.
class Terrain : public Node {
public:
    // How cracks between chunks of different detail are hidden.
    enum class CrackFixMode : int {
        SKIRT = 0,
        STITCH = 1,
    };

    // One detail texture and how many times it repeats across the whole terrain.
    struct DetailMap {
        DetailMap() = default;
        explicit DetailMap(const std::string& file, float size = 35.0f) : _detailMapSrc(file), _detailMapSize(size) {}

        std::string _detailMapSrc;
        float _detailMapSize = 35.0f;
    };

    // What a terrain is made from.
    struct TerrainData {
        TerrainData() = default;

        Size _chunkSize;               // samples (quads) per chunk side
        std::string _heightMapSrc;
        std::string _alphaMapSrc;      // empty: no alpha map, detail map 0 alone is drawn
        DetailMap _detailMaps[4];
        float _mapHeight = 2.0f;       // the height range
        float _mapScale = 0.1f;        // world units between neighbouring samples
        int _detailMapAmount = 0;      // detail maps used with an alpha map, 0 to 4
        float _skirtHeightRatio = 1.0f;
    };

    // One vertex of the grid and of the chunk buffers: 32 bytes.
    struct GridVertex {
        Vec3 _position;
        Tex2F _texcoord;
        Vec3 _normal;
    };

    // A GL element buffer of u16 indices shared by the chunks that draw the same list.
    struct ChunkIndexBuffer {
        GLuint _indices = 0;
        unsigned short _size = 0;
    };

    // A triangle of a chunk, in the terrain's own space, for picking.
    struct ChunkTriangle {
        ChunkTriangle() = default;
        ChunkTriangle(const Vec3& p1, const Vec3& p2, const Vec3& p3) : _p1(p1), _p2(p2), _p3(p3) {}
        // Both sides count, and so do hits behind the ray's origin.
        bool intersect(const Ray& ray, Vec3& intersectPoint) const;

        Vec3 _p1, _p2, _p3;
    };

    class QuadTree;

    // A square of the grid with its own vertex buffer holding its vertices (and, with skirts, four
    // lowered strips around it), drawn at one of four levels of detail: every 1st, 2nd, 4th or 8th
    // vertex in both directions. Its vertices and picking triangles are read from the terrain's grid
    // when they are needed, never kept beside it: a copy per chunk cost five times the grid.
    class Chunk {
    public:
        Chunk(Terrain* terrain, const Size& size);
        ~Chunk();
        Chunk(const Chunk&) = delete;
        Chunk& operator=(const Chunk&) = delete;

        // Places the chunk at (row, column) of the terrain's grid and builds its buffer.
        void build(int imageWidth, int imageHeight, int row, int column);
        // A new vertex buffer from the base vertices (also after a context loss); forces new indices.
        void createBuffer();
        // Brings the indices (and with stitching the vertices) up to date and draws the chunk, with
        // the terrain's program, uniforms and textures in place.
        void bindAndDraw();
        // The nearest triangle the ray meets, in the terrain's space.
        bool intersectRay(const Ray& ray, Vec3& intersectPoint) const;

        int getCurrentLod() const { return _currentLod; }
        const AABB& getAABB() const { return _aabb; }
        // The base vertices: (W + 1) x (H + 1), and with skirts 2 (W + 1) + 2 (H + 1) more.
        size_t getVertexCount() const;
        const ChunkIndexBuffer& getIndexBuffer() const { return _chunkIndices; }
        // The list last built for the LOD (lists found in the cache are not built again).
        const std::vector<GLushort>& getLODIndices(int lod) const { return _lod[lod < 0 ? 0 : (lod > 3 ? 3 : lod)]; }
        const QuadTree* getParent() const { return _parent; }
        // What the vertex buffer holds when stitching: the base vertices, smoothed for LOD 2 and 3
        // on steep chunks.
        std::vector<GridVertex> getCurrentVertices() const;

    private:
        friend class Terrain;
        friend class QuadTree;
        enum { LEFT = 0, RIGHT = 1, FRONT = 2, BACK = 3 }; // column - 1, column + 1, row + 1, row - 1

        // The grid vertex at (row, column) of the whole grid; samples beyond the image (the far
        // border of a 2^n map) repeat its last row or column, so that every chunk is full.
        const GridVertex& gridVertex(int row, int column) const;
        // The main vertices row by row, then with skirts the four lowered strips.
        void baseVertices(std::vector<GridVertex>& out) const;
        // The base vertices as drawn at the LOD: with stitching, smoothed for LOD 2 and 3 on steep
        // chunks.
        void verticesForLod(int lod, std::vector<GridVertex>& out) const;
        void appendRegularCell(std::vector<GLushort>& list, int first, int step) const;
        void updateIndicesLODSkirt();
        void updateVerticesForLOD();
        void updateIndicesLOD();
        void calculateSlope(const std::vector<GridVertex>& vertices);

        GLuint _vbo = 0;
        ChunkIndexBuffer _chunkIndices;
        std::vector<GLushort> _lod[4];
        AABB _aabb;
        int _currentLod = 0;
        int _oldLod = -1;
        int _neighborOldLOD[4] = {-1, -1, -1, -1};
        // The LOD the vertices in the buffer were smoothed for (stitching only).
        int _vertexLod = -1;
        Chunk* _neighbors[4] = {nullptr, nullptr, nullptr, nullptr};
        QuadTree* _parent = nullptr;
        int _col = 0;
        int _row = 0;
        Terrain* _terrain = nullptr;
        Size _size;
        float _slope = 0.0f;
        bool _skirts = false; // built with skirts
    };

    // A node of the tree over the chunk grid: four children, or one chunk in a leaf, with the box
    // of everything below it in the terrain's space and in the world.
    class QuadTree {
    public:
        // Over `columns` x `rows` chunks from (firstColumn, firstRow).
        QuadTree(int firstColumn, int firstRow, int columns, int rows, Terrain* terrain);
        ~QuadTree();
        QuadTree(const QuadTree&) = delete;
        QuadTree& operator=(const QuadTree&) = delete;

        void updateWorldBoxes(const Mat4& matrix);
        void markForDraw(bool needDraw);
        // Hides every subtree whose world box the camera cannot see.
        void cull(const Camera* camera, const Mat4& matrix);
        void draw();

        bool isLeaf() const { return _isTerminal; }
        bool needsDraw() const { return _needDraw; }
        const AABB& getLocalAABB() const { return _localAABB; }
        const AABB& getWorldAABB() const { return _worldAABB; }

    private:
        friend class Terrain;

        QuadTree* _tl = nullptr;
        QuadTree* _tr = nullptr;
        QuadTree* _bl = nullptr;
        QuadTree* _br = nullptr;
        bool _isTerminal = false;
        Chunk* _chunk = nullptr; // not owned
        int _posX = 0, _posY = 0, _height = 0, _width = 0; // in height-map pixels
        QuadTree* _parent = nullptr;
        AABB _localAABB;
        AABB _worldAABB;
        Terrain* _terrain = nullptr;
        bool _needDraw = true;
    };

    // The texture cache's key of what a detail map that is not there draws: one opaque black pixel.
    static constexpr const char* kAbsentMapKey = "/terrainAbsentMap";

    // Null when the height map cannot be read or its size, the chunk size or the scales are not
    // usable.
    static Terrain* create(const TerrainData& parameter, CrackFixMode fixType = CrackFixMode::SKIRT);
    ~Terrain() override;

    bool initWithTerrainData(const TerrainData& parameter, CrackFixMode fixType);
    bool initHeightMap(const std::string& heightMap);
    bool initTextures();
    bool initProperties();

    // The height of one sample, without the node's scale; 0 outside the map.
    float getImageHeight(int pixelX, int pixelY) const;
    // The normal at a sample from its neighbours towards +x and +z; zero outside [0, size - 2].
    Vec3 getNormal(int pixelX, int pixelY) const;
    // The ground height below a world position (x, z), bilinear between samples and scaled by the
    // node's y scale; 0 (and a zero normal) outside the terrain.
    float getHeight(float x, float z, Vec3* normal = nullptr) const;
    float getHeight(const Vec2& pos, Vec3* normal = nullptr) const;
    // World (x, z) into height-map pixels.
    Vec2 convertToTerrainSpace(const Vec2& worldSpace) const;
    std::vector<float> getHeightData() const;
    float getMinHeight() const { return _minHeight; }
    float getMaxHeight() const { return _maxHeight; }
    Size getTerrainSize() const { return Size(static_cast<float>(_imageWidth), static_cast<float>(_imageHeight)); }

    // Swaps the height map; textures, program and caches stay. Refused, the terrain is left
    // without chunks and draws and hits nothing.
    bool resetHeightMap(const std::string& heightMap);
    void setAlphaMap(Texture2D* newAlphaMapTexture);
    void setLightMap(const std::string& fileName);
    // Not normalised by the shader: (-1, -1, 0) lights level ground with a factor of 1.
    void setLightDir(const Vec3& lightDir) { _lightDir = lightDir; }
    // At most 4 and at most the number of detail textures loaded.
    void setMaxDetailMapAmount(int maxValue);
    // For chunks built afterwards.
    void setSkirtHeightRatio(float ratio) { _skirtRatio = ratio; }
    // The horizontal distances up to which LOD 0, 1 and 2 are used; beyond the last LOD 3.
    void setLODDistance(float lod1, float lod2, float lod3);
    void updateChunkLods(const Vec3& cameraPosition);
    void setIsEnableFrustumCull(bool enabled) { _isEnableFrustumCull = enabled; }
    // Stored only: the draw does not consult it.
    void setDrawWire(bool enabled) { _isDrawWire = enabled; }

    // The point of the ground the ray meets nearest its origin (both in world space).
    bool getIntersectionPoint(const Ray& ray, Vec3& intersectionPoint) const;
    // The point, or (0, 0, 0) when the ray misses.
    Vec3 getIntersectionPoint(const Ray& ray) const;

    // Rebuilds the GL objects after the context lost them.
    bool reload();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void onEnter() override;

    CrackFixMode getCrackFixMode() const { return _crackFixedType; }
    int getChunkRows() const { return _chunkRows; }
    int getChunkColumns() const { return _chunkColumns; }
    // Null outside the grid.
    const Chunk* getChunk(int row, int column) const { return chunkAt(row, column); }
    const QuadTree* getQuadTree() const { return _quadRoot; }
    int getSkirtVerticesOffset(int strip) const { return strip >= 0 && strip < 4 ? _skirtVerticesOffset[strip] : 0; }
    Texture2D* getAlphaMap() const { return _alphaMap; }
    Texture2D* getLightMap() const { return _lightMap; }
    Texture2D* getDetailMap(int index) const { return index >= 0 && index < 4 ? _detailMapTextures[index] : nullptr; }
    int getDetailMapCount() const { return _maxDetailMapValue; }

protected:
    Terrain();

    struct ChunkLODIndices {
        int _relativeLod[5]; // the neighbours' (column - 1, column + 1, row - 1, row + 1), then its own
        ChunkIndexBuffer _chunkIndices;
    };
    struct ChunkLODIndicesSkirt {
        int _selfLod;
        ChunkIndexBuffer _chunkIndices;
    };

    Chunk* chunkAt(int row, int column) const;
    void buildVertices();
    void computeNormals();
    // Deletes the chunks and the index lists they share, which hold for one chunk size and way of
    // closing cracks only.
    void deleteChunks();
    void releaseTextures();
    void cacheLocations();
    void onDraw(const Mat4& transform, uint32_t flags);
    // The sample byte of a pixel (no bounds check).
    float sampleHeight(int pixelX, int pixelY) const;

    const ChunkIndexBuffer* lookForIndicesLODSkirt(int selfLod) const;
    const ChunkIndexBuffer* lookForIndicesLOD(const int neighborLod[4], int selfLod) const;
    ChunkIndexBuffer insertIndicesLODSkirt(int selfLod, const std::vector<GLushort>& indices);
    ChunkIndexBuffer insertIndicesLOD(const int neighborLod[4], int selfLod, const std::vector<GLushort>& indices);
    ChunkIndexBuffer uploadIndices(const std::vector<GLushort>& indices);

    std::vector<ChunkLODIndices> _chunkLodIndicesSet;
    // Where each stitched entry sits in the set, by its LODs (-1 where there is none).
    std::vector<int> _chunkLodIndicesByKey;
    std::vector<ChunkLODIndicesSkirt> _chunkLodIndicesSkirtSet;
    Mat4 _CameraMatrix;
    bool _isCameraViewChanged = true;
    TerrainData _terrainData;
    bool _isDrawWire = false;
    const unsigned char* _data = nullptr; // the height-map image's pixels
    int _dataStride = 1;
    float _lodDistance[3] = {64.0f, 128.0f, 192.0f};
    Texture2D* _detailMapTextures[4] = {nullptr, nullptr, nullptr, nullptr}; // retained
    Texture2D* _alphaMap = nullptr;                                         // retained
    Texture2D* _lightMap = nullptr;                                         // retained
    Texture2D* _absentMap = nullptr;                                        // retained
    Vec3 _lightDir{-1.0f, -1.0f, 0.0f};
    CustomCommand _customCommand;
    QuadTree* _quadRoot = nullptr;
    // The chunk grid, row by row; at most 256 x 256.
    std::vector<Chunk*> _chunks;
    int _chunkRows = 0;
    int _chunkColumns = 0;
    // The highest LOD whose step divides the chunk size (3 for multiples of 8).
    int _maxLod = 3;
    std::vector<GridVertex> _vertices;
    // What one chunk's vertices are built in before they go to its buffer.
    std::vector<GridVertex> _chunkScratch;
    int _imageWidth = 0;
    int _imageHeight = 0;
    Size _chunkSize;
    bool _isEnableFrustumCull = true;
    int _maxDetailMapValue = 0;
    Image* _heightMapImage = nullptr; // owned
    Mat4 _terrainModelMatrix;
    GLint _normalLocation = -1;
    GLint _positionLocation = -1;
    GLint _texcordLocation = -1;
    float _maxHeight = -99999.0f;
    float _minHeight = 99999.0f;
    CrackFixMode _crackFixedType = CrackFixMode::SKIRT;
    float _skirtRatio = 1.0f;
    int _skirtVerticesOffset[4] = {0, 0, 0, 0};
    GLint _detailMapLocation[4] = {-1, -1, -1, -1};
    GLint _alphaMapLocation = -1;
    GLint _alphaIsHasAlphaMapLocation = -1;
    GLint _lightMapCheckLocation = -1;
    GLint _lightMapLocation = -1;
    GLint _detailMapSizeLocation[4] = {-1, -1, -1, -1};
    GLint _lightDirLocation = -1;
    RenderState::StateBlock* _stateBlock = nullptr; // retained
};

} // namespace vexel
