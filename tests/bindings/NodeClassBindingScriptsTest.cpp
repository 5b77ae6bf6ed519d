// The scripts of the sprite, image, texture-cache, particle, render-texture, transition, progress,
// camera, grid, program and material classes, run in the real host over a headless director.
// The global "__probe" reads what scripts cannot: frame-buffer and image pixels, the device
// stand-ins.
#include <GLES2/gl2.h>
#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <string>
#include <vector>

#include "hostkit/audio_toolbox/SystemSound.h"
#include "hostkit/uikit/ImageEncoding.h"
#include "hostkit/uikit/UIApplication.h"
#include "tests/bindings/BindingScriptTest.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

namespace vexel_test {

namespace {

JS::Value rgbaArray(JSContext* cx, const uint8_t* px)
{
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 4));
    if (!array) return JS::NullValue();
    for (uint32_t i = 0; i < 4; ++i) JS_SetElement(cx, array, i, static_cast<int32_t>(px[i]));
    return JS::ObjectValue(*array);
}

// The frame-buffer pixel at (x, y), origin at the bottom left, as [r, g, b, a].
bool probePixel(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    int32_t x = 0, y = 0;
    if (!JS::ToInt32(cx, args.get(0), &x) || !JS::ToInt32(cx, args.get(1), &y)) return false;
    uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    args.rval().set(rgbaArray(cx, rgba));
    return true;
}

// The pixel of an RGBA8888 image at (x, y), row 0 first, as [r, g, b, a]; null outside it.
bool probeImagePixel(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* image = args.get(0).isObject() ? jsb::nativeAs<vexel::Image>(&args[0].toObject()) : nullptr;
    int32_t x = 0, y = 0;
    if (!image || !JS::ToInt32(cx, args.get(1), &x) || !JS::ToInt32(cx, args.get(2), &y)) return false;
    if (!image->getData() || x < 0 || y < 0 || x >= image->getWidth() || y >= image->getHeight() ||
        image->getRenderFormat() != vexel::Texture2D::PixelFormat::RGBA8888) {
        args.rval().setNull();
        return true;
    }
    args.rval().set(rgbaArray(cx, image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * 4));
    return true;
}

bool probeKeepScreenOn(JSContext*, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setBoolean(hostkit::UIApplication::sharedApplication().isIdleTimerDisabled());
    return true;
}

bool probeVibrations(JSContext*, unsigned argc, JS::Value* vp)
{
    JS::CallArgsFromVp(argc, vp).rval().setNumber(
        static_cast<double>(hostkit::systemSoundPlayCount(hostkit::kSystemSoundID_Vibrate)));
    return true;
}

// Runs frames until the script function answers true, sleeping a little between them so that worker
// threads get on; at most the given number of milliseconds. Answers the function's last result.
bool probeFramesUntil(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    int32_t budget = 2000;
    if (args.length() > 1 && !JS::ToInt32(cx, args[1], &budget)) return false;
    JS::RootedValue result(cx, JS::FalseValue());
    for (int32_t waited = 0; waited <= budget; waited += 5) {
        if (!JS::Call(cx, JS::UndefinedHandleValue, args.get(0), JS::HandleValueArray::empty(), &result)) return false;
        if (JS::ToBoolean(result)) break;
        hostkit::RunLoop::main().runOnce();
        vexel::Director::getInstance()->mainLoop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    args.rval().set(result);
    return true;
}

bool probeFileExists(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string path;
    if (!jsb::toString(cx, args.get(0), &path)) return false;
    args.rval().setBoolean(vexel::FileUtils::getInstance()->isFileExist(path));
    return true;
}

void writeFile(const std::string& path, const void* bytes, size_t size)
{
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes, 1, size, f);
        std::fclose(f);
    }
}

