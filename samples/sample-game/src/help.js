// The "How to play" screen: a scene-builder document (res/help.vxbi, written by make-ui.py) read with
// vx._Reader; a touch anywhere goes back to the title.
var game = game || {};

game.helpScene = function () {
    var look = game.look;
    var scene = vx.Scene.create();
    scene.setName('help');
    var page = look.made(new vx._Reader().load('res/help.vxbi'), 'the help document');
    scene.addChild(page, 0);
    look.listen(scene, {began: function () { look.show(game.titleScene()); }});
    return scene;
};
