#pragma once

// The plain objects that value-type results become ({x, y}, {width, height}, {r, g, b, a}...), made
// fast. Scripts read such results in tight loops (node.getPosition() over every node of a scene):
// defining each property of each new object walks the property machinery and atomizes its name on
// every call. Instead the first object of a list of names becomes a template, kept per realm, and
// each later object takes the template's properties at once and gets its own values written in.
//
// The objects made are the same either way: plain objects of the current realm whose properties,
// in the order of the names, are enumerable, permanent and writable.

#include <jsapi.h>

#include <cstddef>

// A new plain object with the given properties; null when it cannot be made. `names` must be a
// static array: its address names the template. Values that are GC things are defined one by one.
JS::Value jsb_new_result_object(JSContext* cx, const char* const* names, const JS::Value* values, size_t count);
