// The camera, spline, ease, instant, grid, tile, progress, tween and action-manager scripts of
// tests/scripts/bindings, run in the real host over a headless director. The global "__effects"
// reaches natives whose classes have no script class in these tables: node grids and their grids,
// progress timers, sprites, a tween delegate and call actions made by engine code.

#include <js/PropertyAndElement.h>

#include <string>

#include "tests/bindings/BindingScriptTest.h"
#include "tests/support/ColorBlocksNode.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionTween.h"
#include "vexel/scene/VXGrid.h"
#include "vexel/scene/VXNodeGrid.h"
#include "vexel/scene/VXProgressTimer.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

namespace vexel_test {

namespace {

// A node whose tweened property is only recorded.
struct TweenTarget : vexel::Node, vexel::ActionTweenDelegate {
    void updateTweenAction(float value, const std::string& key) override
    {
        lastValue = value;
        lastKey = key;
        ++calls;
    }
    float lastValue = 0.0f;
    std::string lastKey;
    int calls = 0;
};

int s_callbacks = 0;
vexel::Node* s_callbackNode = nullptr;

template <typename T>
T* nativeArg(const JS::CallArgs& args, unsigned index)
{
    return args.get(index).isObject() ? jsb::nativeAs<T>(&args[index].toObject()) : nullptr;
}

bool setNumber(JSContext* cx, JS::HandleObject obj, const char* name, double value)
{
    JS::RootedValue v(cx, jsb::numberValue(value));
    return JS_SetProperty(cx, obj, name, v);
}

// Hands the values back as a new script array.
template <size_t N>
bool returnArray(JSContext* cx, const JS::CallArgs& args, const JS::RootedValueArray<N>& values)
{
    JSObject* array = JS::NewArrayObject(cx, values);
    if (!array) return false;
    args.rval().setObject(*array);
    return true;
}

bool fail(JSContext* cx, const char* what)
{
    JS_ReportErrorUTF8(cx, "__effects: %s", what);
    return false;
}

// The quadrant picture of tests/support over the 64 x 64 window.
bool helperQuadrants(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().set(jsb::objectValue<vexel::Node>(cx, ColorBlocksNode::createQuadrants()));
    return true;
}

// [r, g, b, a] of the frame buffer at (x, y), y counted up from the bottom row.
bool helperPixel(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    uint8_t rgba[4] = {};
    glReadPixels(args.get(0).toNumber(), args.get(1).toNumber(), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    JS::RootedValueArray<4> values(cx);
    for (int i = 0; i < 4; ++i) values[i].setInt32(rgba[i]);
    return returnArray(cx, args, values);
}

// A new autoreleased node grid, as a script object of the most derived bound class.
bool helperNodeGrid(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    vexel::NodeGrid* grid = vexel::NodeGrid::create(vexel::Rect(0, 0, 64, 64));
    args.rval().set(jsb::objectValue<vexel::Node>(cx, grid));
    return true;
}

// {kind, active, reuse, width, height} of the node grid's grid, or null when it has none.
bool helperGridInfo(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = nativeArg<vexel::NodeGrid>(args, 0);
    if (!node) return fail(cx, "not a node grid");
    vexel::GridBase* grid = node->getGrid();
    if (!grid) {
        args.rval().setNull();
        return true;
    }
    JS::RootedObject info(cx, JS_NewPlainObject(cx));
    const char* kind = dynamic_cast<vexel::Grid3D*>(grid) ? "3d" : dynamic_cast<vexel::TiledGrid3D*>(grid) ? "tiled" : "other";
    JS::RootedValue kindValue(cx, jsb::cStringValue(cx, kind));
    JS::RootedValue active(cx, JS::BooleanValue(grid->isActive()));
    if (!info || !JS_SetProperty(cx, info, "kind", kindValue) || !JS_SetProperty(cx, info, "active", active) ||
        !setNumber(cx, info, "reuse", grid->getReuseGrid()) || !setNumber(cx, info, "width", grid->getGridSize().width) ||
        !setNumber(cx, info, "height", grid->getGridSize().height))
        return false;
    args.rval().setObject(*info);
    return true;
}

// The current and the rest vertex (x, y) of the node grid's Grid3D: [{x, y, z}, {x, y, z}].
bool helperVertex(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = nativeArg<vexel::NodeGrid>(args, 0);
    auto* grid = node ? dynamic_cast<vexel::Grid3D*>(node->getGrid()) : nullptr;
    if (!grid) return fail(cx, "no 3D grid");
    vexel::Vec2 at(float(args.get(1).toNumber()), float(args.get(2).toNumber()));
    JS::RootedValueArray<2> pair(cx);
    pair[0].set(jsb::toScript(cx, grid->getVertex(at)));
    pair[1].set(jsb::toScript(cx, grid->getOriginalVertex(at)));
    return returnArray(cx, args, pair);
}

// The bottom-left corners of the current and the rest quad of tile (x, y) of the node grid's TiledGrid3D.
bool helperTile(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = nativeArg<vexel::NodeGrid>(args, 0);
    auto* grid = node ? dynamic_cast<vexel::TiledGrid3D*>(node->getGrid()) : nullptr;
    if (!grid) return fail(cx, "no tiled grid");
    vexel::Vec2 at(float(args.get(1).toNumber()), float(args.get(2).toNumber()));
    JS::RootedValueArray<3> corners(cx);
    corners[0].set(jsb::toScript(cx, grid->getTile(at).bl));
    corners[1].set(jsb::toScript(cx, grid->getOriginalTile(at).bl));
    corners[2].set(jsb::toScript(cx, grid->getTile(at).tr));
    return returnArray(cx, args, corners);
}

bool helperProgressTimer(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().set(jsb::objectValue<vexel::Node>(cx, vexel::ProgressTimer::create(vexel::Sprite::create())));
    return true;
}

bool helperPercentage(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* timer = nativeArg<vexel::ProgressTimer>(args, 0);
    if (!timer) return fail(cx, "not a progress timer");
    if (args.length() > 1) timer->setPercentage(float(args[1].toNumber()));
    args.rval().set(jsb::numberValue(timer->getPercentage()));
    return true;
}

bool helperSprite(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    args.rval().set(jsb::objectValue<vexel::Node>(cx, vexel::Sprite::create()));
    return true;
}

// [flipped x, flipped y] of a sprite.
bool helperFlipped(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* sprite = nativeArg<vexel::Sprite>(args, 0);
    if (!sprite) return fail(cx, "not a sprite");
    JS::RootedValueArray<2> flags(cx);
    flags[0].setBoolean(sprite->isFlippedX());
    flags[1].setBoolean(sprite->isFlippedY());
    return returnArray(cx, args, flags);
}

bool helperTweenTarget(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = new TweenTarget();
    node->autorelease();
    args.rval().set(jsb::objectValue<vexel::Node>(cx, static_cast<vexel::Node*>(node)));
    return true;
}

// {value, key, calls} of the last tween step a tween target received.
bool helperTweened(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = dynamic_cast<TweenTarget*>(nativeArg<vexel::Node>(args, 0));
    if (!node) return fail(cx, "not a tween target");
    JS::RootedObject info(cx, JS_NewPlainObject(cx));
    JS::RootedValue key(cx, jsb::stringValue(cx, node->lastKey));
    if (!info || !setNumber(cx, info, "value", node->lastValue) || !JS_SetProperty(cx, info, "key", key) ||
        !setNumber(cx, info, "calls", node->calls))
        return false;
    args.rval().setObject(*info);
    return true;
}

// Call actions made by engine code; their callbacks count calls and keep the node they got.
bool helperEngineCallFunc(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    vexel::CallFunc* action = nullptr;
    if (args.get(0).isTrue())
        action = vexel::CallFuncN::create([](vexel::Node* node) {
            ++s_callbacks;
            s_callbackNode = node;
        });
    else
        action = vexel::CallFunc::create([] { ++s_callbacks; });
    args.rval().set(jsb::objectValue<vexel::Action>(cx, action));
    return true;
}

// [calls, the node of the last call] of the engine call actions.
bool helperCallbacks(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedValueArray<2> result(cx);
    result[0].setInt32(s_callbacks);
    result[1].set(jsb::objectValue<vexel::Node>(cx, s_callbackNode));
    return returnArray(cx, args, result);
}

} // namespace

class ActionEffectBindingScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        BindingScriptTest::SetUp();
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        s_callbacks = 0;
        s_callbackNode = nullptr;
        static const JSFunctionSpec helpers[] = {
            JS_FN("nodeGrid", helperNodeGrid, 0, 0),
            JS_FN("gridInfo", helperGridInfo, 1, 0),
            JS_FN("vertex", helperVertex, 3, 0),
            JS_FN("tile", helperTile, 3, 0),
            JS_FN("progressTimer", helperProgressTimer, 0, 0),
            JS_FN("percentage", helperPercentage, 1, 0),
            JS_FN("sprite", helperSprite, 0, 0),
            JS_FN("flipped", helperFlipped, 1, 0),
            JS_FN("tweenTarget", helperTweenTarget, 0, 0),
            JS_FN("tweened", helperTweened, 1, 0),
            JS_FN("engineCallFunc", helperEngineCallFunc, 1, 0),
            JS_FN("callbacks", helperCallbacks, 0, 0),
            JS_FN("quadrants", helperQuadrants, 0, 0),
            JS_FN("pixel", helperPixel, 2, 0),
            JS_FS_END,
        };
        JSContext* context = cx();
        JS::RootedObject global(context, ScriptingCore::getInstance()->getGlobalObject());
        JSAutoRealm realm(context, global);
        JS::RootedObject effects(context, JS_NewPlainObject(context));
        ASSERT_TRUE(effects && JS_DefineFunctions(context, effects, helpers));
        ASSERT_TRUE(JS_DefineProperty(context, global, "__effects", effects, 0));
    }

    void TearDown() override
    {
        s_callbackNode = nullptr;
        BindingScriptTest::TearDown();
    }
};

TEST_P(ActionEffectBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, ActionEffectBindingScripts,
                         ::testing::Values("camera_spline_actions.js", "ease_actions.js", "instant_actions.js",
                                           "grid_actions.js", "tiled_grid_actions.js", "action_manager.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// The abstract bases of these tables have no script constructor: new is refused with an exception
// the script can catch.
TEST_F(BindingScriptTest, AbstractEffectActionsCannotBeConstructed)
{
    for (const char* name : {"ActionEase", "EaseRateAction", "EaseElastic", "EaseBounce", "ActionInstant",
                             "GridAction", "Grid3DAction", "TiledGrid3DAction"}) {
        EXPECT_TRUE(refusesCatchably(std::string("new vx.") + name + "();")) << name;
    }
}

} // namespace vexel_test
