// Hand-written methods of sprites, batch nodes, textures, menus, layers, tile layers, draw nodes, grid
// nodes, labels, render textures, cameras, clipping nodes, GL programs and their states, and the
// scene's 3D physics and navigation accessors.
//
// Object arguments are checked against the class the engine method takes: a native of another class
// is refused like an object without a native.

#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"

#include <js/Array.h>
#include <js/Conversions.h>
#include <js/ArrayBuffer.h>
#include <js/PropertyAndElement.h>
#include <js/experimental/TypedData.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "vexel/3d/VXAABB.h"
#include "vexel/navmesh/VXNavMesh.h"
#include "vexel/physics3d/VXPhysics3DWorld.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXAutoPolygon.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXClippingNode.h"
#include "vexel/scene/VXDrawNode.h"
#include "vexel/scene/VXGrid.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXMenu.h"
#include "vexel/scene/VXNodeGrid.h"
#include "vexel/scene/VXRenderTexture.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/vexel_specifics_support.h"
#include "vexel/text/VXLabel.h"
#include "vexel/tilemap/VXTMXLayer.h"

using namespace vexel;

namespace {

bool invalidNative(JSContext* cx, const char* name)
{
    jsb_report_invalid_native(cx, __FILE__, __LINE__, name);
    return false;
}

bool raisedInvalidNative(JSContext* cx)
{
    jsb_raise_error(cx, "Invalid Native Object");
    return false;
}

bool countError(JSContext* cx, const char* name, unsigned argc, unsigned expected)
{
    jsb_raise_error(cx, "%s : wrong number of arguments: %u, was expecting %u", name, argc, expected);
    return false;
}

bool plainWrongCount(JSContext* cx, unsigned argc, unsigned expected)
{
    jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, expected);
    return false;
}

bool namedArgumentError(JSContext* cx, const char* name)
{
    jsb_report_argument_error(cx, __FILE__, __LINE__, name);
    return false;
}

bool plainArgumentError(JSContext* cx, const char* name)
{
    jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Error processing arguments");
    return false;
}

enum class ObjectArg { Ok, NotObject, NoNative };

// An object argument of class T; null is accepted only when `nullable`.
template <typename T>
ObjectArg objectArg(JS::HandleValue value, bool nullable, T** out)
{
    *out = nullptr;
    if (value.isNull() && nullable) return ObjectArg::Ok;
    if (!value.isObject()) return ObjectArg::NotObject;
    *out = jsb_native_cast<T>(value);
    return *out ? ObjectArg::Ok : ObjectArg::NoNative;
}

// The single object argument of the setters named "<name> : ...".
template <typename T>
bool oneObjectArg(JSContext* cx, const JS::CallArgs& args, const char* name, bool nullable, T** out)
{
    if (args.length() != 1) return countError(cx, name, args.length(), 1);
    switch (objectArg(args[0], nullable, out)) {
    case ObjectArg::Ok: return true;
    case ObjectArg::NotObject: return namedArgumentError(cx, name);
    case ObjectArg::NoNative:
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Invalid Native Object");
        return false;
    }
    return false;
}

bool alignMenu(JSContext* cx, unsigned argc, JS::Value* vp, const char* name, bool rows)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* menu = jsb_core::thisNative<Menu>(cx, args);
    if (!menu) return raisedInvalidNative(cx);
    ValueVector values;
    if (!jsvals_variadic_to_ValueVector(cx, args.array(), argc, &values)) {
        jsb_raise_error(cx, "Error in %s", name);
        return false;
    }
    if (rows) menu->alignItemsInRowsWithArray(values);
    else menu->alignItemsInColumnsWithArray(values);
    args.rval().setUndefined();
    return true;
}

