#include "vexel/3d/VXBundle3D.h"

#include <new>

#include "vexel/3d/VXBundle3DJson.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

Bundle3D* Bundle3D::createBundle()
{
    return new (std::nothrow) Bundle3D();
}

void Bundle3D::destroyBundle(Bundle3D* bundle)
{
    delete bundle;
}

Bundle3D::Bundle3D() = default;

Bundle3D::~Bundle3D()
{
    clear();
}

void Bundle3D::clear()
{
    // What the requests read goes with the buffers, so that a cleared bundle finds no section.
    if (_isBinary) {
        _binaryBuffer.clear();
        _binaryReader.init(nullptr, 0);
        _references.clear();
    } else {
        _jsonReader.reset();
        _jsonBuffer.reset();
    }
}

bool Bundle3D::load(const std::string& path)
{
    if (path.empty()) return false;
    if (path == _path) return true;

    const size_t slash = path.rfind('/');
    _modelPath = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);

    const std::string ext = FileUtils::getInstance()->getFileExtension(path);
    bool loaded = false;
    if (ext == ".v3t") {
        _isBinary = false;
        loaded = loadJson(path);
    } else if (ext == ".v3b") {
        _isBinary = true;
        loaded = loadBinary(path);
    } else {
        log("Bundle3D: %s is not a model bundle (.v3b or .v3t)", path.c_str());
    }
    _path = loaded ? path : std::string();
    return loaded;
}

bool Bundle3D::loadSkinData(const std::string& id, SkinData& skindata)
{
    (void)id;
    skindata.resetData();
    return _isBinary ? loadSkinDataBinary(skindata) : loadSkinDataJson(skindata);
}

bool Bundle3D::loadAnimationData(const std::string& id, Animation3DData& animationdata)
{
    animationdata.resetData();
    return _isBinary ? loadAnimationDataBinary(id, animationdata) : loadAnimationDataJson(id, animationdata);
}

bool Bundle3D::loadMeshDatas(MeshDatas& meshdatas)
{
    meshdatas.resetData();
    if (_isBinary) {
        if (_version == "0.1" || _version == "0.2") return loadMeshDatasBinary_0_1(meshdatas);
        return loadMeshDatasBinary(meshdatas);
    }
    if (_version == "1.2" || _version == "0.2") return loadMeshDatasJson_0_1(meshdatas);
    return loadMeshDatasJson(meshdatas);
}

bool Bundle3D::loadMaterials(MaterialDatas& materialdatas)
{
    materialdatas.resetData();
    if (_isBinary) {
        if (_version == "0.1") return loadMaterialsBinary_0_1(materialdatas);
        if (_version == "0.2") return loadMaterialsBinary_0_2(materialdatas);
        return loadMaterialsBinary(materialdatas);
    }
    if (_version == "1.2") return loadMaterialsJson_1_2(materialdatas);
    if (_version == "0.2") return loadMaterialsJson_0_2(materialdatas);
    return loadMaterialsJson(materialdatas);
}

bool Bundle3D::loadNodes(NodeDatas& nodedatas)
{
    if (_version == "0.1" || _version == "1.2" || _version == "0.2") return loadNodesFromSkin(nodedatas);
    if (_isBinary) {
        loadNodesBinary(nodedatas);
    } else {
        loadNodesJson(nodedatas);
    }
    return true;
}

namespace {

// Attaches child to parent unless that would give the child a second parent, put it above its
// parent (a loop) or make the tree deeper than the bound.
bool attachBone(std::vector<int>& parents, int parent, int child)
{
    if (parent == child || parents[static_cast<size_t>(child)] != -1) return false;
    int depth = 1;
    for (int p = parent; p != -1; p = parents[static_cast<size_t>(p)]) {
        if (p == child || ++depth > Bundle3D::kMaxNodeDepth) return false;
    }
    parents[static_cast<size_t>(child)] = parent;
    return true;
}

} // namespace

bool Bundle3D::loadNodesFromSkin(NodeDatas& nodedatas)
{
    SkinData skin;
    if (!loadSkinData("", skin)) {
        auto* node = new NodeData();
        node->parts.push_back(new ModelData());
        nodedatas.nodes.push_back(node);
        return true;
    }

    const size_t skinCount = skin.skinBoneNames.size();
    const size_t boneCount = skinCount + skin.nodeBoneNames.size();
    std::vector<NodeData*> bones(boneCount, nullptr);
    for (size_t i = 0; i < boneCount; ++i) {
        auto* bone = new NodeData();
        if (i < skinCount) {
            bone->id = skin.skinBoneNames[i];
            if (i < skin.skinBoneTransforms.size()) bone->transform = skin.skinBoneTransforms[i];
        } else {
            bone->id = skin.nodeBoneNames[i - skinCount];
            // A link list out of step with the node bones leaves the later ones without a transform.
            if (i - skinCount < skin.nodeBoneTransforms.size()) bone->transform = skin.nodeBoneTransforms[i - skinCount];
        }
        bones[i] = bone;
    }

    std::vector<int> parents(boneCount, -1);
    for (const auto& entry : skin.boneChildren) {
        const int parent = entry.first;
        if (parent < 0 || static_cast<size_t>(parent) >= boneCount) continue;
        for (int child : entry.second) {
            if (child < 0 || static_cast<size_t>(child) >= boneCount || child == skin.rootBoneIndex ||
                !attachBone(parents, parent, child)) {
                log("Bundle3D: %s: the skin links a bone twice or in a loop; the link is dropped", _path.c_str());
                continue;
            }
            bones[static_cast<size_t>(parent)]->children.push_back(bones[static_cast<size_t>(child)]);
        }
    }

    // Bones that no list or parent holds are not part of the model.
    const int root = skin.rootBoneIndex;
    for (size_t i = 0; i < boneCount; ++i) {
        if (static_cast<int>(i) == root) continue;
        if (parents[i] == -1) delete bones[i];
    }
    if (root >= 0 && static_cast<size_t>(root) < boneCount) nodedatas.skeleton.push_back(bones[static_cast<size_t>(root)]);

    auto* node = new NodeData();
    auto* part = new ModelData();
    part->bones = skin.skinBoneNames;
    part->inverseBindPoses = skin.inverseBindPoses;
    node->parts.push_back(part);
    nodedatas.nodes.push_back(node);
    return true;
}

