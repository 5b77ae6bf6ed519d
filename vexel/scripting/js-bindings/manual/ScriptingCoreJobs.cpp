#include <js/ErrorReport.h>
#include <js/Exception.h>
#include <js/Promise.h>
#include <jsfriendapi.h>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

using namespace vexel;

namespace {

// The library runs a job that throws (rather than rejecting its promise, which is what reactions
// do) through the embedder's preparer; without one it aborts. Such an error is reported like any
// other.
struct HostEnvironmentPreparer final : js::ScriptEnvironmentPreparer {
    void invoke(JS::HandleObject global, Closure& closure) override
    {
        ScriptingCore* core = ScriptingCore::getInstance();
        JSContext* cx = core->getGlobalContext();
        JSObject* target = global ? global.get() : core->getGlobalObject();
        if (!cx || !target) return;
        JSAutoRealm realm(cx, target);
        if (!closure(cx)) jsb_report_pending_exception(cx);
    }
};
HostEnvironmentPreparer s_environmentPreparer;

// The reason of a rejected promise, reported as a thrown error would be: an error object carries
// its own stack; any other reason gets the place where the promise was rejected.
void reportRejection(JSContext* cx, JS::HandleObject promise)
{
    JS::RootedValue reason(cx, JS::GetPromiseResult(promise));
    JS::RootedObject stack(cx);
    if (reason.isObject()) {
        JS::RootedObject reasonObj(cx, &reason.toObject());
        stack = JS::ExceptionStackOrNull(reasonObj);
    }
    if (!stack) stack = JS::GetPromiseResolutionSite(promise);
    JS::ExceptionStack exception(cx, reason, stack);
    JS::ErrorReportBuilder builder(cx);
    if (!builder.init(cx, exception, JS::ErrorReportBuilder::WithSideEffects)) {
        JS_ClearPendingException(cx);
        return;
    }
    jsb_error_reporter(cx, builder.toStringResult().c_str(), builder.report());
    JS_ClearPendingException(cx);
}

} // namespace

bool ScriptingCore::installJobQueue(JSContext* cx)
{
    if (!js::UseInternalJobQueues(cx)) return false;
    js::SetScriptEnvironmentPreparer(cx, &s_environmentPreparer);
    JS::SetPromiseRejectionTrackerCallback(cx, trackRejection, this);
    return true;
}

void ScriptingCore::addPerFrameDrain()
{
    // Jobs queued outside any call that drains (a native settling a promise) still run within a
    // frame, at the start of the scheduler's update, before the game's own updates.
    Director* director = Director::getInstanceIfCreated();
    if (Scheduler* scheduler = director ? director->getScheduler() : nullptr) {
        scheduler->schedulePerFrame([this](float) { runPendingJobs(); }, this, Scheduler::PRIORITY_SYSTEM, false);
    }
}

void ScriptingCore::removePerFrameDrain()
{
    Director* director = Director::getInstanceIfCreated();
    if (Scheduler* scheduler = director ? director->getScheduler() : nullptr) scheduler->unscheduleUpdate(this);
}

void ScriptingCore::trackRejection(JSContext*, bool, JS::HandleObject promise, JS::PromiseRejectionHandlingState state,
                                   void* data)
{
    auto* core = static_cast<ScriptingCore*>(data);
    std::vector<JS::Heap<JSObject*>>& rejections = core->_unhandledRejections;
    if (state == JS::PromiseRejectionHandlingState::Unhandled) {
        rejections.emplace_back(promise.get());
        return;
    }
    // A handler added after the rejection: nothing to report, unless it was reported already.
    for (auto it = rejections.begin(); it != rejections.end(); ++it) {
        if (it->unbarrieredGet() == promise) {
            rejections.erase(it);
            return;
        }
    }
}

void ScriptingCore::runPendingJobs()
{
    if (_scriptCallDepth > 0 || !_cx || !getGlobalObject()) return;
    // Jobs call natives that call back into script: the ends of those calls must not drain again.
    ++_scriptCallDepth;
    {
        JSAutoRealm realm(_cx, getGlobalObject());
        js::RunJobs(_cx);
        jsb_report_pending_exception(_cx);
        reportUnhandledRejections();
    }
    --_scriptCallDepth;
}

void ScriptingCore::reportUnhandledRejections()
{
    while (!_unhandledRejections.empty()) {
        JS::RootedObject promise(_cx, _unhandledRejections.front());
        _unhandledRejections.erase(_unhandledRejections.begin());
        reportRejection(_cx, promise);
    }
}
