#include <cstring>

#include "vexel/3d/VXBundle3DJson.h"
#include "vexel/core/VXJsonText.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

namespace {

using JsonValue = rapidjson::Value;

// Members read with the kind the format gives them. A missing array reads as empty and a missing
// number as 0; a key of the wrong kind, or a missing string, fails the request.
const JsonValue* member(const JsonValue& object, const char* key)
{
    if (!object.IsObject()) return nullptr;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

bool stringMember(const JsonValue& object, const char* key, std::string& out)
{
    const JsonValue* value = member(object, key);
    if (!value || !value->IsString()) return false;
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool numberMember(const JsonValue& object, const char* key, float& out)
{
    const JsonValue* value = member(object, key);
    if (!value) {
        out = 0.0f;
        return true;
    }
    if (!value->IsNumber()) return false;
    out = static_cast<float>(value->GetDouble());
    return true;
}

bool intMember(const JsonValue& object, const char* key, int& out)
{
    const JsonValue* value = member(object, key);
    if (!value) {
        out = 0;
        return true;
    }
    if (!value->IsInt()) return false;
    out = value->GetInt();
    return true;
}

// The array under the key, an empty one when absent; null when the key holds something else.
const JsonValue* arrayMember(const JsonValue& object, const char* key)
{
    static const JsonValue kEmpty(rapidjson::kArrayType);
    const JsonValue* value = member(object, key);
    if (!value) return &kEmpty;
    return value->IsArray() ? value : nullptr;
}

// Up to 16 numbers into a matrix that starts as the identity; more, or anything but numbers, fail.
bool matrixMember(const JsonValue& object, const char* key, Mat4& out)
{
    out = Mat4::IDENTITY;
    const JsonValue* array = arrayMember(object, key);
    if (!array || array->Size() > 16) return false;
    for (rapidjson::SizeType i = 0; i < array->Size(); ++i) {
        if (!(*array)[i].IsNumber()) return false;
        out.m[i] = static_cast<float>((*array)[i].GetDouble());
    }
    return true;
}

// Exactly `count` leading numbers of an array (more are ignored); fewer fail.
bool floatsOf(const JsonValue& array, float* out, rapidjson::SizeType count)
{
    if (!array.IsArray() || array.Size() < count) return false;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!array[i].IsNumber()) return false;
        out[i] = static_cast<float>(array[i].GetDouble());
    }
    return true;
}

bool readAttributes(const JsonValue& mesh, std::vector<MeshVertexAttrib>& attributes)
{
    const JsonValue* array = arrayMember(mesh, "attributes");
    if (!array) return false;
    for (const JsonValue& object : array->GetArray()) {
        MeshVertexAttrib attribute;
        int size = 0;
        std::string type;
        std::string name;
        if (!intMember(object, "size", size) || size < 1 || size > 4 || !stringMember(object, "type", type) ||
            !stringMember(object, "attribute", name))
            return false;
        attribute.size = size;
        attribute.type = Bundle3D::parseGLType(type);
        attribute.vertexAttrib = Bundle3D::parseGLProgramAttribute(name);
        attribute.attribSizeBytes = 4 * size;
        attributes.push_back(attribute);
    }
    return true;
}

bool readIndexList(const JsonValue& array, std::vector<unsigned short>& out, rapidjson::SizeType count)
{
    out.resize(count);
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!array[i].IsInt() && !array[i].IsUint()) return false;
        // Indices keep their low 16 bits.
        out[i] = static_cast<unsigned short>(array[i].IsInt() ? array[i].GetInt() : static_cast<int>(array[i].GetUint()));
    }
    return true;
}

} // namespace

