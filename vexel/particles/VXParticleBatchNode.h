#pragma once

#include <string>

#include "vexel/scene/VXProtocols.h"
#include "vexel/renderer/VXBatchCommand.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class ParticleSystem;
class Texture2D;
class TextureAtlas;

// Draws several quad particle systems that share one texture from one atlas with one draw call.
// Each child owns a contiguous run of the atlas's quads: its atlas index is the sum of the particle
// counts of the children before it, and the children are kept in local Z order. The children are
// not visited; their quads are already in the atlas.
class ParticleBatchNode : public Node, public TextureProtocol {
public:
    static constexpr int DEFAULT_CAPACITY = 500;

    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = DEFAULT_CAPACITY);
    static ParticleBatchNode* create(const std::string& imageFile, int capacity = DEFAULT_CAPACITY);

    ParticleBatchNode() = default;
    ~ParticleBatchNode() override;

    bool initWithTexture(Texture2D* texture, int capacity);
    bool initWithFile(const std::string& imageFile, int capacity);

    using Node::addChild;
    // Only quad particle systems with the batch node's texture and blend function belong here.
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void insertChild(ParticleSystem* system, int index);
    void removeChild(Node* child, bool cleanup) override;
    void removeChildAtIndex(int index, bool doCleanup);
    void removeAllChildrenWithCleanup(bool doCleanup) override;
    void reorderChild(Node* child, int zOrder) override;

    // Makes the quad degenerate: all four corners at (0, 0).
    void disableParticle(int particleIndex);

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
    void setTextureAtlas(TextureAtlas* atlas);

private:
    void addChildByTagOrName(ParticleSystem* child, int zOrder, int tag, const std::string& name, bool setTag);
    int addChildHelper(ParticleSystem* child, int z, int aTag, const std::string& name, bool setTag);
    void updateAllAtlasIndexes();
    void increaseAtlasCapacityTo(ssize_t quantity);
    int searchNewPositionInChildrenForZ(int z) const;
    void getCurrentIndex(int* oldIndex, int* newIndex, Node* child, int z) const;
    // Room in the atlas for `amount` more quads.
    bool ensureCapacityFor(ssize_t amount);

    TextureAtlas* _textureAtlas = nullptr;
    BlendFunc _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    BatchCommand _batchCommand;
};

} // namespace vexel
