// The engine's matrix product and point transform against the textbook triple loop, measured in
// the same run. Each benchmark reports ratio_to_baseline = engine time / baseline time over the
// same inputs (below 1 means the engine is faster).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BaselineRatio.h"
#include "vexel/math/VXMat4.h"

namespace {

constexpr int kBatch = 1024;

void baselineMultiply(const float* a, const float* b, float* out)
{
    float r[16];
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = sum;
        }
    }
    for (int i = 0; i < 16; ++i) out[i] = r[i];
}

void baselineTransformPoint(const float* m, const float* p, float* out)
{
    float r[3];
    for (int row = 0; row < 3; ++row) {
        float sum = 0.0f;
        for (int k = 0; k < 3; ++k) sum += m[k * 4 + row] * p[k];
        r[row] = sum + m[12 + row];
    }
    for (int i = 0; i < 3; ++i) out[i] = r[i];
}

std::vector<vexel::Mat4> makeMatrices()
{
    std::vector<vexel::Mat4> matrices(kBatch);
    for (int i = 0; i < kBatch; ++i) {
        vexel::Mat4::createRotation(vexel::Vec3(1, 2, 3), 0.001f * i, &matrices[i]);
        matrices[i].translate(i * 0.5f, -i * 0.25f, 1);
    }
    return matrices;
}

void Mat4Multiply(benchmark::State& state)
{
    std::vector<vexel::Mat4> matrices = makeMatrices();
    std::vector<vexel::Mat4> engineOut(kBatch), baselineOut(kBatch);
    // Both operands vary, as in a chain of parent and child transforms: no operand can be hoisted.
    vexel_bench::runAgainstBaseline(state,
        [&] {
            for (int i = 0; i < kBatch; ++i) vexel::Mat4::multiply(matrices[i], matrices[kBatch - 1 - i], &engineOut[i]);
            benchmark::DoNotOptimize(engineOut.data());
            benchmark::ClobberMemory();
        },
        [&] {
            for (int i = 0; i < kBatch; ++i) baselineMultiply(matrices[i].m, matrices[kBatch - 1 - i].m, baselineOut[i].m);
            benchmark::DoNotOptimize(baselineOut.data());
            benchmark::ClobberMemory();
        },
        kBatch);
}
BENCHMARK(Mat4Multiply)->UseManualTime();

void Mat4TransformPoint(benchmark::State& state)
{
    std::vector<vexel::Mat4> matrices = makeMatrices();
    std::vector<vexel::Vec3> points(kBatch), engineOut(kBatch), baselineOut(kBatch);
    for (int i = 0; i < kBatch; ++i) points[i].set(i * 1.0f, i * 2.0f, 0.5f);
    vexel_bench::runAgainstBaseline(state,
        [&] {
            for (int i = 0; i < kBatch; ++i) matrices[i].transformPoint(points[i], &engineOut[i]);
            benchmark::DoNotOptimize(engineOut.data());
            benchmark::ClobberMemory();
        },
        [&] {
            for (int i = 0; i < kBatch; ++i) baselineTransformPoint(matrices[i].m, &points[i].x, &baselineOut[i].x);
            benchmark::DoNotOptimize(baselineOut.data());
            benchmark::ClobberMemory();
        },
        kBatch);
}
BENCHMARK(Mat4TransformPoint)->UseManualTime();

} // namespace
