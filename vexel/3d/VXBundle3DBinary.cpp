#include <cstdio>
#include <cstring>

#include "vexel/3d/VXBundle3D.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

namespace {

const char kMagic[4] = {'V', '3', 'B', '\0'};

// A count read from the file that must fit in the bytes left, each element taking at least
// `minimumBytes`: what keeps a lying count from allocating more than the file could hold.
bool countFits(const BundleReader& reader, uint32_t count, int64_t minimumBytes)
{
    return static_cast<int64_t>(count) <= reader.bytesLeft() / minimumBytes;
}

bool readFloats(BundleReader& reader, std::vector<float>& out, uint32_t count)
{
    if (!countFits(reader, count, 4)) return false;
    out.resize(count);
    return count == 0 || reader.read(out.data(), 4, count) == count;
}

bool readIndices(BundleReader& reader, std::vector<unsigned short>& out, uint32_t count)
{
    if (!countFits(reader, count, 2)) return false;
    out.resize(count);
    return count == 0 || reader.read(out.data(), 2, count) == count;
}

bool readMatrix(BundleReader& reader, Mat4& matrix)
{
    return reader.readMatrix(matrix.m);
}

// The component count of a vertex attribute: GL takes 1 to 4.
bool componentCountValid(uint32_t size)
{
    return size >= 1 && size <= 4;
}

} // namespace

bool Bundle3D::loadBinary(const std::string& path)
{
    clear();
    _binaryBuffer = FileUtils::getInstance()->getDataFromFile(path);
    if (_binaryBuffer.isNull()) {
        log("Bundle3D: cannot read %s", path.c_str());
        clear();
        return false;
    }
    _binaryReader.init(reinterpret_cast<const char*>(_binaryBuffer.getBytes()), _binaryBuffer.getSize());

    char magic[4] = {};
    if (_binaryReader.read(magic, 1, 4) != 4 || std::memcmp(magic, kMagic, 4) != 0) {
        log("Bundle3D: %s is not a binary model bundle", path.c_str());
        clear();
        return false;
    }
    uint8_t version[2] = {};
    if (_binaryReader.read(version, 1, 2) != 2) {
        log("Bundle3D: %s has no version", path.c_str());
        clear();
        return false;
    }
    char text[16];
    std::snprintf(text, sizeof(text), "%d.%d", version[0], version[1]);
    _version = text;

    uint32_t count = 0;
    // Each reference takes at least 13 bytes: an id of one byte, its length, the type and offset.
    if (!_binaryReader.read(&count) || !countFits(_binaryReader, count, 13)) {
        log("Bundle3D: %s has a bad reference table", path.c_str());
        clear();
        return false;
    }
    _references.resize(count);
    for (Reference& reference : _references) {
        reference.id = _binaryReader.readString();
        if (reference.id.empty() || !_binaryReader.read(&reference.type) || !_binaryReader.read(&reference.offset)) {
            log("Bundle3D: %s has a bad reference table", path.c_str());
            clear();
            return false;
        }
    }
    return true;
}

bool Bundle3D::seekSection(uint32_t type, const char* what)
{
    if (seekToFirstType(type)) return true;
    log("Bundle3D: %s has no %s", _path.c_str(), what);
    return false;
}

Bundle3D::Reference* Bundle3D::seekToFirstType(uint32_t type, const std::string& id)
{
    for (Reference& reference : _references) {
        if (reference.type != type || (!id.empty() && reference.id != id)) continue;
        if (!_binaryReader.seek(reference.offset, 0)) return nullptr;
        return &reference;
    }
    return nullptr;
}

