#include <gtest/gtest.h>

#include <cstring>

#include "tests/3d/ModelFixtures.h"
#include "tests/renderer/LogCapture.h"
#include "tests/support/CountingFileUtils.h"
#include "vexel/3d/VXBundle3D.h"
#include "vexel/platform/VXFileUtils.h"

using namespace vexel;
using vexel_test::modelFixture;
using vexel_test::readBytes;
using vexel_test::writeOwnFile;

namespace {

struct Model {
    MeshDatas meshes;
    MaterialDatas materials;
    NodeDatas nodes;
};

bool loadAll(Bundle3D& bundle, const std::string& path, Model& model)
{
    return bundle.load(path) && bundle.loadMeshDatas(model.meshes) && bundle.loadMaterials(model.materials) &&
           bundle.loadNodes(model.nodes);
}

std::string folderOf(const std::string& path)
{
    return path.substr(0, path.rfind('/') + 1);
}

void expectBox(const AABB& box, const Vec3& min, const Vec3& max, const std::string& where)
{
    EXPECT_EQ(box._min.x, min.x) << where;
    EXPECT_EQ(box._min.y, min.y) << where;
    EXPECT_EQ(box._min.z, min.z) << where;
    EXPECT_EQ(box._max.x, max.x) << where;
    EXPECT_EQ(box._max.y, max.y) << where;
    EXPECT_EQ(box._max.z, max.z) << where;
}

// A ".v3t" of the current layout with the given meshes, materials or nodes text.
std::string textBundle(const std::string& members)
{
    return std::string("{\"version\": \"0.7\", ") + members + "}";
}

const char* kSquareMesh =
    "\"meshes\": [{\"attributes\": [{\"size\": 3, \"type\": \"GL_FLOAT\", \"attribute\": \"VERTEX_ATTRIB_POSITION\"}],"
    " \"vertices\": [0, 0, 0, 1, 0, 0, 0, 1, 0], \"parts\": [{\"id\": \"p\", \"indices\": [0, 1, 2]}]}]";

} // namespace

