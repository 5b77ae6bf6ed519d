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
// Inside a JSBResultInto scope, the object is the scope's target when the target can take them.
JS::Value jsb_new_result_object(JSContext* cx, const char* const* names, const JS::Value* values, size_t count);

// Making the result object is most of what a getter of a value type costs: the engine's allocation
// has no room for properties, so each object also allocates and fills a block of slots. Script code
// allocates empty objects with room for four properties inline and cheaply. So the script form of
// such a getter allocates `{}` and hands it to its native, and the result is made in that object:
// while this scope lives, the next result object made is the scope's target. An empty literal takes
// the template's layout (its properties with their attributes) and its values at once, outside an
// incremental collection (whose barriers that change would bypass); otherwise the properties are
// defined on the target one by one, with the same result. The target must be a new object that no
// script has seen. The scope covers the next result object made, and only that one.
class JSBResultInto {
public:
    explicit JSBResultInto(JS::HandleValue target);
    ~JSBResultInto();
    JSBResultInto(const JSBResultInto&) = delete;
    JSBResultInto& operator=(const JSBResultInto&) = delete;
};
