#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXTrianglesCommand.h"
#include "vexel/scene/VXAutoPolygon.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"

namespace vexel {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;
class TextureAtlas;

// The textured node: a rectangle (or a triangulated polygon) of a texture with its own colour,
// opacity, flips and blend function. Stand-alone it queues its triangles as one triangles command;
// while a sprite batch node holds it, it keeps one quad, in the batch node's space, in the batch's
// texture atlas and never draws itself. Main thread only.
class Sprite : public Node, public TextureProtocol {
public:
    // The key under which the 2 x 2 white texture of untextured sprites is cached.
    static constexpr const char* WHITE_TEXTURE_KEY = "/vx_2x2_white_image";
    static constexpr int64_t INDEX_NOT_INITIALIZED = -1;

    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* create(const PolygonInfo& info);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);
    static Sprite* createWithSpriteFrameName(const std::string& spriteFrameName);

    // Public for the script bindings, which make their sprites with it (and init them after), so
    // that a sprite made from script is a Sprite itself, as the sprite pass asks; create is for
    // everyone else.
    Sprite();
    ~Sprite() override;

    // Batching.
    virtual SpriteBatchNode* getBatchNode() const { return _batchNode; }
    virtual void setBatchNode(SpriteBatchNode* batchNode);

    // Texture.
    virtual void setTexture(const std::string& filename);
    void setTexture(Texture2D* texture) override;
    Texture2D* getTexture() const override { return _texture; }

    // Geometry, in points.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    virtual void setVertexRect(const Rect& rect) { _rect = rect; }

    // Frames.
    virtual void setSpriteFrame(const std::string& spriteFrameName);
    virtual void setSpriteFrame(SpriteFrame* newFrame);
    virtual void setDisplayFrame(SpriteFrame* newFrame) { setSpriteFrame(newFrame); }
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;
    // The frame set, else a new autoreleased frame describing what the sprite shows.
    virtual SpriteFrame* getSpriteFrame() const;
    virtual SpriteFrame* getDisplayFrame() const { return getSpriteFrame(); }
    virtual SpriteFrame* displayFrame() const { return getSpriteFrame(); }
    // Shows frame `frameIndex` of the animation cache's animation of that name; an unknown name or
    // an index outside its frames changes nothing (with a log line).
    virtual void setDisplayFrameWithAnimationName(const std::string& animationName, ssize_t frameIndex);

    virtual bool isDirty() const { return _spriteDirty; }
    virtual void setDirty(bool dirty) { _spriteDirty = dirty; }

    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithPolygon(const PolygonInfo& info);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const std::string& spriteFrameName);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);

    // Node.
    std::string getDescription() const override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    void setPosition(const Vec2& position) override;
    void setPosition(float x, float y) override;
    void setPositionZ(float positionZ) override;
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void setVisible(bool visible) override;
    void setRotation(float rotation) override;
    void setRotationSkewX(float rotationX) override;
    void setRotationSkewY(float rotationY) override;
    void ignoreAnchorPointForPosition(bool ignore) override;
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int localZOrder) override;
    void sortAllChildren() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // Batched only: rewrites this sprite's quad in the batch's atlas when it is dirty, then its
    // children's.
    void updateTransform() override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }
    bool init() override;
    void updateColor() override;

    void setFlippedX(bool flippedX);
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flippedY);
    bool isFlippedY() const { return _flippedY; }

    // Shows (or hides) the edges of the drawn triangles in a child draw node named "debugDraw".
    void debugDraw(bool on);

    const PolygonInfo& getPolygonInfo() const { return _polyInfo; }
    void setPolygonInfo(const PolygonInfo& info);
    const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    const Vec2& getOffsetPosition() const { return _offsetPosition; }
    int64_t getAtlasIndex() const { return _atlasIndex; }
    void setAtlasIndex(int64_t atlasIndex) { _atlasIndex = atlasIndex; }
    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
    void setTextureAtlas(TextureAtlas* textureAtlas)
    {
        _textureAtlas = textureAtlas;
        textureAtlasChanged();
    }
    // The result of the last culling test.
    bool isInsideBounds() const { return _insideBounds; }