bool Bundle3D::loadMeshDatasBinary_0_1(MeshDatas& meshdatas)
{
    if (!seekSection(BUNDLE_TYPE_MESHES, "meshes")) return false;
    meshdatas.resetData();
    auto* mesh = new MeshData();
    auto fail = [&](const char* what) {
        log("Bundle3D: %s: %s", _path.c_str(), what);
        delete mesh;
        return false;
    };

    uint32_t attributeCount = 0;
    if (!_binaryReader.read(&attributeCount) || attributeCount == 0 || !countFits(_binaryReader, attributeCount, 8))
        return fail("bad vertex attributes");
    for (uint32_t i = 0; i < attributeCount; ++i) {
        uint32_t usage = 0;
        uint32_t size = 0;
        if (!_binaryReader.read(&usage) || !_binaryReader.read(&size) || !componentCountValid(size))
            return fail("bad vertex attributes");
        // The oldest layout numbered normals, blend weights and blend indices 3, 4 and 5.
        static const int kUsageToAttribute[] = {0, 1, 2, 6, 7, 8};
        MeshVertexAttrib attribute;
        attribute.size = static_cast<GLint>(size);
        attribute.type = GL_FLOAT;
        attribute.vertexAttrib = usage <= 5 ? kUsageToAttribute[usage] : static_cast<int>(usage);
        attribute.attribSizeBytes = static_cast<int>(4 * size);
        mesh->attributes.push_back(attribute);
    }

    uint32_t floatCount = 0;
    if (!_binaryReader.read(&floatCount) || floatCount == 0 || !readFloats(_binaryReader, mesh->vertices, floatCount))
        return fail("bad vertices");
    uint32_t indexCount = 0;
    std::vector<unsigned short> indices;
    if (!_binaryReader.read(&indexCount) || !readIndices(_binaryReader, indices, indexCount))
        return fail("bad indices");
    mesh->partAABBs.push_back(calculateAABB(mesh->vertices, mesh->getPerVertexSize(), indices));
    mesh->partIndices.push_back(std::move(indices));
    if (!mesh->indicesWithinVertices()) return fail("an index lies past the vertices");
    meshdatas.meshes.push_back(mesh);
    return true;
}

bool Bundle3D::loadMeshDatasBinary(MeshDatas& meshdatas)
{
    if (!seekSection(BUNDLE_TYPE_MESHES, "meshes")) return false;
    uint32_t meshCount = 0;
    if (!_binaryReader.read(&meshCount)) {
        log("Bundle3D: %s: bad mesh count", _path.c_str());
        return false;
    }
    const bool computedBoxes = _version == "0.3" || _version == "0.4" || _version == "0.5";
    MeshData* mesh = nullptr;
    auto fail = [&](const char* what) {
        log("Bundle3D: %s: %s", _path.c_str(), what);
        delete mesh;
        meshdatas.resetData();
        return false;
    };

    for (uint32_t m = 0; m < meshCount; ++m) {
        mesh = new MeshData();
        uint32_t attributeCount = 0;
        if (!_binaryReader.read(&attributeCount) || attributeCount == 0 || !countFits(_binaryReader, attributeCount, 12))
            return fail("bad vertex attributes");
        for (uint32_t i = 0; i < attributeCount; ++i) {
            uint32_t size = 0;
            if (!_binaryReader.read(&size) || !componentCountValid(size)) return fail("bad vertex attributes");
            MeshVertexAttrib attribute;
            attribute.size = static_cast<GLint>(size);
            attribute.type = parseGLType(_binaryReader.readString());
            attribute.vertexAttrib = parseGLProgramAttribute(_binaryReader.readString());
            attribute.attribSizeBytes = static_cast<int>(4 * size);
            mesh->attributes.push_back(attribute);
        }
        uint32_t floatCount = 0;
        if (!_binaryReader.read(&floatCount) || floatCount == 0 || !readFloats(_binaryReader, mesh->vertices, floatCount))
            return fail("bad vertices");
        uint32_t partCount = 1;
        if (!_binaryReader.read(&partCount)) partCount = 1;
        if (!countFits(_binaryReader, partCount, 8)) return fail("bad part count");
        for (uint32_t p = 0; p < partCount; ++p) {
            mesh->partIds.push_back(_binaryReader.readString());
            uint32_t indexCount = 0;
            std::vector<unsigned short> indices;
            if (!_binaryReader.read(&indexCount) || !readIndices(_binaryReader, indices, indexCount))
                return fail("bad indices");
            if (computedBoxes) {
                mesh->partAABBs.push_back(calculateAABB(mesh->vertices, mesh->getPerVertexSize(), indices));
            } else {
                float box[6];
                if (_binaryReader.read(box, 4, 6) != 6) return fail("a part box is cut short");
                mesh->partAABBs.emplace_back(Vec3(box[0], box[1], box[2]), Vec3(box[3], box[4], box[5]));
            }
            mesh->partIndices.push_back(std::move(indices));
        }
        if (!mesh->indicesWithinVertices()) return fail("an index lies past the vertices");
        meshdatas.meshes.push_back(mesh);
        mesh = nullptr;
    }
    return true;
}

