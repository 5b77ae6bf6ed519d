// Runs after the bindings are registered, before the start script: the script side of the
// platform bridge, the game object that the shell fills in, and the game's own conveniences.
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

// The game's conveniences, made of the bound natives: a sprite of a sheet's frame by name and a
// menu of items. Each throws when it cannot make what it was asked for, so a missing frame or a
// broken binding stops the game with a script error instead of leaving a hole on the screen.
vx.Sprite.createWithSpriteFrameName = function (frameName) {
    var sprite = new vx.Sprite();
    if (!sprite.initWithSpriteFrameName(frameName)) {
        throw new Error('vx.Sprite.createWithSpriteFrameName: no sprite frame "' + frameName + '"');
    }
    return sprite;
};

vx.Menu.create = function () {
    var menu = vx.Menu._create.apply(vx.Menu, arguments);
    if (!menu) throw new Error('vx.Menu.create: no menu was made');
    return menu;
};
