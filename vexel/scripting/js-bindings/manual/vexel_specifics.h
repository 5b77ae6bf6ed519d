#pragma once

// The hand-written core bindings: what the generated core module cannot express (variadic calls,
// callbacks, overloads taking script arrays or option objects, the node lifecycle methods that script
// subclasses override). register_vexel_js_core installs all of them on the namespaces and on the
// prototypes that the generated module registered; the natives live in the vexel_specifics_*.cpp
// files, one per group, and are listed here by group.

#include <jsapi.h>

// The registration callback, added to the host directly after the generated core module's.
void register_vexel_js_core(JSContext* cx, JS::HandleObject global);

// The object held by the parent's property `name`; a new plain object stored there when the property
// is undefined (or holds no object).
bool jsb_get_or_create_namespace_object(JSContext* cx, JS::HandleObject parent, const char* name,
                                        JS::MutableHandleObject out);

// Evaluates the text against the global ("(string)", line 1); undefined when evaluation fails.
JS::Value jsb_eval_script_string(JSContext* cx, JS::HandleObject global, const char* source);

// The point functions of "vx" and the box, ray, matrix and quaternion functions of "vx.math".
bool jsb_register_vexel_math(JSContext* cx, JS::HandleObject vx);

// ---- Nodes (retain and release are those of jsb_ref_natives.h) ----
bool js_vexel_VXNode_setPosition(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_setContentSize(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_setAnchorPoint(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_setColor(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_pause(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_resume(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_convertToWorldSpace(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_convertToWorldSpaceAR(JSContext* cx, unsigned argc, JS::Value* vp);

// ---- Touch delegates, touch lists, sequences, menus, scenes ----
bool js_vexel_registerStandardDelegate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_registerTargetedDelegate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_unregisterTouchDelegate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_EventTouch_getTouches(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_EventTouch_setTouches(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXSequence_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXSpawn_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXMenu_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXMenuItem_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXMenuItemSprite_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXMenuItemLabel_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXMenuItemAtlasFont_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXMenuItemFont_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXMenuItemToggle_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_MenuItem_setCallback(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXScene_init(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXLayerMultiplex_create(JSContext* cx, unsigned argc, JS::Value* vp);
// Touch delegates still registered (tests).
size_t jsb_touch_delegate_count();

// ---- Actions ----
bool js_vexel_ActionInterval_repeat(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_ActionInterval_repeatForever(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_ActionInterval_speed(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_ActionInterval_easing(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_BezierBy_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_BezierTo_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_BezierBy_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_BezierTo_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_CardinalSplineBy_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_CardinalSplineTo_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_CardinalSplineTo_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_CatmullRomBy_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_CatmullRomTo_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_CatmullRomActions_initWithDuration(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_callFunc(JSContext* cx, unsigned argc, JS::Value* vp);

// ---- Sprites, labels, render textures, cameras, GL programs and scene accessors ----
bool js_vexel_Sprite_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Sprite_initWithPolygon(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Sprite_setPolygonInfo(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Sprite_textureLoaded(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_SpriteBatchNode_getDescendants(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXTexture2D_setTexParameters(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXMenu_alignItemsInRows(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXMenu_alignItemsInColumns(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXLayer_init(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXTMXLayer_getTileFlagsAt(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXTMXLayer_getTiles(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXDrawNode_drawPolygon(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_NodeGrid_setGrid(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Node_setAdditionalTransform(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Label_createWithTTF(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Label_setTTFConfig(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_RenderTexture_saveToFile(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Camera_unproject(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Camera_isVisibleInFrustum(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_ClippingNode_init(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_GLProgram_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_GLProgram_createWithString(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXGLProgram_setUniformLocationWith4f(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXGLProgram_getProgram(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_GLProgramState_setVertexAttribPointer(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_GLProgramState_setUniformVec4(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_vxGLEnableVertexAttribs(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Scene_setPhysics3DDebugCamera(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Scene_initWithPhysics(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Scene_getPhysics3DWorld(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Scene_getNavMesh(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Scene_setNavMeshDebugCamera(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_Scene_setNavMesh(JSContext* cx, unsigned argc, JS::Value* vp);

// ---- File utilities, property lists, console and the hand-made classes ----
bool js_vexel_VXFileUtils_setSearchResolutionsOrder(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXFileUtils_setSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXFileUtils_getSearchPaths(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXFileUtils_getSearchResolutionsOrder(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXFileUtils_getDataFromFile(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_FileUtils_createDictionaryWithContentsOfFile(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_PlistParser_getInstance(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_PlistParser_parse(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_console_log(JSContext* cx, unsigned argc, JS::Value* vp);
// Defines "EventKeyboard" on vx and "PolygonInfo" and "AutoPolygon" on jsb.
bool jsb_register_EventKeyboard(JSContext* cx, JS::HandleObject vx);
bool jsb_register_PolygonInfo(JSContext* cx, JS::HandleObject jsb);
bool jsb_register_AutoPolygon(JSContext* cx, JS::HandleObject jsb);
// Defines "PlistParser" on vx, over the shared parser, when no generated class binds the parser.
bool jsb_register_PlistParser(JSContext* cx, JS::HandleObject vx);

namespace vexel {
class PolygonInfo;
}
// The polygon of a jsb.PolygonInfo object; null for any other value.
vexel::PolygonInfo* jsb_polygon_info_of(JSObject* obj);
