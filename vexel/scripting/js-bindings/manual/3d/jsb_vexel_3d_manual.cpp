#include "vexel/scripting/js-bindings/manual/3d/jsb_vexel_3d_manual.h"

#include <js/Array.h>
#include <js/PropertyAndElement.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>

#include "jsb_vexel_3d_auto.hpp"
#include "vexel/3d/VXBundle3D.h"
#include "vexel/3d/VXMesh.h"
#include "vexel/3d/VXRay.h"
#include "vexel/3d/VXSprite3D.h"
#include "vexel/3d/VXSprite3DCache.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXTextureCube.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/jsb_file_utils_confined.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

using namespace vexel;

namespace {

constexpr const char* k3DManualSource = "vexel/scripting/js-bindings/manual/3d/jsb_vexel_3d_manual";
constexpr unsigned kFunctionFlags = JSPROP_READONLY | JSPROP_PERMANENT;
constexpr int kDetailMapSlots = 4;

// Logs the failure line and raises "<message>" unless an exception is pending already.
bool fail(JSContext* cx, int line, const char* function, const std::string& message)
{
    return jsb_precondition_failed(cx, k3DManualSource, line, function, message);
}

// A terrain's maps are files its description names: they follow the rule for every file a script
// reads, so that no description opens a file outside the game (or a device).
bool isReadableMap(const std::string& name)
{
    return jsb_files_isReadable(FileUtils::getInstance(), name);
}

std::string refusedMap(const char* what, const std::string& name)
{
    return std::string("Terrain: the ") + what + " \"" + name + "\" lies outside the files scripts may read";
}

// Whether a script may name the map; logs the refusal when it may not.
bool mayReadMap(const char* what, const std::string& name)
{
    if (isReadableMap(name)) return true;
    log("%s", refusedMap(what, name).c_str());
    return false;
}

// The bare count message these functions raise, without a log line.
bool countError(JSContext* cx)
{
    JS_ReportErrorUTF8(cx, "wrong number of arguments");
    return false;
}

template <typename T>
T* thisNative(const JS::CallArgs& args)
{
    return args.thisv().isObject() ? jsb::nativeAs<T>(&args.thisv().toObject()) : nullptr;
}

// The script value that createAsync hands back to its callback, rooted while the load is under
// way. The engine sees it only as an untyped pointer; the callback's closures share it, so a load
// the engine drops still lets it go with them. At shutdown every holder lets go of its value.
class JSValueHolder {
public:
    JSValueHolder(JSContext* cx, JS::HandleValue value) : _value(value)
    {
        (void)cx;
        jsb_add_host_table(traceAll, releaseAll);
        live().insert(this);
    }
    ~JSValueHolder() { live().erase(this); }
    JSValueHolder(const JSValueHolder&) = delete;
    JSValueHolder& operator=(const JSValueHolder&) = delete;

    JS::Value value() const { return _value.get(); }
    void release() { _value = JS::UndefinedValue(); }

private:
    static std::unordered_set<JSValueHolder*>& live()
    {
        static auto* holders = new std::unordered_set<JSValueHolder*>();
        return *holders;
    }
    static void traceAll(JSTracer* trc)
    {
        for (JSValueHolder* holder : live()) JS::TraceEdge(trc, &holder->_value, "JSValueHolder");
    }
    static void releaseAll(JSContext*)
    {
        for (JSValueHolder* holder : live()) holder->release();
    }

