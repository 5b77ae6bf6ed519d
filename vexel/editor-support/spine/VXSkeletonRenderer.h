#pragma once

#include <new>
#include <string>
#include <vector>

#include "vexel/core/VXRefLink.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"

struct spAtlas;
struct spAttachment;
struct spBone;
struct spMeshAttachment;
struct spRegionAttachment;
struct spSkeleton;
struct spSkeletonData;
struct spSkinnedMeshAttachment;
struct spSlot;

namespace spine {

class PolygonBatch;

// Shows a Spine skeleton loaded from a skeleton JSON file and an atlas, drawn through its own
// batcher, one draw call per run of attachments that share a page and a blend mode.
class SkeletonRenderer : public vexel::Node, public vexel::BlendProtocol {
public:
    // Null when either file cannot be loaded.
    static SkeletonRenderer* createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);

    SkeletonRenderer();
    SkeletonRenderer(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);
    ~SkeletonRenderer() override;

    // False, with a log line, when the atlas or the skeleton cannot be loaded; the node then shows nothing.
    bool initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale = 1);
    void initialize();

    virtual void drawSkeleton(const vexel::Mat4& transform, uint32_t transformFlags);
    void setBlendFunc(const vexel::BlendFunc& blendFunc) override;
    const vexel::BlendFunc& getBlendFunc() const override;
    virtual vexel::Texture2D* getTexture(spRegionAttachment* attachment) const;
    virtual vexel::Texture2D* getTexture(spMeshAttachment* attachment) const;
    virtual vexel::Texture2D* getTexture(spSkinnedMeshAttachment* attachment) const;

    void onEnter() override;
    void onExit() override;
    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t transformFlags) override;
    vexel::Rect getBoundingBox() const override;
    void update(float deltaTime) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() const override;

    spSkeleton* getSkeleton() const { return _skeleton; }
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }
    void setDebugSlotsEnabled(bool enabled) { _debugSlots = enabled; }
    bool getDebugSlotsEnabled() const { return _debugSlots; }
    void setDebugBonesEnabled(bool enabled) { _debugBones = enabled; }
    bool getDebugBonesEnabled() const { return _debugBones; }

    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    spBone* findBone(const std::string& boneName) const;
    spSlot* findSlot(const std::string& slotName) const;
    // An empty name (or null) removes the skin; false when no skin has the name.
    bool setSkin(const std::string& skinName);
    bool setSkin(const char* skinName);
    spAttachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // An empty name (or null) clears the slot; false when the slot or a named attachment is not found.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    bool setAttachment(const std::string& slotName, const char* attachmentName);

protected:
    // Marks the length of a call that works on the skeleton and may run a script (an animation
    // state's listeners, which may remove the node or load it anew): the node is held, and what a new
    // load replaces meanwhile is disposed of only once the outermost such call is over.
    class SkeletonUse {
    public:
        explicit SkeletonUse(SkeletonRenderer* node);
        ~SkeletonUse();
        SkeletonUse(const SkeletonUse&) = delete;
        SkeletonUse& operator=(const SkeletonUse&) = delete;

    private:
        vexel::CallOutScope _hold;
        SkeletonRenderer* _node;
    };

    bool isSkeletonInUse() const { return _skeletonUses > 0; }
    // Disposes of what was replaced while the skeleton was in use.
    virtual void disposeReplaced();

    bool _ownsSkeletonData = false;
    spAtlas* _atlas = nullptr;
    vexel::CustomCommand _drawCommand;
    vexel::BlendFunc _blendFunc = vexel::BlendFunc::PREMULTIPLIED_ALPHA;
    PolygonBatch* _batch = nullptr;
    std::vector<float> _worldVertices;
    bool _premultipliedAlpha = false;
    spSkeleton* _skeleton = nullptr;
    float _timeScale = 1;
    bool _debugSlots = false;
    bool _debugBones = false;

private:
    // A loaded skeleton with what it was loaded from; each part owned by the node.
    struct LoadedSkeleton {
        spSkeleton* skeleton;
        spSkeletonData* data; // null when the node does not own it
        spAtlas* atlas;
    };
    static void dispose(const LoadedSkeleton& loaded);

    void releaseSkeleton();
    int _skeletonUses = 0;
    std::vector<LoadedSkeleton> _replacedSkeletons;
    // The world points of an attachment the batch draws (region, mesh, skinned mesh), written into
    // _worldVertices; 0 for any other kind.
    int computeWorldVertices(spSlot* slot, spAttachment* attachment);
    void drawDebug(const vexel::Mat4& transform);
};

} // namespace spine
