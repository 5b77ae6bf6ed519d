// The user object of an extension scroll view replaced from script while the view still calls its
// script delegate: the next scroll must not reach a freed delegate.
var S = new vx.Scene();
__fz.runScene(S);
var view = vx.ScrollView.create({width: 40, height: 40});
S.addChild(view);
view.setDelegate({scrollViewDidScroll: function () {}});
T(function () { view.setUserObject(vx.Node.create()); });
__fz.tick(2);
view.setContentOffset({x: 0, y: -5});
view.setContentOffset({x: 0, y: -8}, true);
__fz.tick(30);
__fz.done();