protected:
    friend class SpritePass;

    virtual void setTextureCoords(const Rect& rect);
    virtual void updateBlendFunc();
    virtual void setReorderChildDirtyRecursively();
    virtual void setDirtyRecursively(bool value);
    // Told after a flip changed, for a subclass that keeps what its quad's corners are placed from.
    virtual void flipChanged() {}
    // Told after setTextureAtlas, for a subclass that keeps a mark of its atlas.
    virtual void textureAtlasChanged() {}

    // Inline for a sprite already marked, as a stand-alone one stays after its first move.
    void markDirtyAfterPlacement()
    {
        if (!_spriteRecursiveDirty) markPlacementDirty();
    }
    void markPlacementDirty();
    // While batched, a child joins the batch first; false (with a log line) when it cannot.
    bool adoptIntoBatch(Node* child);
    void setQuadPositionsFromRect();
    // The cached 2 x 2 white texture, made on first use; null without a texture cache.
    Texture2D* whiteTexture() const;
    // Whether the visiting camera has the culling result worked out again for a sprite that did not
    // move: under another camera than the default one, or one whose projection changed.
    static bool cameraAsksCulling();
    // What draw does before it queues the command, the renderer's culling view taken: the culling
    // test where it is due, then the command; false when the sprite lies outside the view.
    bool prepareDraw(const Renderer& renderer, const Mat4& transform, uint32_t flags, bool cameraCulls);
    // A batched sprite's quad, placed in the batch's space by toBatch (its placement there), or
    // hidden (all four corners at the origin) for one not shown.
    void placeQuad(const Mat4& toBatch);
    void hideQuad()
    {
        _quad.br.vertices = _quad.tl.vertices = _quad.tr.vertices = _quad.bl.vertices = Vec3(0, 0, 0);
        _shouldBeHidden = true;
    }
    // Whether draw queues a sprite quad that batches with others of its material, with the command
    // as it stands (its material id worked out, and kept): what the sprite pass draws.
    bool drawsBatchedQuad() const;

    // Read for every sprite in every frame, drawn on its own or placed in its batch, in the order
    // that keeps each case's fields together, so that a frame touches few cache lines per sprite:
    // first what a batch reads to place its sprite, then the flags and material both read, the
    // quad, and what drawing on its own reads. (The batch dirty marks are Node's _spriteDirty and
    // _spriteRecursiveDirty, on the line a move writes.)
    TextureAtlas* _textureAtlas = nullptr; // not retained
    int64_t _atlasIndex = INDEX_NOT_INITIALIZED;
    // Not retained: the batch keeps its sprites, and a batch that dies first is forgotten here
    // together with its atlas.
    SpriteBatchNode* _batchNode = nullptr;
    Vec2 _offsetPosition;
    Rect _rect;
    Texture2D* _texture = nullptr; // retained
    BlendFunc _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    bool _insideBounds = true;
    bool _shouldBeHidden = false;
    bool _flippedX = false;
    bool _flippedY = false;
    // The flips the texture coordinates were last written with: a rectangle set on a flipped
    // sprite carries the flip in its coordinates, and the batch's placement must not flip again.
    bool _texCoordsFlippedX = false;
    bool _texCoordsFlippedY = false;
    // Kept on the quad's first line for a subclass that writes the quad's corners itself (an
    // armature's skin): its own marks of what they hold, read wherever the quad is written. The
    // sprite itself neither reads nor writes them.
    uint8_t _quadMarks = 0;
    V3F_C4B_T2F_Quad _quad;
    TrianglesCommand _trianglesCommand;
    PolygonInfo _polyInfo;
    class BatchNodeLink final : public RefLink {
    public:
        explicit BatchNodeLink(Sprite* sprite) : _sprite(sprite) {}
        ~BatchNodeLink() override = default;
        void set(SpriteBatchNode* batchNode);

    private:
        void forget() override;
        Sprite* _sprite;
    };
    BatchNodeLink _batchNodeLink{this};
    // The sprite's placement in its batch, kept while it has children (theirs build on it); made
    // when first kept. None stands for the identity.
    std::unique_ptr<Mat4> _transformToBatch;

    SpriteFrame* _spriteFrame = nullptr; // retained
    bool _rectRotated = false;
    bool _opacityModifyRGB = false;
    Vec2 _unflippedOffsetPositionFromCenter;
};

} // namespace vexel
