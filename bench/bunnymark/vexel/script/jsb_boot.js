// What the shell calls into as it starts (the platform bridge, the game object, the channel SDK's
// answers); the bunnymark needs nothing more.
var jsb = jsb || {};
jsb.reflection = new JavaScriptObjCBridge();
vx.game = vx.game || {};
vx.game.packageInfo = '';
var sdkHelper = {sdkName: '', verifyToken: function () {}, logoutCallBack: function () {}};
