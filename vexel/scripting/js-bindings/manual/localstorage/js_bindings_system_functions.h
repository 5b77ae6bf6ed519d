#pragma once

// The script object sys.localStorage over the engine's local storage ("jsb.sqlite" in the
// writable path): getItem, setItem, removeItem and clear. Keys and values are text.

#include <jsapi.h>

// The registration callback: makes "sys" and its "localStorage" and opens the storage.
void register_vexel_system(JSContext* cx, JS::HandleObject global);

bool JSB_localStorageGetItem(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_localStorageSetItem(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_localStorageRemoveItem(JSContext* cx, unsigned argc, JS::Value* vp);
bool JSB_localStorageClear(JSContext* cx, unsigned argc, JS::Value* vp);
