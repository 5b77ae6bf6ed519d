#include "vexel/scripting/js-bindings/manual/ui/jsb_vexel_ui_manual.h"

#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

#include <memory>
#include <string>

#include "jsb_vexel_ui_auto.hpp"
#include "vexel/core/VXDictionary.h"
#include "vexel/scene/VXComponent.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/js_callback_wrappers.h"
#include "vexel/scripting/js-bindings/manual/ui/jsb_callbacks_component.h"
#include "vexel/ui/VXCheckBox.h"
#include "vexel/ui/VXEditBox.h"
#include "vexel/ui/VXLayoutParameter.h"
#include "vexel/ui/VXListView.h"
#include "vexel/ui/VXPageView.h"
#include "vexel/ui/VXScrollView.h"
#include "vexel/ui/VXSlider.h"
#include "vexel/ui/VXTextField.h"
#include "vexel/ui/VXWidget.h"

using namespace vexel;

namespace {

constexpr const char* kSource = "vexel/scripting/js-bindings/manual/ui/jsb_vexel_ui_manual";
constexpr const char* kTouchKey = "widgetTouchEvent";
constexpr const char* kCheckBoxKey = "checkBoxEventListener";
constexpr const char* kScrollViewKey = "scrollViewEventListener";
constexpr const char* kListViewKey = "listViewEventListener";
constexpr const char* kSliderKey = "sliderEventListener";
constexpr const char* kTextFieldKey = "textfieldEventListener";
constexpr const char* kPageViewKey = "pageViewEventListener";
constexpr const char* kEditBoxDelegateKey = "editBoxDelegate";

bool invalidNative(JSContext* cx, int line, const char* function)
{
    return jsb_precondition_failed(cx, kSource, line, function, "Invalid Native Object");
}

bool invalidCount(JSContext* cx)
{
    JS_ReportErrorUTF8(cx, "Invalid number of arguments");
    return false;
}

// Every function here reaches only what a widget's constructor made (its callbacks, its components,
// the edit box's delegate link), so a widget made with new answers before its init has run.
template <typename T>
T* thisNative(JSContext* cx, const JS::CallArgs& args)
{
    return args.thisv().isObject() ? jsb::beforeInitNative<T>(&args.thisv().toObject()) : nullptr;
}

// The older target form of a listener: the function called with the target as `this`. The widget
// keeps only a weak link to it; the widget's "JSB_Callbacks" component owns it.
class JSStudioEventListenerWrapper : public JSCallbackWrapper {
public:
    void eventCallbackFunc(Ref* sender, int eventType)
    {
        JSContext* cx = jsb::bridgeContext();
        JSObject* global = jsb::bridgeGlobal();
        if (!cx || !global) return;
        JSAutoRealm realm(cx, global);
        JS::RootedValue callback(cx, getCallbackFunction());
        if (callback.isNullOrUndefined()) return;
        JS::RootedValue target(cx, getCallbackThis());
        JS::RootedObject self(cx, target.isObject() ? &target.toObject() : nullptr);
        JS::RootedValueArray<2> argv(cx);
        argv[0].set(jsb::objectValue<Ref>(cx, sender));
        argv[1].setInt32(eventType);
        JS::RootedValue result(cx);
        // A listener that throws is reported here, so that no exception is left for the next call.
        if (!JS_CallFunctionValue(cx, self, callback, argv, &result)) jsb_report_pending_exception(cx);
    }
    // The selector of the target form of widget class W: its event type as the integer code.
    template <typename EventType>
    void event(Ref* sender, EventType type)
    {
        eventCallbackFunc(sender, static_cast<int>(type));
    }
};

// The wrapper of a two-argument listener, stored under `key` in the widget's component.
JSStudioEventListenerWrapper* targetWrapper(JSContext* cx, ui::Widget* widget, const char* key,
                                            JS::HandleValue function, JS::HandleValue target, const char* binding)
{
    CallbacksComponent* component = jsb_callbacks_component(cx, widget, kSource, __LINE__, binding);
    if (!component) return nullptr;
    auto* wrapper = new (std::nothrow) JSStudioEventListenerWrapper();
    if (!wrapper) {
        JS_ReportOutOfMemory(cx);
        return nullptr;
    }
    // The component is its only owner: taking the component off ends it (and the widget's link) at once.
    component->store(key, wrapper);
    wrapper->release();
    wrapper->setCallbackFunction(function);
    wrapper->setCallbackThis(target);
    return wrapper;
}

// The one-argument form: the function with the widget's script object as `this`.
jsb::Bridge<void(Ref*, int)> functionBridge(JSContext* cx, JS::HandleObject self, JS::HandleValue function)
{
    return jsb::Bridge<void(Ref*, int)>{std::make_shared<JSFunctionWrapper>(cx, self, function)};
}

// The two forms of a listener installer of widget class W: `install` takes the function bridge,
// `installTarget` the target wrapper.
template <typename W, typename Install, typename InstallTarget>
bool installListener(JSContext* cx, unsigned argc, JS::Value* vp, const char* function, const char* key,
                     Install install, InstallTarget installTarget)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* widget = thisNative<W>(cx, args);
    if (!widget) return invalidNative(cx, __LINE__, function);
    if (argc == 1) {
        JS::RootedObject self(cx, &args.thisv().toObject());
        install(widget, functionBridge(cx, self, args[0]));
        return true;
    }
    if (argc == 2) {
        JSStudioEventListenerWrapper* wrapper = targetWrapper(cx, widget, key, args[0], args[1], function);
        if (!wrapper) return false;
        installTarget(widget, wrapper);
        return true;
    }
    return invalidCount(cx);
}

