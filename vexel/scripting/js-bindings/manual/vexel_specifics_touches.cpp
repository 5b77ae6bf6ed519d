// Touch delegates, the touch list of EventTouch, sequences and spawns from argument lists or arrays,
// menus and menu items with their callbacks, Scene.init and LayerMultiplex.create.

#include "vexel/scripting/js-bindings/manual/vexel_specifics.h"

#include <js/Array.h>
#include <js/HashTable.h>
#include <js/PropertyAndElement.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXEventTouch.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXTouch.h"
#include "vexel/core/VXVector.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXMenu.h"
#include "vexel/scene/VXMenuItem.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scripting/js-bindings/manual/vexel_specifics_support.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

using namespace vexel;

// ---- Touch delegates ----

// Lets any script object receive touches through listeners of the director's event dispatcher. The
// delegate keeps its script object alive (the delegate table traces it) until it is unregistered.
class JSTouchDelegate : public Ref {
    struct KeepAlive {
        explicit KeepAlive(Ref* object) : ref(object) { ref->retain(); }
        ~KeepAlive() { ref->release(); }
        Ref* ref;
    };

public:
    explicit JSTouchDelegate(JSObject* target) : _obj(target) {}
    ~JSTouchDelegate() override = default;

    JSObject* getJSObject() const { return _obj; }
    void trace(JSTracer* trc) { JS::TraceEdge(trc, &_obj, "jsb touch delegate target"); }

    void registerStandardDelegate(int priority)
    {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        if (_allAtOnce) dispatcher->removeEventListener(_allAtOnce);
        _allAtOnce = EventListenerTouchAllAtOnce::create();
        _allAtOnce->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) { touches(0, t); };
        _allAtOnce->onTouchesMoved = [this](const std::vector<Touch*>& t, Event*) { touches(1, t); };
        _allAtOnce->onTouchesEnded = [this](const std::vector<Touch*>& t, Event*) { touches(2, t); };
        _allAtOnce->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event*) { touches(3, t); };
        dispatcher->addEventListenerWithFixedPriority(_allAtOnce, priority);
    }

    void registerTargetedDelegate(int priority, bool swallowsTouches)
    {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        if (_oneByOne) dispatcher->removeEventListener(_oneByOne);
        _oneByOne = EventListenerTouchOneByOne::create();
        _oneByOne->setSwallowTouches(swallowsTouches);
        _oneByOne->onTouchBegan = [this](Touch* t, Event*) { return began(t); };
        _oneByOne->onTouchMoved = [this](Touch* t, Event*) { touch(1, t); };
        _oneByOne->onTouchEnded = [this](Touch* t, Event*) { touch(2, t); };
        _oneByOne->onTouchCancelled = [this](Touch* t, Event*) { touch(3, t); };
        dispatcher->addEventListenerWithFixedPriority(_oneByOne, priority);
    }

    // Removes both listeners; the caller then releases the delegate.
    void unregisterTouchDelegate()
    {
        Director* director = Director::getInstanceIfCreated();
        EventDispatcher* dispatcher = director ? director->getEventDispatcher() : nullptr;
        if (dispatcher && _allAtOnce) dispatcher->removeEventListener(_allAtOnce);
        if (dispatcher && _oneByOne) dispatcher->removeEventListener(_oneByOne);
        _allAtOnce = nullptr;
        _oneByOne = nullptr;
    }

private:
    bool began(Touch* t)
    {
        // A handler may unregister this delegate: it stays alive until the call is over.
        KeepAlive keep(this);
        ScriptingCore* core = ScriptingCore::getInstance();
        JSContext* cx = core->getGlobalContext();
        if (!cx || !_obj) return false;
        JS::RootedObject target(cx, _obj);
        JS::RootedValue result(cx);
        core->onTouchListenerEventWithRetval(0, t, target, &result);
        // Only the boolean true claims the touch.
        return result.isBoolean() && result.toBoolean();
    }

    void touch(int action, Touch* t)
    {
        // A handler may unregister this delegate: it stays alive until the call is over.
        KeepAlive keep(this);
        ScriptingCore* core = ScriptingCore::getInstance();
        JSContext* cx = core->getGlobalContext();
        if (!cx || !_obj) return;
        JS::RootedObject target(cx, _obj);
        core->onTouchListenerEvent(action, t, target);
    }

    void touches(int action, const std::vector<Touch*>& list)
    {
        // A handler may unregister this delegate: it stays alive until the call is over.
        KeepAlive keep(this);
        ScriptingCore* core = ScriptingCore::getInstance();
        JSContext* cx = core->getGlobalContext();
        if (!cx || !_obj) return;
        JS::RootedObject target(cx, _obj);
        core->onTouchesListenerEvent(action, list, target);
    }

    JS::Heap<JSObject*> _obj;
    EventListenerTouchOneByOne* _oneByOne = nullptr;
    EventListenerTouchAllAtOnce* _allAtOnce = nullptr;
};

