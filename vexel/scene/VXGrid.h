#pragma once

#include <GLES2/gl2.h>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

class GLProgram;
class Grabber;
class Node;
class Texture2D;

// A rectangle's four corners in the order bottom-left, bottom-right, top-left, top-right: one
// tile of a tiled grid, twelve floats.
struct Quad3 {
    Vec3 bl;
    Vec3 br;
    Vec3 tl;
    Vec3 tr;
};

// The arrays of a grid's mesh, made and freed together: texture coordinates (2 floats a vertex),
// current and rest vertices (3 floats each) and 16-bit triangle indices.
struct GridMesh {
    GridMesh() = default;
    GridMesh(const GridMesh&) = delete;
    GridMesh& operator=(const GridMesh&) = delete;
    ~GridMesh() { release(); }

    // False, with nothing allocated, when memory runs out.
    bool allocate(int vertices, int indices);
    void release();
    // The current vertices become the rest vertices.
    void keepCurrentAsRest();

    GLfloat* texCoordinates = nullptr;
    GLfloat* vertices = nullptr;
    GLfloat* originalVertices = nullptr;
    GLushort* indices = nullptr;
    int vertexCount = 0;
    // What was allocated: a grid size set later does not resize the mesh.
    int indexCount = 0;
};

// The off-screen pass behind the grid effects: what a grid node draws goes into a window-sized
// texture, which is then drawn back through a mesh that the effects move. Grid sizes count cells
// and are whole numbers of at least 1; a mesh needs no more vertices than 16-bit indices reach.
class GridBase : public Ref {
public:
    static GridBase* create(const Size& gridSize);
    static GridBase* create(const Size& gridSize, Texture2D* texture, bool flipped);

    ~GridBase() override;

    // The forms without a texture make one of the window's size in pixels, rounded up to powers
    // of two; the forms without a rectangle cover the texture's content size.
    bool initWithSize(const Size& gridSize);
    bool initWithSize(const Size& gridSize, const Rect& rect);
    bool initWithSize(const Size& gridSize, Texture2D* texture, bool flipped);
    bool initWithSize(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect);

    bool isActive() const { return _active; }
    // Deactivating gives the director back its own projection.
    void setActive(bool active);
    int getReuseGrid() const { return _reuseGrid; }
    void setReuseGrid(int reuseGrid) { _reuseGrid = reuseGrid; }
    const Size& getGridSize() const { return _gridSize; }
    void setGridSize(const Size& gridSize) { _gridSize = gridSize; }
    // The size of one cell, in points.
    const Vec2& getStep() const { return _step; }
    void setStep(const Vec2& step) { _step = step; }
    bool isTextureFlipped() const { return _isTextureFlipped; }
    void setTextureFlipped(bool flipped);
    const Rect& getGridRect() const { return _gridRect; }
    // Takes effect at the next calculateVertexPoints; the vertices stay where they are.
    void setGridRect(const Rect& rect) { _gridRect = rect; }
    Texture2D* getTexture() const { return _texture; }

    // An orthographic projection of the window in pixels, with an identity model-view.
    void set2DProjection();
    // Executed by the renderer around what the grid node draws.
    void beforeDraw();
    void afterDraw(Node* target);

    virtual void beforeBlit() {}
    virtual void afterBlit() {}
    virtual void blit() {}
    // While the reuse counter is positive the next effect starts from the current vertices.
    virtual void reuse() {}
    virtual void calculateVertexPoints() {}

protected:
    GridBase() = default;

    // Whole numbers of cells from 1 up; anything else is refused with a log line.
    virtual bool acceptsGridSize(const Size& gridSize) const;
    // False when a grid that needs mesh arrays could not allocate them.
    virtual bool hasMesh() const { return true; }
    // Draws the mesh's cells through the grid's program and texture.
    void drawMesh();
    // While the reuse counter is positive: the current vertices become the rest, and it counts down.
    void reuseMesh();

    bool _active = false;
    int _reuseGrid = 0;
    Size _gridSize;
    Texture2D* _texture = nullptr; // retained
    Vec2 _step;
    Grabber* _grabber = nullptr; // owned
    bool _isTextureFlipped = false;
    GLProgram* _shaderProgram = nullptr; // the program cache holds it
    int _directorProjection = 0;
    GLint _savedViewport[4] = {0, 0, 0, 0};
    Rect _gridRect;
    GridMesh _mesh;
};

// A mesh of shared vertices, (width + 1) x (height + 1) of them, numbered column after column.
class Grid3D : public GridBase {
public:
    static Grid3D* create(const Size& gridSize);
    static Grid3D* create(const Size& gridSize, const Rect& rect);
    static Grid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);
    static Grid3D* create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect);

    // Positions are whole grid coordinates; one outside the grid reads a zero vertex and writes nothing.
    Vec3 getVertex(const Vec2& position) const;
    Vec3 getOriginalVertex(const Vec2& position) const;
    void setVertex(const Vec2& position, const Vec3& vertex);

    bool getNeedDepthTestForBlit() const { return _needDepthTestForBlit; }
    void setNeedDepthTestForBlit(bool need) { _needDepthTestForBlit = need; }

    void beforeBlit() override;
    void afterBlit() override;
    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

protected:
    Grid3D() = default;

    bool acceptsGridSize(const Size& gridSize) const override;
    bool hasMesh() const override { return _mesh.vertices != nullptr; }
    // The first of the vertex's three floats, or -1 outside the grid.
    int vertexOffset(const Vec2& position) const;

    bool _needDepthTestForBlit = false;
    bool _oldDepthTestValue = false;
    bool _oldDepthWriteValue = false;
};

// A mesh of separate tiles, four corners each, numbered x * height + y, so that tiles can move apart.
class TiledGrid3D : public GridBase {
public:
    static TiledGrid3D* create(const Size& gridSize);
    static TiledGrid3D* create(const Size& gridSize, const Rect& rect);
    static TiledGrid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);
    static TiledGrid3D* create(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect);

    // A position outside the grid reads a zero quad and writes nothing.
    Quad3 getTile(const Vec2& position) const;
    Quad3 getOriginalTile(const Vec2& position) const;
    void setTile(const Vec2& position, const Quad3& coords);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

protected:
    TiledGrid3D() = default;

    bool acceptsGridSize(const Size& gridSize) const override;
    bool hasMesh() const override { return _mesh.vertices != nullptr; }
    // The first of the tile's twelve floats, or -1 outside the grid.
    int tileOffset(const Vec2& position) const;
};

} // namespace vexel