// A script TTF configuration; the custom glyph text lives in `glyphs` for the engine call.
bool jsval_to_TTFConfig(JSContext* cx, JS::HandleValue value, TTFConfig* config, std::string* glyphs)
{
    if (!value.isObject()) return false;
    JS::RootedObject obj(cx, &value.toObject());
    JS::RootedValue path(cx);
    JS::RootedValue size(cx);
    JS::RootedValue outline(cx);
    JS::RootedValue glyphSet(cx);
    JS::RootedValue custom(cx);
    JS::RootedValue distanceField(cx);
    if (!JS_GetProperty(cx, obj, "fontFilePath", &path) || !JS_GetProperty(cx, obj, "fontSize", &size) ||
        !JS_GetProperty(cx, obj, "outlineSize", &outline) || !JS_GetProperty(cx, obj, "glyphs", &glyphSet) ||
        !JS_GetProperty(cx, obj, "customGlyphs", &custom) ||
        !JS_GetProperty(cx, obj, "distanceFieldEnable", &distanceField)) {
        return false;
    }
    double fontSize = 0;
    double outlineSize = 0;
    double set = 0;
    if (!jsb_number_intake(cx, size, &fontSize) || !jsb_number_intake(cx, outline, &outlineSize) ||
        !jsb_number_intake(cx, glyphSet, &set)) {
        return false;
    }
    if (!jsval_to_std_string(cx, path, &config->fontFilePath) || !jsval_to_std_string(cx, custom, glyphs)) return false;
    config->fontSize = jsb_saturate<int>(fontSize);
    config->outlineSize = jsb_saturate<int>(outlineSize);
    const int glyphKind = jsb_saturate<int>(set);
    config->glyphs = glyphKind >= 0 && glyphKind <= 3 ? static_cast<GlyphSet>(glyphKind) : GlyphSet::DYNAMIC;
    config->distanceFieldEnabled = JS::ToBoolean(distanceField);
    config->customGlyphs = glyphKind == 3 && !glyphs->empty() ? glyphs->c_str() : nullptr;
    return true;
}

Scene* thisScene(JSContext* cx, const JS::CallArgs& args, const char* name)
{
    auto* scene = jsb_core::thisNative<Scene>(cx, args);
    if (!scene) invalidNative(cx, name);
    return scene;
}

} // namespace

// ---- Sprites and batch nodes ----

bool js_vexel_Sprite_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Sprite* sprite = nullptr;
    std::string file;
    Rect rect;
    if (argc == 0) {
        sprite = Sprite::create();
    } else if (argc == 1 && jsval_to_std_string(cx, args[0], &file)) {
        sprite = Sprite::create(file);
    } else if (argc == 2 && jsval_to_std_string(cx, args[0], &file) && jsval_to_Rect(cx, args[1], &rect)) {
        sprite = Sprite::create(file, rect);
    } else {
        jsb_raise_error(cx, "js_vexel_Sprite_create : wrong number of arguments");
        return false;
    }
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, sprite)));
    return true;
}

static bool polygonCall(JSContext* cx, unsigned argc, JS::Value* vp, const char* name, bool init)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* sprite = jsb_core::thisNative<Sprite>(cx, args);
    if (!sprite) return invalidNative(cx, name);
    if (argc != 1) return countError(cx, name, argc, 1);
    if (!args[0].isObject()) return namedArgumentError(cx, name);
    PolygonInfo* info = jsb_polygon_info_of(&args[0].toObject());
    if (!info) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Invalid Native Object");
        return false;
    }
    if (init) args.rval().setBoolean(sprite->initWithPolygon(*info));
    else {
        sprite->setPolygonInfo(*info);
        args.rval().setUndefined();
    }
    return true;
}

bool js_vexel_Sprite_initWithPolygon(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return polygonCall(cx, argc, vp, "js_vexel_Sprite_initWithPolygon", true);
}

bool js_vexel_Sprite_setPolygonInfo(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return polygonCall(cx, argc, vp, "js_vexel_Sprite_setPolygonInfo", false);
}

bool js_vexel_Sprite_textureLoaded(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* sprite = jsb_core::thisNative<Sprite>(cx, args);
    if (!sprite) return raisedInvalidNative(cx);
    args.rval().setBoolean(sprite->getTexture() != nullptr);
    return true;
}

bool js_vexel_SpriteBatchNode_getDescendants(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_SpriteBatchNode_getDescendants";
    auto* batch = jsb_core::thisNative<SpriteBatchNode>(cx, args);
    if (!batch) return invalidNative(cx, name);
    if (argc != 0) return countError(cx, name, argc, 0);
    const std::vector<Sprite*> sprites = batch->getDescendants();
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return false;
    JS::RootedValue element(cx);
    for (size_t i = 0; i < sprites.size(); ++i) {
        element = jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, sprites[i]));
        if (!JS_SetElement(cx, array, static_cast<uint32_t>(i), element)) return false;
    }
    args.rval().setObject(*array);
    return true;
}