bool Bundle3D::loadJson(const std::string& path)
{
    clear();
    Data data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.isNull()) {
        log("Bundle3D: cannot read %s", path.c_str());
        return false;
    }
    const size_t size = static_cast<size_t>(data.getSize());
    _jsonBuffer.reset(new (std::nothrow) char[size + 1]);
    _jsonReader.reset(new (std::nothrow) JsonDocument());
    if (!_jsonBuffer || !_jsonReader) {
        clear();
        return false;
    }
    std::memcpy(_jsonBuffer.get(), data.getBytes(), size);
    _jsonBuffer[size] = '\0';
    rapidjson::Document& document = _jsonReader->document;
    if (!parseJsonTextInPlace(document, _jsonBuffer.get(), nullptr) || !document.IsObject()) {
        log("Bundle3D: %s is not a JSON model bundle", path.c_str());
        clear();
        return false;
    }
    const JsonValue* version = member(document, "version");
    if (version && version->IsArray()) {
        _version = "1.2";
    } else if (version && version->IsString()) {
        _version.assign(version->GetString(), version->GetStringLength());
    } else {
        log("Bundle3D: %s has no version", path.c_str());
        clear();
        return false;
    }
    return true;
}

bool Bundle3D::loadMeshDatasJson_0_1(MeshDatas& meshdatas)
{
    if (!_jsonReader) return false;
    const JsonValue* meshes = arrayMember(_jsonReader->document, "mesh");
    const JsonValue* body = meshes && !meshes->Empty() ? arrayMember((*meshes)[0], "body") : nullptr;
    auto fail = [&](const char* what) {
        log("Bundle3D: %s: %s", _path.c_str(), what);
        return false;
    };
    if (!body || body->Empty()) return fail("no mesh body");

    auto* mesh = new MeshData();
    const JsonValue& first = (*body)[0];
    int vertexSize = 0;
    int indexCount = 0;
    const JsonValue* vertices = arrayMember(first, "vertices");
    const JsonValue* indices = arrayMember(first, "indices");
    // The declared sizes must be backed by the arrays: they size the vertex and index lists.
    if (!readAttributes((*meshes)[0], mesh->attributes) || !intMember(first, "vertexsize", vertexSize) ||
        !intMember(first, "indexnum", indexCount) || !vertices || !indices || vertexSize < 0 || indexCount < 0 ||
        static_cast<rapidjson::SizeType>(vertexSize) > vertices->Size() ||
        static_cast<rapidjson::SizeType>(indexCount) > indices->Size()) {
        delete mesh;
        return fail("a bad mesh");
    }
    mesh->vertices.resize(static_cast<size_t>(vertexSize));
    std::vector<unsigned short> list;
    if (!floatsOf(*vertices, mesh->vertices.data(), static_cast<rapidjson::SizeType>(vertexSize)) ||
        !readIndexList(*indices, list, static_cast<rapidjson::SizeType>(indexCount))) {
        delete mesh;
        return fail("a bad mesh");
    }
    mesh->partAABBs.push_back(calculateAABB(mesh->vertices, mesh->getPerVertexSize(), list));
    mesh->partIndices.push_back(std::move(list));
    if (!mesh->indicesWithinVertices()) {
        delete mesh;
        return fail("an index lies past the vertices");
    }
    meshdatas.meshes.push_back(mesh);
    return true;
}