// "red.png": 8 x 8 opaque red. "quads.png": 8 x 8, red, green, blue and white quarters (top left,
// top right, bottom left, bottom right). "spark.plist": a gravity emitter that uses "red.png".
void writeFixtures(const std::string& folder)
{
    std::vector<uint8_t> red(8 * 8 * 4), quads(8 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            uint8_t* r = &red[(y * 8 + x) * 4];
            r[0] = 255, r[1] = 0, r[2] = 0, r[3] = 255;
            uint8_t* q = &quads[(y * 8 + x) * 4];
            const int quarter = (y < 4 ? 0 : 2) + (x < 4 ? 0 : 1);
            static const uint8_t colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
            for (int c = 0; c < 4; ++c) q[c] = colours[quarter][c];
        }
    }
    std::vector<uint8_t> png = hostkit::encodePNG(red.data(), 8, 8, 4);
    writeFile(folder + "red.png", png.data(), png.size());
    png = hostkit::encodePNG(quads.data(), 8, 8, 4);
    writeFile(folder + "quads.png", png.data(), png.size());
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>40</integer>
<key>duration</key><real>-1</real>
<key>particleLifespan</key><real>2</real>
<key>emitterType</key><integer>0</integer>
<key>startParticleSize</key><real>6</real>
<key>finishParticleSize</key><real>6</real>
<key>speed</key><real>10</real>
<key>angle</key><real>90</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>
<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>
<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>771</integer>
<key>textureFileName</key><string>red.png</string>
</dict></plist>
)";
    writeFile(folder + "spark.plist", plist.data(), plist.size());

    const std::string vert = "attribute vec4 a_position;\nuniform vec2 u_offset;\n"
                             "void main() { gl_Position = a_position + vec4(u_offset, 0.0, 0.0); }\n";
    const std::string frag = "precision mediump float;\nuniform vec4 u_color;\n"
                             "void main() { gl_FragColor = u_color; }\n";
    writeFile(folder + "flat.vert", vert.data(), vert.size());
    writeFile(folder + "flat.frag", frag.data(), frag.size());
    const std::string material = "material box\n{\n"
                                 "    technique lit\n    {\n        pass one\n        {\n"
                                 "            shader\n            {\n"
                                 "                vertexShader = flat.vert\n                fragmentShader = flat.frag\n"
                                 "                u_color = 1,0,0,1\n            }\n        }\n    }\n"
                                 "    technique outline\n    {\n        pass\n        {\n"
                                 "            shader\n            {\n"
                                 "                vertexShader = flat.vert\n                fragmentShader = flat.frag\n"
                                 "            }\n        }\n    }\n}\n";
    writeFile(folder + "box.material", material.data(), material.size());
}

} // namespace

class NodeClassBindingScripts : public BindingScriptTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        BindingScriptTest::SetUp();
        vexel::FileUtils* files = vexel::FileUtils::getInstance();
        const std::string writable = files->getWritablePath();
        writeFixtures(writable);
        std::vector<std::string> paths = files->getSearchPaths();
        paths.push_back(writable);
        files->setSearchPaths(paths);

        static const JSFunctionSpec probes[] = {
            JS_FN("pixel", probePixel, 2, 0),
            JS_FN("imagePixel", probeImagePixel, 3, 0),
            JS_FN("keepScreenOn", probeKeepScreenOn, 0, 0),
            JS_FN("vibrations", probeVibrations, 0, 0),
            JS_FN("fileExists", probeFileExists, 1, 0),
            JS_FN("framesUntil", probeFramesUntil, 2, 0),
            JS_FS_END,
        };
        JSContext* context = cx();
        JS::RootedObject global(context, ScriptingCore::getInstance()->getGlobalObject());
        JSAutoRealm realm(context, global);
        JS::RootedObject probe(context, JS_NewPlainObject(context));
        ASSERT_TRUE(probe && JS_DefineFunctions(context, probe, probes));
        JS::RootedValue writablePath(context, jsb::stringValue(context, writable));
        ASSERT_TRUE(JS_DefineProperty(context, probe, "writable", writablePath, 0));
        ASSERT_TRUE(JS_DefineProperty(context, global, "__probe", probe, 0));
    }
};

TEST_P(NodeClassBindingScripts, Pass)
{
    EXPECT_TRUE(runFile(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Files, NodeClassBindingScripts,
                         ::testing::Values("sprite.js", "image.js", "texture_cache.js", "particles.js",
                                           "render_texture.js", "transitions.js", "progress_timer.js", "camera.js",
                                           "grid.js", "gl_program.js", "material.js", "misuse.js", "script_files.js"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

} // namespace vexel_test

namespace vexel_test {

// The easing interface of the transitions refuses construction with an exception the script can catch.
TEST_F(BindingScriptTest, TransitionEaseSceneCannotBeConstructed)
{
    EXPECT_TRUE(refusesCatchably("new vx.TransitionEaseScene();"));
}

} // namespace vexel_test
