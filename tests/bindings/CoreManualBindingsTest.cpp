// The hand-written core bindings, run from the scripts of tests/scripts/bindings/core_*.js in the real
// host over a headless director.
//
// Classes whose generated tables have not landed get a plain stand-in class of the same name (only
// when vx has none), registered between the generated module and the hand-written one, so that the
// hand-written functions find a prototype to go on. "__core" gives the scripts what they cannot make.

#include <js/PropertyAndElement.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "jsb_vexel_auto.hpp"
#include "tests/bindings/BindingScriptTest.h"
#include "tests/support/ScriptTestClasses.h"
#include "vexel/vexel.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"

namespace vexel_test {

namespace {

const JSClassOps kStandInOps = {};
const JSClass kStandInClass = {"StandIn", JSB_BOUND_CLASS_FLAGS, &kStandInOps, nullptr, nullptr, nullptr};

bool noConstructor(JSContext* cx, unsigned, JS::Value*)
{
    JS_ReportErrorUTF8(cx, "no constructor");
    return false;
}

struct StandIn {
    const char* name;
    const char* parent;
    const char* typeName;
    JSNative constructor;
};

template <typename T>
const char* typeName()
{
    return typeid(T).name();
}

void defineStandIn(JSContext* cx, JS::HandleObject vx, const StandIn& standIn)
{
    JS::RootedValue existing(cx);
    if (!JS_GetProperty(cx, vx, standIn.name, &existing) || !existing.isUndefined()) return;
    JS::RootedObject parentProto(cx);
    if (standIn.parent) {
        JS::RootedValue parent(cx);
        JS::RootedValue proto(cx);
        if (JS_GetProperty(cx, vx, standIn.parent, &parent) && parent.isObject()) {
            JS::RootedObject parentCtor(cx, &parent.toObject());
            if (JS_GetProperty(cx, parentCtor, "prototype", &proto) && proto.isObject()) parentProto = &proto.toObject();
        }
    }
    JS::RootedObject proto(cx, JS_InitClass(cx, vx, parentProto, &kStandInClass,
                                            standIn.constructor ? standIn.constructor : noConstructor, 0, nullptr,
                                            nullptr, nullptr, nullptr));
    // JS_InitClass names the constructor after the class: give it the stand-in's own name.
    JS::RootedValue ctor(cx);
    if (proto && JS_GetProperty(cx, vx, "StandIn", &ctor)) {
        JS_DefineProperty(cx, vx, standIn.name, ctor, 0);
        JS_DeleteProperty(cx, vx, "StandIn");
    }
    if (proto && !jsb_type_class_for_name(standIn.typeName))
        jsb_register_class_named(standIn.typeName, &kStandInClass, proto, parentProto);
}

void registerStandIns(JSContext* cx, JS::HandleObject global)
{
    using namespace vexel;
    JS::RootedValue vxValue(cx);
    if (!JS_GetProperty(cx, global, "vx", &vxValue) || !vxValue.isObject()) return;
    JS::RootedObject vx(cx, &vxValue.toObject());
    const StandIn standIns[] = {
        {"Layer", "Node", typeName<Layer>(), js_test_construct<Layer>},
        {"LayerMultiplex", "Layer", typeName<LayerMultiplex>(), nullptr},
        {"Menu", "Layer", typeName<Menu>(), nullptr},
        {"MenuItem", "Node", typeName<MenuItem>(), nullptr},
        {"MenuItemLabel", "MenuItem", typeName<MenuItemLabel>(), nullptr},
        {"MenuItemFont", "MenuItemLabel", typeName<MenuItemFont>(), nullptr},
        {"MenuItemAtlasFont", "MenuItemLabel", typeName<MenuItemAtlasFont>(), nullptr},
        {"MenuItemSprite", "MenuItem", typeName<MenuItemSprite>(), nullptr},
        {"MenuItemToggle", "MenuItem", typeName<MenuItemToggle>(), nullptr},
        {"Sprite", "Node", typeName<Sprite>(), nullptr},
        {"Label", "Node", typeName<Label>(), nullptr},
        {"DrawNode", "Node", typeName<DrawNode>(), js_test_construct<DrawNode>},
        {"Camera", "Node", typeName<Camera>(), nullptr},
        {"RenderTexture", "Node", typeName<RenderTexture>(), nullptr},
        {"CallFunc", "FiniteTimeAction", typeName<CallFuncN>(), nullptr},
        {"CardinalSplineTo", "ActionInterval", typeName<CardinalSplineTo>(), nullptr},
        {"CardinalSplineBy", "CardinalSplineTo", typeName<CardinalSplineBy>(), nullptr},
        {"CatmullRomTo", "CardinalSplineTo", typeName<CatmullRomTo>(), nullptr},
        {"CatmullRomBy", "CardinalSplineBy", typeName<CatmullRomBy>(), nullptr},
        {"GLProgram", nullptr, typeName<GLProgram>(), nullptr},
        {"GLProgramState", nullptr, typeName<GLProgramState>(), nullptr},
        {"ClippingNode", "Node", typeName<ClippingNode>(), js_test_construct<ClippingNode>},
        {"NodeGrid", "Node", typeName<NodeGrid>(), js_test_construct<NodeGrid>},
        {"GridBase", nullptr, typeName<GridBase>(), nullptr},
        {"SpriteBatchNode", "Node", typeName<SpriteBatchNode>(), nullptr},
        {"TMXLayer", "SpriteBatchNode", typeName<TMXLayer>(), nullptr},
        {"FileUtils", nullptr, typeName<FileUtils>(), nullptr},
    };
    for (const StandIn& standIn : standIns) defineStandIn(cx, vx, standIn);
}

// ---- __core: what the scripts cannot make ----

bool coreFileUtils(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JSObject* obj = jsb_get_or_create_jsobject(cx, vexel::FileUtils::getInstance());
    JS::CallArgsFromVp(argc, vp).rval().set(obj ? JS::ObjectValue(*obj) : JS::NullValue());
    return true;
}

// An EventTouch holding two touches (ids 3 and 4); the event and touches stay alive for the test.
std::vector<vexel::Ref*> s_held;

bool coreEventTouch(JSContext* cx, unsigned argc, JS::Value* vp)
{
    auto* event = new vexel::EventTouch();
    std::vector<vexel::Touch*> touches;
    for (int id : {3, 4}) {
        auto* touch = new vexel::Touch();
        touch->setTouchInfo(id, 1.0f * id, 2.0f * id);
        touches.push_back(touch);
        s_held.push_back(touch);
    }
    event->setTouches(touches);
    s_held.push_back(event);
    JS::CallArgsFromVp(argc, vp).rval().set(jsb::objectValue<vexel::EventTouch>(cx, event));
    return true;
}

// The number of touches of an EventTouch object.
bool coreTouchCount(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* event = args.get(0).isObject() ? jsb_native_cast<vexel::EventTouch>(args[0]) : nullptr;
    args.rval().setInt32(event ? static_cast<int>(event->getTouches().size()) : -1);
    return true;
}

// Activates a menu item as a click does.
bool coreActivate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* item = args.get(0).isObject() ? jsb_native_cast<vexel::MenuItem>(args[0]) : nullptr;
    if (!item) {
        JS_ReportErrorUTF8(cx, "__core.activate: not a menu item");
        return false;
    }
    item->activate();
    args.rval().setUndefined();
    return true;
}

// The function kept in reserved slot n of an object.
bool coreSlot(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!args.get(0).isObject() || !args.get(1).isInt32()) return false;
    args.rval().set(JS::GetReservedSlot(&args[0].toObject(), static_cast<uint32_t>(args[1].toInt32())));
    return true;
}

