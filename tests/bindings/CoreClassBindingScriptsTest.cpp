// The scripts of tests/scripts/bindings for caches, sprite batches, parallax nodes, tile maps,
// components, the application and the simple audio engine, run in the real host over a headless
// director. The fixture writes the images, sprite sheet and maps they load into a scratch folder at
// the front of the search paths.
#include <array>
#include <memory>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <js/Array.h>
#include <js/PropertyAndElement.h>

#include "hostkit/uikit/ImageEncoding.h"
#include "hostkit/uikit/UIApplication.h"
#include "tests/bindings/BindingScriptTest.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tilemap/TMXFixtures.h"
#include "vexel/audio/VXSimpleAudioEngine.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXApplication.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXSAXParser.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXComponent.h"
#include "vexel/scene/VXComponentContainer.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

namespace vexel_test {

namespace {

using Rgba = std::array<uint8_t, 4>;

// One row of 16 x 16 tiles of solid colours.
void writeTiles(const std::string& path, const std::vector<Rgba>& colours)
{
    const int width = 16 * static_cast<int>(colours.size());
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * 16 * 4);
    for (size_t i = 0; i < pixels.size() / 4; ++i) {
        const Rgba& c = colours[(i % static_cast<size_t>(width)) / 16];
        std::copy(c.begin(), c.end(), &pixels[i * 4]);
    }
    const std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), width, 16, 4);
    tmx_fixtures::writeFile(path, std::string(png.begin(), png.end()));
}

// A 3 x 2 orthogonal map of 16-point tiles over tiles.png (GID 1 red, GID 2 blue). Row 0 is the top
// row: red, empty, blue flipped horizontally; row 1: blue, red, red.
std::string mapText()
{
    const uint32_t flipX = 0x80000000u;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<map version=\"1.0\" orientation=\"orthogonal\" width=\"3\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">\n"
           " <properties><property name=\"level\" value=\"7\"/></properties>\n"
           " <tileset firstgid=\"1\" name=\"sheet\" tilewidth=\"16\" tileheight=\"16\">\n"
           "  <image source=\"tiles.png\" width=\"32\" height=\"16\"/>\n"
           "  <tile id=\"1\"><properties><property name=\"kind\" value=\"water\"/></properties></tile>\n"
           " </tileset>\n"
           " <layer name=\"ground\" width=\"3\" height=\"2\">\n"
           "  <properties><property name=\"depth\" value=\"2\"/></properties>\n"
           "  <data encoding=\"base64\">" +
           tmx_fixtures::base64Of(tmx_fixtures::gidBytes({1, 0, 2 | flipX, 2, 1, 1})) +
           "</data>\n"
           " </layer>\n"
           " <objectgroup name=\"spawns\">\n"
           "  <properties><property name=\"team\" value=\"red\"/></properties>\n"
           "  <object name=\"start\" x=\"16\" y=\"8\" width=\"4\" height=\"4\"/>\n"
           " </objectgroup>\n"
           "</map>\n";
}

// A 3 x 2 uncompressed 24-bit TGA of red bytes, bottom row first: 1 0 2, then 2 1 0.
std::string atlasMap()
{
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 3;
    bytes[14] = 2;
    bytes[16] = 24;
    for (uint8_t red : {1, 0, 2, 2, 1, 0}) bytes += std::string{'\0', '\0', static_cast<char>(red)};
    return bytes;
}

// Two frames over tiles.png, named after their colours, and one animation over them.
const char* const kSheet =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict>\n"
    " <key>frames</key><dict>\n"
    "  <key>red.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>\n"
    "  <key>blue.png</key><dict><key>frame</key><string>{{16,0},{16,16}}</string><key>offset</key><string>{0,0}</string>"
    "<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>\n"
    " </dict>\n"
    " <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>tiles.png</string></dict>\n"
    "</dict></plist>\n";

const char* const kAnimations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\"><dict>\n"
    " <key>animations</key><dict>\n"
    "  <key>blink</key><dict><key>delay</key><real>0.1</real><key>frames</key>"
    "<array><string>red.png</string><string>blue.png</string></array></dict>\n"
    " </dict>\n"
    "</dict></plist>\n";

