#pragma once

#include <string>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"

namespace vexel {
class Node;
}

namespace vexelstudio {

class Bone;
class BoneData;
class ColliderDetector;
class DisplayData;

// One display of a bone: its render node, its description and its colliders.
class DecorativeDisplay : public vexel::Ref {
public:
    static DecorativeDisplay* create();
    DecorativeDisplay() = default;
    ~DecorativeDisplay() override;

    virtual bool init() { return true; }
    virtual void setDisplay(vexel::Node* display);
    virtual vexel::Node* getDisplay() const { return _display; }
    virtual void setDisplayData(DisplayData* data);
    virtual DisplayData* getDisplayData() const { return _displayData; }
    virtual void setColliderDetector(ColliderDetector* detector);
    virtual ColliderDetector* getColliderDetector() const { return _colliderDetector; }

private:
    vexel::Node* _display = nullptr;                // retained
    DisplayData* _displayData = nullptr;            // retained
    ColliderDetector* _colliderDetector = nullptr;  // retained
};

// The displays of one bone, by index, and which one is shown. The current render node is never a
// scene child: the armature draws it (sprites, nested armatures) or visits it (particles).
class DisplayManager : public vexel::Ref {
public:
    static DisplayManager* create(Bone* bone);
    DisplayManager() = default;
    ~DisplayManager() override;

    bool init(Bone* bone);
    virtual void initDisplayList(BoneData* boneData);
    virtual void setCurrentDecorativeDisplay(DecorativeDisplay* display);
    virtual DecorativeDisplay* getCurrentDecorativeDisplay() const { return _currentDecoDisplay; }
    virtual DecorativeDisplay* getDecorativeDisplayByIndex(int index) const { return _decoDisplayList.at(index); }
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }
    virtual bool containPoint(const vexel::Vec2& point);
    virtual bool containPoint(float x, float y) { return containPoint(vexel::Vec2(x, y)); }
    virtual void setForceChangeDisplay(bool force);
    virtual bool isForceChangeDisplay() const { return _forceChangeDisplay; }

    void addDisplay(DisplayData* displayData, int index);
    void addDisplay(vexel::Node* display, int index);
    void removeDisplay(int index);
    void changeDisplayWithIndex(int index, bool force);
    void changeDisplayWithName(const std::string& name, bool force);

    const vexel::Vector<DecorativeDisplay*>& getDecorativeDisplayList() const { return _decoDisplayList; }
    vexel::Node* getDisplayRenderNode() const { return _displayRenderNode; }
    int getDisplayRenderNodeType() const { return _displayType; }
    int getCurrentDisplayIndex() const { return _displayIndex; }
    // Asks for the lines that a keyframe's display change reads (the first, whose table its calls
    // go through, and the index's).
    void prefetchForKeyFrame() const
    {
        __builtin_prefetch(this);
        __builtin_prefetch(&_displayIndex);
    }
    Bone* getBone() const { return _bone; }
    vexel::Size getContentSize() const;
    vexel::Rect getBoundingBox() const;
    vexel::Vec2 getAnchorPoint() const;
    vexel::Vec2 getAnchorPointInPoints() const;
    // The bone is going away.
    void forgetBone() { _boneLink.set(nullptr); }

private:
    static constexpr size_t kMaxChain = static_cast<size_t>(vexel::limits::kMaxBoneChainSteps);
    // Whether the node is the bone, holds it, or holds the armature it lies in.
    bool wouldShowItself(const vexel::Node* node) const;
    // The entry at index, made and appended when index lies outside the list.
    DecorativeDisplay* entryFor(int index);

    vexel::Vector<DecorativeDisplay*> _decoDisplayList;
    vexel::Node* _displayRenderNode = nullptr; // retained
    int _displayType = 3;
    // One of the list's entries, held by the list only: it reads null once the list lets it go.
    DecorativeDisplay* _currentDecoDisplay = nullptr;
    vexel::RefPointerLink<DecorativeDisplay> _currentDecoDisplayLink{&_currentDecoDisplay};
    int _displayIndex = -1;
    bool _forceChangeDisplay = false;
    bool _visible = true;
    // The owner.
    Bone* _bone = nullptr;
    vexel::RefPointerLink<Bone> _boneLink{&_bone};
};

} // namespace vexelstudio