namespace {

// One delegate per script object, in a hash table keyed by the object's identity (never by its
// address, which moves), so registering and unregistering take the same time however many there are.
using DelegateTable = js::HashMap<JS::Heap<JSObject*>, JSTouchDelegate*, js::MovableCellHasher<JS::Heap<JSObject*>>,
                                  js::SystemAllocPolicy>;

DelegateTable& delegates()
{
    static auto* table = new DelegateTable();
    return *table;
}

void traceDelegates(JSTracer* trc)
{
    for (DelegateTable::Enum e(delegates()); !e.empty(); e.popFront()) {
        JS::TraceEdge(trc, &e.front().mutableKey(), "jsb touch delegate key");
        e.front().value()->trace(trc);
    }
}

// Takes the delegate out of the table before its listeners go, which may run script.
void dropDelegate(DelegateTable::Ptr entry)
{
    JSTouchDelegate* delegate = entry->value();
    delegates().remove(entry);
    delegate->unregisterTouchDelegate();
    delegate->release();
}

void clearDelegates(JSContext*)
{
    std::vector<JSTouchDelegate*> all;
    for (auto range = delegates().iter(); !range.done(); range.next()) all.push_back(range.get().value());
    delegates().clearAndCompact();
    for (JSTouchDelegate* delegate : all) {
        delegate->unregisterTouchDelegate();
        delegate->release();
    }
}

// A second registration for the same object replaces the first, so no listener outlives the
// table entry through which it can be unregistered.
void unregisterFor(JSObject* target)
{
    if (auto entry = delegates().lookup(target)) dropDelegate(entry);
}

JSTouchDelegate* newDelegate(JSObject* target)
{
    jsb_add_host_table(traceDelegates, clearDelegates);
    unregisterFor(target);
    auto* delegate = new JSTouchDelegate(target);
    // Allocation failure of the table is fatal, as it is for the engine's own tables.
    if (!delegates().putNew(target, delegate)) std::abort();
    return delegate;
}

// The integer of a script value as the delegates read priorities and flags.
int intValue(JSContext* cx, JS::HandleValue value)
{
    double number = 0;
    if (!jsb_number_intake(cx, value, &number)) {
        JS_ClearPendingException(cx);
        return 0;
    }
    return jsb_saturate<int>(number);
}

bool targetObject(JSContext* cx, JS::HandleValue value, const char* function, JS::MutableHandleObject out)
{
    if (value.isObject()) {
        out.set(&value.toObject());
        return true;
    }
    jsb_report_logged_error(cx, __FILE__, __LINE__, function, "Error processing arguments");
    return false;
}

// ---- Sequences and spawns ----

// Past the limit on the actions of one list: null, nothing built.
template <typename Composite>
bool compositeCreate(JSContext* cx, unsigned argc, JS::Value* vp, const char* where)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc == 0) {
        jsb_raise_error(cx, "wrong number of arguments");
        return false;
    }
    Vector<FiniteTimeAction*> actions;
    bool isArray = false;
    if (argc == 1 && args[0].isObject() && !JS::IsArrayObject(cx, args[0], &isArray)) return false;
    if (argc == 1 && isArray) {
        // Elements without an action are skipped.
        JS::RootedObject array(cx, &args[0].toObject());
        uint32_t length = 0;
        if (!jsb_array_length(cx, array, &length)) return false;
        if (!limits::withinLimit(where, "actions", length, limits::kMaxActionsPerSequence)) {
            args.rval().setNull();
            return true;
        }
        JS::RootedValue element(cx);
        for (uint32_t i = 0; i < length; ++i) {
            if (!JS_GetElement(cx, array, i, &element)) return false;
            if (auto* action = jsb_native_cast<FiniteTimeAction>(element)) actions.pushBack(action);
        }
    } else {
        if (!limits::withinLimit(where, "actions", argc, limits::kMaxActionsPerSequence)) {
            args.rval().setNull();
            return true;
        }
        for (unsigned i = 0; i < argc; ++i) {
            auto* action = jsb_native_cast<FiniteTimeAction>(args[i]);
            if (!action) {
                jsb_raise_error(cx, "Invalid Native Object");
                return false;
            }
            actions.pushBack(action);
        }
    }
    Composite* composite = actions.empty() ? nullptr : Composite::create(actions);
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, composite)));
    return true;
}