// Both forms of one model in every version the readers take fill the same records, each version
// from its own layout.
TEST(Bundle3D, LoadsTheStaticModelFromEveryVersionOfBothForms)
{
    struct Case {
        const char* file;
        bool legacyMesh;        // one mesh of one part, no part ids
        size_t materials;
        const char* firstTexture;
        bool nodesFromSkin;     // the oldest versions build the tree from the skin
        bool storedTransform;   // the node keeps its transform (else the identity)
        bool boxesFromFile;
    } cases[] = {
        {"static-0.1.v3b", true, 1, "red.png", true, false, false},
        {"static-0.2.v3b", true, 2, "red.png", true, false, false},
        {"static-0.3.v3b", false, 2, "red.png", false, false, false},
        {"static-0.4.v3b", false, 2, "red.png", false, false, false},
        {"static-0.5.v3b", false, 2, "red.png", false, false, false},
        {"static-0.6.v3b", false, 2, "red.png", false, false, true},
        {"static-0.7.v3b", false, 2, "red.png", false, true, true},
        {"static-1.2.v3t", true, 1, "red.png", true, false, false},
        {"static-0.2.v3t", true, 1, "red.png", true, false, false},
        {"static-0.3.v3t", false, 2, "red.png", false, false, true},
        {"static-0.6.v3t", false, 2, "red.png", false, false, true},
        {"static-0.7.v3t", false, 2, "red.png", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = modelFixture(c.file);
        Bundle3D bundle;
        Model model;
        ASSERT_TRUE(loadAll(bundle, path, model));

        ASSERT_EQ(model.meshes.meshes.size(), 1u);
        const MeshData& mesh = *model.meshes.meshes[0];
        ASSERT_EQ(mesh.attributes.size(), 2u);
        EXPECT_EQ(mesh.attributes[0].vertexAttrib, 0);
        EXPECT_EQ(mesh.attributes[1].vertexAttrib, 2);
        EXPECT_EQ(mesh.attributes[1].attribSizeBytes, 8);
        EXPECT_EQ(mesh.attributes[1].type, static_cast<GLenum>(GL_FLOAT));
        EXPECT_EQ(mesh.getVertexCount(), 4u);
        if (c.legacyMesh) {
            ASSERT_EQ(mesh.partIndices.size(), 1u);
            EXPECT_TRUE(mesh.partIds.empty());
        } else {
            ASSERT_EQ(mesh.partIndices.size(), 2u);
            EXPECT_EQ(mesh.partIds, (std::vector<std::string>{"lower", "upper"}));
            EXPECT_EQ(mesh.partIndices[1], (std::vector<unsigned short>{2, 1, 3}));
            if (c.boxesFromFile) {
                expectBox(mesh.partAABBs[1], Vec3(0, 0, -1), Vec3(1, 1, 1), "file box");
            } else {
                expectBox(mesh.partAABBs[1], Vec3(0, 0, 0), Vec3(1, 1, 0), "computed box");
            }
        }
        expectBox(mesh.partAABBs[0], Vec3(0, 0, 0), Vec3(1, 1, 0), "lower box");

        ASSERT_EQ(model.materials.materials.size(), c.materials);
        const MaterialTextureData& texture = model.materials.materials[0].textures[0];
        EXPECT_EQ(texture.filename, folderOf(path) + c.firstTexture);
        EXPECT_EQ(texture.usage, TextureUsage::Diffuse);
        if (!c.legacyMesh) {
            EXPECT_EQ(model.materials.materials[0].id, "red");
            const MaterialData* glass = model.materials.getMaterialData("glass");
            ASSERT_NE(glass, nullptr);
            EXPECT_NE(glass->getTextureData(TextureUsage::Transparency), nullptr);
            if (std::string(c.file).find(".v3b") != std::string::npos || c.boxesFromFile) {
                EXPECT_EQ(texture.wrapS, static_cast<GLenum>(GL_REPEAT));
                EXPECT_EQ(texture.wrapT, static_cast<GLenum>(GL_CLAMP_TO_EDGE));
            }
        }

        ASSERT_EQ(model.nodes.nodes.size(), 1u);
        const NodeData& node = *model.nodes.nodes[0];
        if (c.nodesFromSkin) {
            ASSERT_EQ(model.nodes.skeleton.size(), 1u);
            EXPECT_EQ(model.nodes.skeleton[0]->id, "square");
            ASSERT_EQ(node.parts.size(), 1u);
            EXPECT_EQ(node.parts[0]->meshPartId, "");
            EXPECT_EQ(node.parts[0]->bones, (std::vector<std::string>{"square"}));
        } else {
            EXPECT_TRUE(model.nodes.skeleton.empty());
            EXPECT_EQ(node.id, "square");
            ASSERT_EQ(node.parts.size(), 2u);
            EXPECT_EQ(node.parts[1]->meshPartId, "upper");
            EXPECT_EQ(node.parts[1]->materialId, "glass");
            EXPECT_EQ(node.transform.m[12], c.storedTransform ? 1.0f : 0.0f);
            EXPECT_EQ(node.transform.m[14], c.storedTransform ? 3.0f : 0.0f);
        }
    }
}

TEST(Bundle3D, LoadsTheSkinnedModelsBonesSkinAndAnimations)
{
    for (const char* file : {"skinned-0.7.v3b", "skinned-0.7.v3t"}) {
        SCOPED_TRACE(file);
        Bundle3D bundle;
        Model model;
        ASSERT_TRUE(loadAll(bundle, modelFixture(file), model));
        ASSERT_EQ(model.nodes.skeleton.size(), 1u);
        const NodeData& root = *model.nodes.skeleton[0];
        EXPECT_EQ(root.id, "root");
        ASSERT_EQ(root.children.size(), 1u);
        EXPECT_EQ(root.children[0]->id, "tip");
        EXPECT_EQ(root.children[0]->transform.m[13], 1.0f);
        ASSERT_EQ(model.nodes.nodes.size(), 1u);
        const ModelData& part = *model.nodes.nodes[0]->parts[0];
        EXPECT_EQ(part.bones, (std::vector<std::string>{"root", "tip"}));
        ASSERT_EQ(part.inverseBindPoses.size(), 2u);
        EXPECT_EQ(part.inverseBindPoses[1].m[13], -1.0f);
        EXPECT_EQ(model.meshes.meshes[0]->getPerVertexSize(), 52);

        Animation3DData animation;
        ASSERT_TRUE(bundle.loadAnimationData("", animation)); // the first one
        EXPECT_EQ(animation.totalTime, 1.0f);
        ASSERT_EQ(animation.translationKeys["tip"].size(), 3u);
        EXPECT_EQ(animation.translationKeys["tip"][1].time, 0.5f);
        EXPECT_EQ(animation.translationKeys["tip"][1].value.x, 2.0f);
        ASSERT_TRUE(bundle.loadAnimationData("lean", animation));
        EXPECT_EQ(animation.translationKeys["tip"][0].value.x, -1.0f);
        // The keys carry no rotation: the bone's rotation list is there and empty.
        ASSERT_EQ(animation.rotationKeys.count("tip"), 1u);
        EXPECT_TRUE(animation.rotationKeys["tip"].empty());
        EXPECT_FALSE(bundle.loadAnimationData("nope", animation));
        EXPECT_TRUE(animation.translationKeys.empty());

        SkinData skin;
        ASSERT_TRUE(bundle.loadSkinData("", skin));
        EXPECT_EQ(skin.skinBoneNames, (std::vector<std::string>{"root", "tip"}));
        EXPECT_EQ(skin.rootBoneIndex, 0);
        EXPECT_EQ(skin.boneChildren[0], (std::vector<int>{1}));
    }
}

TEST(Bundle3D, OlderAnimationLayoutsAreReadByName)
{
    // 0.3 stores every channel of every key; 0.4 flags them; both count their animations in one
    // section, and asking for the second reads past the first.
    for (const char* file : {"skinned-0.3.v3b", "skinned-0.4.v3b"}) {
        SCOPED_TRACE(file);
        Bundle3D bundle;
        ASSERT_TRUE(bundle.load(modelFixture(file)));
        Animation3DData animation;
        ASSERT_TRUE(bundle.loadAnimationData("lean", animation));
        EXPECT_EQ(animation.translationKeys["tip"][0].value.x, -1.0f);
        EXPECT_EQ(animation.rotationKeys["tip"].size(), std::string(file) == "skinned-0.3.v3b" ? 2u : 0u);
        EXPECT_FALSE(bundle.loadAnimationData("nope", animation));
        EXPECT_TRUE(animation.translationKeys.empty());
    }
    // The legacy text layouts keep their animations under "animation".
    Bundle3D bundle;
    ASSERT_TRUE(bundle.load(modelFixture("skinned-1.2.v3t")));
    Animation3DData animation;
    EXPECT_TRUE(bundle.loadAnimationData("wave", animation));
}

TEST(Bundle3D, LoadReadsAFileOnceAndAgainAfterAFailure)
{
    auto* files = new vexel_test::CountingFileUtils();
    FileUtils::setDelegate(files);
    const std::string path = writeOwnFile("model.V3T", readBytes(modelFixture("static-0.7.v3t")));
    files->watched = path;
    {
        Bundle3D bundle;
        EXPECT_TRUE(bundle.load(path)); // the extension is compared in lower case
        EXPECT_TRUE(bundle.load(path));
        EXPECT_EQ(files->reads, 1);
        writeOwnFile("model.V3T", "{not json");
        Bundle3D other;
        EXPECT_FALSE(other.load(path));
        EXPECT_FALSE(other.load(path));
        EXPECT_EQ(files->reads, 3);
    }
    FileUtils::destroyInstance();
}

TEST(Bundle3D, RefusesOtherExtensionsAndBadHeaders)
{
    LogCapture logs;
    const std::string full = readBytes(modelFixture("static-0.7.v3b"));
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cube.obj", readBytes(modelFixture("cube.obj"))},
        {"magic.v3b", "V3X" + full.substr(3)},
        {"six.v3b", std::string("V3B\0\0\7", 6)},
        {"empty.v3b", ""},
        // A reference count the file cannot hold is refused before anything is allocated.
        {"huge.v3b", std::string("V3B\0\0\7\xff\xff\xff\x7f", 10) + std::string(64, 'x')},
        {"noid.v3b", std::string("V3B\0\0\7\1\0\0\0\0\0\0\0", 14) + std::string(8, '\0')},
        {"array.v3t", "[1, 2]"},
        {"noversion.v3t", "{\"meshes\": []}"},
    };
    for (const Case& c : cases) {
        Bundle3D bundle;
        EXPECT_FALSE(bundle.load(writeOwnFile(c.name, c.bytes))) << c.name;
    }
    EXPECT_TRUE(logs.contains("not a model bundle"));

    // No references: the file loads and every section is missing.
    Bundle3D bundle;
    ASSERT_TRUE(bundle.load(writeOwnFile("none.v3b", std::string("V3B\0\0\7\0\0\0\0", 10))));
    Model model;
    SkinData skin;
    Animation3DData animation;
    EXPECT_FALSE(bundle.loadMeshDatas(model.meshes));
    EXPECT_FALSE(bundle.loadMaterials(model.materials));
    EXPECT_FALSE(bundle.loadSkinData("", skin));
    EXPECT_FALSE(bundle.loadAnimationData("", animation));
}