// Whether a node is running, and the class name of an action's native (to see wrappers).
bool coreRunning(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = args.get(0).isObject() ? jsb_native_cast<vexel::Node>(args[0]) : nullptr;
    args.rval().setBoolean(node && node->isRunning());
    return true;
}

bool coreNativeKind(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    vexel::Ref* ref = args.get(0).isObject() ? jsb_native_cast<vexel::Ref>(args[0]) : nullptr;
    std::string kind = "none";
    if (ref) {
        if (dynamic_cast<vexel::EaseBounceIn*>(ref)) kind = "EaseBounceIn";
        else if (dynamic_cast<vexel::EaseIn*>(ref)) kind = "EaseIn";
        else if (dynamic_cast<vexel::EaseElasticIn*>(ref)) kind = "EaseElasticIn";
        else if (dynamic_cast<vexel::EaseExponentialIn*>(ref)) kind = "EaseExponentialIn";
        else if (dynamic_cast<vexel::RepeatForever*>(ref)) kind = "RepeatForever";
        else if (dynamic_cast<vexel::Repeat*>(ref)) kind = "Repeat";
        else if (dynamic_cast<vexel::Speed*>(ref)) kind = "Speed";
        else if (dynamic_cast<vexel::Sequence*>(ref)) kind = "Sequence";
        else if (dynamic_cast<vexel::Spawn*>(ref)) kind = "Spawn";
        else if (dynamic_cast<vexel::MoveBy*>(ref)) kind = "MoveBy";
        else kind = "other";
    }
    args.rval().set(jsb::stringValue(cx, kind));
    return true;
}

