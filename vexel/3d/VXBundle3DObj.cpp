#include <tiny_obj_loader.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>

#include "vexel/3d/VXBundle3D.h"
#include "vexel/core/VXLog.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXPolygonTriangulation.h"

namespace vexel {

namespace {

// Material libraries are read only from below the OBJ file's folder: an absolute name or one that
// climbs out with ".." is refused, which fails the load.
class ConfinedMaterialReader : public tinyobj::MaterialReader {
public:
    explicit ConfinedMaterialReader(std::string baseDir) : _baseDir(std::move(baseDir)) {}

    bool operator()(const std::string& matId, std::vector<tinyobj::material_t>* materials,
                    std::map<std::string, int>* matMap, std::string* warn, std::string* err) override
    {
        if (!FileUtils::getInstance()->isConfinedReference(matId)) {
            if (err) *err += "the material library \"" + matId + "\" lies outside the model's folder\n";
            return false;
        }
        std::ifstream stream(_baseDir + matId, std::ios::binary);
        if (!stream) {
            if (warn) *warn += "the material library \"" + matId + "\" cannot be read\n";
            return false;
        }
        tinyobj::LoadMtl(matMap, materials, &stream, warn, err);
        return true;
    }

private:
    std::string _baseDir;
};

struct CornerKey {
    int vertex;
    int normal;
    int texcoord;
    bool operator==(const CornerKey& other) const
    {
        return vertex == other.vertex && normal == other.normal && texcoord == other.texcoord;
    }
};

struct CornerKeyHash {
    size_t operator()(const CornerKey& key) const
    {
        size_t h = static_cast<size_t>(static_cast<uint32_t>(key.vertex));
        h = h * 1000003u ^ static_cast<uint32_t>(key.normal);
        h = h * 1000003u ^ static_cast<uint32_t>(key.texcoord);
        return h;
    }
};

// The most vertices one shape may have: its triangles are 16-bit vertex numbers.
constexpr size_t kMaxShapeVertices = 65536;

// The triangles of one face of `corners` corners, as corner numbers of the face. A convex face is a
// fan; a concave one is triangulated along its outline in the plane it lies in, since a fan would
// cover what lies outside it. False (with `error`) for a face that names a missing position or
// whose outline crosses itself.
bool faceTriangles(const tinyobj::attrib_t& attrib, const tinyobj::index_t* corners, size_t count,
                   std::vector<std::array<int, 3>>& triangles, std::string& error)
{
    triangles.clear();
    if (count == 3) {
        triangles.push_back({0, 1, 2});
        return true;
    }
    std::vector<Vec3> points;
    points.reserve(count);
    for (size_t c = 0; c < count; ++c) {
        const int v = corners[c].vertex_index;
        if (v < 0 || static_cast<size_t>(v) * 3 + 2 >= attrib.vertices.size()) {
            error = "a face names a vertex that the file does not have";
            return false;
        }
        const size_t p = static_cast<size_t>(v) * 3;
        points.emplace_back(attrib.vertices[p], attrib.vertices[p + 1], attrib.vertices[p + 2]);
    }
    // Newell's normal: the face's plane even when some of its corners are not quite in it.
    Vec3 normal(0, 0, 0);
    for (size_t c = 0; c < count; ++c) {
        const Vec3& a = points[c];
        const Vec3& b = points[(c + 1) % count];
        normal.x += (a.y - b.y) * (a.z + b.z);
        normal.y += (a.z - b.z) * (a.x + b.x);
        normal.z += (a.x - b.x) * (a.y + b.y);
    }
    // Seen along the normal's largest axis, the face keeps its shape and its turning direction.
    const float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    std::vector<Vec2> outline;
    outline.reserve(count);
    for (const Vec3& p : points) {
        if (az >= ax && az >= ay)
            outline.emplace_back(p.x, normal.z >= 0 ? p.y : -p.y);
        else if (ax >= ay)
            outline.emplace_back(p.y, normal.x >= 0 ? p.z : -p.z);
        else
            outline.emplace_back(p.z, normal.y >= 0 ? p.x : -p.x);
    }
    bool convex = true;
    for (size_t c = 0; c < count && convex; ++c) {
        const Vec2& a = outline[c];
        const Vec2& b = outline[(c + 1) % count];
        const Vec2& d = outline[(c + 2) % count];
        convex = (b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x) >= 0;
    }
    // A face without area draws nothing however it is cut.
    if (convex || (ax == 0 && ay == 0 && az == 0)) {
        for (size_t c = 1; c + 1 < count; ++c) triangles.push_back({0, static_cast<int>(c), static_cast<int>(c + 1)});
        return true;
    }
    if (!triangulateSimplePolygon(outline, &triangles)) {
        error = "a face of " + std::to_string(count) + " corners crosses itself or repeats a corner";
        return false;
    }
    return true;
}

// One shape as the parallel arrays of the records: each distinct (position, normal, texture
// coordinate) triple of its corners becomes one vertex, in first-seen order. False (with `error`)
// for an index past the library's arrays or a shape too large for 16-bit indices.
bool deindexShape(const tinyobj::attrib_t& attrib, const tinyobj::shape_t& shape, const std::vector<uint32_t>& faceCorners,
                  MeshData& mesh, std::map<int, std::vector<unsigned short>>& byMaterial, std::string& error)
{
    const auto& indices = shape.mesh.indices;
    bool hasNormals = false;
    bool hasTexcoords = false;
    for (const tinyobj::index_t& corner : indices) {
        if (corner.normal_index >= 0) hasNormals = true;
        if (corner.texcoord_index >= 0) hasTexcoords = true;
    }
    std::unordered_map<CornerKey, unsigned short, CornerKeyHash> vertexOf;
    std::vector<std::array<int, 3>> triangles;

    // One corner of a triangle onto `list`: its vertex, made on first sight.
    auto addCorner = [&](const tinyobj::index_t& corner, std::vector<unsigned short>& list) {
        const CornerKey key{corner.vertex_index, hasNormals ? corner.normal_index : -1,
                            hasTexcoords ? corner.texcoord_index : -1};
        auto found = vertexOf.find(key);
        if (found == vertexOf.end()) {
            if (vertexOf.size() >= kMaxShapeVertices) {
                error = "a shape has more vertices than 16-bit indices reach";
                return false;
            }
            if (key.vertex < 0 || static_cast<size_t>(key.vertex) * 3 + 2 >= attrib.vertices.size() ||
                (key.normal >= 0 && static_cast<size_t>(key.normal) * 3 + 2 >= attrib.normals.size()) ||
                (key.texcoord >= 0 && static_cast<size_t>(key.texcoord) * 2 + 1 >= attrib.texcoords.size())) {
                error = "a face names a vertex that the file does not have";
                return false;
            }
            const size_t p = static_cast<size_t>(key.vertex) * 3;
            mesh.vertices.insert(mesh.vertices.end(), {attrib.vertices[p], attrib.vertices[p + 1], attrib.vertices[p + 2]});
            if (hasNormals) {
                if (key.normal >= 0) {
                    const size_t n = static_cast<size_t>(key.normal) * 3;
                    mesh.vertices.insert(mesh.vertices.end(), {attrib.normals[n], attrib.normals[n + 1], attrib.normals[n + 2]});
                } else {
                    mesh.vertices.insert(mesh.vertices.end(), {0.0f, 0.0f, 0.0f});
                }
            }
            if (hasTexcoords) {
                if (key.texcoord >= 0) {
                    const size_t t = static_cast<size_t>(key.texcoord) * 2;
                    mesh.vertices.insert(mesh.vertices.end(), {attrib.texcoords[t], attrib.texcoords[t + 1]});
                } else {
                    mesh.vertices.insert(mesh.vertices.end(), {0.0f, 0.0f});
                }
            }
            found = vertexOf.emplace(key, static_cast<unsigned short>(vertexOf.size())).first;
        }
        list.push_back(found->second);
        return true;
    };

    size_t offset = 0;
    for (size_t face = 0; face < faceCorners.size(); ++face) {
        const size_t corners = faceCorners[face];
        if (offset + corners > indices.size()) {
            error = "a face runs past the shape's corners";
            return false;
        }
        if (!faceTriangles(attrib, &indices[offset], corners, triangles, error)) return false;
        const int material = face < shape.mesh.material_ids.size() ? shape.mesh.material_ids[face] : -1;
        std::vector<unsigned short>& list = byMaterial[material < 0 ? -1 : material];
        for (const std::array<int, 3>& triangle : triangles) {
            for (int c : triangle)
                if (!addCorner(indices[offset + static_cast<size_t>(c)], list)) return false;
        }
        offset += corners;
    }

    if (!mesh.vertices.empty()) mesh.attributes.push_back({3, GL_FLOAT, 0, 12});
    if (!mesh.vertices.empty() && hasNormals) mesh.attributes.push_back({3, GL_FLOAT, 6, 12});
    if (!mesh.vertices.empty() && hasTexcoords) mesh.attributes.push_back({2, GL_FLOAT, 2, 8});
    return true;
}

// Debian's build of the library keeps each face's corner count in 8 bits: a face of 256 corners or
// more arrives with all its corners but a wrapped count (300 reads as 44), and walking the corners by
// those counts would cut every later face of the shape from the wrong corners.

// The corner count of every face line of the file, in file order, read as the library reads them:
// lines end at a line feed, a carriage return or both; a face line is "f" and a space or tab after
// leading spaces and tabs, and its corners are the runs of characters between spaces, tabs and
// carriage returns, up to the line's end or a zero byte.
bool readFaceLineCorners(const std::string& path, std::vector<uint32_t>& counts)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return false;
    auto isGap = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::string piece;
    while (std::getline(stream, piece)) {
        size_t start = 0;
        while (start <= piece.size()) {
            size_t end = piece.find('\r', start);
            if (end == std::string::npos) end = piece.size();
            size_t p = start;
            while (p < end && (piece[p] == ' ' || piece[p] == '\t')) ++p;
            if (p + 1 < end && piece[p] == 'f' && (piece[p + 1] == ' ' || piece[p + 1] == '\t')) {
                uint32_t corners = 0;
                for (p += 2; p < end && piece[p] != '\0';) {
                    if (isGap(piece[p])) {
                        ++p;
                        continue;
                    }
                    ++corners;
                    while (p < end && piece[p] != '\0' && !isGap(piece[p])) ++p;
                }
                counts.push_back(corners);
            }
            start = end + 1;
        }
    }
    return true;
}

// The corner count of each face of each shape: the library's own while they add up to the shape's
// corners, else those of the file's face lines (which the library makes into faces one for one, in
// order, across the shapes), each agreeing with the library's count in its low 8 bits. False with
// `error` when the two readings do not agree.
bool faceCornerCounts(const std::string& path, const std::vector<tinyobj::shape_t>& shapes,
                      std::vector<std::vector<uint32_t>>& counts, std::string& error)
{
    counts.assign(shapes.size(), {});
    bool whole = true;
    for (size_t s = 0; s < shapes.size(); ++s) {
        const tinyobj::mesh_t& mesh = shapes[s].mesh;
        size_t sum = 0;
        for (unsigned char n : mesh.num_face_vertices) sum += n;
        whole = whole && sum == mesh.indices.size();
        counts[s].assign(mesh.num_face_vertices.begin(), mesh.num_face_vertices.end());
    }
    if (whole) return true;

    std::vector<uint32_t> lines;
    if (!readFaceLineCorners(path, lines)) {
        error = "the file cannot be read again to count the corners of its faces";
        return false;
    }
    size_t next = 0;
    for (size_t s = 0; s < shapes.size(); ++s) {
        const tinyobj::mesh_t& mesh = shapes[s].mesh;
        size_t sum = 0;
        for (size_t face = 0; face < mesh.num_face_vertices.size(); ++face, ++next) {
            if (next >= lines.size() || (lines[next] & 0xffu) != mesh.num_face_vertices[face]) {
                error = "the corners of its faces do not add up";
                return false;
            }
            counts[s][face] = lines[next];
            sum += lines[next];
        }
        if (sum != mesh.indices.size()) {
            error = "the corners of its faces do not add up";
            return false;
        }
    }
    return true;
}

// Takes the library's "material not found" warnings out of `warn`, with one log line for each.
void logMissingMaterials(const std::string& fullPath, std::string& warn)
{
    static const std::string kBefore = "material [ '";
    static const std::string kAfter = "' ] not found in .mtl";
    std::string rest;
    size_t start = 0;
    while (start < warn.size()) {
        size_t end = warn.find('\n', start);
        if (end == std::string::npos) end = warn.size();
        const std::string line = warn.substr(start, end - start);
        if (line.size() > kBefore.size() + kAfter.size() && line.compare(0, kBefore.size(), kBefore) == 0 &&
            line.compare(line.size() - kAfter.size(), kAfter.size(), kAfter) == 0) {
            const std::string name = line.substr(kBefore.size(), line.size() - kBefore.size() - kAfter.size());
            log("Bundle3D: %s uses the material \"%s\", which no material library of it has; its faces get the "
                "default material",
                fullPath.c_str(), name.c_str());
        } else if (!line.empty()) {
            rest += line + "\n";
        }
        start = end + 1;
    }
    warn = rest;
}

} // namespace

