// Thousands of controls let go of together: each control's touch listener is looked for through the
// whole list of the dispatcher's listeners when it is removed, so freeing n of them costs n^2
// (ControlButton, Release-like build: 4,000 in 42 ms, 8,000 in 198 ms, 16,000 in 449 ms, and 1.03 s
// for a chain of 16,000; the sanitizer build 0.77 s, 3.4 s and 19.9 s for chains of 4,000, 8,000
// and 16,000). Here the frame that frees them passed the budget. Found by the deep family (seed
// 1000161859 in a run from seed 161803: a chain of 20,000 buttons, cut to 16,384 by the depth
// limit, let go of when the link to the running scene was refused); written again flat, which shows
// that the cost is the listeners', not the depth's.
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var all = [];
for (var i = 0; i < 30000; ++i) {
    __fz.unit();
    all.push(vx.ControlButton.create());
}
all = null;
__fz.unit();
__fz.gc();
__fz.tick(1);
__fz.done();
