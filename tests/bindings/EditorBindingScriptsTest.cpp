// The scripts of the editor-format, scene-builder and audio-engine bindings run in the real host over
// a headless director, with the modules registered in the application's order. Each script's writable
// folder gets the files it reads: a UI file with actions, scene-builder documents written by our own
// writer, a red image and sine tones. OpenAL Soft writes what the audio engine plays to a wave file.
#include <fstream>
#include <string>
#include <vector>

#include "hostkit/uikit/ImageEncoding.h"
#include "jsb_vexel_audioengine_auto.hpp"
#include "jsb_vexel_auto.hpp"
#include "jsb_vexel_builder_auto.hpp"
#include "jsb_vexel_spine_auto.hpp"
#include "jsb_vexel_studio_auto.hpp"
#include "tests/audio/AudioTestSupport.h"
#include "tests/bindings/BindingScriptTest.h"
#include "tests/editor-support/vexelbuilder/VXBWriter.h"
#include "tests/scene/SpriteSheetFixtures.h"
#include "tests/support/FileContents.h"
#include "vexel/audio/VXAudioEngine.h"
#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/scene/VXSpriteFrameCache.h"
#include "vexel/scripting/js-bindings/manual/spine/jsb_vexel_spine_manual.h"
#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"
#include "vexel/scripting/js-bindings/manual/vexelbuilder/js_bindings_vxbreader.h"
#include "vexel/scripting/js-bindings/manual/vexelstudio/jsb_vexel_studio_manual.h"
#include "vexel/ui/VXWidget.h"