bool Bundle3D::loadMeshDatasJson(MeshDatas& meshdatas)
{
    if (!_jsonReader) return false;
    const JsonValue* meshes = arrayMember(_jsonReader->document, "meshes");
    MeshData* mesh = nullptr;
    auto fail = [&](const char* what) {
        log("Bundle3D: %s: %s", _path.c_str(), what);
        delete mesh;
        meshdatas.resetData();
        return false;
    };
    if (!meshes) return fail("\"meshes\" is not a list");
    for (const JsonValue& object : meshes->GetArray()) {
        mesh = new MeshData();
        const JsonValue* vertices = arrayMember(object, "vertices");
        const JsonValue* parts = arrayMember(object, "parts");
        if (!readAttributes(object, mesh->attributes) || !vertices || !parts) return fail("a bad mesh");
        mesh->vertices.resize(vertices->Size());
        if (!floatsOf(*vertices, mesh->vertices.data(), vertices->Size())) return fail("a bad vertex list");
        const bool meshHasBox = member(object, "aabb") != nullptr;
        for (const JsonValue& part : parts->GetArray()) {
            std::string id;
            const JsonValue* indices = arrayMember(part, "indices");
            if (!stringMember(part, "id", id) || !indices) return fail("a bad mesh part");
            std::vector<unsigned short> list;
            if (!readIndexList(*indices, list, indices->Size())) return fail("a bad index list");
            const JsonValue* box = member(part, "aabb");
            float corners[6];
            if (meshHasBox && box && box->IsArray() && box->Size() == 6 && floatsOf(*box, corners, 6)) {
                mesh->partAABBs.emplace_back(Vec3(corners[0], corners[1], corners[2]), Vec3(corners[3], corners[4], corners[5]));
            } else {
                mesh->partAABBs.push_back(calculateAABB(mesh->vertices, mesh->getPerVertexSize(), list));
            }
            mesh->partIds.push_back(id);
            mesh->partIndices.push_back(std::move(list));
        }
        if (!mesh->indicesWithinVertices()) return fail("an index lies past the vertices");
        meshdatas.meshes.push_back(mesh);
        mesh = nullptr;
    }
    return true;
}

bool Bundle3D::loadMaterialsJson_1_2(MaterialDatas& materialdatas)
{
    const JsonValue* materials = _jsonReader ? member(_jsonReader->document, "material") : nullptr;
    if (!materials || !materials->IsArray()) {
        log("Bundle3D: %s has no materials", _path.c_str());
        return false;
    }
    if (materials->Empty()) return true;
    const JsonValue* base = member((*materials)[0], "base");
    if (!base) return true;
    std::string filename;
    if (!base->IsArray() || base->Empty() || !stringMember((*base)[0], "filename", filename)) {
        log("Bundle3D: %s: a bad material", _path.c_str());
        return false;
    }
    MaterialData material;
    material.textures.push_back(diffuseTexture(filename));
    materialdatas.materials.push_back(material);
    return true;
}

bool Bundle3D::loadMaterialsJson_0_2(MaterialDatas& materialdatas)
{
    const JsonValue* materials = _jsonReader ? member(_jsonReader->document, "material") : nullptr;
    if (!materials || !materials->IsArray()) {
        log("Bundle3D: %s has no materials", _path.c_str());
        return false;
    }
    MaterialData material;
    for (const JsonValue& object : materials->GetArray()) {
        std::string filename;
        if (!stringMember(object, "textures", filename)) {
            log("Bundle3D: %s: a bad material", _path.c_str());
            return false;
        }
        material.textures.push_back(diffuseTexture(filename));
    }
    materialdatas.materials.push_back(material);
    return true;
}

bool Bundle3D::loadMaterialsJson(MaterialDatas& materialdatas)
{
    const JsonValue* materials = _jsonReader ? member(_jsonReader->document, "materials") : nullptr;
    if (!materials || !materials->IsArray()) {
        log("Bundle3D: %s has no materials", _path.c_str());
        return false;
    }
    for (const JsonValue& object : materials->GetArray()) {
        MaterialData material;
        const JsonValue* textures = arrayMember(object, "textures");
        if (!stringMember(object, "id", material.id) || !textures) {
            log("Bundle3D: %s: a bad material", _path.c_str());
            return false;
        }
        for (const JsonValue& entry : textures->GetArray()) {
            MaterialTextureData texture;
            std::string filename;
            std::string usage;
            std::string wrapU;
            std::string wrapV;
            if (!stringMember(entry, "filename", filename) || !stringMember(entry, "type", usage) ||
                !stringMember(entry, "wrapModeU", wrapU) || !stringMember(entry, "wrapModeV", wrapV)) {
                log("Bundle3D: %s: a bad material texture", _path.c_str());
                return false;
            }
            texture.filename = texturePath(filename);
            texture.usage = parseGLTextureType(usage);
            texture.wrapS = parseGLType(wrapU);
            texture.wrapT = parseGLType(wrapV);
            material.textures.push_back(texture);
        }
        materialdatas.materials.push_back(material);
    }
    return true;
}