// Every prefix of a real file: nothing reads past the bytes, and what is cut short fails.
TEST(Bundle3D, TruncatedBinaryFilesFailWithoutReadingPastTheirEnd)
{
    LogCapture logs;
    const std::string full = readBytes(modelFixture("skinned-0.7.v3b"));
    // The reference table ends where the first section starts.
    uint32_t tableEnd = 0;
    std::memcpy(&tableEnd, full.data() + 10 + 4 + 6 + 4, 4); // the first reference is "meshes"
    int loadedAll = 0;
    for (size_t size = 0; size < full.size(); size += 7) {
        Bundle3D bundle;
        Model model;
        SkinData skin;
        Animation3DData animation;
        const std::string path = writeOwnFile("cut.v3b", full.substr(0, size));
        if (!bundle.load(path)) {
            EXPECT_LT(size, tableEnd) << "only a cut reference table fails the load";
            continue;
        }
        const bool meshes = bundle.loadMeshDatas(model.meshes);
        bundle.loadMaterials(model.materials);
        bundle.loadNodes(model.nodes);
        bundle.loadSkinData("", skin);
        const bool animations = bundle.loadAnimationData("lean", animation);
        if (meshes && animations) ++loadedAll;
        // Meshes are whole or absent.
        for (const MeshData* mesh : model.meshes.meshes) EXPECT_TRUE(mesh->indicesWithinVertices());
    }
    EXPECT_EQ(loadedAll, 0) << "the last section is cut short in every prefix";
}

