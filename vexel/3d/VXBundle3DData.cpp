#include "vexel/3d/VXBundle3DData.h"

#include "vexel/3d/VXAABBMath.h"

namespace vexel {

int MeshData::getPerVertexSize() const
{
    int stride = 0;
    for (const MeshVertexAttrib& attribute : attributes) stride += attribute.attribSizeBytes;
    return stride;
}

size_t MeshData::getVertexCount() const
{
    const int stride = getPerVertexSize();
    if (stride < 4) return 0;
    return vertices.size() / static_cast<size_t>(stride / 4);
}

bool MeshData::indicesWithinVertices() const
{
    const size_t count = getVertexCount();
    for (const auto& indices : partIndices) {
        for (unsigned short index : indices) {
            if (index >= count) return false;
        }
    }
    return true;
}

void MeshData::resetData()
{
    vertices.clear();
    partIndices.clear();
    partIds.clear();
    partAABBs.clear();
    attributes.clear();
}

void MeshDatas::resetData()
{
    for (MeshData* mesh : meshes) delete mesh;
    meshes.clear();
}

const MaterialTextureData* MaterialData::getTextureData(TextureUsage usage) const
{
    for (const MaterialTextureData& texture : textures) {
        if (texture.usage == usage) return &texture;
    }
    return nullptr;
}

const MaterialData* MaterialDatas::getMaterialData(const std::string& id) const
{
    for (const MaterialData& material : materials) {
        if (material.id == id) return &material;
    }
    return nullptr;
}

void ModelData::resetData()
{
    bones.clear();
    inverseBindPoses.clear();
}

void NodeData::resetData()
{
    id.clear();
    transform = Mat4::IDENTITY;
    for (NodeData* child : children) delete child;
    children.clear();
    for (ModelData* part : parts) delete part;
    parts.clear();
}

void NodeDatas::resetData()
{
    for (NodeData* node : skeleton) delete node;
    skeleton.clear();
    for (NodeData* node : nodes) delete node;
    nodes.clear();
}

void SkinData::resetData()
{
    skinBoneNames.clear();
    nodeBoneNames.clear();
    inverseBindPoses.clear();
    skinBoneTransforms.clear();
    nodeBoneTransforms.clear();
    boneChildren.clear();
    rootBoneIndex = -1;
}

int SkinData::getSkinBoneNameIndex(const std::string& name) const
{
    for (size_t i = 0; i < skinBoneNames.size(); ++i) {
        if (skinBoneNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int SkinData::getBoneNameIndex(const std::string& name) const
{
    const int skin = getSkinBoneNameIndex(name);
    if (skin != -1) return skin;
    for (size_t i = 0; i < nodeBoneNames.size(); ++i) {
        if (nodeBoneNames[i] == name) return static_cast<int>(skinBoneNames.size() + i);
    }
    return -1;
}

void SkinData::addSkinBoneName(const std::string& name)
{
    if (getSkinBoneNameIndex(name) == -1) skinBoneNames.push_back(name);
}

void SkinData::addNodeBoneName(const std::string& name)
{
    for (const std::string& existing : nodeBoneNames) {
        if (existing == name) return;
    }
    nodeBoneNames.push_back(name);
}

int SkinData::setBoneTransform(const std::string& name, const Mat4& transform)
{
    const int skin = getSkinBoneNameIndex(name);
    if (skin != -1) {
        skinBoneTransforms[static_cast<size_t>(skin)] = transform;
        return skin;
    }
    addNodeBoneName(name);
    nodeBoneTransforms.push_back(transform);
    return getBoneNameIndex(name);
}

int SkinData::parentBoneIndex(const std::string& name)
{
    const int skin = getSkinBoneNameIndex(name);
    if (skin != -1) return skin;
    addNodeBoneName(name);
    return getBoneNameIndex(name);
}

void Animation3DData::resetData()
{
    totalTime = 0.0f;
    translationKeys.clear();
    rotationKeys.clear();
    scaleKeys.clear();
}

AABB calculateAABB(const std::vector<float>& vertices, int stride, const std::vector<unsigned short>& indices)
{
    AABB box = aabb_math::empty();
    const size_t floatsPerVertex = stride > 0 ? static_cast<size_t>(stride / 4) : 0;
    for (unsigned short index : indices) {
        const size_t first = index * floatsPerVertex;
        if (first + 3 > vertices.size()) continue;
        aabb_math::grow(box, Vec3(vertices[first], vertices[first + 1], vertices[first + 2]));
    }
    return box;
}

} // namespace vexel