bool js_vexel_VXTexture2D_setTexParameters(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* texture = jsb_core::thisNative<Texture2D>(cx, args);
    if (!texture) return raisedInvalidNative(cx);
    vexel::CallOutScope held(jsb::heldForCall(texture));
    if (argc != 4) return plainWrongCount(cx, argc, 4);
    uint32_t values[4] = {};
    for (unsigned i = 0; i < 4; ++i) {
        if (!jsval_to_uint32(cx, args[i], &values[i])) return plainArgumentError(cx, "js_vexel_VXTexture2D_setTexParameters");
    }
    texture->setTexParameters({values[0], values[1], values[2], values[3]});
    args.rval().setUndefined();
    return true;
}

// ---- Menus and layers ----

bool js_vexel_VXMenu_alignItemsInRows(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return alignMenu(cx, argc, vp, "js_vexel_VXMenu_alignItemsInRows", true);
}

bool js_vexel_VXMenu_alignItemsInColumns(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return alignMenu(cx, argc, vp, "js_vexel_VXMenu_alignItemsInColumns", false);
}

bool js_vexel_VXLayer_init(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* layer = jsb_core::thisNative<Layer>(cx, args);
    if (!layer) return invalidNative(cx, "js_vexel_VXLayer_init");
    if (argc != 0) return countError(cx, "js_vexel_VXLayer_init", argc, 0);
    // Initialising again may let go of the layer's last holder while its init runs.
    CallOutScope held(layer);
    args.rval().setBoolean(layer->init());
    return true;
}

// ---- Tile layers, draw nodes, grids and transforms ----

bool js_vexel_VXTMXLayer_getTileFlagsAt(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* layer = jsb_core::thisNative<TMXLayer>(cx, args);
    if (!layer) return raisedInvalidNative(cx);
    vexel::CallOutScope held(jsb::heldForCall(layer));
    if (argc != 1) return plainWrongCount(cx, argc, 1);
    Vec2 position;
    if (!jsval_to_Point(cx, args[0], &position)) return plainArgumentError(cx, "js_vexel_VXTMXLayer_getTileFlagsAt");
    TMXTileFlags flags = static_cast<TMXTileFlags>(0);
    layer->getTileGIDAt(position, &flags);
    args.rval().setNumber(static_cast<double>(flags));
    return true;
}

bool js_vexel_VXTMXLayer_getTiles(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* layer = jsb_core::thisNative<TMXLayer>(cx, args);
    if (!layer) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_VXTMXLayer_getTiles", "Invalid Native Object");
        return false;
    }
    if (argc != 0) return plainWrongCount(cx, argc, 0);
    const Size& size = layer->getLayerSize();
    const double cells = static_cast<double>(jsb_saturate<int32_t>(size.width)) * jsb_saturate<int32_t>(size.height);
    // A layer without tile data gives an empty array.
    const uint32_t* tiles = layer->getTiles();
    const size_t count = tiles && cells > 0 ? static_cast<size_t>(cells) : 0;
    JS::RootedObject array(cx, JS_NewUint32Array(cx, count));
    if (!array) {
        JS_ClearPendingException(cx);
        jsb_raise_error(cx, "Can't allocate enough memory.");
        return false;
    }
    if (count > 0) {
        bool shared = false;
        JS::AutoCheckCannotGC nogc;
        uint32_t* data = JS_GetUint32ArrayData(array, &shared, nogc);
        std::memcpy(data, tiles, count * sizeof(uint32_t));
    }
    args.rval().setObject(*array);
    return true;
}