TEST(Bundle3D, IndicesPastTheVerticesFailTheMeshes)
{
    LogCapture logs;
    // Text: three vertices, index 3.
    std::string text = textBundle(kSquareMesh);
    text.replace(text.find("[0, 1, 2]"), 9, "[0, 1, 3]");
    Bundle3D textBundle3D;
    MeshDatas meshes;
    ASSERT_TRUE(textBundle3D.load(writeOwnFile("bad.v3t", text)));
    EXPECT_FALSE(textBundle3D.loadMeshDatas(meshes));
    EXPECT_TRUE(meshes.meshes.empty());
    EXPECT_TRUE(logs.contains("an index lies past the vertices"));

    // Binary: the last index of the last part becomes 4 (the model has 4 vertices).
    std::string binary = readBytes(modelFixture("static-0.5.v3b"));
    const std::string upper = std::string("\5\0\0\0upper\3\0\0\0", 13);
    const size_t at = binary.find(upper);
    ASSERT_NE(at, std::string::npos);
    binary[at + upper.size() + 4] = 4;
    Bundle3D binaryBundle;
    ASSERT_TRUE(binaryBundle.load(writeOwnFile("bad.v3b", binary)));
    EXPECT_FALSE(binaryBundle.loadMeshDatas(meshes));
    EXPECT_TRUE(meshes.meshes.empty());
}

