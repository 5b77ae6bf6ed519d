#include "vexel/scripting/js-bindings/manual/vexelstudio/jsb_vexel_studio_manual.h"

#include <js/Array.h>
#include <js/Id.h>
#include <js/PropertyAndElement.h>

#include <string>
#include <vector>

#include "jsb_vexel_studio_auto.hpp"
#include <rapidjson/document.h>

#include "vexel/core/VXDictionary.h"
#include "vexel/core/VXJsonText.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureAnimation.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDatas.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXColliderDetector.h"
#include "vexel/editor-support/vexelstudio/VXFrame.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"

using namespace vexelstudio;

namespace studio_manual {

constexpr const char* kSource = "vexel/scripting/js-bindings/manual/vexelstudio/jsb_vexel_studio_manual";

// "js_get_BaseData_x : Invalid native object.": raised at once, without a log line.
template <typename T>
T* recordOf(JSContext* cx, const JS::CallArgs& args, const char* accessor)
{
    T* record = args.thisv().isObject() ? jsb::nativeAs<T>(&args.thisv().toObject()) : nullptr;
    if (!record) JS_ReportErrorUTF8(cx, "%s : Invalid native object.", accessor);
    return record;
}

bool logged(JSContext* cx, int line, const char* accessor, const std::string& message)
{
    return jsb_precondition_failed(cx, kSource, line, accessor, message);
}

bool toFloat(JSContext* cx, JS::HandleValue v, float* out)
{
    double d = 0;
    if (!JS::ToNumber(cx, v, &d)) return false;
    *out = static_cast<float>(d);
    return true;
}

// One accessor pair per field kind; the field is a member pointer, the names are the messages'.
template <typename T, typename F, F T::*Field>
struct FieldAccess;

template <typename T, float T::*Field>
struct FieldAccess<T, float, Field> {
    static JS::Value get(JSContext*, T* r) { return jsb::numberValue(r->*Field); }
    static bool set(JSContext* cx, T* r, JS::HandleValue v, const char*)
    {
        float value = 0;
        if (!toFloat(cx, v, &value)) return false;
        r->*Field = value;
        return true;
    }
};

template <typename T, int T::*Field>
struct FieldAccess<T, int, Field> {
    static JS::Value get(JSContext*, T* r) { return JS::Int32Value(r->*Field); }
    static bool set(JSContext* cx, T* r, JS::HandleValue v, const char* accessor)
    {
        int32_t value = 0;
        if (!jsb::toInt32(cx, v, &value)) return logged(cx, __LINE__, accessor, std::string(accessor) + " : Error processing arguments");
        r->*Field = value;
        return true;
    }
};

template <typename T, bool T::*Field>
struct FieldAccess<T, bool, Field> {
    static JS::Value get(JSContext*, T* r) { return JS::BooleanValue(r->*Field); }
    static bool set(JSContext*, T* r, JS::HandleValue v, const char*)
    {
        r->*Field = JS::ToBoolean(v);
        return true;
    }
};

template <typename T, std::string T::*Field>
struct FieldAccess<T, std::string, Field> {
    static JS::Value get(JSContext* cx, T* r) { return jsb::stringValue(cx, r->*Field); }
    static bool set(JSContext* cx, T* r, JS::HandleValue v, const char* accessor)
    {
        std::string value;
        if (!jsb::toString(cx, v, &value))
            return logged(cx, __LINE__, accessor, std::string(accessor) + " : Error processing arguments");
        r->*Field = value;
        return true;
    }
};

// ---- The fields of a list or map kind ----

JS::Value movementNames(JSContext* cx, AnimationData* r)
{
    return jsb::toScript(cx, r->movementNames);
}

bool setMovementNames(JSContext* cx, AnimationData* r, JS::HandleValue v, const char* accessor)
{
    std::vector<std::string> names;
    if (!jsb::fromScript(cx, v, &names)) {
        JS_ClearPendingException(cx);
        return logged(cx, __LINE__, accessor, std::string(accessor) + " : Error processing arguments.");
    }
    r->movementNames = names;
    return true;
}

JS::Value movementDataDic(JSContext* cx, AnimationData* r)
{
    // Names are defined on the result, as the generated map results define theirs, never assigned:
    // "__proto__" is a movement name like any other.
    const vexel::Map<std::string, MovementData*> copy = r->movementDataDic;
    return jsb::mapValue<MovementData>(cx, copy);
}

bool setMovementDataDic(JSContext* cx, AnimationData* r, JS::HandleValue v, const char* accessor)
{
    if (v.isNullOrUndefined()) return true;
    if (!v.isObject()) return logged(cx, __LINE__, accessor, std::string(accessor) + ": the js value is not an object.");
    JS::RootedObject obj(cx, &v.toObject());
    JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
    if (!JS_Enumerate(cx, obj, &ids)) return false;
    vexel::Map<std::string, MovementData*> map;
    JS::RootedValue value(cx);
    for (size_t i = 0; i < ids.length(); ++i) {
        if (!ids[i].isString()) continue;
        JS::RootedId id(cx, ids[i]);
        if (!JS_GetPropertyById(cx, obj, id, &value)) return false;
        if (!value.isObject())
            return logged(cx, __LINE__, accessor, std::string(accessor) + " : Error processing arguments.");
        MovementData* movement = jsb::nativeAs<MovementData>(&value.toObject());
        if (!movement) return logged(cx, __LINE__, accessor, std::string(accessor) + " : Invalid Native Object.");
        JS::RootedString key(cx, ids[i].toString());
        JSUtf8String text(key, cx);
        map.insert(text.get() ? text.get() : "", movement);
    }
    r->movementDataDic = map;
    return true;
}

JS::Value vertexList(JSContext* cx, ContourData* r)
{
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return JS::NullValue();
    uint32_t index = 0;
    for (const vexel::Vec2& point : r->vertexList) {
        JS::RootedValue element(cx, jsb::toScript(cx, point));
        if (!JS_SetElement(cx, array, index++, element)) break;
    }
    return JS::ObjectValue(*array);
}

bool arrayOf(JSContext* cx, JS::HandleValue v, JS::MutableHandleObject array, uint32_t* length)
{
    bool isArray = false;
    if (!v.isObject() || !JS::IsArrayObject(cx, v, &isArray) || !isArray) return false;
    array.set(&v.toObject());
    // Bounded like every conversion of a script array.
    return jsb_array_length(cx, array, length);
}

bool setVertexList(JSContext* cx, ContourData* r, JS::HandleValue v, const char*)
{
    JS::RootedObject array(cx);
    uint32_t length = 0;
    if (!arrayOf(cx, v, &array, &length)) return false;
    std::vector<vexel::Vec2> points;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        vexel::Vec2 point;
        if (!JS_GetElement(cx, array, i, &element) || !jsb::fromScript(cx, element, &point)) {
            JS_ClearPendingException(cx);
            continue;
        }
        points.push_back(point);
    }
    r->vertexList = points;
    return true;
}

