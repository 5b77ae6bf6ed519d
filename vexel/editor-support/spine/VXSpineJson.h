#pragma once

#include "vexel/core/VXLimits.h"

// The Spine runtime's own small JSON parser: one pass over a zero-terminated text into a tree of
// nodes, with member lookup that ignores letter case.
enum { Json_False = 0, Json_True = 1, Json_NULL = 2, Json_Number = 3, Json_String = 4, Json_Array = 5, Json_Object = 6 };

// Arrays and objects deeper than this fail to parse.
enum { JSON_MAX_DEPTH = vexel::limits::kMaxDocumentDepth };

struct Json {
    Json* next; // next sibling
    Json* child; // first member of an array or object
    int type;
    int size; // children of an array or object
    const char* valueString;
    int valueInt; // a number truncated toward zero (saturated), 1 for true
    float valueFloat;
    const char* name; // member name within an object
};

// Parses one value; null on failure, with the failure's position in Json_getError. The text must
// end with a zero byte.
Json* Json_create(const char* text);
// Where the last failed parse stopped, or null.
const char* Json_getError();
// Whether the last parse stopped because the text holds more values than
// limits::kMaxSkeletonJsonValues.
bool Json_hadTooManyValues();
// Releases the node, its children and every following sibling.
void Json_dispose(Json* node);

Json* Json_getItem(Json* object, const char* name);
const char* Json_getString(Json* object, const char* name, const char* defaultValue);
float Json_getFloat(Json* object, const char* name, float defaultValue);
int Json_getInt(Json* object, const char* name, int defaultValue);