// ---- Menu items ----

// The item's script object, with the callback in slot 0 and its target in slot 1. The menu-clicked
// event of the item calls them.
bool bindMenuItem(JSContext* cx, const JS::CallArgs& args, MenuItem* item, JS::HandleValue callback,
                  JS::HandleValue target)
{
    JSObject* obj = jsb_get_or_create_jsobject(cx, item);
    if (!obj) {
        args.rval().setNull();
        return true;
    }
    ScriptingCore* core = ScriptingCore::getInstance();
    if (!callback.isUndefined()) core->setReservedSlot(kJSBCallbackSlot0, obj, callback);
    if (!target.isUndefined()) core->setReservedSlot(kJSBCallbackSlot1, obj, target);
    args.rval().setObject(*obj);
    return true;
}

bool fontItemCountOk(JSContext* cx, unsigned argc)
{
    if (argc >= 1 && argc <= 3) return true;
    jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %d or %d or %d", argc, 1, 2, 3);
    return false;
}

} // namespace

size_t jsb_touch_delegate_count()
{
    return delegates().count();
}

bool js_vexel_registerStandardDelegate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1 && argc != 2) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 2u);
        return false;
    }
    JS::RootedObject target(cx);
    if (!targetObject(cx, args[0], "js_vexel_registerStandardDelegate", &target)) return false;
    const int priority = argc == 2 ? intValue(cx, args[1]) : 1;
    newDelegate(target)->registerStandardDelegate(priority);
    args.rval().setUndefined();
    return true;
}

bool js_vexel_registerTargetedDelegate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 3) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 3u);
        return false;
    }
    JS::RootedObject target(cx);
    if (!targetObject(cx, args[2], "js_vexel_registerTargetedDelegate", &target)) return false;
    const int priority = intValue(cx, args[0]);
    const bool swallows = args[1].isBoolean() ? args[1].toBoolean() : intValue(cx, args[1]) != 0;
    newDelegate(target)->registerTargetedDelegate(priority, swallows);
    args.rval().setUndefined();
    return true;
}

bool js_vexel_unregisterTouchDelegate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %u", argc, 1u);
        return false;
    }
    if (args[0].isObject()) unregisterFor(&args[0].toObject());
    args.rval().setUndefined();
    return true;
}

bool js_vexel_EventTouch_getTouches(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    auto* event = jsb_core::thisNative<EventTouch>(cx, args, &thisObj);
    if (!event) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_EventTouch_getTouches",
                                "js_vexel_EventTouch_getTouches : Invalid Native Object");
        return false;
    }
    if (argc != 0) {
        jsb_raise_error(cx, "js_vexel_EventTouch_getTouches : wrong number of arguments: %u, was expecting %u", argc, 0u);
        return false;
    }
    const std::vector<Touch*> touches = event->getTouches();
    JS::RootedObject array(cx, JS::NewArrayObject(cx, 0));
    if (!array) return false;
    JS::RootedValue element(cx);
    for (size_t i = 0; i < touches.size(); ++i) {
        JSObject* obj = jsb_get_or_create_jsobject(cx, touches[i]);
        element = obj ? JS::ObjectValue(*obj) : JS::UndefinedValue();
        if (!JS_SetElement(cx, array, static_cast<uint32_t>(i), element)) break;
    }
    args.rval().setObject(*array);
    return true;
}