// The inner action of a wrapper, and facts about engine objects that have no script getter.
bool coreInner(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    vexel::Ref* ref = args.get(0).isObject() ? jsb_native_cast<vexel::Ref>(args[0]) : nullptr;
    vexel::Action* inner = nullptr;
    if (auto* repeat = dynamic_cast<vexel::Repeat*>(ref)) inner = repeat->getInnerAction();
    else if (auto* ease = dynamic_cast<vexel::ActionEase*>(ref)) inner = ease->getInnerAction();
    args.rval().set(jsb::objectValue<vexel::Action>(cx, inner));
    return true;
}

bool coreRepeatTimes(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* repeat = args.get(0).isObject() ? jsb_native_cast<vexel::Repeat>(args[0]) : nullptr;
    // The repeat's duration is its inner action's times the count.
    const float inner = repeat && repeat->getInnerAction() ? repeat->getInnerAction()->getDuration() : 0.0f;
    args.rval().setNumber(inner > 0 ? std::round(repeat->getDuration() / inner) : -1.0);
    return true;
}

bool coreSpeedOf(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* speed = args.get(0).isObject() ? jsb_native_cast<vexel::Speed>(args[0]) : nullptr;
    args.rval().setNumber(speed ? speed->getSpeed() : -1.0);
    return true;
}

bool coreDelegates(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setInt32(static_cast<int>(jsb_touch_delegate_count()));
    return true;
}

bool coreScratch(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().set(jsb::stringValue(cx, vexel::FileUtils::getInstance()->getWritablePath()));
    return true;
}

bool coreFileExists(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string path;
    if (!jsb::toString(cx, args.get(0), &path)) return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file) std::fclose(file);
    args.rval().setBoolean(file != nullptr);
    return true;
}

bool coreForeignNode(JSContext* cx, unsigned argc, JS::Value* vp);

// "<key code> pressed" or "<key code> released" of an EventKeyboard object.
bool coreKeyboard(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* event = args.get(0).isObject() ? jsb_native_cast<vexel::EventKeyboard>(args[0]) : nullptr;
    if (!event) {
        args.rval().setNull();
        return true;
    }
    const std::string text = std::to_string(static_cast<int>(event->getKeyCode())) +
                             (event->isPressed() ? " pressed" : " released");
    args.rval().set(jsb::stringValue(cx, text));
    return true;
}

// A render texture of the given size, and a camera.
bool coreRenderTexture(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* texture = vexel::RenderTexture::create(args.get(0).isInt32() ? args[0].toInt32() : 8,
                                                 args.get(1).isInt32() ? args[1].toInt32() : 8);
    if (texture) {
        texture->beginWithClear(0, 1, 0, 1);
        texture->end();
    }
    args.rval().set(jsb::objectValue<vexel::RenderTexture>(cx, texture));
    return true;
}

