#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"

#include <cstdarg>
#include <string>

#include "vexel/core/VXLog.h"
#include "vexel/core/VXStringUtils.h"

namespace {

std::string formatArgs(const char* format, va_list args)
{
    std::string text;
    vexel::StringUtils::formatList(text, format, args);
    return text;
}

void raise(JSContext* cx, const std::string& text)
{
    if (cx && !JS_IsExceptionPending(cx)) JS_ReportErrorUTF8(cx, "%s", text.c_str());
}

} // namespace

void jsb_log_failure_line(const char* file, int line, const char* function)
{
    vexel::log("jsb: ERROR: File %s: Line: %d, Function: %s", file, line, function);
}

void jsb_report_logged_error(JSContext* cx, const char* file, int line, const char* function, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatArgs(format, args);
    va_end(args);
    jsb_log_failure_line(file, line, function);
    vexel::log("%s", text.c_str());
    raise(cx, text);
}

void jsb_raise_error(JSContext* cx, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = formatArgs(format, args);
    va_end(args);
    raise(cx, text);
}

void jsb_report_wrong_argc(JSContext* cx, const char* file, int line, const char* function, unsigned argc,
                           unsigned expected)
{
    jsb_report_logged_error(cx, file, line, function, "%s : wrong number of arguments: %u, was expecting %u", function,
                            argc, expected);
}

void jsb_report_invalid_native(JSContext* cx, const char* file, int line, const char* function)
{
    jsb_report_logged_error(cx, file, line, function, "%s : Invalid Native Object", function);
}

void jsb_report_argument_error(JSContext* cx, const char* file, int line, const char* function)
{
    jsb_report_logged_error(cx, file, line, function, "%s : Error processing arguments", function);
}

bool jsb_refused(JSContext* cx, const char* function)
{
    if (!JS_IsExceptionPending(cx)) JS_ReportErrorUTF8(cx, "%s : the call was refused", function);
    return false;
}

bool jsb_refused_call(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string name = "the function";
    if (JSFunction* callee = JS_GetObjectFunction(&args.callee())) {
        JS::RootedString id(cx, JS_GetFunctionId(callee));
        if (id) {
            if (JS::UniqueChars chars = JS_EncodeStringToUTF8(cx, id)) name = chars.get();
        }
    }
    return jsb_refused(cx, name.c_str());
}