bool js_vexel_UIWidget_addTouchEventListener(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return installListener<ui::Widget>(
        cx, argc, vp, "js_vexel_UIWidget_addTouchEventListener", kTouchKey,
        [](ui::Widget* widget, const jsb::Bridge<void(Ref*, int)>& bridge) {
            widget->addTouchEventListener(
                [bridge](Ref* sender, ui::Widget::TouchEventType type) { bridge(sender, static_cast<int>(type)); });
        },
        [](ui::Widget* widget, JSStudioEventListenerWrapper* wrapper) {
            widget->addTouchEventListener(wrapper, static_cast<ui::Widget::TouchEventSelector>(
                                                       &JSStudioEventListenerWrapper::event<ui::Widget::TouchEventType>));
        });
}

// addEventListener of widget class W, whose engine callback is Callback and whose target form takes
// a Selector: both forms report the event type as its integer code.
template <typename W, typename Callback, typename Selector>
bool installEventListener(JSContext* cx, unsigned argc, JS::Value* vp, const char* function, const char* key)
{
    using EventType = typename W::EventType;
    return installListener<W>(
        cx, argc, vp, function, key,
        [](W* widget, const jsb::Bridge<void(Ref*, int)>& bridge) {
            widget->addEventListener(
                Callback([bridge](Ref* sender, EventType type) { bridge(sender, static_cast<int>(type)); }));
        },
        [](W* widget, JSStudioEventListenerWrapper* wrapper) {
            widget->addEventListener(wrapper, static_cast<Selector>(&JSStudioEventListenerWrapper::event<EventType>));
        });
}

bool js_vexel_UICheckBox_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return installEventListener<ui::CheckBox, ui::CheckBox::CheckBoxCallback, ui::CheckBox::SelectedEventSelector>(
        cx, argc, vp, "js_vexel_UICheckBox_addEventListener", kCheckBoxKey);
}

bool js_vexel_UIScrollView_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return installEventListener<ui::ScrollView, ui::ScrollView::ScrollViewCallback, ui::ScrollView::ScrollViewSelector>(
        cx, argc, vp, "js_vexel_UIScrollView_addEventListener", kScrollViewKey);
}