bool coreCamera(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().set(jsb::objectValue<vexel::Camera>(cx, vexel::Camera::create()));
    return true;
}

// frame(name): reads the frame buffer, writes it as <scratch>/<name>.png and compares it with the
// expected tests/fixtures/bindings/<name>.png: "" when they match, else what differs. A pixel
// matches when no channel is off by more than kChannelTolerance; up to kMismatchedPixels may not.
// With VX_WRITE_EXPECTED_FRAMES set, the frame becomes the expected one.
constexpr int kFrameSize = 64;
constexpr int kChannelTolerance = 24;
constexpr int kMismatchedPixels = 40;

bool coreFrame(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string name;
    if (!jsb::toString(cx, args.get(0), &name)) return false;
    std::vector<uint8_t> rows(4u * kFrameSize * kFrameSize);
    glReadPixels(0, 0, kFrameSize, kFrameSize, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows go up from the bottom; image rows go down from the top.
    std::vector<uint8_t> frame(rows.size());
    const size_t stride = 4u * kFrameSize;
    for (int y = 0; y < kFrameSize; ++y)
        std::copy_n(&rows[stride * (kFrameSize - 1 - y)], stride, &frame[stride * y]);
    // What the screen shows is the colour: the frame buffer's alpha is not shown, so it is not kept.
    for (size_t i = 3; i < frame.size(); i += 4) frame[i] = 255;
    vexel::Image actual;
    actual.initWithRawData(frame.data(), static_cast<ssize_t>(frame.size()), kFrameSize, kFrameSize, 8);
    const std::string expectedPath = std::string(VX_TEST_FIXTURES) + "/bindings/" + name + ".png";
    actual.saveToFile(vexel::FileUtils::getInstance()->getWritablePath() + name + ".png", false);
    if (std::getenv("VX_WRITE_EXPECTED_FRAMES")) actual.saveToFile(expectedPath, false);
    vexel::Image expected;
    std::string verdict;
    if (!expected.initWithImageFileThreadSafe(expectedPath) || expected.getWidth() != kFrameSize ||
        expected.getHeight() != kFrameSize || expected.getDataLen() != static_cast<ssize_t>(frame.size())) {
        verdict = "no expected frame " + expectedPath;
    } else {
        int mismatched = 0;
        const unsigned char* want = expected.getData();
        for (size_t i = 0; i < frame.size(); i += 4) {
            for (size_t c = 0; c < 4; ++c) {
                if (std::abs(int(frame[i + c]) - int(want[i + c])) > kChannelTolerance) {
                    ++mismatched;
                    break;
                }
            }
        }
        if (mismatched > kMismatchedPixels) verdict = name + ": " + std::to_string(mismatched) + " pixels differ";
    }
    args.rval().set(jsb::stringValue(cx, verdict));
    return true;
}

// programState(program): the program's state. vertexBuffer(bytes): binds a new array buffer of that
// size (0 unbinds).
bool coreProgramState(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* program = args.get(0).isObject() ? jsb_native_cast<vexel::GLProgram>(args[0]) : nullptr;
    vexel::GLProgramState* state = program ? vexel::GLProgramState::create(program) : nullptr;
    args.rval().set(jsb::objectValue<vexel::GLProgramState>(cx, state));
    return true;
}

GLuint s_buffer = 0;

bool coreVertexBuffer(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const int bytes = args.get(0).isInt32() ? args[0].toInt32() : 0;
    if (s_buffer) glDeleteBuffers(1, &s_buffer);
    s_buffer = 0;
    if (bytes > 0) {
        glGenBuffers(1, &s_buffer);
        glBindBuffer(GL_ARRAY_BUFFER, s_buffer);
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    args.rval().setUndefined();
    return true;
}

// grid(): a 2 x 2 grid. gridOf(node grid) and stencilOf(clipping node): what the node holds.
bool coreGrid(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().set(jsb::objectValue<vexel::GridBase>(cx, vexel::Grid3D::create(vexel::Size(2, 2))));
    return true;
}

bool coreGridOf(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = args.get(0).isObject() ? jsb_native_cast<vexel::NodeGrid>(args[0]) : nullptr;
    args.rval().set(jsb::objectValue<vexel::GridBase>(cx, node ? node->getGrid() : nullptr));
    return true;
}

bool coreStencilOf(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = args.get(0).isObject() ? jsb_native_cast<vexel::ClippingNode>(args[0]) : nullptr;
    args.rval().set(jsb::objectValue<vexel::Node>(cx, node ? node->getStencil() : nullptr));
    return true;
}

// batch(file): a sprite batch node of the image holding two sprites of it.
bool coreBatch(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string file;
    if (!jsb::toString(cx, args.get(0), &file)) return false;
    vexel::SpriteBatchNode* batch = vexel::SpriteBatchNode::create(file);
    if (batch) {
        for (int i = 0; i < 2; ++i) batch->addChild(vexel::Sprite::createWithTexture(batch->getTexture()));
    }
    args.rval().set(jsb::objectValue<vexel::SpriteBatchNode>(cx, batch));
    return true;
}

// tmxLayer(): the 3 x 2 layer "ground" of an orthogonal map of 8-pixel tiles over the square image;
// its GIDs row by row are 1, 2, 3 | 4, 1 flipped horizontally, 0.
bool coreTmxLayer(JSContext* cx, unsigned argc, JS::Value* vp)
{
    std::string tiles;
    for (uint32_t gid : {1u, 2u, 3u, 4u, 0x80000001u, 0u}) tiles += "<tile gid=\"" + std::to_string(gid) + "\"/>";
    const std::string xml =
        "<?xml version=\"1.0\"?><map version=\"1.0\" orientation=\"orthogonal\" width=\"3\" height=\"2\" "
        "tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" name=\"sheet\" tilewidth=\"8\" "
        "tileheight=\"8\"><image source=\"square.png\" width=\"16\" height=\"16\"/></tileset>"
        "<layer name=\"ground\" width=\"3\" height=\"2\"><data>" + tiles + "</data></layer></map>";
    vexel::TMXTiledMap* map = vexel::TMXTiledMap::createWithXML(xml, std::string(VX_TEST_FIXTURES) + "/bindings/");
    JS::CallArgsFromVp(argc, vp).rval().set(jsb::objectValue<vexel::TMXLayer>(cx, map ? map->getLayer("ground") : nullptr));
    return true;
}

// The path of a file of tests/fixtures.
bool coreFixture(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string name;
    if (!jsb::toString(cx, args.get(0), &name)) return false;
    args.rval().set(jsb::stringValue(cx, std::string(VX_TEST_FIXTURES) + "/" + name));
    return true;
}

void registerCoreHelpers(JSContext* cx, JS::HandleObject global)
{
    static const JSFunctionSpec helpers[] = {
        JS_FN("fileUtils", coreFileUtils, 0, 0),
        JS_FN("eventTouch", coreEventTouch, 0, 0),
        JS_FN("touchCount", coreTouchCount, 1, 0),
        JS_FN("activate", coreActivate, 1, 0),
        JS_FN("slot", coreSlot, 2, 0),
        JS_FN("running", coreRunning, 1, 0),
        JS_FN("nativeKind", coreNativeKind, 1, 0),
        JS_FN("inner", coreInner, 1, 0),
        JS_FN("repeatTimes", coreRepeatTimes, 1, 0),
        JS_FN("speedOf", coreSpeedOf, 1, 0),
        JS_FN("delegates", coreDelegates, 0, 0),
        JS_FN("scratch", coreScratch, 0, 0),
        JS_FN("fileExists", coreFileExists, 1, 0),
        JS_FN("foreignNode", coreForeignNode, 0, 0),
        JS_FN("keyboard", coreKeyboard, 1, 0),
        JS_FN("fixture", coreFixture, 1, 0),
        JS_FN("renderTexture", coreRenderTexture, 2, 0),
        JS_FN("camera", coreCamera, 0, 0),
        JS_FN("frame", coreFrame, 1, 0),
        JS_FN("programState", coreProgramState, 1, 0),
        JS_FN("vertexBuffer", coreVertexBuffer, 1, 0),
        JS_FN("grid", coreGrid, 0, 0),
        JS_FN("batch", coreBatch, 1, 0),
        JS_FN("tmxLayer", coreTmxLayer, 0, 0),
        JS_FN("gridOf", coreGridOf, 1, 0),
        JS_FN("stencilOf", coreStencilOf, 1, 0),
        JS_FS_END,
    };
    JS::RootedObject core(cx, JS_NewPlainObject(cx));
    if (!core || !JS_DefineFunctions(cx, core, helpers)) return;
    JS_DefineProperty(cx, global, "__core", core, 0);
}

// A node made while no script engine was installed.
struct ForeignNode : vexel::Node {
    ForeignNode() { _scriptType = vexel::kScriptTypeNone; }
};

bool coreForeignNode(JSContext* cx, unsigned argc, JS::Value* vp)
{
    auto* node = new ForeignNode();
    node->autorelease();
    JS::CallArgsFromVp(argc, vp).rval().set(jsb::objectValue<vexel::Node>(cx, static_cast<vexel::Node*>(node)));
    return true;
}

} // namespace

class CoreManualBindings : public BindingScriptTest {
protected:
    void addTestRegistrars(ScriptingCore* core) override
    {
        core->addRegistrationCallback(registerStandIns);
        core->addRegistrationCallback(registerCoreHelpers);
    }

    void TearDown() override
    {
        BindingScriptTest::TearDown();
        for (vexel::Ref* ref : s_held) ref->release();
        s_held.clear();
    }
};

class CoreManualBindingScripts : public CoreManualBindings, public ::testing::WithParamInterface<const char*> {};

TEST_P(CoreManualBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, CoreManualBindingScripts,
                         ::testing::Values("core_registration.js", "core_nodes.js", "core_actions.js",
                                           "core_touches.js", "core_menus.js", "core_files.js",
                                           "core_classes.js", "core_scene.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// A console that exists before the registration keeps its own properties and gains log.
TEST_F(CoreManualBindings, ExistingConsoleKeepsItsProperties)
{
    ASSERT_TRUE(eval("console = {keep: 7};"));
    JS::RootedObject global(cx(), ScriptingCore::getInstance()->getGlobalObject());
    {
        JSAutoRealm realm(cx(), global);
        register_vexel_js_core(cx(), global);
    }
    EXPECT_TRUE(eval("if (console.keep !== 7 || typeof console.log !== 'function') throw new Error('lost');"));
}

// A process that exits while the engine runs, with delegates, schedules and callbacks registered,
// shuts the host down from its exit handler without touching tables already gone.
TEST_F(CoreManualBindings, ExitWhileTheEngineRunsIsClean)
{
    // The child runs this test from the start in a fresh process: no fork of a process with GL threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            eval("var t = {onTouchBegan: function () { return true; }};"
                 "vx.registerTargetedDelegate(1, true, t);"
                 "var n = new vx.Node(); n.retain(); n.schedule(function () {}, 1);"
                 "var c = vx.CallFunc.create(function () {}); c.retain();");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// Shutting the host down drops every touch delegate with its listeners and roots, so none is left
// for the context of a restart.
TEST_F(CoreManualBindings, ShutdownDropsTouchDelegates)
{
    ASSERT_TRUE(eval("vx.registerTargetedDelegate(1, true, {}); vx.registerStandardDelegate({});"));
    EXPECT_EQ(jsb_touch_delegate_count(), 2u);
    ScriptingCore::getInstance()->shutdownEngine();
    EXPECT_EQ(jsb_touch_delegate_count(), 0u);
}

// Natives that fail without a message raise an exception the script can catch.
TEST_F(CoreManualBindings, RefusalsWithoutAMessageCanBeCaught)
{
    for (const char* source : {"__core.eventTouch().setTouches(null);", "vx.Label.createWithTTF({});"})
        EXPECT_TRUE(refusesCatchably(source)) << source;
}

} // namespace vexel_test