namespace vexel_test {

namespace {

enum PropertyType { kPosition = 0, kSize = 1, kSpriteFrame = 10, kBlock = 21 };

std::vector<vexel::Ref*>& keptWidgets()
{
    static std::vector<vexel::Ref*> widgets;
    return widgets;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// A script-controlled layer 64 x 64 (the document root, outlet "root") with sequences "intro" (id 0,
// one second, a callback keyframe "onHalf" for the document root at 0.5 s) and "outro" (id 1, half a
// second); its menu item is the owner's outlet "play" with the owner's callback "onPlay".
std::vector<uint8_t> storyDocument()
{
    VXBWriter w(true);
    w.uint(2);
    w.sequence(1, "intro", 0, -1, {{0.5f, "onHalf", 1}});
    w.sequence(0.5f, "outro", 1, -1);
    w.sint(-1);
    w.node("VXLayer", 1, "root");
    w.uint(0);
    w.uint(1);
    w.uint(0);
    w.property(kSize, "contentSize"); w.real(64); w.real(64); w.uint(0);
    w.uint(1);
    w.node("VXMenuItemImage", 2, "play");
    w.uint(0);
    w.uint(1);
    w.uint(0);
    w.property(kBlock, "block"); w.str("onPlay"); w.uint(2);
    w.uint(0);
    return w.document();
}

// A root of the empty class name (made by the loader that vx._Reader.create() registers) holding a
// red 8 x 8 sprite at (20, 20) and a menu item whose callback "onPlay:" names the document root.
std::vector<uint8_t> proxyDocument()
{
    VXBWriter w;
    w.uint(0);
    w.sint(-1);
    w.node("");
    w.uint(0);
    w.uint(0);
    w.uint(0);
    w.uint(2);
    w.node("VXSprite");
    w.uint(0);
    w.uint(2);
    w.uint(0);
    w.property(kSpriteFrame, "displayFrame"); w.str(""); w.str("red.png");
    w.property(kPosition, "position"); w.real(20); w.real(20); w.uint(0);
    w.uint(0);
    w.node("VXMenuItemImage");
    w.uint(0);
    w.uint(1);
    w.uint(0);
    w.property(kBlock, "block"); w.str("onPlay:"); w.uint(1);
    w.uint(0);
    return w.document();
}

void writeRedSquare(const std::string& path)
{
    std::vector<uint8_t> pixels(8 * 8 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = 255, pixels[i + 3] = 255;
    writeFile(path, hostkit::encodePNG(pixels.data(), 8, 8, 4));
}

// __editor.loadUI(file): reads a UI file (and with it its actions); the root widget (as a node), or
// null.
bool editorLoadUI(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string file;
    if (!jsval_to_std_string(cx, args.get(0), &file)) return false;
    vexel::ui::Widget* widget = vexelstudio::GUIReader::getInstance()->createWidgetFromJsonFile(file);
    if (widget) {
        widget->retain();
        keptWidgets().push_back(widget);
    }
    args.rval().set(jsb::objectValue<vexel::Node>(cx, widget));
    return true;
}

// __editor.tone(name, frequency, seconds): writes a sine tone into the writable folder; its path.
bool editorTone(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string name;
    if (!jsval_to_std_string(cx, args.get(0), &name)) return false;
    ToneSpec spec;
    spec.frequency = args.get(1).isNumber() ? args[1].toNumber() : 440;
    spec.seconds = args.get(2).isNumber() ? args[2].toNumber() : 0.2;
    const std::string written = writeTone(name, spec);
    args.rval().set(jsb::stringValue(cx, written));
    return true;
}

// __editor.pumpUntil(predicate, seconds): runs the scheduler and the run loop on the wall clock until
// the predicate answers true; whether it did in time.
bool editorPumpUntil(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedValue predicate(cx, args.get(0));
    const double seconds = args.get(1).isNumber() ? args[1].toNumber() : 5;
    bool failed = false;
    const bool done = pumpUntil(
        [&] {
            JS::RootedValue result(cx);
            if (failed || !JS_CallFunctionValue(cx, nullptr, predicate, JS::HandleValueArray::empty(), &result)) {
                failed = true;
                return true;
            }
            return JS::ToBoolean(result);
        },
        seconds);
    if (failed) return false;
    args.rval().setBoolean(done);
    return true;
}

// __editor.heardFrequency(): ends the audio engine (which closes the device and completes the wave
// file) and answers the frequency heard in it.
bool editorHeardFrequency(JSContext* cx, unsigned argc, JS::Value* vp)
{
    vexel::experimental::AudioEngine::end();
    JS::CallArgsFromVp(argc, vp).rval().setDouble(frequencyOf(waveOutputPath(), 0, 0));
    return true;
}

void registerEditorHelpers(JSContext* cx, JS::HandleObject global);

// The registrations of the fixture, as a restart of the script host runs them again.
bool relaunchEditorModules()
{
    ScriptingCore* core = ScriptingCore::getInstance();
    core->addRegistrationCallback(register_all_vexel);
    core->addRegistrationCallback(register_all_vexel_builder);
    core->addRegistrationCallback(register_vexel_builder_reader);
    core->addRegistrationCallback(register_all_vexel_studio);
    core->addRegistrationCallback(register_all_vexel_studio_manual);
    core->addRegistrationCallback(register_all_vexel_audioengine);
    core->addRegistrationCallback(register_vexel_js_core);
    core->startEngine();
    return true;
}

void registerEditorHelpers(JSContext* cx, JS::HandleObject global)
{
    static const JSFunctionSpec helpers[] = {
        JS_FN("loadUI", editorLoadUI, 1, 0),
        JS_FN("tone", editorTone, 3, 0),
        JS_FN("pumpUntil", editorPumpUntil, 2, 0),
        JS_FN("heardFrequency", editorHeardFrequency, 0, 0),
        JS_FS_END,
    };
    JS::RootedObject editor(cx, JS_NewPlainObject(cx));
    if (!editor || !JS_DefineFunctions(cx, editor, helpers)) return;
    JS_DefineProperty(cx, global, "__editor", editor, 0);
}

} // namespace

class EditorBindingTest : public BindingScriptTest {
protected:
    void addTestRegistrars(ScriptingCore* core) override
    {
        core->addRegistrationCallback(register_all_vexel_builder);
        core->addRegistrationCallback(register_vexel_builder_reader);
        core->addRegistrationCallback(register_all_vexel_studio);
        core->addRegistrationCallback(register_all_vexel_studio_manual);
        core->addRegistrationCallback(register_all_vexel_spine);
        core->addRegistrationCallback(register_all_vexel_spine_manual);
        core->addRegistrationCallback(register_all_vexel_audioengine);
        core->addRegistrationCallback(registerEditorHelpers);
    }

    void SetUp() override
    {
        // Before the first OpenAL call of the process.
        waveOutputPath();
        BindingScriptTest::SetUp();
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        const std::string writable = files->getWritablePath();
        writeFile(writable + "story.vxbi", storyDocument());
        writeFile(writable + "proxy.vxbi", proxyDocument());
        writeRedSquare(writable + "red.png");
        writeRedSquare(writable + "hero.png");
        writeRedSquare(writable + "cape.png");
        std::ofstream(writable + "hero.json") << readFileContents(VX_TEST_FIXTURES "/spine/hero.json");
        std::ofstream(writable + "hero.atlas") << readFileContents(VX_TEST_FIXTURES "/spine/hero.atlas");
        std::ofstream(writable + "actions.json") << readFileContents(VX_TEST_FIXTURES "/editor/actions.json");
        // Armature exports over a sheet of four 32 x 32 cells: red, green, blue and white.
        for (const char* name : {"hero_armature.json", "flag_armature.json"})
            std::ofstream(writable + name) << readFileContents(std::string(VX_TEST_FIXTURES "/editor/") + name);
        sprite_fixtures::writeQuadrantSheet(writable + "sheet.png");
        sprite_fixtures::writeText(
            writable + "sheet.plist",
            sprite_fixtures::plist(sprite_fixtures::metadata(2, "sheet.png") + "<key>frames</key><dict>" +
                                   sprite_fixtures::frame2("red.png", "{{0,0},{32,32}}") +
                                   sprite_fixtures::frame2("green.png", "{{32,0},{32,32}}") +
                                   sprite_fixtures::frame2("blue.png", "{{0,32},{32,32}}") +
                                   sprite_fixtures::frame2("white.png", "{{32,32},{32,32}}") + "</dict>"));
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(writable);
        paths.push_back(audioScratch() + "/");
        files->setSearchPaths(paths);
    }

    void TearDown() override
    {
        vexelstudio::ActionManagerEx::destroyInstance();
        vexelstudio::ArmatureDataManager::destroyInstance();
        vexel::SpriteFrameCache::getInstance()->removeSpriteFrames();
        for (vexel::Ref* widget : keptWidgets()) widget->release();
        keptWidgets().clear();
        vexel::experimental::AudioEngine::end();
        BindingScriptTest::TearDown();
    }
};

class EditorBindingScripts : public EditorBindingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EditorBindingScripts, Pass)
{
    ASSERT_TRUE(ScriptingCore::getInstance()->runScriptFile("frame_helpers.js"));
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, EditorBindingScripts,
                         ::testing::Values("studio_ui_actions.js", "builder_reader.js", "audio_engine_jsb.js",
                                           "studio_components.js", "armature_data.js", "spine_skeleton.js",
                                           "armature.js", "armature_lifetimes.js", "spine_lifetimes.js",
                                           "studio_draw_edges.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// The bone, keyframe and timeline scripts read their frames back with the node scripts' helpers.
class StudioTimelineScripts : public EditorBindingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StudioTimelineScripts, Pass)
{
    ASSERT_TRUE(ScriptingCore::getInstance()->runScriptFile("frame_helpers.js"));
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, StudioTimelineScripts, ::testing::Values("studio_bones.js", "studio_timelines.js",
                                                                               "studio_timeline_lifetimes.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Refusals with an exception the script can catch, and without a message.
TEST_F(EditorBindingTest, RefusalsRaiseWithoutAMessage)
{
    for (const char* source : {"new vxs.ActionManager();", "new jsb.AudioEngine();", "vx._Reader.create().load();",
                               "vx._Reader.create().load('proxy.vxbi', null, null, null);",
                               "vx._Reader.create().getAnimationManager().setCompletedAnimationCallback();",
                               "new vxs.BatchNode();", "new vxs.ArmatureDataManager();", "new vxs.ColliderDetector();",
                               "new vxs.DecorativeDisplay();", "new vxs.ColliderBody();", "new vxs.ColliderFilter();",
                               "vxs.VisibleFrame.create().setEasingParams(5);"}) {
        EXPECT_TRUE(refusesCatchably(source)) << source;
    }
    EXPECT_TRUE(eval("vx._Reader.create().load('proxy.vxbi');"));
}

// A restart of the script host registers every class again with fresh prototypes; the profiles that
// scripts made go with the old engine, and the singletons get new script objects.
TEST_F(EditorBindingTest, ARestartRegistersTheModulesAgain)
{
    ASSERT_TRUE(eval("var p = new jsb.AudioProfile(); p.name = 'old'; vxs.ActionManager.getInstance();"
                     "new vxs.ComController(); vx._Reader.create();"));
    jsb_set_launch_entry(relaunchEditorModules);
    ScriptingCore::getInstance()->restartEngine();
    jsb_set_launch_entry(nullptr);
    ASSERT_TRUE(ScriptingCore::getInstance()->isRunning());
    EXPECT_TRUE(eval("if (typeof p !== 'undefined') throw new Error('the old global');"
                     "if (vxs.ComAttribute.create().getInt('a', 4) !== 4) throw new Error('vxs');"
                     "if (!(vxs.ActionManager.getInstance() instanceof vxs.ActionManager)) throw new Error('manager');"
                     "var story = vx._Reader.create().load('story.vxbi');"
                     "if (!(story instanceof vx.Node)) throw new Error('reader');"
                     "story.setUserObject(null);"
                     "if (new jsb.AudioProfile().name !== '') throw new Error('profile');"));
}

// A proxy holds one selector name (colons removed), which every handler it gave out calls; it hands
// handlers out for itself as the target only, and claims outlets while declining custom properties.
TEST_F(EditorBindingTest, ACallbackProxyKeepsTheLastSelectorItResolved)
{
    VXBScriptCallbackProxy* proxy = VXBScriptCallbackProxy::create();
    ASSERT_NE(proxy, nullptr);
    EXPECT_NE(proxy->resolveMenuItemSelector(proxy, "onFirst:"), nullptr);
    EXPECT_EQ(proxy->getCallbackName(), "onFirst");
    EXPECT_NE(proxy->resolveControlSelector(proxy, "on:Second"), nullptr);
    EXPECT_EQ(proxy->getCallbackName(), "onSecond");
    vexel::Node* other = vexel::Node::create();
    EXPECT_EQ(proxy->resolveMenuItemSelector(other, "onThird"), nullptr);
    EXPECT_EQ(proxy->resolveControlSelector(other, "onThird"), nullptr);
    EXPECT_EQ(proxy->getCallbackName(), "onSecond");
    EXPECT_TRUE(proxy->assignMemberVariable(proxy, "anything", other));
    EXPECT_FALSE(proxy->assignCustomProperty(proxy, "anything", vexel::Value(1)));
    // Without an owner the handlers call nothing.
    proxy->menuItemCallback(nullptr);
    proxy->controlCallback(nullptr, vexel::extension::ControlEvent::TouchDown);
    vexelbuilder::VXBSelectorResolver* copy = proxy->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<VXBScriptCallbackProxy*>(copy)->getCallbackName(), "");
    static_cast<VXBScriptCallbackProxy*>(copy)->release();
}

} // namespace vexel_test
