#pragma once

// What the network script classes share: the bytes of binary script values, array buffers made
// from received bytes, and URLs fit for the log.

#include <jsapi.h>

#include <string>
#include <vector>

// The bytes of an array buffer or an array-buffer view (typed array or data view). False for any
// other value; nothing is raised.
bool jsb_binary_bytes(JSContext* cx, JS::HandleValue value, std::vector<char>* out);

// The UTF-8 bytes of a string, zero bytes included.
bool jsb_utf8_bytes(JSContext* cx, JS::HandleString str, std::vector<char>* out);

// A new array buffer holding a copy of the bytes; null when it cannot be made (nothing is left
// pending).
JSObject* jsb_new_array_buffer_copy(JSContext* cx, const char* bytes, size_t length);

// The URL without its user information, query and fragment: what the log may show of it.
std::string jsb_url_for_log(const std::string& url);