bool Bundle3D::loadMaterialsBinary_0_1(MaterialDatas& materialdatas)
{
    if (!seekSection(BUNDLE_TYPE_MATERIALS, "materials")) return false;
    const std::string path = _binaryReader.readString();
    if (path.empty()) {
        log("Bundle3D: %s: a material without a texture", _path.c_str());
        return false;
    }
    MaterialData material;
    material.textures.push_back(diffuseTexture(path));
    materialdatas.materials.push_back(material);
    return true;
}

bool Bundle3D::loadMaterialsBinary_0_2(MaterialDatas& materialdatas)
{
    if (!seekSection(BUNDLE_TYPE_MATERIALS, "materials")) return false;
    uint32_t count = 1;
    if (!_binaryReader.read(&count)) count = 1;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string path = _binaryReader.readString();
        // An empty path ends the list (a string takes at least 4 bytes, so this ends any count).
        if (path.empty()) break;
        MaterialData material;
        material.textures.push_back(diffuseTexture(path));
        materialdatas.materials.push_back(material);
    }
    return true;
}

bool Bundle3D::loadMaterialsBinary(MaterialDatas& materialdatas)
{
    if (!seekSection(BUNDLE_TYPE_MATERIALS, "materials")) return false;
    uint32_t count = 1;
    if (!_binaryReader.read(&count)) count = 1;
    for (uint32_t i = 0; i < count; ++i) {
        MaterialData material;
        material.id = _binaryReader.readString();
        float ignored[14];
        _binaryReader.read(ignored, 4, 14);
        uint32_t textureCount = 1;
        if (!_binaryReader.read(&textureCount)) textureCount = 1;
        for (uint32_t t = 0; t < textureCount; ++t) {
            MaterialTextureData texture;
            texture.id = _binaryReader.readString();
            if (texture.id.empty()) {
                log("Bundle3D: %s: a material texture without an id", _path.c_str());
                return false;
            }
            const std::string path = _binaryReader.readString();
            if (path.empty()) {
                log("Bundle3D: %s: a material texture without a file", _path.c_str());
                return false;
            }
            texture.filename = texturePath(path);
            float uvTransform[4];
            _binaryReader.read(uvTransform, 4, 4);
            texture.usage = parseGLTextureType(_binaryReader.readString());
            texture.wrapS = parseGLType(_binaryReader.readString());
            texture.wrapT = parseGLType(_binaryReader.readString());
            material.textures.push_back(texture);
        }
        materialdatas.materials.push_back(material);
    }
    return true;
}

bool Bundle3D::loadNodesBinary(NodeDatas& nodedatas)
{
    if (!seekSection(BUNDLE_TYPE_NODES, "nodes")) return false;
    uint32_t count = 0;
    if (!_binaryReader.read(&count)) {
        log("Bundle3D: %s: bad node count", _path.c_str());
        return false;
    }
    // A node record takes at least 77 bytes (id length, flag, matrix, part and child counts).
    if (!countFits(_binaryReader, count, 77)) {
        log("Bundle3D: %s: more nodes than the file holds", _path.c_str());
        return false;
    }
    const bool singleSprite = count == 1;
    for (uint32_t i = 0; i < count; ++i) {
        bool skeleton = false;
        NodeData* node = parseNodesRecursivelyBinary(skeleton, singleSprite, 0);
        if (skeleton) {
            nodedatas.skeleton.push_back(node);
        } else {
            nodedatas.nodes.push_back(node);
        }
    }
    return true;
}