bool Bundle3D::loadObj(MeshDatas& meshdatas, MaterialDatas& materialdatas, NodeDatas& nodedatas,
                       const std::string& fullPath, const char* mtlBasePath)
{
    meshdatas.resetData();
    materialdatas.resetData();
    nodedatas.resetData();

    std::string baseDir;
    if (mtlBasePath) {
        baseDir = mtlBasePath;
    } else {
        const size_t separator = fullPath.find_last_of("/\\");
        if (separator != std::string::npos) baseDir = fullPath.substr(0, separator + 1);
    }

    std::ifstream stream(fullPath, std::ios::binary);
    if (!stream) {
        log("Bundle3D: cannot read the OBJ file %s", fullPath.c_str());
        return false;
    }
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn;
    std::string err;
    ConfinedMaterialReader materialReader(baseDir);
    bool loaded = false;
    try {
        // Faces come whole: the library's triangulation is for convex faces only.
        loaded = tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, &stream, &materialReader, false);
    } catch (const std::exception& e) {
        err = e.what();
        loaded = false;
    }
    // A face whose material the library lacks (or that names one without a library) keeps the
    // default material; any other message of the library, a warning included, fails the model.
    logMissingMaterials(fullPath, warn);
    if (!loaded || !err.empty() || !warn.empty()) {
        log("Bundle3D: cannot load the OBJ file %s: %s%s", fullPath.c_str(), err.c_str(), warn.c_str());
        return false;
    }
    std::vector<std::vector<uint32_t>> faceCorners;
    std::string error;
    if (!faceCornerCounts(fullPath, shapes, faceCorners, error)) {
        log("Bundle3D: cannot load the OBJ file %s: %s", fullPath.c_str(), error.c_str());
        return false;
    }
    // What a refusal after this point has made goes with it.
    auto refuse = [&](const std::string& why) {
        log("Bundle3D: cannot load the OBJ file %s: %s", fullPath.c_str(), why.c_str());
        meshdatas.resetData();
        materialdatas.resetData();
        nodedatas.resetData();
        return false;
    };

    const size_t slash = fullPath.rfind('/');
    const std::string textureDir = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
    for (size_t i = 0; i < materials.size(); ++i) {
        MaterialData material;
        material.id = std::to_string(i);
        MaterialTextureData texture;
        const std::string& name = materials[i].diffuse_texname;
        if (!name.empty()) {
            if (FileUtils::getInstance()->isConfinedReference(name)) {
                texture.filename = textureDir + name;
            } else {
                log("Bundle3D: %s names the texture \"%s\", which is outside the model's folder; it is not loaded",
                    fullPath.c_str(), name.c_str());
            }
        }
        texture.usage = TextureUsage::Diffuse;
        texture.wrapS = GL_CLAMP_TO_EDGE;
        texture.wrapT = GL_CLAMP_TO_EDGE;
        material.textures.push_back(texture);
        materialdatas.materials.push_back(material);
    }

    int partCounter = 0;
    size_t triangles = 0;
    for (size_t s = 0; s < shapes.size(); ++s) {
        const tinyobj::shape_t& shape = shapes[s];
        auto* mesh = new MeshData();
        std::map<int, std::vector<unsigned short>> byMaterial;
        if (!deindexShape(attrib, shape, faceCorners[s], *mesh, byMaterial, error)) {
            delete mesh;
            return refuse(error);
        }
        auto* node = new NodeData();
        node->id = shape.name;
        const int stride = mesh->getPerVertexSize();
        for (auto& entry : byMaterial) {
            triangles += entry.second.size() / 3;
            const std::string partId = std::to_string(partCounter++);
            mesh->partAABBs.push_back(calculateAABB(mesh->vertices, stride, entry.second));
            mesh->partIds.push_back(partId);
            mesh->partIndices.push_back(std::move(entry.second));
            auto* part = new ModelData();
            part->meshPartId = partId;
            part->materialId = entry.first < 0 ? std::string() : std::to_string(entry.first);
            node->parts.push_back(part);
        }
        nodedatas.nodes.push_back(node);
        meshdatas.meshes.push_back(mesh);
    }
    // Points, lines, or text the library reads as nothing (UTF-16, say) make no model.
    if (triangles == 0) return refuse("it has no faces to draw");
    return true;
}

} // namespace vexel
