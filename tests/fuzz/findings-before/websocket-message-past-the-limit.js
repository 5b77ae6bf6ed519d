// The peer sends one WebSocket message of 16,842,752 bytes in one frame: the client refuses it in a way
// the library supports mid-frame; here libwebsockets crashed on its thread (SEGV in
// WebSocketLink::loopOnce). Found by the peer family (seed 314225, lane 0, after 245 s; the automatic
// reduction settled on a variant that crashes now and then, so this one is cut by hand to the
// family's "big" answer, which crashes every time).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var c0 = T(() => netWs('big', [], null));
pump(1500);
__fz.done();
