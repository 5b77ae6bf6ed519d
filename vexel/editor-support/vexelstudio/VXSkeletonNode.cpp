#include "vexel/editor-support/vexelstudio/VXSkeletonNode.h"

#include <algorithm>
#include <new>
#include <unordered_set>
#include <utility>

#include "vexel/core/VXDirector.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/math/VXVec4.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexelstudio {
namespace timeline {
namespace {

// The batch grows by this many vertices when fewer than eight are free.
constexpr size_t kBatchGrowth = 100;

vexel::Vec3 throughModelView(const vexel::Mat4& modelView, const vexel::Vec2& point, float z)
{
    vexel::Vec4 p(point.x, point.y, z, 1);
    modelView.transformVector(&p);
    return vexel::Vec3(p.x / p.w, p.y / p.w, p.z / p.w);
}

void useRackProgram(vexel::GLProgram* program, const vexel::Mat4& transform, const vexel::BlendFunc& blend,
                    const vexel::Vec3* vertices, const vexel::Color4F* colors)
{
    program->use();
    program->setUniformsForBuiltins(transform);
    vexel::GLStateCache::enableVertexAttribs(vexel::GLStateCache::VERTEX_ATTRIB_FLAG_POSITION |
                                             vexel::GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, vertices);
    glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_FLOAT, GL_FALSE, 0, colors);
    vexel::GLStateCache::blendFunc(blend.src, blend.dst);
}

void countDrawn(uint64_t vertices)
{
    if (vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer()) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(vertices);
    }
}

} // namespace

SkeletonNode* SkeletonNode::create()
{
    return vexel::createAutoreleased(new (std::nothrow) SkeletonNode(), [](SkeletonNode* s) { return s->init(); });
}

// Every bone that names this skeleton as its root lets go of it through its link.
SkeletonNode::~SkeletonNode() = default;

bool SkeletonNode::init()
{
    _rackLength = _rackWidth = 20;
    updateRackVertices();
    updateColor();
    setGLProgramState(vexel::GLProgramState::getOrCreateWithGLProgramName("ShaderPositionColor_noMVP"));
    setRootSkeleton(this);
    return true;
}

void SkeletonNode::updateRackVertices()
{
    const float length = static_cast<float>(_rackLength), width = static_cast<float>(_rackWidth);
    const vexel::Vec2 a = _anchorPointInPoints;
    _squareVertices[0] = a + vexel::Vec2(0, -width / 2);
    _squareVertices[1] = a + vexel::Vec2(length / 8, 0);
    _squareVertices[2] = a + vexel::Vec2(-length / 8, 0);
    _squareVertices[3] = a + vexel::Vec2(0, width / 2);
    _squareVertices[4] = a + vexel::Vec2(0, -width / 8);
    _squareVertices[5] = a + vexel::Vec2(-length / 2, 0);
    _squareVertices[6] = a + vexel::Vec2(length / 2, 0);
    _squareVertices[7] = a + vexel::Vec2(0, width / 8);
    markGeometryChanged();
}

void SkeletonNode::updateColor()
{
    for (vexel::Color4F& c : _squareColors) c = _rackColor;
    markGeometryChanged();
}

void SkeletonNode::draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags)
{
    _customCommand.init(_globalZOrder, transform, flags);
    const vexel::Mat4 copy = transform;
    _customCommand.func = [this, copy, flags] { drawRack(copy, flags); };
    renderer->addCommand(&_customCommand);
    for (int i = 0; i < 8; ++i) _noMVPVertices[i] = throughModelView(_modelViewTransform, _squareVertices[i], _positionZ);
}

