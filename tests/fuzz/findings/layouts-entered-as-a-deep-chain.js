// A chain of layouts (RelativeBox) built apart and then added to the running scene: entering it
// lays each layout out again through every level below it, nesting a call a level
// (Widget::onSizeChanged, Widget::updateSizeAndPosition, Layout::onSizeChanged,
// Widget::setContentSize). 2,000 levels enter in 0.29 s (Release-like build) and 4,000 pass the
// budget, where a chain built under the running scene a level at a time enters in a few
// milliseconds; at 16,383 levels the sanitizer build's stack ran out (a new size now goes down only
// as far as the stack holds; the cost stays). Found by the deep family (seed 1000162199 in a run
// from seed 161803, after 910 s, as the stack overflow); written again by hand at 8,000 levels.
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
var S = new vx.Scene();
__fz.runScene(S);
var chain = [];
for (var i = 0; i < 8000; ++i) {
    __fz.unit();
    chain.push(vxui.RelativeBox.create());
}
for (var k = chain.length - 1; k > 0; --k) {
    __fz.unit();
    chain[k - 1].addChild(chain[k]);
}
__fz.unit();
T(() => S.addChild(chain[0]));
__fz.tick(1);
__fz.done();
