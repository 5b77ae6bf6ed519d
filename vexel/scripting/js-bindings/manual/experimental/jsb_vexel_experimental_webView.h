#pragma once

#include <jsapi.h>

// vxui.WebView: the name of a web view for scripts written for platforms that embed one. No web view
// exists here: its methods and "create" end the running script without an exception, its four
// callback setters do nothing.
void register_all_vexel_experimental_webView(JSContext* cx, JS::HandleObject global);
void register_all_vexel_experimental_webView_manual(JSContext* cx, JS::HandleObject global);