bool js_vexel_VXDrawNode_drawPolygon(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_VXDrawNode_drawPolygon";
    auto* drawNode = jsb_core::thisNative<DrawNode>(cx, args);
    if (!drawNode) return raisedInvalidNative(cx);
    vexel::CallOutScope held(jsb::heldForCall(drawNode));
    if (argc != 4) return plainWrongCount(cx, argc, 4);
    bool isArray = false;
    if (!args[0].isObject() || !JS::IsArrayObject(cx, args[0], &isArray) || !isArray) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Vertex should be anArray object");
        return false;
    }
    Color4F fill;
    Color4F border;
    double width = 0;
    if (!jsval_to_Color4F(cx, args[1], &fill) || !jsb_number_intake(cx, args[2], &width) ||
        !jsval_to_Color4F(cx, args[3], &border)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Error parsing arguments");
        return false;
    }
    JS::RootedObject array(cx, &args[0].toObject());
    uint32_t length = 0;
    if (!jsb_array_length(cx, array, &length)) return false;
    // The points grow with the elements read, never with the length the array declares.
    std::vector<Vec2> points;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, array, i, &element)) {
            jsb_report_logged_error(cx, __FILE__, __LINE__, name, "JS_GetElement fails.");
            return false;
        }
        Vec2 point;
        if (!jsval_to_Point(cx, element, &point)) return plainArgumentError(cx, name);
        if (!jsb_push(cx, &points, point)) return false;
    }
    try {
        drawNode->drawPolygon(points.data(), static_cast<int>(points.size()), fill, static_cast<float>(width), border);
    } catch (const std::bad_alloc&) {
        // The node's buffers grow by what the script asked for: too much is the script's error.
        JS_ReportOutOfMemory(cx);
        return false;
    }
    args.rval().setUndefined();
    return true;
}

bool js_vexel_NodeGrid_setGrid(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_NodeGrid_setGrid";
    auto* node = jsb_core::thisNative<NodeGrid>(cx, args);
    if (!node) return invalidNative(cx, name);
    GridBase* grid = nullptr;
    if (!oneObjectArg(cx, args, name, true, &grid)) return false;
    node->setGrid(grid);
    args.rval().setUndefined();
    return true;
}

bool js_vexel_Node_setAdditionalTransform(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Node_setAdditionalTransform";
    auto* node = jsb_core::thisNative<Node>(cx, args);
    if (!node) return invalidNative(cx, name);
    vexel::CallOutScope held(jsb::heldForCall(node));
    if (argc == 1) {
        Mat4 matrix;
        bool isArray = false;
        if (args[0].isObject() && JS::IsArrayObject(cx, args[0], &isArray) && isArray &&
            jsval_to_Mat4(cx, args[0], &matrix)) {
            node->setAdditionalTransform(&matrix);
            args.rval().setUndefined();
            return true;
        }
        JS_ClearPendingException(cx);
        AffineTransform affine;
        if (jsval_to_AffineTransform(cx, args[0], &affine)) {
            node->setAdditionalTransform(affine);
            args.rval().setUndefined();
            return true;
        }
    }
    jsb_raise_error(cx, "%s : wrong number of arguments", name);
    return false;
}

// ---- Labels ----

bool js_vexel_Label_createWithTTF(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Label_createWithTTF";
    if (argc < 2) return jsb_refused(cx, name);
    if (argc > 4) {
        jsb_raise_error(cx, "%s : wrong number of arguments", name);
        return false;
    }
    TTFConfig config;
    std::string glyphs;
    std::string text;
    int32_t alignment = 0;
    int32_t maxLineWidth = 0;
    if (!jsval_to_TTFConfig(cx, args[0], &config, &glyphs) || !jsval_to_std_string(cx, args[1], &text) ||
        (argc >= 3 && !jsval_to_int32(cx, args[2], &alignment)) ||
        (argc == 4 && !jsval_to_int32(cx, args[3], &maxLineWidth))) {
        return namedArgumentError(cx, name);
    }
    const auto hAlignment = alignment >= 0 && alignment <= 2 ? static_cast<TextHAlignment>(alignment) : TextHAlignment::LEFT;
    Label* label = Label::createWithTTF(config, text, hAlignment, maxLineWidth);
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, label)));
    return true;
}

bool js_vexel_Label_setTTFConfig(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Label_setTTFConfig";
    auto* label = jsb_core::thisNative<Label>(cx, args);
    if (!label) return invalidNative(cx, name);
    vexel::CallOutScope held(jsb::heldForCall(label));
    if (argc != 1) {
        jsb_raise_error(cx, "%s : wrong number of arguments", name);
        return false;
    }
    TTFConfig config;
    std::string glyphs;
    if (!jsval_to_TTFConfig(cx, args[0], &config, &glyphs)) return namedArgumentError(cx, name);
    label->setTTFConfig(config);
    args.rval().setUndefined();
    return true;
}

// ---- Render textures ----