    JS::Heap<JS::Value> _value;
};

// ---- Prototype functions ----

bool js_vexel_Sprite3D_getAABB(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_Sprite3D_getAABB";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* sprite = thisNative<Sprite3D>(args);
    if (!sprite) return fail(cx, __LINE__, kName, std::string(kName) + " : Invalid Native Object");
    if (argc != 0) return countError(cx);
    const AABB box = sprite->getAABB();
    JS::RootedObject result(cx, JS_NewPlainObject(cx));
    if (!result) return false;
    JS::RootedValue min(cx, Vec3_to_jsval(cx, box._min));
    JS::RootedValue max(cx, Vec3_to_jsval(cx, box._max));
    const unsigned flags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
    if (min.isNull() || max.isNull() || !JS_DefineProperty(cx, result, "min", min, flags) ||
        !JS_DefineProperty(cx, result, "max", max, flags))
        return fail(cx, __LINE__, kName, std::string(kName) + " : Error processing arguments");
    args.rval().setObject(*result);
    return true;
}

bool js_vexel_Mesh_getMeshVertexAttribute(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_3d_Mesh_getMeshVertexAttribute";
    constexpr const char* kLogName = "js_vexel_Mesh_getMeshVertexAttribute";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* mesh = thisNative<Mesh>(args);
    if (!mesh) return fail(cx, __LINE__, kLogName, std::string(kName) + " : Invalid Native Object");
    vexel::CallOutScope held(jsb::heldForCall(mesh));
    if (argc != 1) return jsb::countError(cx, kName, argc, 1);
    int32_t index = 0;
    // The engine reads its attribute list unchecked: an index outside it is refused here.
    if (!jsval_to_int32(cx, args[0], &index) || index < 0 || index >= mesh->getMeshVertexAttribCount())
        return fail(cx, __LINE__, kLogName, std::string(kName) + " : Error processing arguments");
    const MeshVertexAttrib attribute = mesh->getMeshVertexAttribute(index);
    args.rval().set(MeshVertexAttrib_to_jsval(cx, attribute));
    return true;
}

bool js_vexel_TextureCube_setTexParameters(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_VXTextureCube_setTexParameters";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* texture = thisNative<TextureCube>(args);
    if (!texture) {
        JS_ReportErrorUTF8(cx, "Invalid Native Object");
        return false;
    }
    vexel::CallOutScope held(jsb::heldForCall(texture));
    if (argc != 4) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments: %u, was expecting %d", argc, 4);
        return false;
    }
    uint32_t values[4] = {};
    bool ok = true;
    for (unsigned i = 0; i < 4 && ok; ++i) ok = jsval_to_uint32(cx, args[i], &values[i]);
    if (!ok) return fail(cx, __LINE__, kName, "Error processing arguments");
    texture->setTexParameters(Texture2D::TexParams{values[0], values[1], values[2], values[3]});
    args.rval().setUndefined();
    return true;
}

bool js_vexel_Terrain_getHeightData(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_Terrain_getHeightData";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) return countError(cx);
    auto* terrain = thisNative<Terrain>(args);
    if (!terrain) return fail(cx, __LINE__, kName, std::string(kName) + " : Invalid Native Object");
    args.rval().set(std_vector_float_to_jsval(cx, terrain->getHeightData()));
    return true;
}

// ---- Static functions ----

bool js_vexel_Terrain_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_Terrain_create";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1 && argc != 2) return countError(cx);
    Terrain::TerrainData data;
    bool ok = jsval_to_TerrainData(cx, args[0], &data);
    int32_t crackFix = 1;
    if (ok && argc == 2) ok = jsval_to_int32(cx, args[1], &crackFix);
    if (!ok) return fail(cx, __LINE__, kName, "Error processing arguments");
    Terrain* terrain = Terrain::create(data, static_cast<Terrain::CrackFixMode>(crackFix));
    args.rval().set(jsb::objectValue<Terrain>(cx, terrain));
    return true;
}

bool js_vexel_Bundle3D_getTrianglesList(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_Bundle3D_getTrianglesList";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return countError(cx);
    std::string path;
    if (!jsval_to_std_string(cx, args[0], &path)) return fail(cx, __LINE__, kName, "Error processing arguments");
    args.rval().set(std_vector_Vec3_to_jsval(cx, Bundle3D::getTrianglesList(path)));
    return true;
}

// createAsync(modelPath, [texturePath,] callback, target, callbackParam): the callback is called once
// with (sprite, callbackParam), with `target` as its this.
bool js_vexel_Sprite3D_createAsync(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 4 && argc != 5) return countError(cx);
    const unsigned first = argc - 3; // the callback's position
    std::string modelPath;
    std::string texturePath;
    // A path that does not convert stays empty: the load then fails and the callback still runs.
    if (!jsval_to_std_string(cx, args[0], &modelPath)) JS_ClearPendingException(cx);
    if (argc == 5 && !jsval_to_std_string(cx, args[1], &texturePath)) JS_ClearPendingException(cx);
    // Only an object serves as `this`; any other target calls the function on the global.
    JS::RootedObject target(cx, args[first + 1].isObject() ? &args[first + 1].toObject() : nullptr);
    auto function = std::make_shared<JSFunctionWrapper>(cx, target, args[first]);
    auto holder = std::make_shared<JSValueHolder>(cx, args[first + 2]);
    Sprite3D::AsyncCallback callback = [function, holder](Sprite3D* sprite, void*) {
        JSContext* cx = jsb::bridgeContext();
        JSObject* global = jsb::bridgeGlobal();
        if (!cx || !global) return;
        JSAutoRealm realm(cx, global);
        JS::RootedValueArray<2> argv(cx);
        argv[0].set(sprite ? jsb::objectValue<Sprite3D>(cx, sprite) : JS::UndefinedValue());
        if (argv[0].isNull()) argv[0].setUndefined();
        argv[1].set(holder->value());
        JS::RootedValue result(cx);
        if (!function->invoke(argv, &result)) jsb_report_pending_exception(cx);
        holder->release();
    };
    if (argc == 4)
        Sprite3D::createAsync(modelPath, callback, holder.get());
    else
        Sprite3D::createAsync(modelPath, texturePath, callback, holder.get());
    return true;
}

