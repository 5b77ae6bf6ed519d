#pragma once

#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec2.h"

namespace vexelstudio {

class Bone;
class ContourData;

// The collision filter of a collider body in a physics world. Armature colliders here are tested
// by their outlines alone, so the record carries nothing.
struct ColliderFilter {};

// One collider outline of a bone display, its vertices moved into armature space.
class ColliderBody : public vexel::Ref {
public:
    explicit ColliderBody(ContourData* contourData);
    ~ColliderBody() override;

    virtual const std::vector<vexel::Vec2>& getTransformedVertexList() const { return _transformedVertexList; }
    ContourData* getContourData() const { return _contourData; }

private:
    friend class ColliderDetector;
    std::vector<vexel::Vec2> _transformedVertexList;
    ContourData* _contourData = nullptr; // retained
};

// The collider outlines of one bone display; updated only while its display is current (active).
class ColliderDetector : public vexel::Ref {
public:
    static ColliderDetector* create();
    static ColliderDetector* create(Bone* bone);
    ColliderDetector() = default;
    ~ColliderDetector() override;

    virtual bool init();
    virtual bool init(Bone* bone);
    virtual void setBone(Bone* bone);
    virtual Bone* getBone() const { return _bone; }

    void addContourData(ContourData* contourData);
    void addContourDataList(const vexel::Vector<ContourData*>& contourDataList);
    void removeAll() { _colliderBodyList.clear(); }
    void setActive(bool active) { _active = active; }
    bool getActive() const { return _active; }
    const vexel::Vector<ColliderBody*>& getColliderBodyList() const { return _colliderBodyList; }
    void updateTransform(const vexel::Mat4& transform);

private:
    vexel::Vector<ColliderBody*> _colliderBodyList;
    // The bone of the display that holds this detector.
    Bone* _bone = nullptr;
    vexel::RefPointerLink<Bone> _boneLink{&_bone};
    bool _active = false;
};

} // namespace vexelstudio
