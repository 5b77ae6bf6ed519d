#include "vexel/editor-support/vexelstudio/VXColliderDetector.h"

#include <algorithm>
#include <new>

#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/math/VXAffineTransform.h"

namespace vexelstudio {

ColliderBody::ColliderBody(ContourData* contourData) : _contourData(contourData) { VX_SAFE_RETAIN(_contourData); }

ColliderBody::~ColliderBody() { VX_SAFE_RELEASE(_contourData); }

ColliderDetector* ColliderDetector::create()
{
    return vexel::createAutoreleased(new (std::nothrow) ColliderDetector(), [](ColliderDetector* d) { return d->init(); });
}

ColliderDetector* ColliderDetector::create(Bone* bone)
{
    return vexel::createAutoreleased(new (std::nothrow) ColliderDetector(),
                                     [bone](ColliderDetector* d) { return d->init(bone); });
}

ColliderDetector::~ColliderDetector() = default;

void ColliderDetector::setBone(Bone* bone) { _boneLink.set(bone); }

bool ColliderDetector::init()
{
    _colliderBodyList.clear();
    return true;
}

bool ColliderDetector::init(Bone* bone)
{
    init();
    setBone(bone);
    return true;
}

void ColliderDetector::addContourData(ContourData* contourData)
{
    ColliderBody* body = new (std::nothrow) ColliderBody(contourData);
    if (!body) return;
    if (contourData) body->_transformedVertexList.assign(contourData->vertexList.size(), vexel::Vec2(0, 0));
    _colliderBodyList.pushBack(body);
    body->release();
}

void ColliderDetector::addContourDataList(const vexel::Vector<ContourData*>& contourDataList)
{
    for (ContourData* contour : contourDataList) addContourData(contour);
}

void ColliderDetector::updateTransform(const vexel::Mat4& transform)
{
    if (!_active) return;
    for (ColliderBody* body : _colliderBodyList) {
        if (!body->_contourData) continue;
        const std::vector<vexel::Vec2>& vertices = body->_contourData->vertexList;
        // A contour that grew after the body was made keeps the body's vertex count.
        const size_t count = std::min(vertices.size(), body->_transformedVertexList.size());
        for (size_t i = 0; i < count; ++i) body->_transformedVertexList[i] = vexel::PointApplyTransform(vertices[i], transform);
    }
}

} // namespace vexelstudio
