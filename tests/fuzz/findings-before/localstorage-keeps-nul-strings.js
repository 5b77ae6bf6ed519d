// A string stored in sys.localStorage comes back as it was stored: here it came back cut at its NUL.
// Found by the readback family (seed 3000314171, lane 3 of the run from seed 314159, after 7 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
store('k', 'b\u0000\u0001');
checkStored();
__fz.done();