namespace {

struct JsonNodeReader {
    const std::string& path;
    const std::string& version;
    bool singleSprite;

    NodeData* read(const JsonValue& object, int depth) const
    {
        if (depth >= Bundle3D::kMaxNodeDepth) {
            log("Bundle3D: %s: the node tree is deeper than %d levels", path.c_str(), Bundle3D::kMaxNodeDepth);
            return nullptr;
        }
        auto* node = new NodeData();
        auto fail = [&]() -> NodeData* {
            delete node;
            return nullptr;
        };
        Mat4 transform;
        const JsonValue* parts = arrayMember(object, "parts");
        const JsonValue* children = arrayMember(object, "children");
        if (!stringMember(object, "id", node->id) || !matrixMember(object, "transform", transform) || !parts ||
            !children)
            return fail();
        bool skinned = false;
        for (const JsonValue& entry : parts->GetArray()) {
            auto* part = new ModelData();
            node->parts.push_back(part);
            const JsonValue* bones = arrayMember(entry, "bones");
            if (!stringMember(entry, "meshpartid", part->meshPartId) ||
                !stringMember(entry, "materialid", part->materialId) || part->meshPartId.empty() ||
                part->materialId.empty() || !bones)
                return fail();
            for (const JsonValue& bone : bones->GetArray()) {
                std::string name;
                Mat4 pose;
                if (!stringMember(bone, "node", name) || !matrixMember(bone, "transform", pose)) return fail();
                part->bones.push_back(name);
                part->inverseBindPoses.push_back(pose);
            }
            if (!bones->Empty()) skinned = true;
        }
        const bool oldVersion = version == "0.1" || version == "0.2" || version == "0.3" || version == "0.4" ||
                                version == "0.5" || version == "0.6";
        node->transform = oldVersion && (skinned || singleSprite) ? Mat4::IDENTITY : transform;
        for (const JsonValue& child : children->GetArray()) node->children.push_back(read(child, depth + 1));
        return node;
    }
};

} // namespace

bool Bundle3D::loadNodesJson(NodeDatas& nodedatas)
{
    const JsonValue* nodes = _jsonReader ? member(_jsonReader->document, "nodes") : nullptr;
    if (!nodes || !nodes->IsArray()) {
        log("Bundle3D: %s has no nodes", _path.c_str());
        return false;
    }
    const JsonNodeReader reader{_path, _version, nodes->Size() == 1};
    for (const JsonValue& object : nodes->GetArray()) {
        NodeData* node = reader.read(object, 0);
        const JsonValue* skeleton = member(object, "skeleton");
        if (skeleton && skeleton->IsBool() && skeleton->GetBool()) {
            nodedatas.skeleton.push_back(node);
        } else {
            nodedatas.nodes.push_back(node);
        }
    }
    return true;
}

namespace {

// One bone object of the skin's hierarchy and its children, depth first.
bool readSkinHierarchy(const JsonValue& object, SkinData& skin, int depth)
{
    if (depth >= Bundle3D::kMaxNodeDepth) return false;
    Mat4 transform;
    std::string name;
    const JsonValue* children = arrayMember(object, "children");
    // "tansform" is how the format spells it.
    if (!matrixMember(object, "tansform", transform) || !stringMember(object, "id", name) || !children) return false;
    const int index = skin.setBoneTransform(name, transform);
    if (skin.rootBoneIndex == -1) skin.rootBoneIndex = index;
    for (const JsonValue& child : children->GetArray()) {
        std::string childName;
        if (!stringMember(child, "id", childName)) return false;
        const int childIndex = skin.parentBoneIndex(childName);
        skin.boneChildren[index].push_back(childIndex);
        if (!readSkinHierarchy(child, skin, depth + 1)) return false;
    }
    return true;
}

} // namespace

