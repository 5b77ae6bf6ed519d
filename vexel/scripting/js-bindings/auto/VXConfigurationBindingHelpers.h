#pragma once

// Native calls of the Configuration and Properties tables that are more than one engine call: each
// is named in its table row as "@function" and receives the native of `this` first (the parsers
// none). Files named by scripts are read only where scripts may read (VXFileUtilsBindingHelpers.h).
//
// The getters and parsers write their result through an output pointer. No script class wraps a
// vector, colour, quaternion or matrix, so scripts pass null: the value is then parsed into a
// scratch output, which the script never sees, and only whether it parsed comes back.

#include <cstddef>
#include <string>

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXProperties.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"

template <typename Out>
Out* jsb_properties_output(Out* out, Out* scratch)
{
    return out ? out : scratch;
}

#define JSB_PROPERTIES_GETTER(name, Out)                                                          \
    inline bool jsb_properties_##name(vexel::Properties* properties, const char* key, Out* out)  \
    {                                                                                             \
        Out scratch;                                                                              \
        return properties->name(key, jsb_properties_output(out, &scratch));                      \
    }

#define JSB_PROPERTIES_PARSER(name, Out)                                    \
    inline bool jsb_properties_##name(const char* text, Out* out)          \
    {                                                                       \
        Out scratch;                                                        \
        return vexel::Properties::name(text, jsb_properties_output(out, &scratch)); \
    }

JSB_PROPERTIES_GETTER(getVec2, vexel::Vec2)
JSB_PROPERTIES_GETTER(getVec3, vexel::Vec3)
JSB_PROPERTIES_GETTER(getVec4, vexel::Vec4)
JSB_PROPERTIES_GETTER(getColor, vexel::Vec4)
JSB_PROPERTIES_GETTER(getColor, vexel::Vec3)
JSB_PROPERTIES_GETTER(getQuaternionFromAxisAngle, vexel::Quaternion)
JSB_PROPERTIES_GETTER(getMat4, vexel::Mat4)
JSB_PROPERTIES_PARSER(parseVec2, vexel::Vec2)
JSB_PROPERTIES_PARSER(parseVec3, vexel::Vec3)
JSB_PROPERTIES_PARSER(parseVec4, vexel::Vec4)
JSB_PROPERTIES_PARSER(parseAxisAngle, vexel::Quaternion)
JSB_PROPERTIES_PARSER(parseColor, vexel::Vec4)
JSB_PROPERTIES_PARSER(parseColor, vexel::Vec3)

#undef JSB_PROPERTIES_GETTER
#undef JSB_PROPERTIES_PARSER

// The file path that a property names has no script form; the call never succeeds.
inline bool jsb_properties_getPath(vexel::Properties*, const char*, std::nullptr_t)
{
    return false;
}

// The tree of a properties file (or the namespace its URL selects). Trees made for scripts stay
// alive as long as the program: their script objects, and those of their namespaces, stay valid.
vexel::Properties* jsb_properties_createNonRefCounted(const std::string& url);

// Merges a configuration file that scripts may read; any other changes nothing.
void jsb_configuration_loadConfigFile(vexel::Configuration* configuration, const std::string& name);
