#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_nodes.h"

#include <js/PropertySpec.h>

#include <unordered_map>
#include <vector>

#include "jsb_vexel_auto.hpp"
#include "vexel/core/VXRefLink.h"
#include "vexel/physics/VXPhysicsDebugNode.h"
#include "vexel/physics/VXPhysicsSprite.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_objects.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"
#include "vexel/scripting/js-bindings/manual/jsb_host_tables.h"

using vexel::extension::PhysicsDebugNode;
using vexel::extension::PhysicsSprite;

namespace {

constexpr unsigned kAttrs = JSPROP_ENUMERATE | JSPROP_PERMANENT;
constexpr const char* kSource = "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_nodes.cpp";

bool fail(JSContext* cx, int line, const char* function, const char* message)
{
    return jsb_cp_fail(cx, kSource, line, function, message);
}

// The nodes that scripts pointed at a body or a space, by weak link: when the physics object goes
// first, the nodes still alive let go of it, so a node never draws a physics object that was freed;
// a node that goes first (removed from its scene and dropped) is not kept alive for its body.
using NodeLinks = std::vector<vexel::WeakLink<vexel::Ref>>;
std::unordered_map<void*, NodeLinks> s_links;
bool s_linksCleared = false;

void traceNothing(JSTracer*) {}

void clearLinks(JSContext*)
{
    s_links.clear();
}

// Takes the node (and the links of nodes that have died) off the target's list.
void unlink(void* target, vexel::Ref* node)
{
    auto found = s_links.find(target);
    if (found == s_links.end()) return;
    NodeLinks& nodes = found->second;
    for (auto it = nodes.begin(); it != nodes.end();) {
        it = (!it->get() || it->get() == node) ? nodes.erase(it) : it + 1;
    }
    if (nodes.empty()) s_links.erase(found);
}

void link(void* target, vexel::Ref* node)
{
    if (!s_linksCleared) {
        s_linksCleared = true;
        jsb_add_host_table(traceNothing, clearLinks);
    }
    if (!target) return;
    unlink(target, nullptr);
    s_links[target].emplace_back(node);
}

template <typename T>
bool self(JSContext* cx, const JS::CallArgs& args, T** out)
{
    *out = args.thisv().isObject() ? jsb::nativeAs<T>(&args.thisv().toObject()) : nullptr;
    if (*out) return true;
    jsb_raise_error(cx, "Invalid Native Object");
    return false;
}

// ---- PhysicsSprite ----

bool spriteConstructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    return jsb::finishConstruction(cx, args, new (std::nothrow) PhysicsSprite(), "vexel::extension::PhysicsSprite");
}

bool spriteCtor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    return jsb::bindCtor(cx, args, new (std::nothrow) PhysicsSprite(), "vexel::extension::PhysicsSprite",
                         "JSB_VXPhysicsSprite_ctor", kSource);
}

bool spriteIsDirty(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PhysicsSprite* sprite = nullptr;
    if (!self(cx, args, &sprite)) return false;
    args.rval().setBoolean(sprite->isDirty());
    return true;
}

bool spriteGetCPBody(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PhysicsSprite* sprite = nullptr;
    if (!self(cx, args, &sprite)) return false;
    cpBody* body = sprite->getCPBody();
    args.rval().set(body && cpcompat::isLive(body, cpcompat::Kind::Body) ? jsb_cp_body_object(cx, body)
                                                                         : JS::NullValue());
    return true;
}

bool spriteGetIgnoreBodyRotation(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PhysicsSprite* sprite = nullptr;
    if (!self(cx, args, &sprite)) return false;
    args.rval().setBoolean(sprite->isIgnoreBodyRotation());
    return true;
}

bool spriteSetCPBody(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PhysicsSprite* sprite = nullptr;
    if (!self(cx, args, &sprite)) return false;
    cpBody* body = nullptr;
    if (!jsb_cp_to_body_or_null(cx, args.get(0), &body)) {
        return fail(cx, __LINE__, "JSB_VXPhysicsSprite_setCPBody", "Error processing arguments");
    }
    unlink(sprite->getCPBody(), sprite);
    sprite->setCPBody(body);
    link(body, sprite);
    args.rval().setUndefined();
    return true;
}

