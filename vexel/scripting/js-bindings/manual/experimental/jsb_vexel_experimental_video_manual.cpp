#include "vexel/scripting/js-bindings/manual/experimental/jsb_vexel_experimental_video_manual.h"

#include <memory>

#include "jsb_vexel_experimental_video_auto.hpp"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/ui/VXVideoPlayer.h"

using namespace vexel;

namespace {

constexpr const char* kVideoManualSource = "vexel/scripting/js-bindings/manual/experimental/jsb_vexel_experimental_video_manual";

// addEventListener(listener): the listener is called with (player, event code), the player as this.
bool jsb_vexel_experimental_ui_VideoPlayer_addEventListener(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* player = args.thisv().isObject() ? jsb::nativeAs<experimental::ui::VideoPlayer>(&args.thisv().toObject())
                                           : nullptr;
    if (!player)
        return jsb_precondition_failed(cx, kVideoManualSource, __LINE__,
                                       "jsb_vexel_experimental_ui_VideoPlayer_addEventListener", "Invalid Native Object");
    if (argc != 1) {
        JS_ReportErrorUTF8(cx, "Invalid number of arguments");
        return false;
    }
    JS::RootedObject self(cx, &args.thisv().toObject());
    jsb::Bridge<void(Ref*, int)> bridge{std::make_shared<JSFunctionWrapper>(cx, self, args[0])};
    player->addEventListener([bridge](Ref* sender, experimental::ui::VideoPlayer::EventType type) {
        bridge(sender, static_cast<int>(type));
    });
    return true;
}

} // namespace

void register_all_vexel_experimental_video_manual(JSContext* cx, JS::HandleObject)
{
    JS::RootedObject proto(cx, jsb_video_VideoPlayer_prototype.get());
    if (proto)
        JS_DefineFunction(cx, proto, "addEventListener", jsb_vexel_experimental_ui_VideoPlayer_addEventListener, 1,
                          JSPROP_ENUMERATE | JSPROP_PERMANENT);
}