bool js_vexel_EventTouch_setTouches(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    auto* event = jsb_core::thisNative<EventTouch>(cx, args, &thisObj);
    if (!event) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_EventTouch_setTouches",
                                "js_vexel_EventTouch_setTouches : Invalid Native Object");
        return false;
    }
    vexel::CallOutScope held(jsb::heldForCall(event));
    if (argc != 1) {
        jsb_raise_error(cx, "js_vexel_EventTouch_setTouches : wrong number of arguments: %u, was expecting %u", argc, 1u);
        return false;
    }
    bool isArray = false;
    if (args[0].isObject() && !JS::IsArrayObject(cx, args[0], &isArray)) return false;
    if (!isArray) return jsb_refused(cx, "js_vexel_EventTouch_setTouches");
    JS::RootedObject array(cx, &args[0].toObject());
    uint32_t length = 0;
    if (!jsb_array_length(cx, array, &length)) return false;
    std::vector<Touch*> touches;
    JS::RootedValue element(cx);
    for (uint32_t i = 0; i < length; ++i) {
        if (!JS_GetElement(cx, array, i, &element)) {
            JS_ClearPendingException(cx);
            continue;
        }
        if (auto* touch = jsb_native_cast<Touch>(element)) touches.push_back(touch);
    }
    event->setTouches(touches);
    args.rval().setUndefined();
    return true;
}

bool js_vexel_VXSequence_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return compositeCreate<Sequence>(cx, argc, vp, "Sequence.create");
}

bool js_vexel_VXSpawn_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return compositeCreate<Spawn>(cx, argc, vp, "Spawn.create");
}

bool js_vexel_VXMenu_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Vector<MenuItem*> items;
    for (unsigned i = 0; i < argc; ++i) {
        auto* item = jsb_native_cast<MenuItem>(args[i]);
        if (!item) {
            jsb_raise_error(cx, "Invalid Native Object");
            return false;
        }
        items.pushBack(item);
    }
    Menu* menu = argc == 0 ? Menu::create() : Menu::createWithArray(items);
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, menu)));
    return true;
}

bool js_vexel_VXMenuItem_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 1) {
        jsb_raise_error(cx, "wrong number of arguments");
        return false;
    }
    JS::RootedValue target(cx, argc == 2 ? args[1] : JS::UndefinedValue());
    return bindMenuItem(cx, args, MenuItem::create(), args[0], target);
}

bool js_vexel_VXMenuItemSprite_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 2 || argc > 5) {
        jsb_raise_error(cx, "Invalid number of arguments. Expecting: 2 <= args <= 5");
        return false;
    }
    auto* normal = jsb_native_cast<Node>(args[0]);
    auto* selected = jsb_native_cast<Node>(args[1]);
    if (!normal || !selected) {
        jsb_raise_error(cx, "Invalid Native Object");
        return false;
    }
    Node* disabled = nullptr;
    JS::RootedValue callback(cx);
    JS::RootedValue target(cx);
    if (argc >= 3) {
        if (JS_TypeOfValue(cx, args[2]) == JSTYPE_FUNCTION) {
            callback = args[2];
            if (argc == 4) target = args[3];
        } else {
            disabled = jsb_native_cast<Node>(args[2]);
            if (!disabled) {
                jsb_raise_error(cx, "Invalid Native Object");
                return false;
            }
            if (argc >= 4) callback = args[3];
            if (argc == 5) target = args[4];
        }
    }
    return bindMenuItem(cx, args, MenuItemSprite::create(normal, selected, disabled), callback, target);
}

bool js_vexel_VXMenuItemLabel_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!fontItemCountOk(cx, argc)) return false;
    auto* label = jsb_native_cast<Node>(args[0]);
    if (!label) {
        jsb_raise_error(cx, "Invalid Native Object");
        return false;
    }
    JS::RootedValue callback(cx, argc >= 2 ? args[1] : JS::UndefinedValue());
    JS::RootedValue target(cx, argc == 3 ? args[2] : JS::UndefinedValue());
    return bindMenuItem(cx, args, MenuItemLabel::create(label), callback, target);
}

bool js_vexel_VXMenuItemAtlasFont_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 5) {
        jsb_raise_error(cx, "wrong number of arguments");
        return false;
    }
    JSUtf8String text(args[0], cx);
    JSUtf8String charMap(args[1], cx);
    int32_t width = 0;
    int32_t height = 0;
    int32_t start = 0;
    if (!jsval_to_int32(cx, args[2], &width) || !jsval_to_int32(cx, args[3], &height) ||
        !jsval_to_int32(cx, args[4], &start)) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_VXMenuItemAtlasFont_create",
                                "Error processing arguments");
        return false;
    }
    JS::RootedValue callback(cx, argc >= 6 ? args[5] : JS::UndefinedValue());
    JS::RootedValue target(cx, argc == 7 ? args[6] : JS::UndefinedValue());
    MenuItemAtlasFont* item =
        MenuItemAtlasFont::create(text.get(), charMap.get(), width, height, static_cast<char>(start));
    return bindMenuItem(cx, args, item, callback, target);
}

