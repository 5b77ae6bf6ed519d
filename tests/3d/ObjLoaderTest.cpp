#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <utility>

#include "tests/3d/ModelFixtures.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/3d/VXBundle3D.h"

using namespace vexel;
using vexel_test::modelFixture;
using vexel_test::ownFolder;
using vexel_test::writeOwnFile;

namespace {

struct Obj {
    MeshDatas meshes;
    MaterialDatas materials;
    NodeDatas nodes;
    bool load(const std::string& path) { return Bundle3D::loadObj(meshes, materials, nodes, path); }
};

// What Debian's assimp tool, an independent reader of the same file, says of it.
std::string assimpInfo(const std::string& path)
{
    FILE* pipe = popen(("assimp info '" + path + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return std::string();
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Its "Vertices:" and "Faces:".
bool assimpCounts(const std::string& path, long* vertices, long* faces)
{
    const std::string out = assimpInfo(path);
    std::smatch v;
    std::smatch f;
    if (!std::regex_search(out, v, std::regex("Vertices:\\s+([0-9]+)")) ||
        !std::regex_search(out, f, std::regex("Faces:\\s+([0-9]+)")))
        return false;
    *vertices = std::stol(v[1]);
    *faces = std::stol(f[1]);
    return true;
}

// The file of that text is refused, with a log line saying why, and nothing is made of it.
void expectRefused(const std::string& name, const std::string& text, const std::string& why)
{
    LogCapture logs;
    Obj obj;
    EXPECT_FALSE(obj.load(writeOwnFile(name, text))) << name;
    EXPECT_TRUE(logs.contains(why)) << name;
    EXPECT_TRUE(obj.meshes.meshes.empty()) << name;
    EXPECT_TRUE(obj.nodes.nodes.empty()) << name;
}

} // namespace

TEST(ObjLoader, LoadsACubeIntoOneMeshNodeAndMaterial)
{
    Obj obj;
    const std::string path = modelFixture("cube.obj");
    ASSERT_TRUE(obj.load(path));
    ASSERT_EQ(obj.meshes.meshes.size(), 1u);
    const MeshData& mesh = *obj.meshes.meshes[0];
    ASSERT_EQ(mesh.attributes.size(), 2u);
    EXPECT_EQ(mesh.attributes[1].vertexAttrib, 2);
    EXPECT_EQ(mesh.getPerVertexSize(), 20);
    EXPECT_EQ(mesh.partIds, (std::vector<std::string>{"0"}));
    EXPECT_EQ(mesh.partIndices[0].size(), 36u);
    EXPECT_EQ(mesh.partAABBs[0]._max.z, 1.0f);
    ASSERT_EQ(obj.nodes.nodes.size(), 1u);
    EXPECT_TRUE(obj.nodes.skeleton.empty());
    EXPECT_EQ(obj.nodes.nodes[0]->id, "crate");
    EXPECT_EQ(obj.nodes.nodes[0]->parts[0]->meshPartId, "0");
    EXPECT_EQ(obj.nodes.nodes[0]->parts[0]->materialId, "0");
    ASSERT_EQ(obj.materials.materials.size(), 1u);
    const MaterialTextureData& texture = obj.materials.materials[0].textures[0];
    EXPECT_EQ(obj.materials.materials[0].id, "0");
    EXPECT_EQ(texture.filename, path.substr(0, path.rfind('/') + 1) + "red.png");
    EXPECT_EQ(texture.wrapS, static_cast<GLenum>(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(texture.wrapT, static_cast<GLenum>(GL_CLAMP_TO_EDGE));
}

TEST(ObjLoader, SplitsShapesByMaterialWithIdsRunningAcrossTheModel)
{
    writeOwnFile("two.mtl", "newmtl first\nKd 1 0 0\nnewmtl second\nKd 0 1 0\nmap_Kd b.png\n");
    const std::string path = writeOwnFile("two.obj",
        "mtllib two.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\n"
        "o left\nusemtl second\nf 1//1 2//1 3//1\nusemtl first\nf 3//1 2//1 1//1\n"
        "o right\nusemtl second\nf 1//1 3//1 2//1\n");
    Obj obj;
    ASSERT_TRUE(obj.load(path));
    ASSERT_EQ(obj.meshes.meshes.size(), 2u);
    EXPECT_EQ(obj.meshes.meshes[0]->getPerVertexSize(), 24); // position and normal
    EXPECT_EQ(obj.meshes.meshes[0]->attributes[1].vertexAttrib, 6);
    EXPECT_EQ(obj.meshes.meshes[0]->partIds, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(obj.meshes.meshes[1]->partIds, (std::vector<std::string>{"2"}));
    EXPECT_EQ(obj.nodes.nodes[0]->parts[0]->materialId, "0");
    EXPECT_EQ(obj.nodes.nodes[0]->parts[1]->materialId, "1");
    EXPECT_EQ(obj.nodes.nodes[1]->parts[0]->materialId, "1");
    // The first material has no map_Kd.
    EXPECT_EQ(obj.materials.materials[0].textures[0].filename, "");
    EXPECT_EQ(obj.materials.materials[1].textures[0].filename, ownFolder() + "/b.png");

    // Triangles without a material come first, with the empty material id.
    const std::string mixed = writeOwnFile("mixed.obj",
        "mtllib two.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\no mixed\nf 3 2 1\nusemtl second\nf 1 2 3\n");
    Obj second;
    ASSERT_TRUE(second.load(mixed));
    const NodeData& node = *second.nodes.nodes.back();
    EXPECT_EQ(node.id, "mixed");
    ASSERT_EQ(node.parts.size(), 2u);
    EXPECT_EQ(node.parts[0]->materialId, "");
    EXPECT_EQ(node.parts[1]->materialId, "1");
}

TEST(ObjLoader, MessagesOfTheLibraryAndLibrariesOutsideTheFolderFailTheLoad)
{
    LogCapture logs;
    writeOwnFile("ok.mtl", "newmtl m\nmap_Kd /etc/passwd\n");
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"escape.obj", "mtllib ../outside.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"absolute.obj", "mtllib /etc/outside.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"missing.obj", "mtllib nothere.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"range.obj", "v 0 0 0\nv 1 0 0\nf 1 2 9\n"},
    };
    for (const Case& c : cases) {
        Obj obj;
        EXPECT_FALSE(obj.load(writeOwnFile(c.name, c.text))) << c.name;
        EXPECT_TRUE(obj.meshes.meshes.empty());
        EXPECT_TRUE(obj.materials.materials.empty());
        EXPECT_TRUE(obj.nodes.nodes.empty());
    }
    Obj none;
    EXPECT_FALSE(none.load(ownFolder() + "/no-such.obj"));
    // A texture named outside the folder leaves its material without a file.
    Obj outside;
    ASSERT_TRUE(outside.load(writeOwnFile("tex.obj", "mtllib ok.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl m\nf 1 2 3\n")));
    EXPECT_EQ(outside.materials.materials[0].textures[0].filename, "");
    EXPECT_TRUE(logs.contains("outside the model's folder"));
}

// Real models of the assimp test set, counted against the assimp tool.
TEST(ObjLoader, CountsTheVerticesAndFacesThatAssimpCounts)
{
    const std::string dir = "/usr/share/assimp/models/OBJ/";
    for (const char* name : {"WusonOBJ.obj", "cube_with_vertexcolors.obj", "empty_mat.obj", "regr_3429812.obj"}) {
        SCOPED_TRACE(name);
        long vertices = 0;
        long faces = 0;
        ASSERT_TRUE(assimpCounts(dir + name, &vertices, &faces)) << "scripts/setup installs assimp-utils and assimp-testmodels";
        Obj obj;
        ASSERT_TRUE(obj.load(dir + name));
        long ourVertices = 0;
        long ourFaces = 0;
        for (const MeshData* mesh : obj.meshes.meshes) {
            ourVertices += static_cast<long>(mesh->getVertexCount());
            for (const auto& part : mesh->partIndices) ourFaces += static_cast<long>(part.size() / 3);
        }
        EXPECT_EQ(ourFaces, faces);
        EXPECT_EQ(ourVertices, vertices);
    }
    // The library warns of a material its library does not define: its faces get the default one.
    LogCapture logs;
    Obj missingMaterial;
    EXPECT_TRUE(missingMaterial.load(dir + "box.obj"));
    EXPECT_TRUE(logs.contains("which no material library of it has"));
}

namespace {

// Twice the signed area of the triangles, each seen from +z.
double trianglesArea(const MeshData& mesh)
{
    const int stride = mesh.getPerVertexSize() / 4;
    double area = 0;
    for (const auto& part : mesh.partIndices) {
        for (size_t t = 0; t + 2 < part.size(); t += 3) {
            const float* a = &mesh.vertices[part[t] * stride];
            const float* b = &mesh.vertices[part[t + 1] * stride];
            const float* c = &mesh.vertices[part[t + 2] * stride];
            area += std::fabs((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]));
        }
    }
    return area;
}

} // namespace

TEST(ObjLoader, ConcaveFacesAreCutAlongTheirOutline)
{
    // A star of 33 points: 66 corners, 64 triangles, its hollows between the points.
    std::string text = "o star\n";
    std::string face = "f";
    double outlineArea = 0;
    const int corners = 66;
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < corners; ++i) {
        const double radius = i % 2 == 0 ? 10 : 4;
        const double angle = 2 * M_PI * i / corners;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        text += "v " + std::to_string(points.back().first) + " " + std::to_string(points.back().second) + " 0\n";
        face += " " + std::to_string(i + 1);
    }
    for (int i = 0; i < corners; ++i) {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % corners];
        outlineArea += a.first * b.second - b.first * a.second;
    }
    Obj star;
    ASSERT_TRUE(star.load(writeOwnFile("star.obj", text + face + "\n")));
    ASSERT_EQ(star.meshes.meshes.size(), 1u);
    const MeshData& mesh = *star.meshes.meshes[0];
    EXPECT_EQ(mesh.partIndices[0].size(), 3u * 64);
    EXPECT_NEAR(trianglesArea(mesh), std::fabs(outlineArea), 1e-2) << "the outline covered once, the hollows not";
    EXPECT_NEAR(mesh.partAABBs[0]._max.x, 10, 1e-4);
    EXPECT_NEAR(mesh.partAABBs[0]._min.x, -10 * std::cos(M_PI / 33), 1e-3) << "the point nearest -x";

    // A concave face standing in the x-z plane, turning either way, and a convex quad.
    struct Case {
        const char* face;
        size_t triangles;
        double area;
    } cases[] = {
        {"f 1 2 3 4 5 6\n", 4, 2 * 3}, // an L of three unit squares
        {"f 6 5 4 3 2 1\n", 4, 2 * 3},
        {"f 1 2 5 6\n", 2, 2 * 3},
    };
    const std::string ell = "v 0 0 0\nv 2 0 0\nv 2 0 1\nv 1 0 1\nv 1 0 2\nv 0 0 2\n";
    for (const Case& c : cases) {
        Obj obj;
        ASSERT_TRUE(obj.load(writeOwnFile("ell.obj", ell + c.face))) << c.face;
        const MeshData& m = *obj.meshes.meshes[0];
        ASSERT_EQ(m.partIndices[0].size(), 3 * c.triangles) << c.face;
        double area = 0;
        const auto& part = m.partIndices[0];
        for (size_t t = 0; t < part.size(); t += 3) {
            const float* a = &m.vertices[part[t] * 3];
            const float* b = &m.vertices[part[t + 1] * 3];
            const float* d = &m.vertices[part[t + 2] * 3];
            area += std::fabs((b[0] - a[0]) * (d[2] - a[2]) - (b[2] - a[2]) * (d[0] - a[0]));
        }
        EXPECT_NEAR(area, c.area, 1e-4) << c.face;
    }

    // A face that crosses itself, or comes back to a corner it has passed, has no outline to follow.
    const std::pair<const char*, std::string> unfollowable[] = {
        {"bow.obj", "v 0 0 0\nv 2 2 0\nv 2 0 0\nv 0 2 0\nv 1 3 0\nf 1 2 3 4 5\n"},
        {"closed.obj", ell + "f 1 2 3 4 5 6 1\n"},
        {"doubled.obj", ell + "f 1 2 3 3 4 5 6\n"},
    };
    for (const auto& [name, text] : unfollowable) expectRefused(name, text, "crosses itself or repeats a corner");
}

TEST(ObjLoader, MaterialsTheLibraryLacksGiveTheDefaultMaterialWithALogLine)
{
    writeOwnFile("one.mtl", "newmtl red\nKd 1 0 0\nmap_Kd red.png\n");
    struct Case {
        const char* name;
        const char* text;
        const char* missing;
    } cases[] = {
        {"lacking.obj", "mtllib one.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\nusemtl blue\nf 3 2 1\n", "blue"},
        {"nolibrary.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl red\nf 1 2 3\nf 3 2 1\n", "red"},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        Obj obj;
        ASSERT_TRUE(obj.load(writeOwnFile(c.name, c.text))) << c.name;
        EXPECT_TRUE(logs.contains(std::string("uses the material \"") + c.missing + "\"")) << c.name;
        ASSERT_EQ(obj.nodes.nodes.size(), 1u);
        const NodeData& node = *obj.nodes.nodes[0];
        ASSERT_FALSE(node.parts.empty()) << c.name;
        EXPECT_EQ(node.parts[0]->materialId, "") << c.name << ": the default material";
        size_t triangles = 0;
        for (const auto& part : obj.meshes.meshes[0]->partIndices) triangles += part.size() / 3;
        EXPECT_EQ(triangles, 2u) << c.name;
    }
}

namespace {

// The triangles of every part of the model, and the box of their corners.
struct Coverage {
    size_t triangles = 0;
    float min[3] = {1e30f, 1e30f, 1e30f};
    float max[3] = {-1e30f, -1e30f, -1e30f};
};

Coverage coverageOf(const MeshDatas& meshes)
{
    Coverage c;
    for (const MeshData* mesh : meshes.meshes) {
        const int stride = mesh->getPerVertexSize() / 4;
        for (const auto& part : mesh->partIndices) {
            c.triangles += part.size() / 3;
            for (unsigned short index : part) {
                for (int axis = 0; axis < 3; ++axis) {
                    c.min[axis] = std::min(c.min[axis], mesh->vertices[index * stride + axis]);
                    c.max[axis] = std::max(c.max[axis], mesh->vertices[index * stride + axis]);
                }
            }
        }
    }
    return c;
}

// Its "Minimum point" and "Maximum point".
bool assimpBox(const std::string& path, float min[3], float max[3])
{
    const std::string out = assimpInfo(path);
    const std::string number = "\\s*(-?[0-9.]+)";
    std::smatch low;
    std::smatch high;
    if (!std::regex_search(out, low, std::regex("Minimum point\\s*\\(" + number + number + number)) ||
        !std::regex_search(out, high, std::regex("Maximum point\\s*\\(" + number + number + number)))
        return false;
    for (int axis = 0; axis < 3; ++axis) {
        min[axis] = std::stof(low[axis + 1]);
        max[axis] = std::stof(high[axis + 1]);
    }
    return true;
}

} // namespace

// The library keeps a face's corner count in 8 bits; the corners of longer faces are all there.
TEST(ObjLoader, FacesOf256CornersOrMoreKeepEveryCorner)
{
    // The assimp test model: a face of 936 corners that walks a square 234 times, and five quads.
    const std::string longline = "/usr/share/assimp/models/OBJ/box_longline.obj";
    long vertices = 0;
    long faces = 0;
    float min[3];
    float max[3];
    ASSERT_TRUE(assimpCounts(longline, &vertices, &faces) && assimpBox(longline, min, max))
        << "scripts/setup installs assimp-utils and assimp-testmodels";
    Obj box;
    ASSERT_TRUE(box.load(longline));
    const Coverage boxCoverage = coverageOf(box.meshes);
    EXPECT_EQ(static_cast<long>(boxCoverage.triangles), faces) << "934 triangles of the long face and 2 of each quad";
    ASSERT_EQ(box.meshes.meshes.size(), 1u);
    EXPECT_EQ(box.meshes.meshes[0]->getVertexCount(), 8u) << "every corner of the box";
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_FLOAT_EQ(boxCoverage.min[axis], min[axis]) << axis;
        EXPECT_FLOAT_EQ(boxCoverage.max[axis], max[axis]) << axis;
    }

    // A convex face of n corners round the z axis, then a unit quad at z = 5: the quad keeps its
    // own corners after the long face.
    for (int corners : {255, 256, 300, 600}) {
        std::string text = "o long\n";
        std::string face = "f";
        for (int i = 0; i < corners; ++i) {
            const double angle = 2 * M_PI * i / corners;
            text += "v " + std::to_string(10 * std::cos(angle)) + " " + std::to_string(10 * std::sin(angle)) + " 0\n";
            face += " " + std::to_string(i + 1);
        }
        text += "v 0 0 5\nv 1 0 5\nv 1 1 5\nv 0 1 5\n" + face + "\n";
        text += "f " + std::to_string(corners + 1) + " " + std::to_string(corners + 2) + " " +
                std::to_string(corners + 3) + " " + std::to_string(corners + 4) + "\n";
        Obj obj;
        ASSERT_TRUE(obj.load(writeOwnFile("long.obj", text))) << corners;
        const Coverage c = coverageOf(obj.meshes);
        EXPECT_EQ(c.triangles, static_cast<size_t>(corners - 2 + 2)) << corners;
        EXPECT_EQ(obj.meshes.meshes[0]->getVertexCount(), static_cast<size_t>(corners + 4)) << corners;
        EXPECT_NEAR(c.min[0], -10, 1e-2) << corners; // no corner lies at -x when n is odd
        EXPECT_NEAR(c.max[0], 10, 1e-4) << corners;
        EXPECT_EQ(c.min[2], 0) << corners;
        EXPECT_EQ(c.max[2], 5) << corners;
        EXPECT_NEAR(trianglesArea(*obj.meshes.meshes[0]), 2 * (corners / 2.0 * 100 * std::sin(2 * M_PI / corners)) + 2, 1e-2)
            << corners << ": the polygon and the quad, each covered once";
    }
}

TEST(ObjLoader, FilesWithNothingToDrawAreRefused)
{
    // The text of a triangle written as UTF-16, which the library reads as no statement at all.
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    std::string utf16 = "\xff\xfe";
    for (char c : triangle) utf16 += std::string(1, c) + '\0';
    const std::pair<const char*, std::string> cases[] = {
        {"utf16.obj", utf16},
        {"points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\np 1 2 3\n"},
        {"lines.obj", "v 0 0 0\nv 1 0 0\nl 1 2\n"},
        {"vertices.obj", "o nothing\nv 0 0 0\n"},
        {"blank.obj", ""},
    };
    for (const auto& [name, text] : cases) expectRefused(name, text, "has no faces to draw");
    // Points beside a face still make a model.
    Obj mixed;
    EXPECT_TRUE(mixed.load(writeOwnFile("mixed.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\np 1\nf 1 2 3\n")));
}
