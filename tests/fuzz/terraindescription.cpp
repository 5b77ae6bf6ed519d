// Terrain descriptions from script: any JSON text, parsed by the script engine, through the
// conversion that jsb.Terrain.create applies; a description that converts makes a terrain of the
// height map written here (its own sizes, scales and detail maps are the input's).
#include <js/CompilationAndEvaluation.h>
#include <js/JSON.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hostkit/uikit/ImageEncoding.h"
#include "tests/fuzz/FuzzFiles.h"
#include "tests/support/OffscreenSurface.h"
#include "vexel/3d/VXTerrain.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/scripting/js-bindings/manual/3d/jsb_vexel_3d_manual.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

namespace {

std::string heightMap()
{
    std::vector<uint8_t> pixels(17 * 17 * 4, 255);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = static_cast<uint8_t>(i % 251);
    std::vector<uint8_t> png = hostkit::encodePNG(pixels.data(), 17, 17, 4);
    return vexel_fuzz::writeInputFile(png.data(), png.size(), "height.png");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static vexel_test::OffscreenSurface* surface = new vexel_test::OffscreenSurface(4, 4);
    static const std::string height = heightMap();
    static ScriptingCore* core = [] {
        ScriptingCore* c = ScriptingCore::getInstance();
        c->startEngine();
        return c;
    }();
    (void)surface;
    JSContext* cx = core->getGlobalContext();
    JS::RootedObject global(cx, core->getGlobalObject());
    if (!cx || !global) return 0;
    JSAutoRealm realm(cx, global);
    JS::RootedString text(cx, JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(reinterpret_cast<const char*>(data), size)));
    JS::RootedValue value(cx);
    if (text && JS_ParseJSON(cx, text, &value)) {
        vexel::Terrain::TerrainData description;
        if (jsval_to_TerrainData(cx, value, &description)) {
            description._heightMapSrc = height;
            vexel::Terrain::create(description);
        }
    }
    JS_ClearPendingException(cx);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
