#pragma once

// The schedule functions of scripts: seven on the prototype of the script class Node and twelve on
// the prototype of the script class Scheduler. Installed by the core module's registration.

#include <jsapi.h>

bool jsb_register_node_schedule_functions(JSContext* cx, JS::HandleObject nodePrototype);
bool jsb_register_scheduler_functions(JSContext* cx, JS::HandleObject schedulerPrototype);

bool js_VXNode_schedule(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_VXNode_scheduleOnce(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_scheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_scheduleUpdateWithPriority(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_VXNode_unschedule(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXNode_unscheduleAllCallbacks(JSContext* cx, unsigned argc, JS::Value* vp);

bool js_VXScheduler_schedule(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_VXScheduler_scheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_VXScheduler_scheduleUpdateForTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXScheduler_unscheduleUpdate(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_VXScheduler_unscheduleCallbackForTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXScheduler_unscheduleAllForTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXScheduler_unscheduleAll(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXScheduler_unscheduleAllCallbacksWithMinPriority(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXScheduler_pauseTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXScheduler_resumeTarget(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_VXScheduler_isTargetPaused(JSContext* cx, unsigned argc, JS::Value* vp);
