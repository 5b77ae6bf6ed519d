// How the game puts things on the screen and hears its input. Each helper uses the engine's bound
// classes it needs and, where a class is not bound in this build, falls back to a plain node, so the
// game's rules run (and its score counts) either way.
var game = game || {};

game.look = {
    sheetLoaded: false,

    director: function () { return vx.Director.getInstance(); },

    loadSheet: function () {
        if (this.sheetLoaded || !vx.SpriteFrameCache || !vx.SpriteFrameCache.getInstance) return;
        vx.SpriteFrameCache.getInstance().addSpriteFrames('res/sheet.plist');
        this.sheetLoaded = true;
    },

    // The scene's backdrop colour ({r, g, b} from 0 to 255): a colour layer when the build has one,
    // else the director's clear colour while the scene runs.
    backdrop: function (scene, color) {
        if (vx.LayerColor && typeof vx.LayerColor.create === 'function') {
            scene.addChild(vx.LayerColor.create({r: color.r, g: color.g, b: color.b, a: 255}), -10);
            return;
        }
        var director = this.director();
        scene.setOnEnterCallback(function () {
            // Colour components from 0 to 255.
            director.setClearColor({r: color.r, g: color.g, b: color.b, a: 255});
        });
    },

    // A sprite of the sheet's frame, or a plain node.
    sprite: function (frameName) {
        this.loadSheet();
        var sprite = null;
        if (this.sheetLoaded && vx.Sprite) {
            if (typeof vx.Sprite.createWithSpriteFrameName === 'function') sprite = vx.Sprite.createWithSpriteFrameName(frameName);
            else if (typeof vx.Sprite.create === 'function') sprite = vx.Sprite.create('#' + frameName);
        }
        return sprite || vx.Node.create();
    },

    label: function (text, size) {
        if (vx.Label && typeof vx.Label.createWithSystemFont === 'function') {
            var label = vx.Label.createWithSystemFont(text, 'sans', size);
            if (label) return label;
        }
        var node = vx.Node.create();
        node.setString = function () {};
        return node;
    },

    // A one-item menu that calls back when pressed, or null.
    menu: function (text, callback) {
        if (!vx.Menu || !vx.MenuItemFont || typeof vx.Menu.create !== 'function' ||
            typeof vx.MenuItemFont.create !== 'function') {
            return null;
        }
        var item = vx.MenuItemFont.create(text, callback);
        return vx.Menu.create(item);
    },

    tileMap: function (file) {
        return vx.TMXTiledMap && typeof vx.TMXTiledMap.create === 'function' ? vx.TMXTiledMap.create(file) : null;
    },

    // A short burst of particles at the point, or nothing.
    burst: function (parent, x, y) {
        if (!vx.ParticleExplosion || typeof vx.ParticleExplosion.createWithTotalParticles !== 'function') return;
        var burst = vx.ParticleExplosion.createWithTotalParticles(24);
        this.place(burst, x, y);
        if (burst.setAutoRemoveOnFinish) burst.setAutoRemoveOnFinish(true);
        parent.addChild(burst, 5);
    },

    // The actions one after the other.
    sequence: function (first, second) {
        if (typeof vx.Sequence.create === 'function') return vx.Sequence.create(first, second);
        var sequence = new vx.Sequence();
        sequence.initWithTwoActions(first, second);
        return sequence;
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

    // Touches for the node's scene: handlers.began(x, y) and handlers.moved(x, y). Silent where the
    // build has no listener bindings.
    listen: function (node, handlers) {
        var director = this.director();
        var dispatcher = director.getEventDispatcher ? director.getEventDispatcher() : null;
        if (!dispatcher || !dispatcher.addEventListenerWithSceneGraphPriority || !vx.EventListenerTouchOneByOne ||
            typeof vx.EventListenerTouchOneByOne.create !== 'function') {
            return;
        }
        var touches = vx.EventListenerTouchOneByOne.create();
        touches.onTouchBegan = function (touch) {
            var p = touch.getLocation();
            if (handlers.began) handlers.began(p.x, p.y);
            return true;
        };
        touches.onTouchMoved = function (touch) {
            var p = touch.getLocation();
            if (handlers.moved) handlers.moved(p.x, p.y);
        };
        dispatcher.addEventListenerWithSceneGraphPriority(touches, node);
    },

    // A text field that takes what is typed on the keyboard, or null.
    textField: function (placeHolder, size) {
        if (!vx.TextFieldTTF || typeof vx.TextFieldTTF.create !== 'function') return null;
        return vx.TextFieldTTF.create(placeHolder, 'sans', size);
    },

    // The simple audio engine, or null where the build has no audio binding.
    audio: function () {
        return vx.AudioEngine && typeof vx.AudioEngine.getInstance === 'function' ? vx.AudioEngine.getInstance() : null;
    },
    music: function (file) {
        var audio = this.audio();
        if (audio && !audio.isMusicPlaying()) audio.playMusic(file, true);
    },
    effect: function (file) {
        var audio = this.audio();
        if (audio) audio.playEffect(file);
    },

    // Replaces the running scene, fading when the build has transitions.
    show: function (scene) {
        var director = this.director();
        if (vx.TransitionFade && typeof vx.TransitionFade.create === 'function') {
            scene = vx.TransitionFade.create(0.5, scene, {r: 0, g: 0, b: 0});
        }
        director.replaceScene(scene);
    }
};