void SkeletonNode::drawRack(const vexel::Mat4& transform, uint32_t)
{
    vexel::GLProgram* program = getGLProgram();
    if (!program) return;
    useRackProgram(program, transform, _blendFunc, _noMVPVertices, _squareColors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDrawArrays(GL_TRIANGLE_STRIP, 4, 4);
    countDrawn(8);
}

// Every child is visited, bones and skins alike (the bones below draw neither skins nor racks);
// then the bones' skins in the skeleton's order.
void SkeletonNode::visit(vexel::Renderer* renderer, const vexel::Mat4& parentTransform, uint32_t parentFlags)
{
    visitTree(renderer, this, parentTransform, parentFlags);
}

void SkeletonNode::visitOrderedBones(vexel::Renderer* renderer, uint32_t flags, uint32_t parentFlags)
{
    refreshBoneOrder();
    for (ssize_t i = 0; i < _subOrderedAllBones.size(); ++i) visitBoneSkins(renderer, _subOrderedAllBones.at(i));
    if (!_isRackShow) return;
    draw(renderer, _modelViewTransform, flags);
    _batchBoneCommand.init(_globalZOrder, _modelViewTransform, parentFlags);
    const vexel::Mat4 copy = _modelViewTransform;
    _batchBoneCommand.func = [this, copy] { drawBatchedRacks(copy); };
    renderer->addCommand(&_batchBoneCommand);
}

void SkeletonNode::visitBoneSkins(vexel::Renderer* renderer, BoneNode* bone)
{
    if (!bone->isVisible()) return;
    vexel::Director* director = vexel::Director::getInstance();
    director->pushMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, bone->_modelViewTransform);
    if (!bone->_boneSkins.empty()) {
        bone->sortAllChildren();
        for (ssize_t i = 0; i < bone->_boneSkins.size(); ++i)
            bone->_boneSkins.at(i)->visit(renderer, bone->_modelViewTransform, vexel::FLAGS_TRANSFORM_DIRTY);
    }
    director->popMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void SkeletonNode::refreshBoneOrder()
{
    if (_subBonesDirty) {
        collectVisibleBones();
        _subBonesDirty = false;
    }
    if (_subBonesOrderDirty) {
        std::vector<BoneNode*> bones(_subOrderedAllBones.begin(), _subOrderedAllBones.end());
        std::stable_sort(bones.begin(), bones.end(), [](const BoneNode* a, const BoneNode* b) {
            if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
            return a->getOrderOfArrival() < b->getOrderOfArrival();
        });
        vexel::Vector<BoneNode*> sorted;
        for (BoneNode* bone : bones) sorted.pushBack(bone);
        _subOrderedAllBones = sorted;
        _subBonesOrderDirty = false;
    }
}

// A skeleton nested below this one draws its own skins, bones and racks in its own visit, so the
// walk stops at it: taken in here as well, everything below it would be drawn once more for each
// skeleton above it, and a chain of nested skeletons would cost the square of its length a frame.
void SkeletonNode::collectVisibleBones()
{
    _subOrderedAllBones.clear();
    std::unordered_set<const BoneNode*> walked;
    std::vector<BoneNode*> stack;
    auto push = [&stack](BoneNode* bone) {
        if (bone->isVisible() && !dynamic_cast<SkeletonNode*>(bone)) stack.push_back(bone);
    };
    for (BoneNode* bone : _childBones) push(bone);
    while (!stack.empty()) {
        BoneNode* bone = stack.back();
        stack.pop_back();
        if (!walked.insert(bone).second) continue;
        _subOrderedAllBones.pushBack(bone);
        for (BoneNode* child : bone->_childBones) push(child);
    }
}

void SkeletonNode::appendRackToBatch(BoneNode* bone)
{
    if (!bone->isVisitableByVisitingCamera()) return;
    vexel::Vec3 vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = throughModelView(bone->_modelViewTransform, bone->_squareVertices[i], bone->_positionZ);
    const size_t count = static_cast<size_t>(_batchedVertexCount);
    if (count + 8 > _batchedBoneVertices.size()) {
        _batchedBoneVertices.resize(count + kBatchGrowth);
        _batchedBoneColors.resize(count + kBatchGrowth);
    }
    for (int i = 0; i < 4; ++i) {
        _batchedBoneVertices[count + size_t(i)] = vertices[i];
        _batchedBoneColors[count + size_t(i)] = bone->_squareColors[i];
    }
    _batchedVertexCount += 4;
}

void SkeletonNode::drawBatchedRacks(const vexel::Mat4& transform)
{
    refreshBoneOrder();
    _batchedVertexCount = 0;
    for (ssize_t i = 0; i < _subOrderedAllBones.size(); ++i) appendRackToBatch(_subOrderedAllBones.at(i));
    vexel::GLProgram* program = getGLProgram();
    if (!program || _batchedVertexCount == 0) return;
    useRackProgram(program, transform, _blendFunc, _batchedBoneVertices.data(), _batchedBoneColors.data());
    for (int start = 0; start < _batchedVertexCount; start += 4) glDrawArrays(GL_TRIANGLE_FAN, start, 4);
    countDrawn(static_cast<uint64_t>(_batchedVertexCount));
}

void SkeletonNode::changeSkins(const std::map<std::string, std::string>& boneSkinNameMap)
{
    for (const auto& entry : boneSkinNameMap)
        if (BoneNode* bone = _subBonesMap.at(entry.first)) bone->displaySkin(entry.second, true);
}

void SkeletonNode::changeSkins(const std::string& skinGroupName)
{
    auto it = _skinGroupMap.find(skinGroupName);
    if (it != _skinGroupMap.end()) changeSkins(it->second);
}

void SkeletonNode::addSkinGroup(const std::string& groupName, const std::map<std::string, std::string>& boneSkinNameMap)
{
    _skinGroupMap.emplace(groupName, boneSkinNameMap);
}

vexel::Rect SkeletonNode::getBoundingBox() const
{
    bool empty = true;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    auto extend = [&](const vexel::Rect& r) {
        if (r.equals(vexel::Rect(0, 0, 0, 0))) return;
        if (empty) {
            minX = r.getMinX();
            minY = r.getMinY();
            maxX = r.getMaxX();
            maxY = r.getMaxY();
            empty = false;
            return;
        }
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
    };
    extend(getVisibleSkinsRect());
    // Each bone's transform into the skeleton from its parent's, down the tree, rather than up the
    // chain again for each bone.
    std::unordered_set<const BoneNode*> walked;
    std::vector<std::pair<BoneNode*, vexel::AffineTransform>> stack;
    for (BoneNode* bone : _childBones) stack.emplace_back(bone, bone->getNodeToParentAffineTransform());
    while (!stack.empty()) {
        const auto [bone, toSkeleton] = stack.back();
        stack.pop_back();
        if (!walked.insert(bone).second) continue;
        extend(vexel::RectApplyAffineTransform(bone->getVisibleSkinsRect(), toSkeleton));
        for (BoneNode* child : bone->_childBones)
            stack.emplace_back(child, vexel::AffineTransformConcat(child->getNodeToParentAffineTransform(), toSkeleton));
    }
    return vexel::RectApplyAffineTransform(vexel::Rect(minX, minY, maxX - minX, maxY - minY),
                                           getNodeToParentAffineTransform());
}

} // namespace timeline
} // namespace vexelstudio