bool js_vexel_UIListView_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return installEventListener<ui::ListView, ui::ListView::ListViewCallback, ui::ListView::ListViewSelector>(
        cx, argc, vp, "js_vexel_UIListView_addEventListener", kListViewKey);
}

bool js_vexel_UISlider_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return installEventListener<ui::Slider, ui::Slider::SliderCallback, ui::Slider::PercentChangedSelector>(
        cx, argc, vp, "js_vexel_UISlider_addEventListener", kSliderKey);
}

bool js_vexel_UITextField_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return installEventListener<ui::TextField, ui::TextField::ccTextFieldCallback, ui::TextField::TextFieldSelector>(
        cx, argc, vp, "js_vexel_UITextField_addEventListener", kTextFieldKey);
}

bool js_vexel_UIPageView_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp)
{
    return installEventListener<ui::PageView, ui::PageView::PageViewCallback, ui::PageView::PageViewSelector>(
        cx, argc, vp, "js_vexel_UIPageView_addEventListener", kPageViewKey);
}

// An edit box's script delegate: the object whose "editBoxEditingDidBegin", "editBoxEditingDidEnd",
// "editBoxTextChanged" and "editBoxReturn" the box calls, each when the object has it. Kept (and the
// object with it) by the box's "JSB_Callbacks" component, not by its user object, which scripts may
// replace; the box's link to it clears when it goes.
class JSB_EditBoxDelegate : public JSCallbackWrapper, public ui::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(ui::EditBox* box) override { call(box, "editBoxEditingDidBegin"); }
    void editBoxEditingDidEnd(ui::EditBox* box) override { call(box, "editBoxEditingDidEnd"); }
    void editBoxTextChanged(ui::EditBox* box, const std::string& text) override
    {
        call(box, "editBoxTextChanged", &text);
    }
    void editBoxReturn(ui::EditBox* box) override { call(box, "editBoxReturn"); }

private:
    void call(ui::EditBox* box, const char* name, const std::string* text = nullptr)
    {
        JSContext* cx = jsb::bridgeContext();
        JSObject* global = jsb::bridgeGlobal();
        JSProxy* proxy = jsb_proxy_for_native(static_cast<Ref*>(box));
        if (!cx || !global || !proxy) return;
        JSAutoRealm realm(cx, global);
        JS::RootedValue owner(cx, getCallbackThis());
        JS::RootedValueArray<2> argv(cx);
        argv[0].setObject(*proxy->obj.get());
        if (text) argv[1].set(jsb::stringValue(cx, *text));
        ScriptingCore::getInstance()->callFunctionOnOwnerArgv(owner, name, text ? 2 : 1, argv.begin());
    }
};

bool js_vexel_VXEditBox_setDelegate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* box = thisNative<ui::EditBox>(cx, args);
    if (!box) return invalidNative(cx, __LINE__, "js_vexel_VXEditBox_setDelegate");
    if (argc != 1) {
        JS_ReportErrorUTF8(cx, "wrong number of arguments: %u, was expecting %d", argc, 1);
        return false;
    }
    CallbacksComponent* component =
        jsb_callbacks_component(cx, box, kSource, __LINE__, "js_vexel_VXEditBox_setDelegate");
    if (!component) return false;
    auto* delegate = new (std::nothrow) JSB_EditBoxDelegate();
    if (!delegate) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    delegate->setCallbackThis(args[0]);
    // The box points at the new delegate before the old one goes; the component is its only owner.
    box->setDelegate(delegate);
    component->store(kEditBoxDelegateKey, delegate);
    delegate->release();
    args.rval().setUndefined();
    return true;
}

// A margin component: numbers as they are, undefined and null as 0, booleans as 0 or 1.
float marginValue(const JS::Value& v)
{
    if (v.isNumber()) return static_cast<float>(v.toNumber());
    if (v.isBoolean()) return v.toBoolean() ? 1.0f : 0.0f;
    return 0.0f;
}