JS::Value contourDataList(JSContext* cx, TextureData* r)
{
    return jsb::arrayValue<ContourData>(cx, r->contourDataList);
}

bool setContourDataList(JSContext* cx, TextureData* r, JS::HandleValue v, const char* accessor)
{
    JS::RootedObject array(cx);
    uint32_t length = 0;
    if (!arrayOf(cx, v, &array, &length)) return false;
    vexel::Vector<ContourData*> contours;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, array, i, &element)) {
            JS_ClearPendingException(cx);
            continue;
        }
        if (!element.isObject())
            return logged(cx, __LINE__, accessor, std::string(accessor) + " : Error processing arguments");
        ContourData* contour = jsb::nativeAs<ContourData>(&element.toObject());
        if (!contour) return logged(cx, __LINE__, accessor, "Invalid Native Object");
        contours.pushBack(contour);
    }
    r->contourDataList = contours;
    return true;
}

// ---- The script natives ----

template <typename T, JS::Value (*Get)(JSContext*, T*)>
bool getter(JSContext* cx, const JS::CallArgs& args, const char* accessor)
{
    T* record = recordOf<T>(cx, args, accessor);
    if (!record) return false;
    args.rval().set(Get(cx, record));
    return true;
}

template <typename T, bool (*Set)(JSContext*, T*, JS::HandleValue, const char*)>
bool setter(JSContext* cx, const JS::CallArgs& args, const char* accessor)
{
    T* record = recordOf<T>(cx, args, accessor);
    if (!record) return false;
    // Converting the value can run script, which may let go of the record.
    vexel::CallOutScope held(jsb::heldForCall(record));
    if (!Set(cx, record, args.get(0), accessor)) return jsb_refused(cx, accessor);
    args.rval().setUndefined();
    return true;
}

