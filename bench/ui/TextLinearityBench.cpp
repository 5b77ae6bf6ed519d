// Hostile text against the text widgets: a rich text run wrapped at a width of one point (a row per
// character) and an edit box text made of object replacement characters. Each iteration does the
// work for N characters and for 2N, and reports ratio_2n_to_n = time for 2N / time for N: about 2
// when the work grows in proportion to the text, about 4 when it grows with its square.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/BenchGL.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/ui/VXRichText.h"
#include "vexel/ui/ios/VXEditBoxImplIOS.h"

namespace {

const std::string kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// `make(n)` builds the input for n characters outside the timing; `work(input)` is timed.
template <typename Make, typename Work>
void reportDoubling(benchmark::State& state, Make make, Work work)
{
    using Clock = std::chrono::steady_clock;
    const size_t n = static_cast<size_t>(state.range(0));
    const std::string singleInput = make(n);
    const std::string twiceInput = make(2 * n);
    double single = 0, twice = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        work(singleInput);
        auto t1 = Clock::now();
        work(twiceInput);
        auto t2 = Clock::now();
        single += std::chrono::duration<double>(t1 - t0).count();
        const double d = std::chrono::duration<double>(t2 - t1).count();
        twice += d;
        state.SetIterationTime(d);
    }
    state.counters["ratio_2n_to_n"] = single > 0 ? twice / single : 0;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * n));
}

void RichTextWrapsAtOnePoint(benchmark::State& state)
{
    vexel_bench::BenchGL<64> gl;
    if (!gl.ready() || !vexel::FileUtils::getInstance()->isFileExist(kMono)) {
        state.SkipWithError("needs a GL context and the DejaVu Sans Mono font");
        return;
    }
    vexel::Director::getInstance();
    auto letters = [](size_t characters) {
        std::string text;
        for (size_t i = 0; i < characters; ++i) text += static_cast<char>('a' + i % 26);
        return text;
    };
    reportDoubling(state, letters, [](const std::string& text) {
        vexel::ui::RichText* rich = vexel::ui::RichText::create();
        rich->ignoreContentAdaptWithSize(false);
        rich->setContentSize(vexel::Size(1, 100));
        rich->pushBackElement(vexel::ui::RichElementText::create(0, vexel::Color3B::WHITE, 255, text, kMono, 10));
        rich->formatText();
        benchmark::DoNotOptimize(rich->getProtectedChildren().size());
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    });
}
BENCHMARK(RichTextWrapsAtOnePoint)->Arg(1000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

void EditBoxDropsObjectReplacements(benchmark::State& state)
{
    auto marks = [](size_t characters) {
        std::string text;
        text.reserve(characters * 3);
        for (size_t i = 0; i < characters; ++i) text += "\xef\xbf\xbc";
        return text;
    };
    reportDoubling(state, marks, [](const std::string& text) {
        benchmark::DoNotOptimize(vexel::ui::EditBoxImplIOS::withoutObjectReplacements(text).size());
    });
}
BENCHMARK(EditBoxDropsObjectReplacements)->Arg(50000)->Arg(200000)->UseManualTime();

} // namespace
