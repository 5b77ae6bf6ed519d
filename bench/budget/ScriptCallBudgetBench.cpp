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
#include "jsb_vexel_extension_auto.hpp"
#include "jsb_vexel_physics3d_auto.hpp"
#include "tests/platform/ImageFixtures.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/physics3d/VXPhysics3DShape.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/scene/VXScene.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scripting/js-bindings/manual/extension/jsb_vexel_extension_manual.h"
#include "vexel/scripting/js-bindings/manual/localstorage/js_bindings_system_functions.h"
#include "vexel/scripting/js-bindings/manual/physics3d/jsb_vexel_physics3d_manual.h"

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
// The local storage lives in the writable folder: `writable`, else the machine's default.
struct Host {
    explicit Host(const std::string& writable = "")
    {
        if (!writable.empty()) vexel::FileUtils::getInstance()->setWritablePath(writable + "/");
        stage = new vexel_bench::DirectorStage(64, 64);
        if (!stage->ready()) return;
        stage->director->runWithScene(vexel::Scene::create());
        stage->frame();
        JSContext* cx = vexel_bench::startCoreScriptHost();
        ready = cx != nullptr;
        if (!ready) return;
        ScriptingCore* core = ScriptingCore::getInstance();
        JSAutoRealm realm(cx, core->getGlobalObject());
        JS::RootedObject global(cx, core->getGlobalObject());
        register_vexel_chipmunk(cx, global);
        register_all_vexel_physics3d(cx, global);
        register_all_vexel_physics3d_manual(cx, global);
        register_vexel_system(cx, global);
        register_all_vexel_extension(cx, global);
        register_all_vexel_extension_manual(cx, global);
    }
    vexel_bench::DirectorStage* stage = nullptr;
    bool ready = false;
};

