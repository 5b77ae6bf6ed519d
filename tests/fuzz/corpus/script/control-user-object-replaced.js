// The user object of a control replaced from script: its next action must not reach the freed
// script target.
var S = new vx.Scene();
__fz.runScene(S);
var control = vx.Control.create();
S.addChild(control);
control.addTargetWithActionForControlEvents({}, function () {}, 1);
T(function () { control.setUserObject(vx.Node.create()); });
__fz.tick(2);
control.sendActionsForControlEvents(1);
__fz.done();