NodeData* Bundle3D::parseNodesRecursivelyBinary(bool& skeleton, bool singleSprite, int depth)
{
    if (depth >= kMaxNodeDepth) {
        log("Bundle3D: %s: the node tree is deeper than %d levels", _path.c_str(), kMaxNodeDepth);
        return nullptr;
    }
    auto* node = new NodeData();
    auto fail = [&]() -> NodeData* {
        delete node;
        return nullptr;
    };
    node->id = _binaryReader.readString();
    uint8_t skeletonFlag = 0;
    if (!_binaryReader.read(&skeletonFlag)) return fail();
    if (skeletonFlag) skeleton = true;
    Mat4 transform;
    if (!readMatrix(_binaryReader, transform)) return fail();
    uint32_t partCount = 0;
    if (!_binaryReader.read(&partCount)) return fail();

    bool skinned = false;
    for (uint32_t p = 0; p < partCount; ++p) {
        auto* part = new ModelData();
        node->parts.push_back(part);
        part->meshPartId = _binaryReader.readString();
        part->materialId = _binaryReader.readString();
        if (part->meshPartId.empty() || part->materialId.empty()) {
            log("Bundle3D: %s: a node part without a mesh part or material", _path.c_str());
            return fail();
        }
        uint32_t boneCount = 0;
        if (!_binaryReader.read(&boneCount) || !countFits(_binaryReader, boneCount, 68)) return fail();
        for (uint32_t b = 0; b < boneCount; ++b) {
            part->bones.push_back(_binaryReader.readString());
            Mat4 pose;
            if (!readMatrix(_binaryReader, pose)) return fail();
            part->inverseBindPoses.push_back(pose);
        }
        if (boneCount > 0) skinned = true;
        uint32_t uvMappingCount = 0;
        if (!_binaryReader.read(&uvMappingCount)) return fail();
        for (uint32_t u = 0; u < uvMappingCount; ++u) {
            uint32_t indexCount = 0;
            if (!_binaryReader.read(&indexCount) || !countFits(_binaryReader, indexCount, 4)) return fail();
            if (!_binaryReader.seek(static_cast<int64_t>(indexCount) * 4, 1)) return fail();
        }
    }

    const bool oldVersion = _version == "0.1" || _version == "0.2" || _version == "0.3" || _version == "0.4" ||
                            _version == "0.5" || _version == "0.6";
    node->transform = oldVersion && (skinned || singleSprite) ? Mat4::IDENTITY : transform;

    uint32_t childCount = 0;
    if (!_binaryReader.read(&childCount) || !countFits(_binaryReader, childCount, 77)) return fail();
    for (uint32_t c = 0; c < childCount; ++c) {
        node->children.push_back(parseNodesRecursivelyBinary(skeleton, singleSprite, depth + 1));
    }
    return node;
}