// Runs `setUp` before the measurement and `statement` inside it; the statement throws when the call
// did not do what the case expects. Answers `returned`, the bytes of what the call returns.
void scriptCall(benchmark::State& state, const std::string& setUp, const std::string& statement,
                long long returned = 0, const std::string& writable = "")
{
    Host* host = nullptr;
    budget::run(
        state,
        [&] {
            host = new Host(writable);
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

// ---- Values converted for the engine

// An array of as many numbers as a conversion of a value tree makes, handed to a setter that keeps
// them, and read back.
void ScriptArrayOfTheItemLimitConverted(benchmark::State& state)
{
    scriptCall(state,
               "var group = new vx.TMXObjectGroup(); var list = new Array(" +
                   std::to_string(limits::kMaxScriptValueItems) +
                   "); for (var i = 0; i < list.length; ++i) list[i] = i;",
               "group.setObjects(list); if (group.getObjects().length !== list.length) throw new Error('lost');");
}
BUDGET_CASE(ScriptArrayOfTheItemLimitConverted);

// An array holding itself 22 levels deep (each level an array of two references to the one below):
// 8 million values once converted, from 23 arrays, refused at the item limit.
void ScriptArraySharingItselfRefused(benchmark::State& state)
{
    scriptCall(state, "var group = new vx.TMXObjectGroup(); var list = [1]; for (var i = 0; i < 22; ++i) list = [list, list];",
               "var refused = false; try { group.setObjects(list); } catch (e) { refused = group.getObjects().length === 0; }"
               "if (!refused) throw new Error('made');");
}
BUDGET_CASE(ScriptArraySharingItselfRefused);

// Values of the item limit in `tree`, set as a tile map object group's properties (`objects` the
// list of its objects), or, `back`, read back once set: one object of as many string properties, or
// as many objects of one property each, the two shapes that make the most maps and keys.
void valueTreeOfTheItemLimit(benchmark::State& state, const std::string& tree, bool objects, bool back)
{
    const std::string n = std::to_string(limits::kMaxScriptValueItems / (objects ? 2 : 1));
    const std::string set = objects ? "group.setObjects(tree);" : "group.setProperties(tree);";
    const std::string get = objects ? "var back = group.getObjects().length;"
                                    : "var back = Object.keys(group.getProperties()).length;";
    const std::string setUp = "var group = new vx.TMXObjectGroup(); var n = " + n + "; var tree = " + tree + ";";
    scriptCall(state, back ? setUp + set : setUp, (back ? get : set + get) + " if (back !== n) throw new Error('lost ' + back);");
}

void ScriptValueOfTheItemLimitInOneObject(benchmark::State& state)
{
    valueTreeOfTheItemLimit(state, "{}; for (var i = 0; i < n; ++i) tree['key' + i] = 'value' + i", false, state.range(0));
}
BUDGET_CASE(ScriptValueOfTheItemLimitInOneObject)->ArgName("back")->Arg(0)->Arg(1);

void ScriptValueOfTheItemLimitInObjectsOfOneProperty(benchmark::State& state)
{
    valueTreeOfTheItemLimit(state, "new Array(n); for (var i = 0; i < n; ++i) tree[i] = {name: 'value' + i}", true, state.range(0));
}
BUDGET_CASE(ScriptValueOfTheItemLimitInObjectsOfOneProperty)->ArgName("back")->Arg(0)->Arg(1);

// ---- Sizes and counts a script call asks for

// A vertex shader of `bytes` of source in dependent statements, compiled and linked from a script.
void shaderCompiled(benchmark::State& state, long long bytes)
{
    const std::string statement = "x = x * 1.0001 + 0.5;\\n";
    const long long statements = (bytes - 200) / static_cast<long long>(statement.size() - 1);
    scriptCall(state,
               "var vs = 'attribute vec4 a_position; varying float v; void main() { float x = a_position.x;\\n' + new Array(" +
                   std::to_string(statements) +
                   ").join('" + statement + "') + 'gl_Position = a_position * x; v = x; }';"
                   "var fs = 'precision mediump float; varying float v; void main() { gl_FragColor = vec4(v); }';"
                   "if (vs.length > " + std::to_string(bytes) + ") throw new Error('too long');",
               "var program = new vx.GLProgram(); if (!program.initWithString(vs, fs) || !program.link()) throw new Error('not built');");
}

// The most source a script may hand in.
void ScriptShaderOfTheSourceLimitCompiled(benchmark::State& state)
{
    shaderCompiled(state, static_cast<long long>(limits::kMaxShaderSourceBytes));
}
BUDGET_CASE(ScriptShaderOfTheSourceLimitCompiled);

// Both shaders of the most source, compiled, linked and drawn once (the software rasteriser compiles
// its own code for them at the first draw), natively: the script call does the same.
void ShaderPairOfTheSourceLimitDrawn(benchmark::State& state)
{
    const std::string statement = "x = x * 1.0001 + 0.5;\n";
    const long long statements =
        (static_cast<long long>(limits::kMaxShaderSourceBytes) - 200) / static_cast<long long>(statement.size());
    std::string vertex = "attribute vec4 a_position; varying float v; void main() { float x = a_position.x;\n";
    std::string fragment = "precision mediump float; varying float v; void main() { float x = v;\n";
    for (long long i = 0; i < statements; ++i) {
        vertex += statement;
        fragment += statement;
    }
    vertex += "gl_Position = a_position * x; v = x; }";
    fragment += "gl_FragColor = vec4(x); }";
    Host* host = nullptr;
    budget::run(
        state, [&] { host = new Host(); },
        [&]() -> long long {
            if (!host->ready || vertex.size() > limits::kMaxShaderSourceBytes) return -1;
            auto* program = new vexel::GLProgram();
            if (!program->initWithByteArrays(vertex.c_str(), fragment.c_str()) || !program->link()) {
                std::fprintf(stderr, "not built\n");
                return -1;
            }
            program->use();
            vexel::GLStateCache::bindVAO(0);
            while (glGetError() != GL_NO_ERROR) {
            }
            const GLfloat corners[] = {-1, -1, 0, 1, 1, -1, 0, 1, 0, 1, 0, 1};
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            glEnableVertexAttribArray(vexel::GLProgram::VERTEX_ATTRIB_POSITION);
            glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_POSITION, 4, GL_FLOAT, GL_FALSE, 0, corners);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glFinish();
            const GLenum error = glGetError();
            const bool drawn = error == GL_NO_ERROR;
            if (!drawn) std::fprintf(stderr, "error %x\n", error);
            program->release();
            return drawn ? 0 : -1;
        });
}
BUDGET_CASE(ShaderPairOfTheSourceLimitDrawn);

// Circles and curves of the most segments a draw node makes.
void ScriptDrawNodeCurvesOfTheSegmentLimit(benchmark::State& state)
{
    const std::string segments = std::to_string(limits::kMaxDrawSegments);
    scriptCall(state, "var node = new vx.DrawNode(); var white = {r: 1, g: 1, b: 1, a: 1};",
               "node.drawCircle({x: 0, y: 0}, 10, 0, " + segments + ", true, 1, 1, white);"
               "node.drawCubicBezier({x: 0, y: 0}, {x: 1, y: 5}, {x: 5, y: 1}, {x: 9, y: 9}, " + segments + ", white);"
               "node.drawQuadBezier({x: 0, y: 0}, {x: 1, y: 5}, {x: 9, y: 9}, " + segments + ", white);");
}
BUDGET_CASE(ScriptDrawNodeCurvesOfTheSegmentLimit);

// A motion streak of the longest fade: its points made when it is.
void ScriptMotionStreakOfTheFadeLimit(benchmark::State& state)
{
    scriptCall(state, "var streak;",
               "streak = vx.MotionStreak.create(" + std::to_string(static_cast<int>(limits::kMaxMotionStreakFadeSeconds)) +
                   ", 1, 10, {r: 255, g: 255, b: 255}, null); if (!streak) throw new Error('not made');");
}
BUDGET_CASE(ScriptMotionStreakOfTheFadeLimit);

// A 2D physics space's spatial hash of the most cells.
void ScriptSpatialHashOfTheCellLimit(benchmark::State& state)
{
    scriptCall(state, "var space = cp.spaceNew();",
               "cp.spaceUseSpatialHash(space, 10, " + std::to_string(limits::kMaxSpatialHashCells) + ");");
}
BUDGET_CASE(ScriptSpatialHashOfTheCellLimit);

// One step of a space of the most solver iterations, 1,000 circles piled on one another: the cost
// of a step is the iterations times the contacts, so this is the cost of 1,000 bodies' contacts.
void ScriptPhysicsStepOfTheIterationLimit(benchmark::State& state)
{
    scriptCall(state,
               "var space = cp.spaceNew(); cp.spaceSetIterations(space, " + std::to_string(limits::kMaxPhysicsIterations) +
                   ");"
                   "for (var i = 0; i < 1000; ++i) {"
                   "  var b = cp.spaceAddBody(space, cp.bodyNew(1, cp.momentForCircle(1, 0, 1, {x: 0, y: 0})));"
                   "  cp.bodySetPos(b, {x: (i % 32) * 1.5, y: Math.floor(i / 32) * 1.5});"
                   "  cp.spaceAddShape(space, cp.circleShapeNew(b, 1, {x: 0, y: 0}));"
                   "}"
                   "cp.spaceStep(space, 1 / 60);",
               "cp.spaceStep(space, 1 / 60);");
}
BUDGET_CASE(ScriptPhysicsStepOfTheIterationLimit);

// ---- Actions and local storage

// A sequence of the most actions a script's list may give one, made and run by a node for a frame's
// step: a balanced tree of sequences of two.
void ScriptSequenceOfTheActionLimit(benchmark::State& state)
{
    scriptCall(state,
               "var node = new vx.Node(); var list = new Array(" + std::to_string(limits::kMaxActionsPerSequence) +
                   "); for (var i = 0; i < list.length; ++i) list[i] = vx.DelayTime.create(0.001);",
               "var sequence = vx.Sequence.create(list); if (!sequence) throw new Error('not made');"
               "node.runAction(sequence); node.getActionManager().update(1 / 60);");
}
BUDGET_CASE(ScriptSequenceOfTheActionLimit);

// A folder of the benchmark's own for the local storage's database, removed with what is in it.
struct StorageFolder {
    StorageFolder()
    {
        char name[] = "/tmp/vexel-budget-storage-XXXXXX";
        if (mkdtemp(name)) path = name;
    }
    ~StorageFolder()
    {
        for (const char* file : {"/jsb.sqlite", "/jsb.sqlite-wal", "/jsb.sqlite-shm", "/jsb.sqlite-journal"})
            std::remove((path + file).c_str());
        rmdir(path.c_str());
    }
    std::string path;
};

// An item of the most characters an item may hold (a key of one), set, or `get` read back once set.
void ScriptLocalStorageItemOfTheLimit(benchmark::State& state)
{
    const bool get = state.range(0) != 0;
    const StorageFolder folder;
    const std::string length = std::to_string(limits::kMaxLocalStorageItemBytes - 1);
    const std::string setUp = "var text = 'x'.repeat(" + length + ");";
    const std::string set = "sys.localStorage.setItem('k', text);";
    scriptCall(state, get ? setUp + set : setUp,
               (get ? "" : set) + std::string("if (sys.localStorage.getItem('k').length !== ") + length +
                   ") throw new Error('not kept');",
               0, folder.path);
}
BUDGET_CASE(ScriptLocalStorageItemOfTheLimit)->ArgName("get")->Arg(0)->Arg(1);

// A table view whose script data source answers the most rows a table takes, each of its own size:
// made and filled, every row's size asked of the script.
void ScriptTableViewOfTheRowLimit(benchmark::State& state)
{
    scriptCall(state,
               "var table; var source = {numberOfCellsInTableView: function () { return " +
                   std::to_string(limits::kMaxTableRows) +
                   "; }, tableCellSizeForIndex: function (t, i) { return {width: 32, height: 10 + i % 7}; },"
                   "tableCellAtIndex: function (t, i) { var cell = t.dequeueCell() || new vx.TableViewCell();"
                   "cell.setIdx(i); return cell; }};",
               "table = vx.TableView.create(source, {width: 32, height: 64});"
               "if (!table || table.getContentSize().height < " + std::to_string(limits::kMaxTableRows * 10) +
                   ") throw new Error('not filled');");
}
BUDGET_CASE(ScriptTableViewOfTheRowLimit);

// ---- Render textures

// A render texture of `side` pixels a side, in RGBA8888 with a packed depth and stencil buffer, made
// from a script: what it returns is the texture and buffers it still holds (nothing when refused).
void ScriptRenderTextureOfTheSide(benchmark::State& state)
{
    const std::string side = std::to_string(state.range(0));
    scriptCall(state, "var rt;",
               "rt = vx.RenderTexture.create(" + side + ", " + side + ", 2, 0x88F0);", budget::kKeptBytes);
}
BUDGET_CASE(ScriptRenderTextureOfTheSide)->ArgName("side")->Arg(4096)->Arg(8192)->Arg(16384);

// ---- Lists a script hands the 3D physics

// As many points as a list may have, scattered: `make` builds the shape from `points`.
void physicsShapeOfTheListLimit(benchmark::State& state, const std::string& make)
{
    scriptCall(state,
               "var shape; var points = new Array(" + std::to_string(limits::kMaxScriptListLength) +
                   "); var seed = 1; function next() { seed = (seed * 16807) % 2147483647; return seed / 2147483647; }"
                   "for (var i = 0; i < points.length; ++i) points[i] = {x: next() * 100, y: next() * 100, z: next() * 100};",
               "shape = " + make + "; if (!shape) throw new Error('not made');");
}

// A triangle mesh of the most triangles a mesh may have, from a list of the most points: its bounding
// volume tree is built over them.
void ScriptPhysics3DMeshOfTheListLimit(benchmark::State& state)
{
    physicsShapeOfTheListLimit(state, "jsb.Physics3DShape.createMesh(points, " +
                                          std::to_string(vexel::Physics3DShape::MAX_MESH_TRIANGLES) + ")");
}
BUDGET_CASE(ScriptPhysics3DMeshOfTheListLimit);

void ScriptPhysics3DConvexHullOfTheListLimit(benchmark::State& state)
{
    physicsShapeOfTheListLimit(state, "jsb.Physics3DShape.createConvexHull(points, points.length)");
}
BUDGET_CASE(ScriptPhysics3DConvexHullOfTheListLimit);

} // namespace