TEST(Bundle3D, TextReadersFollowTheFormatsRules)
{
    LogCapture logs;
    // No "meshes" key: no meshes, and success.
    {
        Bundle3D bundle;
        MeshDatas meshes;
        ASSERT_TRUE(bundle.load(writeOwnFile("none.v3t", textBundle("\"materials\": []"))));
        EXPECT_TRUE(bundle.loadMeshDatas(meshes));
        EXPECT_TRUE(meshes.meshes.empty());
    }
    // Part boxes are used only when the mesh itself has "aabb" and the part's has six numbers; an
    // index keeps its low 16 bits.
    struct BoxCase {
        const char* meshBox;
        const char* partBox;
        float maxZ;
    } boxes[] = {{", \"aabb\": []", "[0, 0, 0, 1, 1, 5]", 5.0f},
                 {"", "[0, 0, 0, 1, 1, 5]", 0.0f},
                 {", \"aabb\": []", "[0, 0, 0, 1, 1]", 0.0f}};
    for (const BoxCase& c : boxes) {
        std::string text = textBundle(kSquareMesh);
        text.replace(text.find("\"indices\": [0, 1, 2]"), 20,
                     std::string("\"indices\": [0, 65537, 2], \"aabb\": ") + c.partBox);
        text.insert(text.find(", \"parts\""), c.meshBox);
        Bundle3D bundle;
        MeshDatas meshes;
        ASSERT_TRUE(bundle.load(writeOwnFile("boxes.v3t", text)));
        ASSERT_TRUE(bundle.loadMeshDatas(meshes));
        EXPECT_EQ(meshes.meshes[0]->partIndices[0][1], 1);
        EXPECT_EQ(meshes.meshes[0]->partAABBs[0]._max.z, c.maxZ) << c.meshBox << c.partBox;
    }
    // Wrongly kinded or missing string keys, short arrays and long matrices fail the request.
    const char* badMaterials[] = {
        "\"materials\": [{\"textures\": []}]",
        "\"materials\": [{\"id\": 5}]",
        "\"materials\": [{\"id\": \"m\", \"textures\": [{\"filename\": \"a.png\", \"type\": \"DIFFUSE\"}]}]",
    };
    for (const char* members : badMaterials) {
        Bundle3D bundle;
        MaterialDatas materials;
        ASSERT_TRUE(bundle.load(writeOwnFile("bad.v3t", textBundle(members))));
        EXPECT_FALSE(bundle.loadMaterials(materials)) << members;
    }
    const char* badAnimations[] = {
        "\"animations\": [{\"id\": \"a\", \"bones\": [{\"boneId\": \"b\", \"keyframes\": [{\"translation\": [1, 2]}]}]}]",
        "\"animations\": [{\"id\": \"a\", \"bones\": [{\"keyframes\": []}]}]",
        "\"animations\": []",
    };
    for (const char* members : badAnimations) {
        Bundle3D bundle;
        Animation3DData animation;
        ASSERT_TRUE(bundle.load(writeOwnFile("bad.v3t", textBundle(members))));
        EXPECT_FALSE(bundle.loadAnimationData("", animation)) << members;
    }
    {
        Bundle3D bundle;
        NodeDatas nodes;
        std::string matrix17 = "[1";
        for (int i = 0; i < 16; ++i) matrix17 += ", 0";
        ASSERT_TRUE(bundle.load(writeOwnFile("nodes.v3t", textBundle(
            "\"nodes\": [{\"id\": \"long\", \"transform\": " + matrix17 + "]}, {\"id\": \"a\", \"skeleton\": false},"
            " {\"id\": \"b\", \"skeleton\": true}, {\"id\": \"c\"}]"))));
        EXPECT_TRUE(bundle.loadNodes(nodes));
        ASSERT_EQ(nodes.nodes.size(), 3u);
        EXPECT_EQ(nodes.nodes[0], nullptr); // the 17-number matrix
        EXPECT_EQ(nodes.nodes[1]->id, "a");
        EXPECT_EQ(nodes.nodes[2]->id, "c");
        ASSERT_EQ(nodes.skeleton.size(), 1u);
        EXPECT_EQ(nodes.skeleton[0]->id, "b");
    }
    // Of two animations with one id, the later is read.
    {
        Bundle3D bundle;
        Animation3DData animation;
        ASSERT_TRUE(bundle.load(writeOwnFile("twice.v3t", textBundle(
            "\"animations\": [{\"id\": \"x\", \"length\": 1}, {\"id\": \"x\", \"length\": 2}]"))));
        ASSERT_TRUE(bundle.loadAnimationData("x", animation));
        EXPECT_EQ(animation.totalTime, 2.0f);
    }
}