// Defines a function on the object named `className` of "jsb" (its constructor) or on a prototype.
void defineOn(JSContext* cx, JS::HandleObject target, const char* name, JSNative native, unsigned length)
{
    if (target) JS_DefineFunction(cx, target, name, native, length, kFunctionFlags);
}

JSObject* constructorOf(JSContext* cx, JS::HandleObject ns, const char* className)
{
    JS::RootedValue v(cx);
    if (!JS_GetProperty(cx, ns, className, &v) || !v.isObject()) return nullptr;
    return &v.toObject();
}

} // namespace

// ---- Helpers of the generated methods ----

bool jsb_terrain_initHeightMap(Terrain* terrain, const std::string& heightMap)
{
    return mayReadMap("height map", heightMap) && terrain->initHeightMap(heightMap);
}

void jsb_terrain_resetHeightMap(Terrain* terrain, const std::string& heightMap)
{
    if (mayReadMap("height map", heightMap)) terrain->resetHeightMap(heightMap);
}

void jsb_terrain_setLightMap(Terrain* terrain, const std::string& lightMap)
{
    if (mayReadMap("light map", lightMap)) terrain->setLightMap(lightMap);
}

// ---- Conversions ----

bool jsval_to_DetailMap(JSContext* cx, JS::HandleValue value, Terrain::DetailMap* out)
{
    constexpr const char* kName = "jsval_to_DetailMap";
    JS::RootedValue file(cx);
    JS::RootedValue size(cx);
    std::string path;
    double repeat = 0;
    if (!value.isObject()) return fail(cx, __LINE__, kName, "Error processing arguments");
    JS::RootedObject obj(cx, &value.toObject());
    if (!JS_GetProperty(cx, obj, "file", &file) || !JS_GetProperty(cx, obj, "size", &size) ||
        !jsval_to_std_string(cx, file, &path) || !JS::ToNumber(cx, size, &repeat))
        return fail(cx, __LINE__, kName, "Error processing arguments");
    out->_detailMapSrc = path;
    out->_detailMapSize = static_cast<float>(repeat);
    return true;
}

bool jsval_to_TerrainData(JSContext* cx, JS::HandleValue value, Terrain::TerrainData* out)
{
    constexpr const char* kName = "jsval_to_TerrainData";
    if (!value.isObject()) return fail(cx, __LINE__, kName, "Error processing arguments");
    JS::RootedObject obj(cx, &value.toObject());
    JS::RootedValue heightMap(cx), alphaMap(cx), chunkSize(cx), mapHeight(cx), mapScale(cx), detailMaps(cx);
    if (!JS_GetProperty(cx, obj, "heightMap", &heightMap) || !JS_GetProperty(cx, obj, "alphaMap", &alphaMap) ||
        !JS_GetProperty(cx, obj, "chunkSize", &chunkSize) || !JS_GetProperty(cx, obj, "mapHeight", &mapHeight) ||
        !JS_GetProperty(cx, obj, "mapScale", &mapScale) || !JS_GetProperty(cx, obj, "detailMap", &detailMaps))
        return fail(cx, __LINE__, kName, "Error processing arguments");
    std::string heightPath;
    std::string alphaPath;
    Size chunk;
    double scale = 0;
    double height = 0;
    if (!jsval_to_std_string(cx, heightMap, &heightPath) || !jsval_to_std_string(cx, alphaMap, &alphaPath) ||
        !jsval_to_Size(cx, chunkSize, &chunk) || !JS::ToNumber(cx, mapScale, &scale) ||
        !JS::ToNumber(cx, mapHeight, &height))
        return fail(cx, __LINE__, kName, "Error processing arguments");
    if (!isReadableMap(heightPath)) return fail(cx, __LINE__, kName, refusedMap("height map", heightPath));
    if (!isReadableMap(alphaPath)) return fail(cx, __LINE__, kName, refusedMap("alpha map", alphaPath));
    out->_heightMapSrc = heightPath;
    out->_alphaMapSrc = alphaPath;
    out->_chunkSize = chunk;
    out->_mapHeight = static_cast<float>(height);
    out->_mapScale = static_cast<float>(scale);
    out->_skirtHeightRatio = 1.0f;

    uint32_t length = 0;
    bool isArray = false;
    if (detailMaps.isObject() && JS::IsArrayObject(cx, detailMaps, &isArray) && isArray) {
        JS::RootedObject array(cx, &detailMaps.toObject());
        if (!JS::GetArrayLength(cx, array, &length)) length = 0;
    }
    JS_ClearPendingException(cx);
    // The description has four slots: later entries are left out.
    const int count = static_cast<int>(std::min<uint32_t>(length, kDetailMapSlots));
    for (int i = 0; i < count; ++i) {
        JS::RootedObject array(cx, &detailMaps.toObject());
        JS::RootedValue element(cx);
        Terrain::DetailMap map;
        // An element that does not convert is reported and keeps the default map.
        if (!JS_GetElement(cx, array, static_cast<uint32_t>(i), &element) || !jsval_to_DetailMap(cx, element, &map))
            jsb_report_pending_exception(cx);
        if (!mayReadMap("detail map", map._detailMapSrc)) map = Terrain::DetailMap();
        out->_detailMaps[i] = map;
    }
    out->_detailMapAmount = count;
    return true;
}