bool js_vexel_RenderTexture_saveToFile(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_RenderTexture_saveToFile";
    JS::RootedObject thisObj(cx);
    if (!args.computeThis(cx, &thisObj)) return false;
    auto* texture = jsb_native_cast<RenderTexture>(thisObj);
    if (!texture) return invalidNative(cx, name);
    vexel::CallOutScope held(jsb::heldForCall(texture));
    std::string file;
    if (argc < 1 || argc > 4 || !jsval_to_std_string(cx, args[0], &file)) {
        JS_ClearPendingException(cx);
        jsb_raise_error(cx, "%s : wrong number of arguments", name);
        return false;
    }
    // The format form is taken whenever the second argument converts to an integer.
    int32_t format = 1;
    const bool hasFormat = argc >= 2 && jsval_to_int32(cx, args[1], &format);
    JS_ClearPendingException(cx);
    RenderTexture::SaveCallback callback;
    auto makeCallback = [&](JS::HandleValue function) {
        if (JS_TypeOfValue(cx, function) != JSTYPE_FUNCTION) return;
        auto wrapper = std::make_shared<JSFunctionWrapper>(cx, thisObj, function);
        callback = [wrapper](RenderTexture* saved, const std::string& path) {
            ScriptingCore* core = ScriptingCore::getInstance();
            JSContext* context = core->getGlobalContext();
            if (!context || !core->getGlobalObject()) return;
            JSAutoRealm realm(context, core->getGlobalObject());
            JS::RootedValueArray<2> argv(context);
            argv[0].set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(context, saved)));
            argv[1].set(std_string_to_jsval(context, path));
            JS::RootedValue result(context);
            if (!wrapper->invoke(argv, &result)) jsb_report_pending_exception(context);
        };
    };
    bool ok = false;
    const auto imageFormat = [&]() { return static_cast<Image::Format>(format); };
    if (argc == 1) {
        ok = texture->saveToFile(file, true, nullptr);
    } else if (argc == 2) {
        ok = hasFormat ? texture->saveToFile(file, imageFormat(), true, nullptr)
                       : texture->saveToFile(file, JS::ToBoolean(args[1]), nullptr);
    } else if (argc == 3) {
        if (hasFormat) {
            ok = texture->saveToFile(file, imageFormat(), JS::ToBoolean(args[2]), nullptr);
        } else {
            makeCallback(args[2]);
            ok = texture->saveToFile(file, JS::ToBoolean(args[1]), callback);
        }
    } else {
        if (!hasFormat) {
            jsb_raise_error(cx, "%s : wrong number of arguments", name);
            return false;
        }
        makeCallback(args[3]);
        ok = texture->saveToFile(file, imageFormat(), JS::ToBoolean(args[2]), callback);
    }
    args.rval().setBoolean(ok);
    return true;
}

// ---- Cameras and clipping nodes ----

bool js_vexel_Camera_unproject(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Camera_unproject";
    auto* camera = jsb_core::thisNative<Camera>(cx, args);
    if (!camera) return invalidNative(cx, name);
    vexel::CallOutScope held(jsb::heldForCall(camera));
    if (argc == 0) return countError(cx, name, argc, 3);
    Vec3 source;
    if (argc == 1) {
        if (!jsval_to_Vec3(cx, args[0], &source)) return namedArgumentError(cx, name);
        args.rval().set(Vec3_to_jsval(cx, camera->unproject(source)));
        return true;
    }
    Size viewport;
    if (!jsval_to_Size(cx, args[0], &viewport) || !jsval_to_Vec3(cx, args[1], &source)) return namedArgumentError(cx, name);
    args.rval().set(Vec3_to_jsval(cx, camera->unproject(viewport, source)));
    return true;
}

bool js_vexel_Camera_isVisibleInFrustum(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Camera_isVisibleInFrustum";
    auto* camera = jsb_core::thisNative<Camera>(cx, args);
    if (!camera) return invalidNative(cx, name);
    vexel::CallOutScope held(jsb::heldForCall(camera));
    if (argc != 1) return countError(cx, name, argc, 1);
    if (!args[0].isObject()) return namedArgumentError(cx, name);
    JS::RootedObject box(cx, &args[0].toObject());
    JS::RootedValue min(cx);
    JS::RootedValue max(cx);
    Vec3 low;
    Vec3 high;
    if (!JS_GetProperty(cx, box, "min", &min) || !JS_GetProperty(cx, box, "max", &max) ||
        !jsval_to_Vec3(cx, min, &low) || !jsval_to_Vec3(cx, max, &high)) {
        return namedArgumentError(cx, name);
    }
    AABB aabb(low, high);
    args.rval().setBoolean(camera->isVisibleInFrustum(&aabb));
    return true;
}

