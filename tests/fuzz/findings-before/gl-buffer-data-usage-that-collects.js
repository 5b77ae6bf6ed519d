// gl.bufferData with a usage whose valueOf frees and collects: the binding must convert every argument
// before it takes the view's data; here it read the moved view (SEGV in jsbgl::View::address).
// Found by the convert family (seed 3000314262, lane 3, after 309 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
T(() => { var a0 = GLC.ARRAY_BUFFER; var a1 = new Int32Array(4); var a2 = hostile(1, GLC.STATIC_DRAW, () => a0, 2); return K(gl.bufferData(a0, a1, a2)); });
__fz.done();
