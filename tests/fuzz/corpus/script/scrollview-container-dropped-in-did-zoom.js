// An extension scroll view whose delegate drops the container while it is told of a zoom: the zoom
// that called it goes on without the container it read before the call.
var S = new vx.Scene();
__fz.runScene(S);
var view = vx.ScrollView.create({width: 40, height: 40});
S.addChild(view);
view.setDelegate({scrollViewDidZoom: function (v) { v.removeAllChildren(); }});
__fz.tick(1);
view.setZoomScale(2);
__fz.tick(1);
__fz.done();
