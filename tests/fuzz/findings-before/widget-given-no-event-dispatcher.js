// A text field given a null event dispatcher by script, then made touchable: the setter refuses null or
// the widget copes; here Widget::setTouchEnabled called through the null pointer. Found by the api family
// (seed 314186, lane 0, after 43 s).
// Run after tests/fuzz/script/prelude.js (vexel-script-fuzz --replay FILE); it reaches its end once
// the fault is mended.
T(() => { var a0 = '../../x'; var a1 = 'Arial'; var a2 = hostile(0, 12, null, 2); return K(vxui.TextField.create(a0, a1, a2)); });
T(() => { var r = pick('vxui.TextField', 3); var a0 = pick('vx.EventDispatcher', 7); return K(r.setEventDispatcher(a0)); });
__fz.done();
