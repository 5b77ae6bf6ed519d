#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vexel/3d/VXAABB.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

// The plain records the model readers fill (meshes, materials, the node tree, the skin and a bone
// animation) and the scene side builds GPU objects and nodes from. No GPU state, no reference
// counts: the holders own what they point to.

// One vertex attribute: `size` floats in every vertex (the vertex array is always floats, so
// attribSizeBytes is 4 x size whatever `type` names).
struct MeshVertexAttrib {
    GLint size = 0;
    GLenum type = 0;         // GL component type, 0 for a name outside the keyword table
    int vertexAttrib = 0;    // semantic: 0 position ... 8 blend index; -1 for an unknown name
    int attribSizeBytes = 0;
};

// One vertex array shared by several parts, each an index list of 16-bit vertex numbers.
struct MeshData {
    std::vector<float> vertices;
    std::vector<std::vector<unsigned short>> partIndices;
    std::vector<std::string> partIds; // may be shorter than partIndices: the rest have the empty id
    std::vector<AABB> partAABBs;
    std::vector<MeshVertexAttrib> attributes;

    // Bytes of one vertex: the attributes packed without gaps.
    int getPerVertexSize() const;
    // Whole vertices in `vertices` (0 when the stride is below 4 bytes).
    size_t getVertexCount() const;
    // True when every index of every part addresses a vertex of the array.
    bool indicesWithinVertices() const;
    void resetData();
};

struct MeshDatas {
    MeshDatas() = default;
    MeshDatas(const MeshDatas&) = delete;
    MeshDatas& operator=(const MeshDatas&) = delete;
    ~MeshDatas() { resetData(); }
    void resetData();

    std::vector<MeshData*> meshes; // owned
};

enum class TextureUsage : int32_t {
    Unrecognized = 0,
    None = 1,
    Diffuse = 2,
    Emissive = 3,
    Ambient = 4,
    Specular = 5,
    Shininess = 6,
    Normal = 7,
    Bump = 8,
    Transparency = 9,
    Reflection = 10,
};

struct MaterialTextureData {
    std::string id;
    std::string filename; // joined to the model's folder by the reader
    TextureUsage usage = TextureUsage::Unrecognized;
    GLenum wrapS = 0;
    GLenum wrapT = 0;
};

struct MaterialData {
    std::vector<MaterialTextureData> textures;
    std::string id;

    // The first texture of that usage, or null.
    const MaterialTextureData* getTextureData(TextureUsage usage) const;
};

struct MaterialDatas {
    std::vector<MaterialData> materials;

    void resetData() { materials.clear(); }
    // The first material with that id, or null.
    const MaterialData* getMaterialData(const std::string& id) const;
};

// One mesh part drawn with one material, skinned by `bones` (in palette order).
class ModelData {
public:
    ModelData() = default;
    ModelData(const ModelData&) = delete;
    ModelData& operator=(const ModelData&) = delete;
    virtual ~ModelData() { resetData(); }
    // Empties the bone lists only; the ids stay.
    virtual void resetData();

    std::string meshPartId;
    std::string materialId;
    std::vector<std::string> bones;
    std::vector<Mat4> inverseBindPoses; // parallel to bones
};

// One node of the model's tree; deleting it deletes its parts and its whole subtree.
class NodeData {
public:
    NodeData() = default;
    NodeData(const NodeData&) = delete;
    NodeData& operator=(const NodeData&) = delete;
    virtual ~NodeData() { resetData(); }
    virtual void resetData();

    std::string id;
    Mat4 transform;
    std::vector<ModelData*> parts;    // owned
    std::vector<NodeData*> children;  // owned; null where a child failed to read
};

class NodeDatas {
public:
    NodeDatas() = default;
    NodeDatas(const NodeDatas&) = delete;
    NodeDatas& operator=(const NodeDatas&) = delete;
    virtual ~NodeDatas() { resetData(); }
    void resetData();

    std::vector<NodeData*> skeleton; // owned: roots of bone trees
    std::vector<NodeData*> nodes;    // owned: model nodes
};

// The skin of the oldest file versions: bone names (skin bones first, then bones that only take
// part in the hierarchy), bind poses, initial bone transforms and the hierarchy by bone index.
struct SkinData {
    std::vector<std::string> skinBoneNames;
    std::vector<std::string> nodeBoneNames;
    std::vector<Mat4> inverseBindPoses;
    std::vector<Mat4> skinBoneTransforms;
    std::vector<Mat4> nodeBoneTransforms;
    std::map<int, std::vector<int>> boneChildren;
    int rootBoneIndex = -1;

    void resetData();
    int getSkinBoneNameIndex(const std::string& name) const;
    // The skin index, else (skin bone count + node bone index), else -1.
    int getBoneNameIndex(const std::string& name) const;
    void addSkinBoneName(const std::string& name);
    void addNodeBoneName(const std::string& name);
    // The transform of a bone the hierarchy names: a skin bone's entry is set; any other name
    // becomes a node bone (unless it is one) and the transform is appended. Answers its bone index.
    int setBoneTransform(const std::string& name, const Mat4& transform);
    // The index of a parent the hierarchy names, made a node bone (without a transform) when it is
    // not a skin bone.
    int parentBoneIndex(const std::string& name);
};

struct Animation3DData {
    struct Vec3Key {
        float time = 0.0f;
        Vec3 value;
    };
    struct QuatKey {
        float time = 0.0f;
        Quaternion value;
    };

    std::map<std::string, std::vector<Vec3Key>> translationKeys;
    std::map<std::string, std::vector<QuatKey>> rotationKeys;
    std::map<std::string, std::vector<Vec3Key>> scaleKeys;
    float totalTime = 0.0f;

    void resetData();
};

// The box of the positions (the first three floats of each vertex) that one index list addresses;
// the empty box for an empty list. Indices past the array are skipped.
AABB calculateAABB(const std::vector<float>& vertices, int stride, const std::vector<unsigned short>& indices);

} // namespace vexel
