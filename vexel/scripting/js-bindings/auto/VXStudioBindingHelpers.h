#pragma once

// Native calls of the editor-format tables that are more than one engine call: each is named in its
// table row as "@function" and receives the native of `this` first.

#include <jsapi.h>
#include <js/CharacterEncoding.h>
#include <js/PropertyAndElement.h>

#include <cstddef>

#include <string>

#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXActionObject.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXArmatureDataManager.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/editor-support/vexelstudio/VXComRender.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"

// A node of the old binary export has no script form, so the rows that take one never get this far
// (their node argument never converts): these only give them a call to name.
inline void actionObjectInitWithBinary(vexelstudio::ActionObject*, vexelstudio::BinaryTreeReader*, std::nullptr_t,
                                       vexel::Ref*)
{
}

inline void actionManagerInitWithBinary(vexelstudio::ActionManagerEx*, const std::string&, vexel::Ref*,
                                        vexelstudio::BinaryTreeReader*, std::nullptr_t)
{
}

// The natives of vxs.ComRender's script constructor: new components (the constructor autoreleases
// them), bare or with a render node (null for none) and a name.
inline vexelstudio::ComRender* newComRenderWith(vexel::Node* node, const std::string& name)
{
    vexelstudio::ComRender* component = vexelstudio::ComRender::create(node, name);
    if (component) component->retain();
    return component;
}

inline vexelstudio::ComRender* newComRender()
{
    vexelstudio::ComRender* component = vexelstudio::ComRender::create();
    if (component) component->retain();
    return component;
}

// ---- Maps of the armature tables: plain objects by name ----

// A new plain object with the script object of each entry under its key (undefined for a record
// without a script class), in the map's order; entries of an empty key are left out.
template <typename T>
JS::Value studioMapValue(JSContext* cx, const vexel::Map<std::string, T*>& map)
{
    JS::RootedObject obj(cx, JS_NewPlainObject(cx));
    if (!obj) return JS::NullValue();
    JS::RootedValue value(cx);
    JS::RootedString key(cx);
    JS::RootedId id(cx);
    for (const auto& entry : map) {
        if (entry.first.empty()) continue;
        JSObject* script = entry.second ? jsb_get_or_create_jsobject(cx, entry.second) : nullptr;
        value = script ? JS::ObjectValue(*script) : JS::UndefinedValue();
        // Defined, not assigned: a name such as "__proto__" is a key like any other.
        key = JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(entry.first.data(), entry.first.size()));
        if (!key || !JS_StringToId(cx, key, &id) || !JS_DefinePropertyById(cx, obj, id, value, JSPROP_ENUMERATE)) {
            JS_ClearPendingException(cx);
            break;
        }
    }
    return JS::ObjectValue(*obj);
}

inline JS::Value armatureBoneDic(JSContext* cx, vexelstudio::Armature* armature)
{
    return studioMapValue(cx, armature->getBoneDic());
}

inline JS::Value registryAnimationDatas(JSContext* cx, vexelstudio::ArmatureDataManager* registry)
{
    return studioMapValue(cx, registry->getAnimationDatas());
}

inline JS::Value registryArmatureDatas(JSContext* cx, vexelstudio::ArmatureDataManager* registry)
{
    return studioMapValue(cx, registry->getArmatureDatas());
}
