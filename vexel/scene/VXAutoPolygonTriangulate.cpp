// The only file that includes CGAL (its templates are heavy): the constrained Delaunay
// triangulation behind AutoPolygon::triangulate and triangulateSimplePolygon.
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <list>
#include <map>
#include <new>
#include <utility>

#include "vexel/core/VXLog.h"
#include "vexel/scene/VXAutoPolygon.h"
#include "vexel/scene/VXPolygonTriangulation.h"

namespace vexel {

namespace auto_polygon_triangulate {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_2<Kernel>;
// Info: how many constrained edges separate the face from the infinite face (-1 unvisited).
using FaceInfoBase = CGAL::Triangulation_face_base_with_info_2<int, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfoBase>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
// Exact predicates let crossing constraints (an outline that touches itself) be split, not refused.
using CDT = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using Point = CDT::Point;

// The same triangulation whose vertices remember the corner they were made for.
using NumberedVertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;
using NumberedTds = CGAL::Triangulation_data_structure_2<NumberedVertexBase, FaceBase>;
using NumberedCDT = CGAL::Constrained_Delaunay_triangulation_2<Kernel, NumberedTds, CGAL::Exact_predicates_tag>;

// Flood fill from the infinite face: crossing a constrained edge adds one to the nesting level,
// so faces with an odd level lie inside the outline.
template <typename Triangulation>
void markNestingLevels(Triangulation& cdt)
{
    using CDT = Triangulation;
    for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face)
        face->info() = -1;
    std::list<std::pair<typename CDT::Face_handle, int>> seeds{{cdt.infinite_face(), 0}};
    while (!seeds.empty()) {
        auto [start, level] = seeds.front();
        seeds.pop_front();
        if (start->info() != -1)
            continue;
        std::list<typename CDT::Face_handle> queue{start};
        start->info() = level;
        while (!queue.empty()) {
            typename CDT::Face_handle face = queue.front();
            queue.pop_front();
            for (int i = 0; i < 3; ++i) {
                typename CDT::Face_handle neighbor = face->neighbor(i);
                if (neighbor->info() != -1)
                    continue;
                if (cdt.is_constrained(typename CDT::Edge(face, i))) {
                    seeds.emplace_back(neighbor, level + 1);
                } else {
                    neighbor->info() = level;
                    queue.push_back(neighbor);
                }
            }
        }
    }
}

} // namespace auto_polygon_triangulate

bool triangulateSimplePolygon(const std::vector<Vec2>& outline, std::vector<std::array<int, 3>>* triangles)
{
    namespace tri = auto_polygon_triangulate;
    triangles->clear();
    if (outline.size() < 3) return false;
    // The triangulation's predicates have no answer for a point at infinity or one that is no number.
    for (const Vec2& p : outline)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    try {
        tri::NumberedCDT cdt;
        std::vector<tri::NumberedCDT::Vertex_handle> corners;
        corners.reserve(outline.size());
        for (size_t i = 0; i < outline.size(); ++i) {
            corners.push_back(cdt.insert(tri::NumberedCDT::Point(outline[i].x, outline[i].y)));
            corners.back()->info() = static_cast<int>(i);
        }
        // A repeated corner is one vertex for two: an edge from it to itself is no constraint the
        // triangulation can take.
        if (cdt.number_of_vertices() != outline.size()) return false;
        for (size_t i = 0; i < corners.size(); ++i)
            cdt.insert_constraint(corners[i], corners[(i + 1) % corners.size()]);
        // A crossing of edges adds the vertex where they cross.
        if (cdt.number_of_vertices() != outline.size()) return false;
        tri::markNestingLevels(cdt);
        for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
            if (face->info() % 2 != 1) continue;
            triangles->push_back({face->vertex(0)->info(), face->vertex(1)->info(), face->vertex(2)->info()});
        }
    } catch (const std::exception&) {
        triangles->clear();
        return false;
    }
    // A simple polygon of n corners is n - 2 triangles: anything else did not follow the outline.
    if (triangles->size() + 2 != outline.size()) {
        triangles->clear();
        return false;
    }
    return true;
}

TrianglesCommand::Triangles AutoPolygon::triangulate(const std::vector<Vec2>& points)
{
    namespace tri = auto_polygon_triangulate;
    if (points.size() < 3) {
        log("AUTOPOLYGON: cannot triangulate %s with less than 3 points", _filename.c_str());
        return {};
    }
    std::vector<V3F_C4B_T2F> vertices;
    std::vector<unsigned short> indices;
    try {
        tri::CDT cdt;
        std::vector<tri::Point> outline;
        outline.reserve(points.size());
        for (const Vec2& p : points)
            outline.emplace_back(p.x, p.y);
        cdt.insert_constraint(outline.begin(), outline.end(), true);
        tri::markNestingLevels(cdt);

        // Vertices are shared by position, as the triangles list them.
        std::map<std::pair<float, float>, unsigned short> emitted;
        for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
            if (face->info() % 2 != 1)
                continue;
            for (int i = 0; i < 3; ++i) {
                const tri::Point& p = face->vertex(i)->point();
                const std::pair<float, float> key(static_cast<float>(p.x()), static_cast<float>(p.y()));
                auto found = emitted.find(key);
                if (found != emitted.end()) {
                    indices.push_back(found->second);
                    continue;
                }
                if (vertices.size() > std::numeric_limits<unsigned short>::max()) {
                    log("AUTOPOLYGON: %s needs more than 65535 vertices; 16-bit indices cannot address them",
                        _filename.c_str());
                    return {};
                }
                const auto index = static_cast<unsigned short>(vertices.size());
                V3F_C4B_T2F vertex;
                vertex.vertices = Vec3(key.first, key.second, 0.0f);
                vertex.colors = Color4B(255, 255, 255, 255);
                vertex.texCoords = Tex2F(0.0f, 0.0f);
                vertices.push_back(vertex);
                emitted.emplace(key, index);
                indices.push_back(index);
            }
        }
    } catch (const std::exception& e) {
        log("AUTOPOLYGON: triangulating %s failed: %s", _filename.c_str(), e.what());
        return {};
    }
    if (indices.empty()) {
        log("AUTOPOLYGON: the outline of %s encloses no triangle", _filename.c_str());
        return {};
    }
    TrianglesCommand::Triangles triangles;
    triangles.verts = static_cast<V3F_C4B_T2F*>(std::malloc(sizeof(V3F_C4B_T2F) * vertices.size()));
    triangles.indices = static_cast<unsigned short*>(std::malloc(sizeof(unsigned short) * indices.size()));
    if (!triangles.verts || !triangles.indices) {
        std::free(triangles.verts);
        std::free(triangles.indices);
        log("AUTOPOLYGON: cannot allocate the triangles of %s", _filename.c_str());
        return {};
    }
    std::copy(vertices.begin(), vertices.end(), triangles.verts);
    std::copy(indices.begin(), indices.end(), triangles.indices);
    triangles.vertCount = static_cast<int64_t>(vertices.size());
    triangles.indexCount = static_cast<int64_t>(indices.size());
    return triangles;
}

} // namespace vexel
