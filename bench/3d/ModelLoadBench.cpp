// Loading a mid-size OBJ model (a UV sphere of 4,753 positions and 9,216 triangles with texture
// coordinates and normals, written here) as a Sprite3D, cold (the model cache emptied before each
// load), against a flat baseline sharing no engine code: read the file, parse its v, vt, vn and f
// lines, make one vertex per distinct position/coordinate/normal triple with 16-bit indices, and
// upload both into GL buffers. ratio_to_baseline = engine load time / baseline time.
// Goal: at most 2.0 (the engine also builds its mesh, material and node).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "bench/BaselineRatio.h"
#include "bench/BenchGL.h"
#include "vexel/3d/VXSprite3D.h"
#include "vexel/3d/VXSprite3DCache.h"
#include "vexel/core/VXAutoreleasePool.h"

namespace {

constexpr int kSlices = 96;
constexpr int kStacks = 48;

std::string writeSphere()
{
    char folder[] = "/tmp/vexel-model-bench-XXXXXX";
    if (!mkdtemp(folder)) return std::string();
    const std::string path = std::string(folder) + "/sphere.obj";
    std::ofstream out(path);
    for (int s = 0; s <= kStacks; ++s) {
        for (int i = 0; i <= kSlices; ++i) {
            const double a = M_PI * s / kStacks, b = 2 * M_PI * i / kSlices;
            const double x = std::sin(a) * std::cos(b), y = std::cos(a), z = std::sin(a) * std::sin(b);
            out << "v " << x << ' ' << y << ' ' << z << "\nvt " << double(i) / kSlices << ' ' << double(s) / kStacks
                << "\nvn " << x << ' ' << y << ' ' << z << '\n';
        }
    }
    for (int s = 0; s < kStacks; ++s) {
        for (int i = 0; i < kSlices; ++i) {
            const int a = s * (kSlices + 1) + i + 1, b = a + kSlices + 1;
            out << "f " << a << '/' << a << '/' << a << ' ' << b << '/' << b << '/' << b << ' ' << a + 1 << '/' << a + 1 << '/'
                << a + 1 << "\nf " << a + 1 << '/' << a + 1 << '/' << a + 1 << ' ' << b << '/' << b << '/' << b << ' ' << b + 1
                << '/' << b + 1 << '/' << b + 1 << '\n';
        }
    }
    return path;
}

// The flat baseline: the least a program does to get the model into GL buffers.
struct FlatObjLoad {
    GLuint buffers[2] = {0, 0};
    size_t indexCount = 0;

    FlatObjLoad() { glGenBuffers(2, buffers); }
    ~FlatObjLoad() { glDeleteBuffers(2, buffers); }

    void load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream whole;
        whole << in.rdbuf();
        const std::string text = whole.str();
        std::vector<float> positions, coords, normals, vertices;
        std::vector<unsigned short> indices;
        std::unordered_map<uint64_t, unsigned short> made;
        const char* p = text.c_str();
        const char* end = p + text.size();
        while (p < end) {
            const char* line = p;
            while (p < end && *p != '\n') ++p;
            char* cursor = const_cast<char*>(line);
            if (line[0] == 'v' && line[1] == ' ') {
                cursor += 1;
                for (int k = 0; k < 3; ++k) positions.push_back(std::strtof(cursor, &cursor));
            } else if (line[0] == 'v' && line[1] == 't') {
                cursor += 2;
                for (int k = 0; k < 2; ++k) coords.push_back(std::strtof(cursor, &cursor));
            } else if (line[0] == 'v' && line[1] == 'n') {
                cursor += 2;
                for (int k = 0; k < 3; ++k) normals.push_back(std::strtof(cursor, &cursor));
            } else if (line[0] == 'f') {
                cursor += 1;
                for (int corner = 0; corner < 3; ++corner) {
                    const long v = std::strtol(cursor, &cursor, 10);
                    const long t = std::strtol(cursor + 1, &cursor, 10);
                    const long n = std::strtol(cursor + 1, &cursor, 10);
                    const uint64_t key = uint64_t(v) << 42 | uint64_t(t) << 21 | uint64_t(n);
                    auto found = made.emplace(key, (unsigned short)(vertices.size() / 8));
                    if (found.second) {
                        vertices.insert(vertices.end(), positions.begin() + 3 * (v - 1), positions.begin() + 3 * v);
                        vertices.insert(vertices.end(), normals.begin() + 3 * (n - 1), normals.begin() + 3 * n);
                        vertices.insert(vertices.end(), coords.begin() + 2 * (t - 1), coords.begin() + 2 * t);
                    }
                    indices.push_back(found.first->second);
                }
            }
            ++p;
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * 4), vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        indexCount = indices.size();
    }
};

void BM_LoadObjModel(benchmark::State& state)
{
    vexel_bench::BenchGL<64> gl;
    if (!gl.ready()) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::string path = writeSphere();
    if (path.empty()) {
        state.SkipWithError("no folder for the model");
        return;
    }
    FlatObjLoad flat;
    bool loaded = true;
    vexel_bench::runAgainstBaselineAs(
        state, "ratio_to_baseline",
        [&] { loaded = vexel::Sprite3D::create(path) != nullptr && loaded; },
        [&] { flat.load(path); }, 1,
        [&] {
            vexel::PoolManager::getInstance()->getCurrentPool()->clear();
            vexel::Sprite3DCache::getInstance()->removeAllSprite3DData();
        });
    if (!loaded) state.SkipWithError("the engine did not load the model");
    state.counters["baseline_indices"] = double(flat.indexCount);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    vexel::Sprite3DCache::getInstance()->removeAllSprite3DData();
    std::remove(path.c_str());
    rmdir(path.substr(0, path.rfind('/')).c_str());
}
BENCHMARK(BM_LoadObjModel)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