JS::Value std_vector_Vec3_to_jsval(JSContext* cx, const std::vector<Vec3>& positions)
{
    JS::RootedObject array(cx, JS::NewArrayObject(cx, positions.size()));
    if (!array) return JS::NullValue();
    JS::RootedValue element(cx);
    for (size_t i = 0; i < positions.size(); ++i) {
        element = Vec3_to_jsval(cx, positions[i]);
        if (!JS_SetElement(cx, array, static_cast<uint32_t>(i), element)) return JS::NullValue();
    }
    return JS::ObjectValue(*array);
}

namespace jsb {

bool fromScript(JSContext* cx, JS::HandleValue v, Ray* out)
{
    return jsval_to_Ray(cx, v, out);
}

bool fromScript(JSContext* cx, JS::HandleValue v, Terrain::TerrainData* out)
{
    return jsval_to_TerrainData(cx, v, out);
}

} // namespace jsb

// ---- Helpers of the generated module ----

void jsb_destroyBundle3D(Bundle3D* bundle)
{
    if (!bundle) return;
    jsb::disownOwned(jsb::bridgeContext(), bundle);
    Bundle3D::destroyBundle(bundle);
}

void jsb_destroySprite3DCache()
{
    jsb_proxy_remove_for_native(jsb::bridgeContext(), Sprite3DCache::getInstance());
    Sprite3DCache::destroyInstance();
}

// ---- Registration ----

void register_all_vexel_3d_manual(JSContext* cx, JS::HandleObject global)
{
    JS::RootedObject ns(cx, jsb::namespaceObject(cx, global, "jsb"));
    if (!ns) return;
    JS::RootedObject sprite(cx, constructorOf(cx, ns, "Sprite3D"));
    JS::RootedObject terrain(cx, constructorOf(cx, ns, "Terrain"));
    JS::RootedObject bundle(cx, constructorOf(cx, ns, "Bundle3D"));
    defineOn(cx, sprite, "createAsync", js_vexel_Sprite3D_createAsync, 4);
    defineOn(cx, terrain, "create", js_vexel_Terrain_create, 2);
    defineOn(cx, bundle, "getTrianglesList", js_vexel_Bundle3D_getTrianglesList, 1);

    JS::RootedObject proto(cx, jsb_vx3d_Sprite3D_prototype);
    defineOn(cx, proto, "getAABB", js_vexel_Sprite3D_getAABB, 0);
    proto = jsb_vx3d_Mesh_prototype;
    defineOn(cx, proto, "getMeshVertexAttribute", js_vexel_Mesh_getMeshVertexAttribute, 1);
    proto = jsb_vx3d_TextureCube_prototype;
    defineOn(cx, proto, "setTexParameters", js_vexel_TextureCube_setTexParameters, 4);
    proto = jsb_vx3d_Terrain_prototype;
    defineOn(cx, proto, "getHeightData", js_vexel_Terrain_getHeightData, 0);
}