bool js_vexel_ClippingNode_init(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_ClippingNode_init";
    auto* clipping = jsb_core::thisNative<ClippingNode>(cx, args);
    if (!clipping) return invalidNative(cx, name);
    if (argc == 0) {
        args.rval().setBoolean(clipping->init());
        return true;
    }
    Node* stencil = nullptr;
    if (!oneObjectArg(cx, args, name, false, &stencil)) return false;
    args.rval().setBoolean(clipping->init(stencil));
    return true;
}

// ---- GL programs ----

static bool programCreate(JSContext* cx, unsigned argc, JS::Value* vp, bool fromFiles)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 2) return plainWrongCount(cx, argc, 2);
    std::string vertex;
    std::string fragment;
    if (!jsval_to_std_string(cx, args[0], &vertex)) vertex.clear();
    if (!jsval_to_std_string(cx, args[1], &fragment)) fragment.clear();
    JS_ClearPendingException(cx);
    auto* program = new GLProgram();
    program->autorelease();
    if (fromFiles) program->initWithFilenames(vertex, fragment);
    else program->initWithByteArrays(vertex.c_str(), fragment.c_str());
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, program)));
    return true;
}

bool js_vexel_GLProgram_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return programCreate(cx, argc, vp, true);
}

bool js_vexel_GLProgram_createWithString(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return programCreate(cx, argc, vp, false);
}

bool js_vexel_VXGLProgram_setUniformLocationWith4f(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_VXGLProgram_setUniformLocationWith4f";
    auto* program = jsb_core::thisNative<GLProgram>(cx, args);
    if (!program) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, name, "Invalid Native Object");
        return false;
    }
    vexel::CallOutScope held(jsb::heldForCall(program));
    args.rval().setUndefined();
    if (argc < 2 || argc > 5) return true;
    int32_t location = 0;
    if (!jsval_to_int32(cx, args[0], &location)) return plainArgumentError(cx, name);
    float values[4] = {};
    for (unsigned i = 1; i < argc; ++i) {
        double number = 0;
        if (!jsb_number_intake(cx, args[i], &number)) return plainArgumentError(cx, name);
        values[i - 1] = static_cast<float>(number);
    }
    switch (argc) {
    case 2: program->setUniformLocationWith1f(location, values[0]); break;
    case 3: program->setUniformLocationWith2f(location, values[0], values[1]); break;
    case 4: program->setUniformLocationWith3f(location, values[0], values[1], values[2]); break;
    default: program->setUniformLocationWith4f(location, values[0], values[1], values[2], values[3]); break;
    }
    return true;
}

bool js_vexel_VXGLProgram_getProgram(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* program = jsb_core::thisNative<GLProgram>(cx, args);
    if (!program) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_VXGLProgram_getProgram", "Invalid Native Object");
        return false;
    }
    if (argc != 0) return plainWrongCount(cx, argc, 0);
    args.rval().set(uint32_to_jsval(cx, program->getProgram()));
    return true;
}

bool js_vexel_GLProgramState_setVertexAttribPointer(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_GLProgramState_setVertexAttribPointer";
    auto* state = jsb_core::thisNative<GLProgramState>(cx, args);
    if (!state) return invalidNative(cx, name);
    vexel::CallOutScope held(jsb::heldForCall(state));
    if (argc != 6) return countError(cx, name, argc, 6);
    std::string attribute;
    int32_t size = 0;
    uint32_t type = 0;
    uint16_t normalized = 0;
    int32_t stride = 0;
    long offset = 0;
    if (!jsval_to_std_string(cx, args[0], &attribute) || !jsval_to_int32(cx, args[1], &size) ||
        !jsval_to_uint32(cx, args[2], &type) || !jsval_to_uint16(cx, args[3], &normalized) ||
        !jsval_to_int32(cx, args[4], &stride) || !jsval_to_long(cx, args[5], &offset)) {
        return namedArgumentError(cx, name);
    }
    // The offset is a byte offset into the bound vertex buffer, never an address in client memory.
    GLint buffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    GLint bufferSize = 0;
    if (buffer != 0) glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bufferSize);
    if (buffer == 0 || offset < 0 || offset >= bufferSize) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, name,
                                "%s : the offset must lie inside the bound vertex buffer", name);
        return false;
    }
    // Checked again when drawn: the buffer bound then may differ.
    state->setVertexAttribBufferOffset(attribute, size, type, static_cast<GLboolean>(normalized != 0), stride,
                                       static_cast<GLintptr>(offset));
    args.rval().setUndefined();
    return true;
}