#define VX_RECORD_ACCESSORS(Class, name, messageName, Get, Set)                                          \
    bool js_get_##Class##_##name(JSContext* cx, unsigned argc, JS::Value* vp)                             \
    {                                                                                                     \
        return getter<Class, Get>(cx, JS::CallArgsFromVp(argc, vp), "js_get_" #Class "_" messageName);    \
    }                                                                                                     \
    bool js_set_##Class##_##name(JSContext* cx, unsigned argc, JS::Value* vp)                             \
    {                                                                                                     \
        return setter<Class, Set>(cx, JS::CallArgsFromVp(argc, vp), "js_set_" #Class "_" messageName);    \
    }

#define VX_FIELD(Class, Type, field)                                                                      \
    VX_RECORD_ACCESSORS(Class, field, #field, (FieldAccess<Class, Type, &Class::field>::get),             \
                        (FieldAccess<Class, Type, &Class::field>::set))

VX_FIELD(BaseData, float, x)
VX_FIELD(BaseData, float, y)
VX_FIELD(BaseData, int, zOrder)
VX_FIELD(BaseData, float, skewX)
VX_FIELD(BaseData, float, skewY)
VX_FIELD(BaseData, float, scaleX)
VX_FIELD(BaseData, float, scaleY)
VX_FIELD(BaseData, float, tweenRotate)
VX_FIELD(BaseData, bool, isUseColorInfo)
VX_FIELD(BaseData, int, a)
VX_FIELD(BaseData, int, r)
VX_FIELD(BaseData, int, g)
VX_FIELD(BaseData, int, b)
VX_FIELD(AnimationData, std::string, name)
VX_RECORD_ACCESSORS(AnimationData, movementNames, "movementNames", movementNames, setMovementNames)
VX_RECORD_ACCESSORS(AnimationData, movementDataDic, "movementDataDic", movementDataDic, setMovementDataDic)
VX_FIELD(MovementData, std::string, name)
VX_FIELD(MovementData, int, duration)
VX_FIELD(MovementData, float, scale)
VX_FIELD(MovementData, int, durationTo)
VX_FIELD(MovementData, int, durationTween)
VX_FIELD(MovementData, bool, loop)
VX_FIELD(MovementData, int, tweenEasing)
VX_RECORD_ACCESSORS(ContourData, vertextList, "vertexList", vertexList, setVertexList)
VX_RECORD_ACCESSORS(TextureData, contourDataList, "contourDataList", contourDataList, setContourDataList)
VX_FIELD(TextureData, std::string, name)
VX_FIELD(TextureData, float, width)
VX_FIELD(TextureData, float, height)
VX_FIELD(TextureData, float, pivotX)
VX_FIELD(TextureData, float, pivotY)

#undef VX_FIELD
#undef VX_RECORD_ACCESSORS

// vxs.ActionManager.prototype.initWithDictionaryEx(fileName, jsonText, root): the UI actions of a JSON
// text. The text is the script's: a text that does not parse, or nests too deep, reads as a document
// without actions.
bool initWithDictionaryEx(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_studio_ActionManagerEx_initWithDictionaryEx";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ActionManagerEx* manager = args.thisv().isObject() ? jsb::nativeAs<ActionManagerEx>(&args.thisv().toObject()) : nullptr;
    if (!manager) return logged(cx, __LINE__, kName, std::string(kName) + " : Invalid Native Object");
    vexel::CallOutScope held(jsb::heldForCall(manager));
    if (argc != 3) {
        JS_ReportErrorUTF8(cx, "%s : wrong number of arguments: %u, was expecting %u", kName, argc, 3u);
        return false;
    }
    std::string fileName, text;
    const bool converted = jsb::toString(cx, args[0], &fileName) && jsb::toString(cx, args[1], &text);
    vexel::Ref* root = nullptr;
    if (args[2].isObject()) {
        root = jsb_ref_for_jsobject(&args[2].toObject());
        if (!root) return logged(cx, __LINE__, kName, "Invalid Native Object");
    }
    if (!converted || !root) return logged(cx, __LINE__, kName, std::string(kName) + " : Error processing arguments");
    rapidjson::Document document;
    vexel::parseJsonText(document, text.c_str(), text.size(), "ActionManager.initWithDictionaryEx");
    manager->initWithDictionary(fileName, document, root);
    args.rval().setUndefined();
    return true;
}

// ---- Armature callbacks ----

// The script side of an armature player's movement and frame events and of an asynchronous load's
// progress: a function and its this target. The host traces both while the wrapper lives, whether or
// not the target has a native, so no root of its own is needed.
class JSArmatureWrapper : public JSCallbackWrapper {
public:
    static JSArmatureWrapper* create(JS::HandleValue callback, JS::HandleValue target)
    {
        auto* wrapper = new (std::nothrow) JSArmatureWrapper();
        if (!wrapper) return nullptr;
        wrapper->autorelease();
        wrapper->setCallbackFunction(callback);
        wrapper->setCallbackThis(target);
        return wrapper;
    }

    void movementCallback(Armature* armature, MovementEventType type, const std::string& movementID)
    {
        call([&](JSContext* cx, JS::RootedValueVector& args) {
            return args.append(jsb::objectValue<Armature>(cx, armature)) && args.append(JS::Int32Value(type)) &&
                   args.append(jsb::stringValue(cx, movementID));
        });
    }

    void frameCallback(Bone* bone, const std::string& eventName, int originFrameIndex, int currentFrameIndex)
    {
        call([&](JSContext* cx, JS::RootedValueVector& args) {
            return args.append(jsb::objectValue<Bone>(cx, bone)) && args.append(jsb::stringValue(cx, eventName)) &&
                   args.append(JS::Int32Value(originFrameIndex)) && args.append(JS::Int32Value(currentFrameIndex));
        });
    }

    void progressCallback(float percent)
    {
        call([&](JSContext*, JS::RootedValueVector& args) { return args.append(jsb::numberValue(percent)); });
    }

private:
    // Calls the function with this = the target (null when there is none); errors are reported.
    template <typename Fill>
    void call(Fill fill)
    {
        ScriptingCore* core = ScriptingCore::getInstance();
        JSContext* cx = core->getGlobalContext();
        JSObject* global = core->getGlobalObject();
        if (!cx || !global || _jsCallback.get().isUndefined()) return;
        // The function may replace this wrapper (set another callback), which releases it.
        ScriptCallScope scope(core, this);
        JSAutoRealm realm(cx, global);
        JS::RootedValue callback(cx, _jsCallback);
        JS::RootedValue self(cx, _jsThisObj.get().isUndefined() ? JS::NullValue() : _jsThisObj.get());
        JS::RootedValueVector args(cx);
        JS::RootedValue result(cx);
        if (!fill(cx, args) || !JS::Call(cx, self, callback, args, &result)) jsb_report_pending_exception(cx);
    }
};

constexpr unsigned kVertexFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;
constexpr const char* kMoveEventKey = "moveEvent";
constexpr const char* kFrameEventKey = "frameEvent";

bool invalidThis(JSContext* cx, int line, const char* name)
{
    return jsb_precondition_failed(cx, kSource, line, name, "Invalid Native Object");
}

// "wrong number of arguments: %d, was expecting %d" unless the call has the expected count.
bool countIs(JSContext* cx, unsigned argc, unsigned expected)
{
    if (argc == expected) return true;
    JS_ReportErrorUTF8(cx, "wrong number of arguments: %u, was expecting %u", argc, expected);
    return false;
}

// The native of the call's this (made an object as the engine computes it), or null after the
// "Invalid Native Object" failure.
template <typename T>
T* receiverOf(JSContext* cx, const JS::CallArgs& args, const char* name)
{
    JS::RootedObject self(cx, JS::ToObject(cx, args.thisv()));
    T* native = self ? jsb::nativeAs<T>(self) : nullptr;
    if (!native) {
        JS_ClearPendingException(cx);
        invalidThis(cx, __LINE__, name);
    }
    return native;
}

// The wrapper goes into the player's user object, a dictionary made when the player has none (or
// holds something else), under its key, replacing the one before.
void keepWrapper(ArmatureAnimation* player, const char* key, JSArmatureWrapper* wrapper)
{
    auto* dictionary = dynamic_cast<vexel::__Dictionary*>(player->getUserObject());
    if (!dictionary) {
        dictionary = vexel::__Dictionary::create();
        if (!dictionary) return;
        player->setUserObject(dictionary);
    }
    dictionary->setObject(wrapper, key);
}

// vxs.ArmatureAnimation.prototype.setMovementEventCallFunc(callback[, target]) and
// setFrameEventCallFunc(callback[, target]); null stops the events.
template <bool Movement>
bool setEventCallFunc(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = Movement ? "js_vexel_ArmatureAnimation_setMovementEventCallFunc"
                                           : "js_vexel_ArmatureAnimation_setFrameEventCallFunc";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ArmatureAnimation* player = receiverOf<ArmatureAnimation>(cx, args, kName);
    if (!player) return false;
    if (argc == 0 || (argc > 2 && !args[0].isNull())) {
        JS_ReportErrorUTF8(cx, "Invalid number of arguments");
        return false;
    }
    if (args[0].isNull()) {
        if (Movement) player->setMovementEventCallFunc(nullptr);
        else player->setFrameEventCallFunc(nullptr);
        args.rval().setUndefined();
        return true;
    }
    JSArmatureWrapper* wrapper = JSArmatureWrapper::create(args[0], argc > 1 ? args[1] : JS::NullHandleValue);
    if (!wrapper) return false;
    keepWrapper(player, Movement ? kMoveEventKey : kFrameEventKey, wrapper);
    // The dictionary owns the wrapper; the player's callback only links to it, and calls nothing once
    // the dictionary let it go.
    const vexel::WeakLink<JSArmatureWrapper> link(wrapper);
    if (Movement) {
        player->setMovementEventCallFunc([link](Armature* a, MovementEventType t, const std::string& id) {
            if (JSArmatureWrapper* wrapper = link.get()) wrapper->movementCallback(a, t, id);
        });
    } else {
        player->setFrameEventCallFunc([link](Bone* b, const std::string& e, int o, int c) {
            if (JSArmatureWrapper* wrapper = link.get()) wrapper->frameCallback(b, e, o, c);
        });
    }
    args.rval().setUndefined();
    return true;
}

// vxs.ArmatureDataManager.prototype.addArmatureFileInfoAsync(configFilePath, callback, target) or
// (imagePath, plistPath, configFilePath, callback, target): the callback gets the fraction of the
// queued files loaded.
bool addArmatureFileInfoAsync(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "jsb_Animation_addArmatureFileInfoAsyncCallFunc";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ArmatureDataManager* registry = receiverOf<ArmatureDataManager>(cx, args, kName);
    if (!registry) return false;
    if (argc != 3 && argc != 5) {
        JS_ReportErrorUTF8(cx, "Invalid number of arguments");
        return false;
    }
    // A path that does not convert is empty, which names no file.
    std::string paths[3];
    const unsigned pathCount = argc == 5 ? 3 : 1;
    for (unsigned i = 0; i < pathCount; ++i) {
        if (!jsb::toString(cx, args[i], &paths[i])) JS_ClearPendingException(cx);
    }
    JSArmatureWrapper* wrapper = JSArmatureWrapper::create(args[pathCount], args[pathCount + 1]);
    if (!wrapper) return false;
    auto progress = static_cast<vexel::ScheduleSelector>(&JSArmatureWrapper::progressCallback);
    if (argc == 5) registry->addArmatureFileInfoAsync(paths[0], paths[1], paths[2], wrapper, progress);
    else registry->addArmatureFileInfoAsync(paths[0], wrapper, progress);
    args.rval().setUndefined();
    return true;
}

// vxs.ColliderBody.prototype.getCalculatedVertexList(): the body's outline in armature space, as
// {x, y} objects.
bool getCalculatedVertexList(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_studio_ColliderBody_getCalculatedVertexList";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    ColliderBody* body = receiverOf<ColliderBody>(cx, args, kName);
    if (!body) return false;
    if (!countIs(cx, argc, 0)) return false;
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return false;
    uint32_t index = 0;
    JS::RootedObject point(cx);
    JS::RootedValue number(cx), element(cx);
    for (const vexel::Vec2& vertex : body->getTransformedVertexList()) {
        point = JS_NewPlainObject(cx);
        if (!point) break;
        number = jsb::numberValue(vertex.x);
        if (!JS_DefineProperty(cx, point, "x", number, kVertexFlags)) break;
        number = jsb::numberValue(vertex.y);
        if (!JS_DefineProperty(cx, point, "y", number, kVertexFlags)) break;
        element = JS::ObjectValue(*point);
        if (!JS_SetElement(cx, array, index++, element)) break;
    }
    JS_ClearPendingException(cx);
    args.rval().setObject(*array);
    return true;
}

// ---- Easing parameters of timeline frames ----

timeline::Frame* frameOf(JSContext* cx, const JS::CallArgs& args, const char* name)
{
    timeline::Frame* frame = args.thisv().isObject() ? jsb::nativeAs<timeline::Frame>(&args.thisv().toObject()) : nullptr;
    if (!frame) invalidThis(cx, __LINE__, name);
    return frame;
}

// vxs.Frame.prototype.setEasingParams(params): an array of numbers. Anything but an array fails
// without a message.
bool setEasingParams(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_studio_Frame_setEasingParams";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    timeline::Frame* frame = frameOf(cx, args, kName);
    if (!frame) return false;
    if (!countIs(cx, argc, 1)) return false;
    JS::RootedObject array(cx);
    uint32_t length = 0;
    if (!arrayOf(cx, args[0], &array, &length)) return jsb_refused(cx, kName);
    std::vector<float> params;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, array, i, &element) || !element.isNumber())
            return logged(cx, __LINE__, kName, std::string(kName) + " : Error processing arguments");
        params.push_back(static_cast<float>(element.toNumber()));
    }
    frame->setEasingParams(params);
    args.rval().setUndefined();
    return true;
}