bool Bundle3D::loadSkinDataBinary(SkinData& skindata)
{
    if (!seekSection(BUNDLE_TYPE_MESHSKIN, "skin")) return false;
    auto fail = [&](const char* what) {
        log("Bundle3D: %s: %s", _path.c_str(), what);
        return false;
    };
    _binaryReader.readString();
    Mat4 bindShape;
    if (!readMatrix(_binaryReader, bindShape)) return fail("the skin is cut short");
    uint32_t boneCount = 0;
    if (!_binaryReader.read(&boneCount) || boneCount == 0 || !countFits(_binaryReader, boneCount, 68))
        return fail("bad skin bone count");
    for (uint32_t i = 0; i < boneCount; ++i) {
        skindata.skinBoneNames.push_back(_binaryReader.readString());
        Mat4 pose;
        if (!readMatrix(_binaryReader, pose)) return fail("the skin is cut short");
        skindata.inverseBindPoses.push_back(pose);
    }
    skindata.skinBoneTransforms.assign(boneCount, Mat4::IDENTITY);

    // Neither read fails the skin: a root cut short is the empty name with the identity.
    const std::string rootName = _binaryReader.readString();
    Mat4 rootTransform;
    if (!readMatrix(_binaryReader, rootTransform)) rootTransform = Mat4::IDENTITY;
    skindata.rootBoneIndex = skindata.setBoneTransform(rootName, rootTransform);

    // A link count that cannot be read ends the skin after its root.
    uint32_t linkCount = 0;
    if (!_binaryReader.read(&linkCount)) return true;
    for (uint32_t i = 0; i < linkCount; ++i) {
        const std::string name = _binaryReader.readString();
        const std::string parentName = _binaryReader.readString();
        Mat4 transform;
        if (!readMatrix(_binaryReader, transform)) return fail("a bone link is cut short");
        const int index = skindata.setBoneTransform(name, transform);
        const int parentIndex = skindata.parentBoneIndex(parentName);
        skindata.boneChildren[parentIndex].push_back(index);
    }
    return true;
}

bool Bundle3D::loadAnimationDataBinary(const std::string& id, Animation3DData& animationdata)
{
    const bool countedVersion = _version == "0.3" || _version == "0.4";
    const bool oldVersion = _version == "0.1" || _version == "0.2" || countedVersion;
    const std::string sectionId = oldVersion || id.empty() ? std::string() : id + "animation";
    if (!seekToFirstType(BUNDLE_TYPE_ANIMATIONS, sectionId)) {
        log("Bundle3D: %s has no animation \"%s\"", _path.c_str(), id.c_str());
        return false;
    }
    auto fail = [&](const char* what) {
        log("Bundle3D: %s: %s", _path.c_str(), what);
        return false;
    };
    uint32_t animationCount = 1;
    if (countedVersion && !_binaryReader.read(&animationCount)) return fail("bad animation count");
    if (animationCount == 0) {
        animationdata.resetData();
        return fail("no animation");
    }
    const bool keyFlags = !(_version == "0.1" || _version == "0.2" || _version == "0.3");
    for (uint32_t a = 0; a < animationCount; ++a) {
        animationdata.resetData();
        const std::string name = _binaryReader.readString();
        uint32_t boneCount = 0;
        if (!_binaryReader.read(&animationdata.totalTime) || !_binaryReader.read(&boneCount))
            return fail("an animation is cut short");
        for (uint32_t b = 0; b < boneCount; ++b) {
            const std::string boneName = _binaryReader.readString();
            uint32_t keyCount = 0;
            if (!_binaryReader.read(&keyCount)) return fail("an animation is cut short");
            auto& rotations = animationdata.rotationKeys[boneName];
            auto& scales = animationdata.scaleKeys[boneName];
            auto& translations = animationdata.translationKeys[boneName];
            for (uint32_t k = 0; k < keyCount; ++k) {
                float time = 0.0f;
                if (!_binaryReader.read(&time)) return fail("an animation key is cut short");
                uint8_t flags = 0x7;
                if (keyFlags && !_binaryReader.read(&flags)) return fail("an animation key is cut short");
                if (flags & 0x1) {
                    float q[4];
                    if (_binaryReader.read(q, 4, 4) != 4) return fail("an animation key is cut short");
                    rotations.push_back({time, Quaternion(q[0], q[1], q[2], q[3])});
                }
                if (flags & 0x2) {
                    float s[3];
                    if (_binaryReader.read(s, 4, 3) != 3) return fail("an animation key is cut short");
                    scales.push_back({time, Vec3(s[0], s[1], s[2])});
                }
                if (flags & 0x4) {
                    float t[3];
                    if (_binaryReader.read(t, 4, 3) != 3) return fail("an animation key is cut short");
                    translations.push_back({time, Vec3(t[0], t[1], t[2])});
                }
            }
        }
        if (id.empty() || id == name) return true;
    }
    animationdata.resetData();
    return fail("no animation of that name");
}

} // namespace vexel