bool js_vexel_GLProgramState_setUniformVec4(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_GLProgramState_setUniformVec4";
    auto* state = jsb_core::thisNative<GLProgramState>(cx, args);
    if (!state) return invalidNative(cx, name);
    vexel::CallOutScope held(jsb::heldForCall(state));
    if (argc == 2) {
        std::string uniform;
        Vec4 value;
        if (jsval_to_std_string(cx, args[0], &uniform) && jsval_to_Vec4(cx, args[1], &value)) {
            state->setUniformVec4(uniform, value);
            args.rval().setUndefined();
            return true;
        }
        JS_ClearPendingException(cx);
        int location = 0;
        if (jsval_to_int(cx, args[0], &location) && jsval_to_Vec4(cx, args[1], &value)) {
            state->setUniformVec4(location, value);
            args.rval().setUndefined();
            return true;
        }
        JS_ClearPendingException(cx);
    }
    return countError(cx, name, argc, 2);
}

bool js_vexel_vxGLEnableVertexAttribs(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return plainWrongCount(cx, argc, 1);
    uint32_t flags = 0;
    if (!jsval_to_uint32(cx, args[0], &flags)) return plainArgumentError(cx, "js_vexel_vxGLEnableVertexAttribs");
    GLStateCache::enableVertexAttribs(flags);
    args.rval().setUndefined();
    return true;
}

// ---- Scene accessors ----

bool js_vexel_Scene_setPhysics3DDebugCamera(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Scene_setPhysics3DDebugCamera";
    Scene* scene = thisScene(cx, args, name);
    if (!scene) return false;
    Camera* camera = nullptr;
    if (!oneObjectArg(cx, args, name, false, &camera)) return false;
    scene->setPhysics3DDebugCamera(camera);
    args.rval().setUndefined();
    return true;
}

bool js_vexel_Scene_initWithPhysics(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Scene_initWithPhysics";
    Scene* scene = thisScene(cx, args, name);
    if (!scene) return false;
    if (argc != 0) return countError(cx, name, argc, 0);
    args.rval().setBoolean(scene->initWithPhysics());
    return true;
}

bool js_vexel_Scene_getPhysics3DWorld(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Scene_getPhysics3DWorld";
    Scene* scene = thisScene(cx, args, name);
    if (!scene) return false;
    if (argc != 0) return countError(cx, name, argc, 0);
    // Null without a world, or while the 3D physics module is not registered.
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, scene->getPhysics3DWorld())));
    return true;
}

bool js_vexel_Scene_getNavMesh(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Scene_getNavMesh";
    Scene* scene = thisScene(cx, args, name);
    if (!scene) return false;
    if (argc != 0) return countError(cx, name, argc, 0);
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, scene->getNavMesh())));
    return true;
}

bool js_vexel_Scene_setNavMeshDebugCamera(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Scene_setNavMeshDebugCamera";
    Scene* scene = thisScene(cx, args, name);
    if (!scene) return false;
    Camera* camera = nullptr;
    if (!oneObjectArg(cx, args, name, true, &camera)) return false;
    scene->setNavMeshDebugCamera(camera);
    args.rval().setUndefined();
    return true;
}

bool js_vexel_Scene_setNavMesh(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const char* name = "js_vexel_Scene_setNavMesh";
    Scene* scene = thisScene(cx, args, name);
    if (!scene) return false;
    NavMesh* navMesh = nullptr;
    if (!oneObjectArg(cx, args, name, true, &navMesh)) return false;
    scene->setNavMesh(navMesh);
    args.rval().setUndefined();
    return true;
}