// vxs.Frame.prototype.getEasingParams(): a new array of the frame's easing parameters.
bool getEasingParams(JSContext* cx, unsigned argc, JS::Value* vp)
{
    constexpr const char* kName = "js_vexel_studio_Frame_getEasingParams";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    timeline::Frame* frame = frameOf(cx, args, kName);
    if (!frame) return false;
    if (!countIs(cx, argc, 0)) return false;
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return false;
    uint32_t index = 0;
    JS::RootedValue element(cx);
    for (float param : frame->getEasingParams()) {
        element = jsb::numberValue(param);
        if (!JS_SetElement(cx, array, index++, element))
            return logged(cx, __LINE__, kName, std::string(kName) + " : Error processing arguments");
    }
    args.rval().setObject(*array);
    return true;
}

// The prototype of a class of "vxs" found by its script name: the timeline classes are registered
// by tables of their own.
JSObject* studioPrototype(JSContext* cx, JS::HandleObject global, const char* className)
{
    JS::RootedValue value(cx);
    if (!JS_GetProperty(cx, global, "vxs", &value) || !value.isObject()) return nullptr;
    JS::RootedObject vxs(cx, &value.toObject());
    if (!JS_GetProperty(cx, vxs, className, &value) || !value.isObject()) return nullptr;
    JS::RootedObject constructor(cx, &value.toObject());
    if (!JS_GetProperty(cx, constructor, "prototype", &value) || !value.isObject()) return nullptr;
    return &value.toObject();
}

