// A text message with a NUL sent to the echo peer comes back as it was sent: here it came back cut at
// the NUL. Found by the peer family (seed 314489, lane 0, after 809 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var c1 = T(() => netWs('echo', [new Float32Array(4), 'a\0b', new Float32Array(4), 'a\0b'], null));
pump(1000);
__fz.done();
