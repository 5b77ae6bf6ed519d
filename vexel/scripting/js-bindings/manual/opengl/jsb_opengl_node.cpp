#include "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_node.h"

#include <js/CallAndConstruct.h>
#include <js/PropertyAndElement.h>

#include "jsb_vexel_auto.hpp"
#include "vexel/core/VXDirector.h"
#include <GLES2/gl2ext.h>

#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scripting/js-bindings/auto/VXBindingSupport.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_bindings_errors.h"

namespace {

// The GL state the engine's renderer and its state cache rely on between two commands: a script's
// "draw" changes it through "gl", which bypasses the cache, so it is put back as it was.
struct SavedGLState {
    // The engine's attribute slots, and as many again for the scripts' own.
    static constexpr GLuint kAttributes = 16;
    GLint program = 0, activeTexture = 0, texture = 0, arrayBuffer = 0, elementBuffer = 0, vertexArray = 0;
    GLint blendSrcRGB = 0, blendDstRGB = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
    GLint viewport[4] = {};
    GLboolean blend = 0, depthTest = 0, scissorTest = 0, cullFace = 0, depthMask = 0;
    GLboolean colorMask[4] = {};
    GLint attributeEnabled[kAttributes] = {};

    void save()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        // The script's attribute calls go to the default vertex array, never into one of the engine's.
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &vertexArray);
        vexel::GLStateCache::bindVAO(0);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRGB);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRGB);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
        cullFace = glIsEnabled(GL_CULL_FACE);
        // The script's draw starts with no attribute array enabled: the engine's arrays are its own
        // buffers' and memory's, which the script's draws have no business reading (and which
        // they refuse to read where no buffer holds them).
        for (GLuint i = 0; i < attributeCount(); ++i) {
            glGetVertexAttribiv(i, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &attributeEnabled[i]);
            if (attributeEnabled[i]) glDisableVertexAttribArray(i);
        }
    }

    // kAttributes, or fewer where the device has fewer.
    static GLuint attributeCount()
    {
        static const GLuint count = [] {
            GLint most = 0;
            glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &most);
            return most > 0 && static_cast<GLuint>(most) < kAttributes ? static_cast<GLuint>(most) : kAttributes;
        }();
        return count;
    }

    static void setEnabled(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }

    void restore() const
    {
        glUseProgram(static_cast<GLuint>(program));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        for (GLuint i = 0; i < attributeCount(); ++i)
            attributeEnabled[i] ? glEnableVertexAttribArray(i) : glDisableVertexAttribArray(i);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRGB), static_cast<GLenum>(blendDstRGB),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        glDepthMask(depthMask);
        setEnabled(GL_BLEND, blend);
        setEnabled(GL_DEPTH_TEST, depthTest);
        setEnabled(GL_SCISSOR_TEST, scissorTest);
        setEnabled(GL_CULL_FACE, cullFace);
        vexel::GLStateCache::bindVAO(static_cast<GLuint>(vertexArray));
    }
};

} // namespace

namespace vexel {

void GLNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    _customCommand.init(_globalZOrder);
    _customCommand.func = [this, transform, flags] { onDraw(transform, flags); };
    renderer->addCommand(&_customCommand);
}

void GLNode::onDraw(const Mat4& transform, uint32_t)
{
    ScriptingCore* core = ScriptingCore::getInstance();
    JSContext* cx = core->getGlobalContext();
    JSObject* global = core->getGlobalObject();
    if (!cx || !global) return;
    JSAutoRealm realm(cx, global);
    JSObject* object = jsb_get_or_create_jsobject(cx, static_cast<Node*>(this));
    if (!object) return;
    JS::RootedObject self(cx, object);
    bool has = false;
    if (!JS_HasProperty(cx, self, "draw", &has) || !has) {
        JS_ClearPendingException(cx);
        return;
    }
    SavedGLState saved;
    saved.save();
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, transform);
    JS::RootedValue fn(cx), rval(cx);
    if (!JS_GetProperty(cx, self, "draw", &fn) ||
        !JS_CallFunctionValue(cx, self, fn, JS::HandleValueArray::empty(), &rval)) {
        // Reported and cleared here: the frame goes on without an exception left pending.
        jsb_report_pending_exception(cx);
    }
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    saved.restore();
}

} // namespace vexel

namespace {

constexpr const char* kSource = "vexel/scripting/js-bindings/manual/opengl/jsb_opengl_node.cpp";
constexpr unsigned kAttrs = JSPROP_ENUMERATE | JSPROP_PERMANENT;

bool constructor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    if (argc != 0) {
        jsb_raise_error(cx, "wrong number of arguments: %u, was expecting %d", argc, 0);
        return false;
    }
    // Unlike the generated classes, neither this nor "ctor" calls the script's "_ctor".
    return jsb::finishConstruction(cx, args, new (std::nothrow) vexel::GLNode(), "vexel::GLNode", false, false);
}

bool ctor(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    return jsb::bindCtor(cx, args, new (std::nothrow) vexel::GLNode(), "GLNode", "js_vexel_GLNode_ctor", kSource, false,
                         false);
}

bool create(JSContext* cx, unsigned argc, JS::Value* vp)
{
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    auto* node = new (std::nothrow) vexel::GLNode();
    if (!node) {
        JS_ReportOutOfMemory(cx);
        return false;
    }
    node->autorelease();
    args.rval().set(jsb::objectValue(cx, node));
    return true;
}

void finalize(JS::GCContext*, JSObject*) {}
const JSClassOps kOps = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, finalize, nullptr, nullptr, nullptr};
const JSClass kClass = {"GLNode", JSB_BOUND_CLASS_FLAGS | JSCLASS_FOREGROUND_FINALIZE, &kOps, nullptr, nullptr, nullptr};
JS::Heap<JSObject*> s_proto;

} // namespace

void js_register_vexel_GLNode(JSContext* cx, JS::HandleObject ns)
{
    static const JSFunctionSpec methods[] = {JS_FN("ctor", ctor, 0, kAttrs), JS_FS_END};
    static const JSFunctionSpec statics[] = {JS_FN("create", create, 0, kAttrs), JS_FS_END};
    jsb::beginRegistration(cx);
    jsb::tracePrototype(&s_proto);
    JS::RootedObject parent(cx, jsb_Node_prototype);
    s_proto = jsb::initClass<vexel::GLNode>(cx, ns, parent, &kClass, constructor, methods, statics);
    jsb::inheritExtend(cx, "vx", "GLNode", "(function () { vx.GLNode.extend = vx.Class.extend; })()");
}
