#pragma once

// How natives report failures. A native answers true on success and false on failure; it reports in
// one of two forms:
// - raised only: the message becomes a script error;
// - logged and raised: the failure line "jsb: ERROR: File %s: Line: %d, Function: %s" and the
//   message go to the log, then the message is raised unless a script exception is already pending.
// Conversions answer false and leave the reporting to the binding that called them.

#include <jsapi.h>

void jsb_log_failure_line(const char* file, int line, const char* function);

// Logged and raised.
void jsb_report_logged_error(JSContext* cx, const char* file, int line, const char* function, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 5, 6)))
#endif
    ;

// Raised only.
void jsb_raise_error(JSContext* cx, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// A failure for which the binding reports no message: "<function> : the call was refused", raised
// without a log line unless an exception is already pending. A native that fails with nothing
// pending ends the running script without an exception it could catch: no catch or finally of it
// runs. Always false.
bool jsb_refused(JSContext* cx, const char* function);
// A native that only refuses: jsb_refused with the name of the function called.
bool jsb_refused_call(JSContext* cx, unsigned argc, JS::Value* vp);

// The three texts of binding wrappers, each after the wrapper's own name, logged and raised:
// "%s : wrong number of arguments: %d, was expecting %d", "%s : Invalid Native Object" and
// "%s : Error processing arguments".
void jsb_report_wrong_argc(JSContext* cx, const char* file, int line, const char* function, unsigned argc,
                           unsigned expected);
void jsb_report_invalid_native(JSContext* cx, const char* file, int line, const char* function);
void jsb_report_argument_error(JSContext* cx, const char* file, int line, const char* function);

#define JSB_REPORT_WRONG_ARGC(cx, argc, expected) \
    jsb_report_wrong_argc((cx), __FILE__, __LINE__, __func__, (argc), (expected))
#define JSB_REPORT_INVALID_NATIVE(cx) jsb_report_invalid_native((cx), __FILE__, __LINE__, __func__)
#define JSB_REPORT_ARGUMENT_ERROR(cx) jsb_report_argument_error((cx), __FILE__, __LINE__, __func__)

// Logged and raised when the condition fails; the native then answers ret.
#define JSB_PRECONDITION_LOGGED(condition, cx, ret, ...)                                   \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            jsb_report_logged_error((cx), __FILE__, __LINE__, __func__, __VA_ARGS__);      \
            return ret;                                                                    \
        }                                                                                  \
    } while (0)

// Raised only when the condition fails.
#define JSB_PRECONDITION_RAISED(condition, cx, ret, ...) \
    do {                                                 \
        if (!(condition)) {                              \
            jsb_raise_error((cx), __VA_ARGS__);          \
            return ret;                                  \
        }                                                \
    } while (0)