// A name given twice keeps one pose, so names and poses stay parallel; a hierarchy that names a bone
// inside its own subtree loses that link instead of looping.
TEST(Bundle3D, SkinsKeepNamesAndPosesParallelAndTheirTreesFinite)
{
    LogCapture logs;
    Bundle3D bundle;
    const std::string text =
        "{\"version\": [0, 1], \"mesh\": [],"
        " \"skin\": [{\"bones\": [{\"node\": \"a\", \"bindshape\": [2]}, {\"node\": \"a\", \"bindshape\": [3]},"
        "                        {\"node\": \"b\"}]},"
        "           {\"id\": \"a\", \"children\": [{\"id\": \"b\", \"children\": [{\"id\": \"a\"}]}]}]}";
    ASSERT_TRUE(bundle.load(writeOwnFile("loop.v3t", text)));
    SkinData skin;
    ASSERT_TRUE(bundle.loadSkinData("", skin));
    EXPECT_EQ(skin.skinBoneNames, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(skin.inverseBindPoses.size(), 2u);
    EXPECT_EQ(skin.inverseBindPoses[0].m[0], 2.0f);

    NodeDatas nodes;
    ASSERT_TRUE(bundle.loadNodes(nodes));
    ASSERT_EQ(nodes.skeleton.size(), 1u);
    ASSERT_EQ(nodes.skeleton[0]->children.size(), 1u);
    EXPECT_EQ(nodes.skeleton[0]->children[0]->id, "b");
    EXPECT_TRUE(nodes.skeleton[0]->children[0]->children.empty());
    EXPECT_TRUE(logs.contains("in a loop"));
    // loadNodes appends to what the lists hold.
    ASSERT_TRUE(bundle.loadNodes(nodes));
    EXPECT_EQ(nodes.skeleton.size(), 2u);
    EXPECT_EQ(nodes.nodes.size(), 2u);
}

TEST(Bundle3D, TexturePathsThatLeaveTheModelsFolderAreRefused)
{
    LogCapture logs;
    for (const char* name : {"../secret.png", "/etc/passwd", "a/../../b.png"}) {
        Bundle3D bundle;
        MaterialDatas materials;
        const std::string members = std::string("\"materials\": [{\"id\": \"m\", \"textures\": [{\"filename\": \"") +
                                    name + "\", \"type\": \"DIFFUSE\", \"wrapModeU\": \"REPEAT\", \"wrapModeV\": \"REPEAT\"}]}]";
        ASSERT_TRUE(bundle.load(writeOwnFile("escape.v3t", textBundle(members))));
        ASSERT_TRUE(bundle.loadMaterials(materials));
        EXPECT_EQ(materials.materials[0].textures[0].filename, "") << name;
    }
    EXPECT_TRUE(logs.contains("outside the model's folder"));
    // An empty name stays empty, a name below the folder is joined to it; keywords are case-sensitive.
    Bundle3D bundle;
    MaterialDatas materials;
    const std::string path = writeOwnFile("fine.v3t", textBundle(
        "\"materials\": [{\"id\": \"m\", \"textures\": [{\"filename\": \"\", \"type\": \"diffuse\", \"wrapModeU\": \"x\","
        " \"wrapModeV\": \"CLAMP\"}, {\"filename\": \"tex/a.png\", \"type\": \"NORMAL\", \"wrapModeU\": \"REPEAT\","
        " \"wrapModeV\": \"REPEAT\"}]}]"));
    ASSERT_TRUE(bundle.load(path));
    ASSERT_TRUE(bundle.loadMaterials(materials));
    EXPECT_EQ(materials.materials[0].textures[0].filename, "");
    EXPECT_EQ(materials.materials[0].textures[0].usage, TextureUsage::Unrecognized);
    EXPECT_EQ(materials.materials[0].textures[0].wrapS, 0u);
    EXPECT_EQ(materials.materials[0].textures[1].filename, folderOf(path) + "tex/a.png");
    EXPECT_EQ(materials.materials[0].textures[1].usage, TextureUsage::Normal);
}

TEST(Bundle3D, TrianglesListHoldsEveryCornerOfTheModel)
{
    EXPECT_TRUE(Bundle3D::getTrianglesList("a.v3").empty());
    const std::vector<Vec3> corners = Bundle3D::getTrianglesList(modelFixture("static-0.7.v3b"));
    ASSERT_EQ(corners.size(), 6u);
    EXPECT_EQ(corners[3].x, 0.0f); // vertex 2 of the upper part
    EXPECT_EQ(corners[3].y, 1.0f);
    EXPECT_EQ(Bundle3D::getTrianglesList(modelFixture("cube.obj")).size(), 36u);
}

TEST(Bundle3DData, RecordsLookUpBonesAndComputeBoxes)
{
    SkinData skin;
    for (const char* name : {"a", "b", "c"}) skin.addSkinBoneName(name);
    skin.addSkinBoneName("a");
    skin.addNodeBoneName("d");
    skin.addNodeBoneName("b");
    EXPECT_EQ(skin.skinBoneNames.size(), 3u);
    EXPECT_EQ(skin.getBoneNameIndex("b"), 1); // the skin index wins
    EXPECT_EQ(skin.getBoneNameIndex("d"), 3);
    EXPECT_EQ(skin.getBoneNameIndex("e"), -1);

    ModelData part;
    part.meshPartId = "p";
    part.bones.push_back("a");
    part.resetData();
    EXPECT_EQ(part.meshPartId, "p");
    EXPECT_TRUE(part.bones.empty());

    std::vector<float> vertices(24, 0.0f);
    vertices[0] = 1;
    vertices[16] = -2;
    vertices[17] = 5;
    const AABB box = calculateAABB(vertices, 32, {0, 2});
    expectBox(box, Vec3(-2, 0, 0), Vec3(1, 5, 0), "stride 32");
    expectBox(calculateAABB(vertices, 32, {}), Vec3(99999, 99999, 99999), Vec3(-99999, -99999, -99999), "empty");

    NodeDatas nodes;
    nodes.nodes.push_back(nullptr);
    nodes.nodes.push_back(new NodeData());
    nodes.skeleton.push_back(nullptr);
}
