#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

#include "vexel/renderer/VXBatchCommand.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"

namespace vexel {

class Sprite;
class Texture2D;
class TextureAtlas;

// Draws every sprite below it that shares its texture with one draw call: each such sprite owns one
// quad of the node's texture atlas, the atlas order is kept equal to the drawing order of the sprite
// tree, and dirty sprites rewrite their quads (in this node's space) just before it draws.
// Children must be sprites of the atlas texture. Main thread only.
class SpriteBatchNode : public Node, public TextureProtocol {
public:
    static constexpr ssize_t DEFAULT_CAPACITY = 29;
    // The quads 16-bit indices can address.
    static constexpr ssize_t MAX_QUADS = 16384;

    static SpriteBatchNode* createWithTexture(Texture2D* texture, ssize_t capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* create(const std::string& fileImage, ssize_t capacity = DEFAULT_CAPACITY);

    ~SpriteBatchNode() override;

    bool init() override;
    // False for a null texture (also when the file cannot be loaded).
    bool initWithTexture(Texture2D* texture, ssize_t capacity = DEFAULT_CAPACITY);
    bool initWithFile(const std::string& fileImage, ssize_t capacity = DEFAULT_CAPACITY);

    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
    void setTextureAtlas(TextureAtlas* textureAtlas);
    // Every sprite in the batch; the sprite at position i owns quad i.
    const std::vector<Sprite*>& getDescendants() const { return _descendants; }

    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    std::string getDescription() const override;
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeChildAtIndex(ssize_t index, bool doCleanup);
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int zOrder) override;
    void sortAllChildren() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // Called by sprites of the batch.
    void appendChild(Sprite* sprite);
    void removeSpriteFromAtlas(Sprite* sprite);
    void reorderBatch(bool reorder) { _reorderChildDirty = reorder; }
    void increaseAtlasCapacity();

    ssize_t rebuildIndexInOrder(Sprite* parent, ssize_t index);
    ssize_t highestAtlasIndexInChild(Sprite* sprite);
    ssize_t lowestAtlasIndexInChild(Sprite* sprite);
    ssize_t atlasIndexForChild(Sprite* sprite, int z);

    // For tile maps, which keep their own order: a quad at `index` without making the sprite a
    // child, and a child without a quad.
    void insertQuadFromSprite(Sprite* sprite, ssize_t index);
    SpriteBatchNode* addSpriteWithoutQuad(Sprite* child, int z, int tag);

protected:
    SpriteBatchNode() = default;

    void updateBlendFunc();
    void updateAtlasIndex(Sprite* sprite, ssize_t* curIndex);
    // One sprite of appendChild's and removeSpriteFromAtlas's walks over a subtree; appendSprite
    // answers whether the sprite took a quad.
    bool appendSprite(Sprite* sprite);
    void removeOneSpriteFromAtlas(Sprite* sprite);
    void swap(ssize_t oldIndex, ssize_t newIndex);
    // The batch draws from `atlas` from now on (the old one released): every descendant's quad
    // moves into it at the descendant's index, and the descendant draws from it too.
    void replaceAtlas(TextureAtlas* atlas);
    // The child as a sprite of this batch's texture, or null with a log line.
    Sprite* acceptableChild(Node* child) const;
    ssize_t rebuildIndexInOrder(Node* parent, ssize_t index);

    TextureAtlas* _textureAtlas = nullptr; // owned
    BlendFunc _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    BatchCommand _batchCommand;
    std::vector<Sprite*> _descendants; // not retained
};

} // namespace vexel