std::string Bundle3D::texturePath(const std::string& name) const
{
    if (name.empty()) return name;
    if (!FileUtils::getInstance()->isConfinedReference(name)) {
        log("Bundle3D: %s names the texture \"%s\", which is outside the model's folder; it is not loaded",
            _path.empty() ? _modelPath.c_str() : _path.c_str(), name.c_str());
        return std::string();
    }
    return _modelPath + name;
}

MaterialTextureData Bundle3D::diffuseTexture(const std::string& name) const
{
    MaterialTextureData texture;
    texture.filename = texturePath(name);
    texture.usage = TextureUsage::Diffuse;
    return texture;
}

GLenum Bundle3D::parseGLType(const std::string& str)
{
    static const struct {
        const char* keyword;
        GLenum value;
    } table[] = {
        {"GL_BYTE", GL_BYTE}, {"GL_UNSIGNED_BYTE", GL_UNSIGNED_BYTE}, {"GL_SHORT", GL_SHORT},
        {"GL_UNSIGNED_SHORT", GL_UNSIGNED_SHORT}, {"GL_INT", GL_INT}, {"GL_UNSIGNED_INT", GL_UNSIGNED_INT},
        {"GL_FLOAT", GL_FLOAT}, {"REPEAT", GL_REPEAT}, {"CLAMP", GL_CLAMP_TO_EDGE},
    };
    for (const auto& entry : table) {
        if (str == entry.keyword) return entry.value;
    }
    return 0;
}

int Bundle3D::parseGLProgramAttribute(const std::string& str)
{
    static const char* const table[] = {
        "VERTEX_ATTRIB_POSITION", "VERTEX_ATTRIB_COLOR", "VERTEX_ATTRIB_TEX_COORD",
        "VERTEX_ATTRIB_TEX_COORD1", "VERTEX_ATTRIB_TEX_COORD2", "VERTEX_ATTRIB_TEX_COORD3",
        "VERTEX_ATTRIB_NORMAL", "VERTEX_ATTRIB_BLEND_WEIGHT", "VERTEX_ATTRIB_BLEND_INDEX",
    };
    for (int i = 0; i < static_cast<int>(sizeof(table) / sizeof(table[0])); ++i) {
        if (str == table[i]) return i;
    }
    return -1;
}

TextureUsage Bundle3D::parseGLTextureType(const std::string& str)
{
    static const struct {
        const char* keyword;
        TextureUsage usage;
    } table[] = {
        {"AMBIENT", TextureUsage::Ambient}, {"BUMP", TextureUsage::Bump}, {"DIFFUSE", TextureUsage::Diffuse},
        {"EMISSIVE", TextureUsage::Emissive}, {"NONE", TextureUsage::None}, {"NORMAL", TextureUsage::Normal},
        {"REFLECTION", TextureUsage::Reflection}, {"SHININESS", TextureUsage::Shininess},
        {"SPECULAR", TextureUsage::Specular}, {"TRANSPARENCY", TextureUsage::Transparency},
    };
    for (const auto& entry : table) {
        if (str == entry.keyword) return entry.usage;
    }
    return TextureUsage::Unrecognized;
}

std::vector<Vec3> Bundle3D::getTrianglesList(const std::string& path)
{
    std::vector<Vec3> triangles;
    if (path.length() <= 4) return triangles;

    MeshDatas meshes;
    if (FileUtils::getInstance()->getFileExtension(path) == ".obj") {
        MaterialDatas materials;
        NodeDatas nodes;
        // The OBJ reader opens the file as named: it is found through the search paths first.
        const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
        if (fullPath.empty() || !loadObj(meshes, materials, nodes, fullPath)) return triangles;
    } else {
        Bundle3D bundle;
        if (!bundle.load(path) || !bundle.loadMeshDatas(meshes)) return triangles;
    }
    for (const MeshData* mesh : meshes.meshes) {
        if (!mesh) continue;
        const size_t floatsPerVertex = static_cast<size_t>(mesh->getPerVertexSize() / 4);
        for (const auto& indices : mesh->partIndices) {
            for (unsigned short index : indices) {
                const size_t first = index * floatsPerVertex;
                if (first + 3 > mesh->vertices.size()) continue;
                triangles.emplace_back(mesh->vertices[first], mesh->vertices[first + 1], mesh->vertices[first + 2]);
            }
        }
    }
    return triangles;
}

} // namespace vexel