bool spriteSetIgnoreBodyRotation(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PhysicsSprite* sprite = nullptr;
    if (!self(cx, args, &sprite)) return false;
    sprite->setIgnoreBodyRotation(JS::ToBoolean(args.get(0)));
    args.rval().setUndefined();
    return true;
}

bool spriteResult(JSContext* cx, JS::CallArgs& args, PhysicsSprite* sprite)
{
    args.rval().set(sprite ? jsb::objectValue(cx, sprite) : JS::NullValue());
    return true;
}

bool spriteCreate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSPROXY_VXPhysicsSprite_spriteWithFile_rect__static";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    std::string file;
    if (argc == 1) {
        if (!jsval_to_std_string(cx, args[0], &file)) return fail(cx, __LINE__, function, "Error processing arguments");
        return spriteResult(cx, args, PhysicsSprite::create(file));
    }
    if (argc == 2) {
        vexel::Rect rect;
        bool ok = jsval_to_std_string(cx, args[0], &file);
        ok = jsval_to_Rect(cx, args[1], &rect) && ok;
        if (!ok) return fail(cx, __LINE__, function, "Error processing arguments");
        return spriteResult(cx, args, PhysicsSprite::create(file, rect));
    }
    // Said, rather than ending the calling script without a word.
    return fail(cx, __LINE__, function, "Invalid number of arguments");
}

bool spriteCreateWithSpriteFrame(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, "JSB_VXPhysicsSprite_createWithSpriteFrame", "Invalid number of arguments");
    auto* frame = args[0].isObject() ? jsb::nativeAs<vexel::SpriteFrame>(&args[0].toObject()) : nullptr;
    if (!frame) {
        jsb_raise_error(cx, "Invalid Native Object");
        return false;
    }
    return spriteResult(cx, args, PhysicsSprite::createWithSpriteFrame(frame));
}

bool spriteCreateWithSpriteFrameName(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %d", argc, 1);
        return false;
    }
    std::string name;
    if (!jsval_to_std_string(cx, args[0], &name)) {
        jsb_raise_error(cx, "Error processing arguments");
        return false;
    }
    return spriteResult(cx, args, PhysicsSprite::createWithSpriteFrameName(name));
}

// ---- PhysicsDebugNode ----

bool debugConstructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    return jsb::finishConstruction(cx, args, new (std::nothrow) PhysicsDebugNode(), "PhysicsDebugNode");
}

bool debugCreate(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_VXPhysicsDebugNode_debugNodeForCPSpace__static";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpSpace* space = nullptr;
    if (!jsb_cp_to_space(cx, args[0], &space)) return fail(cx, __LINE__, function, "Error processing arguments");
    PhysicsDebugNode* node = PhysicsDebugNode::create(space);
    if (node) link(space, node);
    args.rval().set(node ? jsb::objectValue(cx, node) : JS::NullValue());
    return true;
}

bool debugSetSpace(JSContext* cx, unsigned argc, JS::Value* vp)
{
    const char* const function = "JSB_VXPhysicsDebugNode_setSpace_";
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PhysicsDebugNode* node = nullptr;
    if (!self(cx, args, &node)) return false;
    if (argc != 1) return fail(cx, __LINE__, function, "Invalid number of arguments");
    cpSpace* space = nullptr;
    if (!jsb_cp_to_space(cx, args[0], &space)) return fail(cx, __LINE__, function, "Error processing arguments");
    unlink(node->getSpace(), node);
    node->setSpace(space);
    link(space, node);
    args.rval().setUndefined();
    return true;
}

bool debugGetSpace(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    PhysicsDebugNode* node = nullptr;
    if (!self(cx, args, &node)) return false;
    if (argc != 0) return fail(cx, __LINE__, "JSB_VXPhysicsDebugNode_space", "Invalid number of arguments");
    args.rval().set(opaque_to_jsval(cx, node->getSpace()));
    return true;
}

