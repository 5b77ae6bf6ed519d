// The worst script calls inside the limits, against the budget (Budget.h): each case runs one
// statement in the real script host, with a director drawing into a small frame, and what the
// statement builds (an atlas, a label's text) counts against the budget: the script keeps nothing
// of it but the node.

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/DirectorStage.h"
#include "bench/budget/Budget.h"
#include "bench/scripting/CoreScriptHost.h"
#include "tests/platform/ImageFixtures.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/scene/VXScene.h"

namespace {

namespace limits = vexel::limits;

// A folder of the benchmark's own holding a 64 x 64 picture, "tiles.png".
struct PictureFolder {
    PictureFolder()
    {
        char name[] = "/tmp/vexel-budget-script-XXXXXX";
        if (!mkdtemp(name)) return;
        path = name;
        const std::vector<uint8_t> png = image_fixtures::png(64, 64, 6, [](uint32_t y, uint8_t* row) {
            for (uint32_t x = 0; x < 64 * 4; ++x) row[x] = static_cast<uint8_t>(x * 3 + y);
        });
        FILE* file = std::fopen(picture().c_str(), "wb");
        if (!file) return;
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
    ~PictureFolder()
    {
        std::remove(picture().c_str());
        rmdir(path.c_str());
    }
    std::string picture() const { return path + "/tiles.png"; }
    std::string path;
};

// The director with a running scene and the script host, made in the child.
struct Host {
    Host()
    {
        stage = new vexel_bench::DirectorStage(64, 64);
        if (!stage->ready()) return;
        stage->director->runWithScene(vexel::Scene::create());
        stage->frame();
        ready = vexel_bench::startCoreScriptHost() != nullptr;
    }
    vexel_bench::DirectorStage* stage = nullptr;
    bool ready = false;
};

// Runs `setUp` before the measurement and `statement` inside it; the statement throws when the call
// did not do what the case expects. Answers `returned`, the bytes of what the call returns.
void scriptCall(benchmark::State& state, const std::string& setUp, const std::string& statement,
                long long returned = 0)
{
    Host* host = nullptr;
    budget::run(
        state,
        [&] {
            host = new Host();
            if (host->ready && !ScriptingCore::getInstance()->evalString(setUp.c_str())) host->ready = false;
        },
        [&]() -> long long {
            if (!host->ready) return -1;
            const bool ok = ScriptingCore::getInstance()->evalString(statement.c_str());
            glFinish();
            return ok ? returned : -1;
        });
}

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// A batch node whose atlas has the most quads an atlas may hold: made empty, its quads and indices
// in memory and in GL buffers.
void ScriptSpriteBatchNodeOfTheAtlasLimit(benchmark::State& state)
{
    const PictureFolder folder;
    scriptCall(state, "var batch;",
               "batch = vx.SpriteBatchNode.create(" + quoted(folder.picture()) + ", " +
                   std::to_string(limits::kMaxAtlasQuads) + "); if (!batch) throw new Error('not made');");
}
BUDGET_CASE(ScriptSpriteBatchNodeOfTheAtlasLimit);

void ScriptSpriteBatchNodeRefusedPastTheAtlasLimit(benchmark::State& state)
{
    const PictureFolder folder;
    scriptCall(state, "",
               "if (vx.SpriteBatchNode.create(" + quoted(folder.picture()) + ", " +
                   std::to_string(limits::kMaxAtlasQuads + 1) + ")) throw new Error('made');");
}
BUDGET_CASE(ScriptSpriteBatchNodeRefusedPastTheAtlasLimit);

// A label of the system font rendered from `length` bytes of "W W W ..." in glyphs of `fontSize`,
// into a bitmap of the largest side a text may have; `rendered` says whether it must be.
void labelOfTheLimits(benchmark::State& state, int fontSize, long long length, bool rendered)
{
    const std::string side = std::to_string(limits::kMaxTextBitmapSide);
    scriptCall(state, "var label; var text = new Array(" + std::to_string(length / 2 + 1) + ").join('W ');",
               "label = vx.Label.createWithSystemFont(text, 'sans', " + std::to_string(fontSize) + ", {width: " + side +
                   ", height: " + side +
                   "});"
                   "var size = label.getContentSize();"
                   "if ((size.width === " +
                   side + ") !== " + (rendered ? "true" : "false") + ") throw new Error('rendered ' + size.width);");
}

// The glyphs of the largest font size fill the bitmap in a few thousand bytes.
void ScriptLabelOfTheTextBitmapLimitInLargeGlyphs(benchmark::State& state)
{
    labelOfTheLimits(state, limits::kMaxFontSize, 4000, true);
}
BUDGET_CASE(ScriptLabelOfTheTextBitmapLimitInLargeGlyphs);

// As many bytes as a text may have, in the glyph size that draws the most of them (of 1 to 24 pixels).
void ScriptLabelOfTheTextLimitInSmallGlyphs(benchmark::State& state)
{
    labelOfTheLimits(state, 12, limits::kMaxRenderedTextBytes, true);
}
BUDGET_CASE(ScriptLabelOfTheTextLimitInSmallGlyphs);

void ScriptLabelRefusedPastTheTextLimit(benchmark::State& state)
{
    labelOfTheLimits(state, 12, limits::kMaxRenderedTextBytes + 2, false);
}
BUDGET_CASE(ScriptLabelRefusedPastTheTextLimit);

} // namespace