bool js_vexel_LayoutParameter_setMargin(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* parameter = thisNative<ui::LayoutParameter>(cx, args);
    if (!parameter) return invalidNative(cx, __LINE__, "js_vexel_LayoutParameter_setMargin");
    vexel::CallOutScope held(jsb::heldForCall(parameter));
    if (argc == 4) {
        double values[4] = {};
        bool ok = true;
        for (unsigned i = 0; i < 4; ++i) ok = JS::ToNumber(cx, args[i], &values[i]) && ok;
        if (!ok) return false;
        parameter->setMargin(ui::Margin(static_cast<float>(values[0]), static_cast<float>(values[1]),
                                        static_cast<float>(values[2]), static_cast<float>(values[3])));
        return true;
    }
    if (argc == 1) {
        if (!args[0].isObject()) return jsb_refused(cx, "js_vexel_LayoutParameter_setMargin");
        JS::RootedObject margin(cx, &args[0].toObject());
        static const char* const names[] = {"left", "top", "right", "bottom"};
        float values[4] = {};
        JS::RootedValue v(cx);
        for (int i = 0; i < 4; ++i) {
            if (!JS_GetProperty(cx, margin, names[i], &v)) return false;
            values[i] = marginValue(v);
        }
        parameter->setMargin(ui::Margin(values[0], values[1], values[2], values[3]));
        return true;
    }
    return invalidCount(cx);
}

bool js_vexel_LayoutParameter_getMargin(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* parameter = thisNative<ui::LayoutParameter>(cx, args);
    if (!parameter) return invalidNative(cx, __LINE__, "js_vexel_LayoutParameter_getMargin");
    if (argc != 0) return invalidCount(cx);
    JS::RootedObject result(cx, JS_NewPlainObject(cx));
    if (!result) return false;
    const ui::Margin& margin = parameter->getMargin();
    const float values[4] = {margin.left, margin.top, margin.right, margin.bottom};
    static const char* const names[] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i) {
        if (!JS_DefineProperty(cx, result, names[i], static_cast<double>(values[i]),
                               JSPROP_ENUMERATE | JSPROP_PERMANENT))
            return false;
    }
    args.rval().setObject(*result);
    return true;
}

void define(JSContext* cx, const JS::Heap<JSObject*>& prototype, const char* name, JSNative native, unsigned length)
{
    JS::RootedObject proto(cx, prototype.get());
    if (proto) JS_DefineFunction(cx, proto, name, native, length, JSPROP_ENUMERATE | JSPROP_PERMANENT);
}

} // namespace

void register_all_vexel_ui_manual(JSContext* cx, JS::HandleObject)
{
    define(cx, jsb_Widget_prototype, "addTouchEventListener", js_vexel_UIWidget_addTouchEventListener, 2);
    define(cx, jsb_CheckBox_prototype, "addEventListener", js_vexel_UICheckBox_addEventListener, 2);
    define(cx, jsb_ScrollView_prototype, "addEventListener", js_vexel_UIScrollView_addEventListener, 2);
    define(cx, jsb_ListView_prototype, "addEventListener", js_vexel_UIListView_addEventListener, 2);
    define(cx, jsb_Slider_prototype, "addEventListener", js_vexel_UISlider_addEventListener, 2);
    define(cx, jsb_TextField_prototype, "addEventListener", js_vexel_UITextField_addEventListener, 2);
    define(cx, jsb_PageView_prototype, "addEventListener", js_vexel_UIPageView_addEventListener, 2);
    define(cx, jsb_EditBox_prototype, "setDelegate", js_vexel_VXEditBox_setDelegate, 1);
    define(cx, jsb_LayoutParameter_prototype, "setMargin", js_vexel_LayoutParameter_setMargin, 1);
    define(cx, jsb_LayoutParameter_prototype, "getMargin", js_vexel_LayoutParameter_getMargin, 0);
}