void noFinalize(JS::GCContext*, JSObject*) {}
const JSClassOps kNodeOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, noFinalize, nullptr, nullptr, nullptr};
const JSClass kSpriteClass = {"PhysicsSprite", JSB_BOUND_CLASS_FLAGS | JSCLASS_FOREGROUND_FINALIZE, &kNodeOps, nullptr,
                              nullptr, nullptr};
const JSClass kDebugClass = {"PhysicsDebugNode", JSB_BOUND_CLASS_FLAGS | JSCLASS_FOREGROUND_FINALIZE, &kNodeOps, nullptr,
                             nullptr, nullptr};

JS::Heap<JSObject*> s_spriteProto;
JS::Heap<JSObject*> s_debugProto;

} // namespace

void jsb_release_physics_node_links(void* object)
{
    auto found = s_links.find(object);
    if (found == s_links.end()) return;
    const NodeLinks nodes = std::move(found->second);
    s_links.erase(found);
    for (const vexel::WeakLink<vexel::Ref>& ref : nodes) {
        if (auto* sprite = dynamic_cast<PhysicsSprite*>(ref.get())) {
            if (sprite->getCPBody() == object) sprite->setCPBody(nullptr);
        } else if (auto* node = dynamic_cast<PhysicsDebugNode*>(ref.get())) {
            if (node->getSpace() == object) node->setSpace(nullptr);
        }
    }
}

void jsb_register_physics_nodes(JSContext* cx, JS::HandleObject global)
{
    JS::RootedObject vx(cx, jsb::namespaceObject(cx, global, "vx"));
    if (!vx) return;
    static const JSFunctionSpec spriteMethods[] = {
        JS_FN("isDirty", spriteIsDirty, 0, kAttrs),
        JS_FN("getCPBody", spriteGetCPBody, 0, kAttrs),
        JS_FN("getIgnoreBodyRotation", spriteGetIgnoreBodyRotation, 0, kAttrs),
        JS_FN("_setCPBody", spriteSetCPBody, 1, kAttrs),
        JS_FN("setIgnoreBodyRotation", spriteSetIgnoreBodyRotation, 1, kAttrs),
        JS_FN("ctor", spriteCtor, 0, kAttrs),
        JS_FS_END,
    };
    static const JSFunctionSpec spriteStatics[] = {
        JS_FN("create", spriteCreate, 2, kAttrs),
        JS_FN("createWithSpriteFrame", spriteCreateWithSpriteFrame, 1, kAttrs),
        JS_FN("createWithSpriteFrameName", spriteCreateWithSpriteFrameName, 1, kAttrs),
        JS_FS_END,
    };
    static const JSFunctionSpec debugMethods[] = {
        JS_FN("_setSpace", debugSetSpace, 1, kAttrs),
        JS_FN("getSpace", debugGetSpace, 0, kAttrs),
        JS_FS_END,
    };
    static const JSFunctionSpec debugStatics[] = {
        JS_FN("_create", debugCreate, 1, kAttrs),
        JS_FS_END,
    };
    jsb::beginRegistration(cx);
    jsb::tracePrototype(&s_spriteProto);
    jsb::tracePrototype(&s_debugProto);
    JS::RootedObject spriteParent(cx, jsb_Sprite_prototype);
    s_spriteProto = jsb::initClass<PhysicsSprite>(cx, vx, spriteParent, &kSpriteClass, spriteConstructor, spriteMethods,
                                                  spriteStatics);
    jsb::inheritExtend(cx, "vx", "PhysicsSprite", "(function () { vx.PhysicsSprite.extend = vx.Class.extend; })()");
    JS::RootedObject debugParent(cx, jsb_DrawNode_prototype);
    s_debugProto = jsb::initClass<PhysicsDebugNode>(cx, vx, debugParent, &kDebugClass, debugConstructor, debugMethods,
                                                    debugStatics);
}
