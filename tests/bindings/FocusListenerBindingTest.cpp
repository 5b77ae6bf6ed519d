// Focus listeners made by scripts: the engine's focus event reaches "onFocusChanged" of the
// listener's script object with the widgets' script objects.
#include <js/PropertyAndElement.h>

#include "tests/bindings/BindingScriptTest.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventFocus.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/js_event_listener_bindings.h"
#include "vexel/ui/VXWidget.h"

namespace vexel_test {

TEST_F(BindingScriptTest, FocusListenersCallOnFocusChangedWithTheWidgets)
{
    JSContext* context = cx();
    vexel::ui::Widget* widget = vexel::ui::Widget::create();
    widget->retain();
    {
        JS::RootedObject global(context, ScriptingCore::getInstance()->getGlobalObject());
        JSAutoRealm realm(context, global);
        JS::RootedValue vx(context);
        ASSERT_TRUE(JS_GetProperty(context, global, "vx", &vx) && vx.isObject());
        JS::RootedObject ns(context, &vx.toObject());
        ASSERT_TRUE(jsb_register_event_listener_creates(context, ns));
        // The widget's script object, as a node: the widget classes have no script class here.
        JS::RootedValue value(context, jsb::objectValue<vexel::Node>(context, widget));
        ASSERT_TRUE(value.isObject());
        ASSERT_TRUE(JS_DefineProperty(context, global, "widget", value, 0));
    }
    ASSERT_TRUE(eval("var seen = [];"
                     "var focus = vx.EventListenerFocus.create();"
                     "focus.onFocusChanged = function (lost, got) { seen.push([lost, got, this === focus]); };"
                     "vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(focus, 1);"
                     "var silent = vx.EventListenerFocus.create();"
                     "vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(silent, 2);"));

    vexel::EventFocus toWidget(nullptr, widget);
    director->getEventDispatcher()->dispatchEvent(&toWidget);
    vexel::EventFocus away(widget, nullptr);
    director->getEventDispatcher()->dispatchEvent(&away);
    EXPECT_TRUE(eval("if (seen.length !== 2) throw new Error('calls: ' + seen.length);"
                     "if (seen[0][0] !== null || seen[0][1] !== widget || !seen[0][2]) throw new Error('first');"
                     "if (seen[1][0] !== widget || seen[1][1] !== null) throw new Error('second');"));

    // A listener without a handler is called through and answers nothing; "create" takes no arguments.
    bool pending = false;
    EXPECT_FALSE(eval("vx.EventListenerFocus.create(1)", &pending));
    EXPECT_TRUE(pending);
    EXPECT_TRUE(eval("try { vx.EventListenerFocus.create(1); } catch (e) {"
                     "  if (e.message.indexOf('wrong number of arguments: 1, was expecting 0') < 0) throw e; }"));
    EXPECT_TRUE(eval("vx.Director.getInstance().getEventDispatcher().removeListener(focus);"
                     "vx.Director.getInstance().getEventDispatcher().removeListener(silent);"));
    widget->release();
}

} // namespace vexel_test