bool Bundle3D::loadSkinDataJson(SkinData& skindata)
{
    const JsonValue* skin = _jsonReader ? member(_jsonReader->document, "skin") : nullptr;
    auto fail = [&](const char* what) {
        log("Bundle3D: %s: %s", _path.c_str(), what);
        return false;
    };
    if (!skin || !skin->IsArray() || skin->Size() < 2) return fail("no skin");
    const JsonValue* bones = member((*skin)[0], "bones");
    if (!bones || !bones->IsArray()) return fail("a skin without bones");
    for (const JsonValue& bone : bones->GetArray()) {
        std::string name;
        Mat4 pose;
        if (!stringMember(bone, "node", name) || !matrixMember(bone, "bindshape", pose)) return fail("a bad skin bone");
        // A name given twice keeps its first pose, so that names and poses stay parallel.
        if (skindata.getSkinBoneNameIndex(name) != -1) continue;
        skindata.addSkinBoneName(name);
        skindata.inverseBindPoses.push_back(pose);
    }
    skindata.skinBoneTransforms.assign(skindata.skinBoneNames.size(), Mat4::IDENTITY);
    if (!readSkinHierarchy((*skin)[1], skindata, 0)) return fail("a bad skin hierarchy");
    return true;
}

bool Bundle3D::loadAnimationDataJson(const std::string& id, Animation3DData& animationdata)
{
    const char* key = _version == "1.2" || _version == "0.2" ? "animation" : "animations";
    const JsonValue* animations = _jsonReader ? member(_jsonReader->document, key) : nullptr;
    auto fail = [&](const char* what) {
        log("Bundle3D: %s: %s", _path.c_str(), what);
        animationdata.resetData();
        return false;
    };
    if (!animations || !animations->IsArray() || animations->Empty()) return fail("no animation");

    const JsonValue* chosen = id.empty() ? &(*animations)[0] : nullptr;
    if (!chosen) {
        for (const JsonValue& animation : animations->GetArray()) {
            std::string name;
            if (stringMember(animation, "id", name) && name == id) chosen = &animation;
        }
    }
    if (!chosen) return fail("no animation of that name");

    const JsonValue* bones = arrayMember(*chosen, "bones");
    if (!numberMember(*chosen, "length", animationdata.totalTime) || !bones) return fail("a bad animation");
    for (const JsonValue& bone : bones->GetArray()) {
        std::string name;
        if (!stringMember(bone, "boneId", name)) return fail("an animated bone without a name");
        const JsonValue* keyframes = member(bone, "keyframes");
        if (!keyframes) continue;
        if (!keyframes->IsArray()) return fail("bad key frames");
        auto& translations = animationdata.translationKeys[name];
        auto& rotations = animationdata.rotationKeys[name];
        auto& scales = animationdata.scaleKeys[name];
        for (const JsonValue& keyframe : keyframes->GetArray()) {
            float time = 0.0f;
            if (!numberMember(keyframe, "keytime", time)) return fail("a bad key time");
            float v[4];
            if (const JsonValue* translation = member(keyframe, "translation")) {
                if (!floatsOf(*translation, v, 3)) return fail("a bad translation key");
                translations.push_back({time, Vec3(v[0], v[1], v[2])});
            }
            if (const JsonValue* rotation = member(keyframe, "rotation")) {
                if (!floatsOf(*rotation, v, 4)) return fail("a bad rotation key");
                rotations.push_back({time, Quaternion(v[0], v[1], v[2], v[3])});
            }
            if (const JsonValue* scale = member(keyframe, "scale")) {
                if (!floatsOf(*scale, v, 3)) return fail("a bad scale key");
                scales.push_back({time, Vec3(v[0], v[1], v[2])});
            }
        }
    }
    return true;
}

} // namespace vexel