bool js_vexel_VXMenuItemFont_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (!fontItemCountOk(cx, argc)) return false;
    JSUtf8String text(args[0], cx);
    JS::RootedValue callback(cx, argc >= 2 ? args[1] : JS::UndefinedValue());
    JS::RootedValue target(cx, argc == 3 ? args[2] : JS::UndefinedValue());
    return bindMenuItem(cx, args, MenuItemFont::create(text.get()), callback, target);
}

bool js_vexel_VXMenuItemToggle_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc < 1) {
        jsb_raise_error(cx, "wrong number of arguments");
        return false;
    }
    MenuItemToggle* toggle = MenuItemToggle::create();
    for (unsigned i = 0; i < argc; ++i) {
        auto* item = jsb_native_cast<MenuItem>(args[i]);
        if (!item) {
            jsb_raise_error(cx, "Invalid Native Object");
            return false;
        }
        toggle->addSubItem(item);
    }
    toggle->setSelectedIndex(0);
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, toggle)));
    return true;
}

bool js_vexel_MenuItem_setCallback(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    auto* item = jsb_core::thisNative<MenuItem>(cx, args, &thisObj);
    if (!item) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_MenuItem_setCallback",
                                "js_vexel_MenuItem_setCallback : Invalid Native Object");
        return false;
    }
    if (argc != 1 && argc != 2) {
        jsb_raise_error(cx, "js_vexel_MenuItem_setCallback : wrong number of arguments: %u, was expecting %u", argc, 1u);
        return false;
    }
    // The new callback replaces one given to the item's creator as well, so a click runs one of them.
    ScriptingCore* core = ScriptingCore::getInstance();
    core->setReservedSlot(kJSBCallbackSlot0, thisObj, JS::UndefinedValue());
    core->setReservedSlot(kJSBCallbackSlot1, thisObj, JS::UndefinedValue());
    if (JS_TypeOfValue(cx, args[0]) != JSTYPE_FUNCTION) {
        item->setCallback(nullptr);
        args.rval().setUndefined();
        return true;
    }
    JS::RootedObject callThis(cx, argc == 2 && args[1].isObject() ? &args[1].toObject() : thisObj.get());
    auto function = std::make_shared<JSFunctionWrapper>(cx, callThis, args[0]);
    item->setCallback([function](Ref* sender) {
        ScriptingCore* host = ScriptingCore::getInstance();
        JSContext* context = host->getGlobalContext();
        if (!context || !host->getGlobalObject()) return;
        JSAutoRealm realm(context, host->getGlobalObject());
        JS::RootedValueArray<1> argv(context);
        argv[0].set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(context, sender)));
        JS::RootedValue result(context);
        if (!function->invoke(argv, &result)) jsb_report_pending_exception(context);
    });
    args.rval().setUndefined();
    return true;
}

bool js_vexel_VXScene_init(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    JS::RootedObject thisObj(cx);
    auto* scene = jsb_core::thisNative<Scene>(cx, args, &thisObj);
    if (!scene) {
        jsb_report_logged_error(cx, __FILE__, __LINE__, "js_vexel_VXScene_init", "js_vexel_Scene_init : Invalid Native Object");
        return false;
    }
    if (argc != 0) {
        jsb_raise_error(cx, "js_vexel_Scene_init : wrong number of arguments: %u, was expecting %u", argc, 0u);
        return false;
    }
    args.rval().setBoolean(scene->init());
    return true;
}

bool js_vexel_VXLayerMultiplex_create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    Vector<Layer*> layers;
    for (unsigned i = 0; i < argc; ++i) {
        if (auto* layer = jsb_native_cast<Layer>(args[i])) layers.pushBack(layer);
    }
    LayerMultiplex* multiplex = LayerMultiplex::create(layers);
    args.rval().set(jsb_core::objectOrNull(jsb_get_or_create_jsobject(cx, multiplex)));
    return true;
}
