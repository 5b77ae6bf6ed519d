// Runs after the bindings are registered, before the start script: the script side of the
// platform bridge and the game object that the shell fills in.
var jsb = jsb || {};
jsb.reflection = new JavaScriptObjCBridge();

vx.game = vx.game || {};
vx.game.packageInfo = '';

// The channel SDK's answers arrive here (the shell evaluates calls to sdkHelper).
var sdkHelper = {
    sdkName: '',
    user: null,
    verifyToken: function (data) {
        // The game server checks the token; the sample only keeps who logged in.
        this.user = {userId: data.userId, sdkName: data.sdkName};
        log('sample: logged in as ' + data.userId);
    },
    logoutCallBack: function () {
        this.user = null;
    }
};
