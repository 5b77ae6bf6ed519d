// The two-argument listener forms on a widget that already holds a component of the name the
// bindings use for their callbacks: the script goes on (or gets an exception), never stops silently.
var S = new vx.Scene();
__fz.runScene(S);
var button = vxui.Button.create('red.png');
S.addChild(button);
callbacksComponent(button);
T(function () { button.addTouchEventListener(function () {}, {}); });
var list = vxui.ListView.create();
S.addChild(list);
callbacksComponent(list);
T(function () { list.addEventListener(function () {}, {}); });
__fz.tick(1);
__fz.done();