#define VX_PROPERTY(Class, name) JS_PSGS(#name, js_get_##Class##_##name, js_set_##Class##_##name, kFlags)

constexpr unsigned kFlags = JSPROP_ENUMERATE | JSPROP_PERMANENT;

void define(JSContext* cx, const JS::Heap<JSObject*>& prototype, const JSPropertySpec* properties)
{
    JS::RootedObject proto(cx, prototype);
    if (proto) JS_DefineProperties(cx, proto, properties);
}

} // namespace studio_manual

void register_all_vexel_studio_manual(JSContext* cx, JS::HandleObject global)
{
    using namespace studio_manual;
    static const JSPropertySpec baseData[] = {
        VX_PROPERTY(BaseData, x), VX_PROPERTY(BaseData, y), VX_PROPERTY(BaseData, zOrder),
        VX_PROPERTY(BaseData, skewX), VX_PROPERTY(BaseData, skewY), VX_PROPERTY(BaseData, scaleX),
        VX_PROPERTY(BaseData, scaleY), VX_PROPERTY(BaseData, tweenRotate), VX_PROPERTY(BaseData, isUseColorInfo),
        VX_PROPERTY(BaseData, a), VX_PROPERTY(BaseData, r), VX_PROPERTY(BaseData, g), VX_PROPERTY(BaseData, b),
        JS_PS_END,
    };
    static const JSPropertySpec animationData[] = {
        VX_PROPERTY(AnimationData, name), VX_PROPERTY(AnimationData, movementNames),
        VX_PROPERTY(AnimationData, movementDataDic), JS_PS_END,
    };
    static const JSPropertySpec movementData[] = {
        VX_PROPERTY(MovementData, name), VX_PROPERTY(MovementData, duration), VX_PROPERTY(MovementData, scale),
        VX_PROPERTY(MovementData, durationTo), VX_PROPERTY(MovementData, durationTween),
        VX_PROPERTY(MovementData, loop), VX_PROPERTY(MovementData, tweenEasing), JS_PS_END,
    };
    static const JSPropertySpec contourData[] = {VX_PROPERTY(ContourData, vertextList), JS_PS_END};
    static const JSPropertySpec textureData[] = {
        VX_PROPERTY(TextureData, contourDataList), VX_PROPERTY(TextureData, name), VX_PROPERTY(TextureData, width),
        VX_PROPERTY(TextureData, height), VX_PROPERTY(TextureData, pivotX), VX_PROPERTY(TextureData, pivotY),
        JS_PS_END,
    };
    define(cx, jsb_studio_BaseData_prototype, baseData);
    define(cx, jsb_studio_AnimationData_prototype, animationData);
    define(cx, jsb_studio_MovementData_prototype, movementData);
    define(cx, jsb_studio_ContourData_prototype, contourData);
    define(cx, jsb_studio_TextureData_prototype, textureData);
    JS::RootedObject manager(cx, jsb_studio_ActionManagerEx_prototype);
    if (manager) JS_DefineFunction(cx, manager, "initWithDictionaryEx", initWithDictionaryEx, 3, kFlags);
    JS::RootedObject player(cx, jsb_studio_ArmatureAnimation_prototype);
    if (player) {
        JS_DefineFunction(cx, player, "setMovementEventCallFunc", setEventCallFunc<true>, 2, kFlags);
        JS_DefineFunction(cx, player, "setFrameEventCallFunc", setEventCallFunc<false>, 2, kFlags);
    }
    JS::RootedObject registry(cx, jsb_studio_ArmatureDataManager_prototype);
    if (registry) JS_DefineFunction(cx, registry, "addArmatureFileInfoAsync", addArmatureFileInfoAsync, 3, kFlags);
    JS::RootedObject body(cx, jsb_studio_ColliderBody_prototype);
    if (body) JS_DefineFunction(cx, body, "getCalculatedVertexList", getCalculatedVertexList, 0, kFlags);
    JS::RootedObject frame(cx, studioPrototype(cx, global, "Frame"));
    JS_ClearPendingException(cx);
    if (frame) {
        JS_DefineFunction(cx, frame, "setEasingParams", setEasingParams, 1, kFlags);
        JS_DefineFunction(cx, frame, "getEasingParams", getEasingParams, 0, kFlags);
    }
}