// The program's own application class, which has no script class of its own.
struct GameApplication : vexel::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

vexel::SAXParser s_parser;

// __core.plistParser(): a parser's script object (the host's own is handed out by hand-written code).
bool corePlistParser(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().set(jsb::objectValue<vexel::SAXParser>(cx, &s_parser));
    return true;
}

// __core.sprite(file): a new sprite of the image file, as its script object.
bool coreSprite(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string file;
    if (!jsb::toString(cx, args.get(0), &file)) return false;
    vexel::Sprite* sprite = vexel::Sprite::create(file);
    args.rval().set(jsb::objectValue<vexel::Node>(cx, sprite));
    return true;
}

// __core.texture(file): the texture cache's texture of the image file.
bool coreTexture(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string file;
    if (!jsb::toString(cx, args.get(0), &file)) return false;
    vexel::Texture2D* texture = vexel::Director::getInstance()->getTextureCache()->addImage(file);
    args.rval().set(jsb::objectValue<vexel::Texture2D>(cx, texture));
    return true;
}

// __core.scheduleUpdate(node): the node's update every frame, which visits its components (the
// script form belongs to the hand-written node bindings).
bool coreScheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = args.get(0).isObject() ? jsb::nativeAs<vexel::Node>(&args[0].toObject()) : nullptr;
    if (node) node->scheduleUpdate();
    args.rval().setUndefined();
    return true;
}

std::vector<vexel::Ref*> s_keptByScripts;

// __core.keep(object): retains the native until the test ends, as a script's retain would.
bool coreKeep(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* ref = args.get(0).isObject() ? jsb::nativeAs<vexel::Ref>(&args[0].toObject()) : nullptr;
    if (ref) {
        ref->retain();
        s_keptByScripts.push_back(ref);
    }
    args.rval().set(args.get(0));
    return true;
}

std::vector<std::unique_ptr<vexel::ComponentContainer>> s_containers;

// __core.container(node): a component container of the node, owned by the test (no binding hands
// one out).
bool coreContainer(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = args.get(0).isObject() ? jsb::nativeAs<vexel::Node>(&args[0].toObject()) : nullptr;
    s_containers.emplace_back(new vexel::ComponentContainer(node));
    args.rval().set(jsb::objectValue<vexel::ComponentContainer>(cx, s_containers.back().get()));
    return true;
}

// __core.atlasCapacity(batch): the quads its atlas holds room for (the atlas has no script class).
bool coreAtlasCapacity(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* batch = args.get(0).isObject() ? jsb::nativeAs<vexel::SpriteBatchNode>(&args[0].toObject()) : nullptr;
    vexel::TextureAtlas* atlas = batch ? batch->getTextureAtlas() : nullptr;
    args.rval().setInt32(atlas ? static_cast<int32_t>(atlas->getCapacity()) : -1);
    return true;
}

// __core.pixel(x, y): the frame buffer's [r, g, b, a] at (x, y), y counted up from the bottom row.
bool corePixel(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::array<uint8_t, 4> rgba{};
    glReadPixels(args.get(0).isInt32() ? args[0].toInt32() : 0, args.get(1).isInt32() ? args[1].toInt32() : 0, 1, 1,
                 GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 4));
    if (!array) return false;
    for (uint32_t i = 0; i < 4; ++i) {
        if (!JS_SetElement(cx, array, i, static_cast<int32_t>(rgba[i]))) return false;
    }
    args.rval().setObject(*array);
    return true;
}

// __core.drawCalls(): the draw calls of the last frame (the cameras' depth brushes count none).
bool coreDrawCalls(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const uint64_t calls = vexel::Director::getInstance()->getRenderer()->getDrawCallCount();
    JS::CallArgsFromVp(argc, vp).rval().setNumber(static_cast<double>(calls));
    return true;
}

} // namespace

class CoreClassBindingScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        BindingScriptTest::SetUp();
        const std::string folder = vexel_test::ownFolder("core-bindings");
        writeTiles(folder + "/tiles.png", {{255, 0, 0, 255}, {0, 0, 255, 255}});
        tmx_fixtures::writeFile(folder + "/map.tmx", mapText());
        tmx_fixtures::writeFile(folder + "/sheet.plist", kSheet);
        tmx_fixtures::writeFile(folder + "/animations.plist", kAnimations);
        tmx_fixtures::writeFile(folder + "/broken.tmx", "<map version=\"1.0\"");
        tmx_fixtures::writeFile(folder + "/atlas.tga", atlasMap());
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        files->addSearchPath(folder, true);
        files->purgeCachedEntries();

        static const JSFunctionSpec helpers[] = {
            JS_FN("plistParser", corePlistParser, 0, 0),
            JS_FN("sprite", coreSprite, 1, 0),
            JS_FN("texture", coreTexture, 1, 0),
            JS_FN("scheduleUpdate", coreScheduleUpdate, 1, 0),
            JS_FN("keep", coreKeep, 1, 0),
            JS_FN("container", coreContainer, 1, 0),
            JS_FN("atlasCapacity", coreAtlasCapacity, 1, 0),
            JS_FN("pixel", corePixel, 2, 0),
            JS_FN("drawCalls", coreDrawCalls, 0, 0),
            JS_FS_END,
        };
        JS::RootedObject global(cx(), ScriptingCore::getInstance()->getGlobalObject());
        JSAutoRealm realm(cx(), global);
        JS::RootedObject core(cx(), JS_NewPlainObject(cx()));
        ASSERT_TRUE(core && JS_DefineFunctions(cx(), core, helpers));
        JS::RootedValue value(cx(), JS::ObjectValue(*core));
        ASSERT_TRUE(JS_DefineProperty(cx(), global, "__core", value, 0));
    }

    void TearDown() override
    {
        for (vexel::Ref* ref : s_keptByScripts) ref->release();
        s_keptByScripts.clear();
        BindingScriptTest::TearDown();
        s_containers.clear();
        hostkit::UIApplication::sharedApplication().setURLOpener("");
    }

    GameApplication application;
};

TEST_P(CoreClassBindingScripts, Pass)
{
    // The opener program "true" stands in for the platform: it accepts every URL it is handed.
    // OpenAL Soft's null device lets the audio engine keep its state without a sound card.
    setenv("ALSOFT_DRIVERS", "null", 1);
    hostkit::UIApplication::sharedApplication().setURLOpener("true");
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, CoreClassBindingScripts,
                         ::testing::Values("module_order.js", "application_caches.js", "sprite_batch.js",
                                           "parallax.js", "tmx_info.js", "tilemap.js", "components.js",
                                           "audio_engine.js", "text_field.js", "tilemap_atlas.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

// Classes that scripts cannot construct refuse new with an exception the script can catch.
TEST_F(BindingScriptTest, CoreSingletonClassesCannotBeConstructed)
{
    for (const char* name : {"PlistParser", "Application", "SpriteFrameCache", "ComponentContainer", "AudioEngine"}) {
        EXPECT_TRUE(refusesCatchably(std::string("new vx.") + name + "();")) << name;
    }
}

} // namespace vexel_test

namespace vexel_test {

// The engine ended by native code (the application shell, for example) leaves the script object
// kept from before without a native: calls fail instead of reaching the deleted engine.
TEST_F(BindingScriptTest, AudioEngineEndedNativelyLeavesNoStaleScriptObject)
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    ASSERT_TRUE(eval("var kept = vx.AudioEngine.getInstance(); kept.getMusicVolume();"));
    VexelAudio::SimpleAudioEngine::end();
    logLines().clear();
    bool pending = false;
    EXPECT_FALSE(eval("kept.getMusicVolume();", &pending));
    EXPECT_TRUE(pending);
    bool reported = false;
    for (const std::string& line : logLines())
        reported |= line == "js_vexel_SimpleAudioEngine_getBackgroundMusicVolume : Invalid Native Object";
    EXPECT_TRUE(reported);
    EXPECT_TRUE(eval("if (vx.AudioEngine.getInstance() === kept) throw new Error('stale'); vx.AudioEngine.end();"));
}

} // namespace vexel_test
