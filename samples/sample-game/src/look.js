// How the game puts things on the screen and hears its input, with the engine's bound classes. A
// helper that cannot make what it was asked for throws, so a missing asset or binding shows up as a
// script error instead of an empty spot on the screen.
var game = game || {};

game.look = {
    sheetLoaded: false,

    director: function () { return vx.Director.getInstance(); },

    // The game's own font, shipped in res/fonts and listed under UIAppFonts in Info.plist: every
    // text is drawn with it by its name, whatever fonts the machine has.
    font: 'DejaVu Sans',

    // The node, or an error naming what could not be made.
    made: function (node, what) {
        if (!node) throw new Error('sample: could not make ' + what);
        return node;
    },

    loadSheet: function () {
        if (this.sheetLoaded) return;
        vx.SpriteFrameCache.getInstance().addSpriteFrames('res/sheet.plist');
        this.sheetLoaded = true;
    },

    // The scene's backdrop colour ({r, g, b} from 0 to 255), as a colour layer behind everything.
    backdrop: function (scene, color) {
        var layer = this.made(vx.LayerColor.create({r: color.r, g: color.g, b: color.b, a: 255}), 'the backdrop');
        // Drawn before the 3D models, which come before the rest of the 2D scene.
        layer.setGlobalZOrder(-1);
        scene.addChild(layer, -10);
    },

    // A sprite of the sheet's frame.
    sprite: function (frameName) {
        this.loadSheet();
        return vx.Sprite.createWithSpriteFrameName(frameName);
    },

    label: function (text, size) {
        return this.made(vx.Label.createWithSystemFont(text, this.font, size), 'the label "' + text + '"');
    },

    // A one-item menu that calls back when pressed.
    menu: function (text, callback) {
        vx.MenuItemFont.setFontName(this.font);
        var item = this.made(vx.MenuItemFont.create(text, callback), 'the menu item "' + text + '"');
        return vx.Menu.create(item);
    },

    tileMap: function (file) {
        return this.made(vx.TMXTiledMap.create(file), 'the tile map ' + file);
    },

    // A short burst of particles at the point.
    burst: function (parent, x, y) {
        var burst = this.made(vx.ParticleExplosion.createWithTotalParticles(24), 'a burst of sparks');
        this.place(burst, x, y);
        burst.setAutoRemoveOnFinish(true);
        parent.addChild(burst, 5);
    },

    // The actions one after the other.
    sequence: function (first, second) {
        return this.made(vx.Sequence.create(first, second), 'a sequence of actions');
    },

    place: function (node, x, y) {
        node.setPositionX(x);
        node.setPositionY(y);
    },

    // Calls fn(dt) once a frame while the node runs.
    everyFrame: function (node, fn) {
        var director = this.director();
        var lastFrame = -1;
        var tick = function () {
            var frame = director.getTotalFrames();
            if (frame === lastFrame) return;
            lastFrame = frame;
            fn(director.getDeltaTime());
        };
        node.runAction(vx.RepeatForever.create(vx.ActionFloat.create(1, 0, 1, tick)));
    },

    // Calls fn once after the delay (seconds) while the node runs.
    after: function (node, seconds, fn) {
        var done = false;
        node.runAction(vx.ActionFloat.create(seconds, 0, 1, function (value) {
            if (done || value < 1) return;
            done = true;
            fn();
        }));
    },

    // Touches for the node's scene: handlers.began(x, y) and handlers.moved(x, y).
    listen: function (node, handlers) {
        var touches = this.made(vx.EventListenerTouchOneByOne.create(), 'a touch listener');
        touches.onTouchBegan = function (touch) {
            var p = touch.getLocation();
            if (handlers.began) handlers.began(p.x, p.y);
            return true;
        };
        touches.onTouchMoved = function (touch) {
            var p = touch.getLocation();
            if (handlers.moved) handlers.moved(p.x, p.y);
        };
        this.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, node);
    },

    // A text field that takes what is typed on the keyboard.
    textField: function (placeHolder, size) {
        return this.made(vx.TextFieldTTF.create(placeHolder, this.font, size), 'the text field "' + placeHolder + '"');
    },

    // The music loops through jsb.AudioEngine at the stored volume; effects play once, unless the
    // settings turned them off.
    musicId: -1,
    music: function (file) {
        if (this.musicId >= 0 && jsb.AudioEngine.getState(this.musicId) >= 0) return;
        this.musicId = jsb.AudioEngine.play2d(file, true, game.store.volume);
    },
    setVolume: function (volume) {
        game.store.setVolume(volume);
        if (this.musicId >= 0) jsb.AudioEngine.setVolume(this.musicId, game.store.volume);
    },
    effect: function (file) {
        if (game.store.effects) jsb.AudioEngine.play2d(file, false, 1);
    },

    // A vxui button with its title that calls back when clicked.
    button: function (title, callback) {
        var button = this.made(vxui.Button.create('res/ui/button.png', 'res/ui/button-down.png'), 'the button "' + title + '"');
        button.setTitleText(title);
        button.setTitleFontName(this.font);
        button.setTitleFontSize(16);
        button.addClickEventListener(function () { callback(); });
        return button;
    },

    // Replaces the running scene with a fade through black.
    show: function (scene) {
        this.director().replaceScene(this.made(vx.TransitionFade.create(0.5, scene, {r: 0, g: 0, b: 0}), 'a fade'));
    }
};
