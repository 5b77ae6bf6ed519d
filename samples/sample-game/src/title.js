// The title scene: the game's name, the best score so far with who set it, a field for the player's
// name (typed on the keyboard), a turning planet, the waving hero, a menu to play and buttons to the
// settings and help screens. A touch anywhere else also starts a game; without input the game starts
// by itself after a few seconds.
var game = game || {};

game.TITLE_WAIT = 3;

game.titleScene = function () {
    var look = game.look;
    var scene = vx.Scene.create();
    scene.setName('title');
    look.backdrop(scene, {r: 16, g: 24, b: 64});

    var name = look.label('Star Catcher', 40);
    look.place(name, 240, 230);
    scene.addChild(name, 1);
    var best = look.label('Best: ' + game.store.best + (game.store.bestBy ? ' by ' + game.store.bestBy : ''), 20);
    look.place(best, 240, 180);
    scene.addChild(best, 1);

    // Twinkling stars across the sky.
    var random = new game.Random(7);
    for (var i = 0; i < 12; ++i) {
        var star = look.sprite('star.png');
        look.place(star, random.range(20, 460), random.range(40, 300));
        star.setScale(random.range(0.3, 0.8));
        star.runAction(vx.RepeatForever.create(look.sequence(vx.FadeTo.create(0.6 + i * 0.05, 80),
                                                             vx.FadeTo.create(0.6, 255))));
        scene.addChild(star, 0);
    }

    // A striped planet turns in the corner of the sky: a 3D model (res/planet.obj, from make-ui.py).
    var planet = look.made(jsb.Sprite3D.create('res/planet.obj', 'res/planet.png'), 'the planet');
    planet.setScale(30);
    look.place(planet, 420, 262);
    scene.addChild(planet, 0);
    var turn = 0;
    look.everyFrame(scene, function (dt) {
        turn = (turn + 40 * dt) % 360;
        planet.setRotation3D({x: 20, y: turn, z: 0});
    });

    // The game's hero waves from the right: a skeleton made by make-hero.py, played by the Spine runtime.
    var hero = look.made(sp.SkeletonAnimation.create('res/hero.json', 'res/hero.atlas', 1), 'the hero');
    hero.setAnimation(0, 'wave', true);
    look.place(hero, 440, 96);
    scene.addChild(hero, 1);

    var nameField = look.textField('Your name', 18);
    look.place(nameField, 240, 150);
    if (game.store.player) nameField.setString(game.store.player);
    scene.addChild(nameField, 2);
    scene.setonEnterTransitionDidFinishCallback(function () { nameField.attachWithIME(); });

    var started = false;
    var play = function () {
        if (started) return;
        started = true;
        game.store.player = nameField.getString().trim().slice(0, 16);
        nameField.detachWithIME();
        look.show(game.playScene());
    };
    var menu = look.menu('Play', play);
    look.place(menu, 240, 110);
    scene.addChild(menu, 2);
    // Two vxui buttons below the sky: the settings and the help screen. They take their touches
    // before the scene's own listener, so pressing one never starts a round.
    var leave = function (next) {
        if (started) return;
        started = true;
        look.show(next());
    };
    var settings = look.button('Settings', function () { leave(game.settingsScene); });
    look.place(settings, 75, 22);
    scene.addChild(settings, 2);
    var help = look.button('Help', function () { leave(game.helpScene); });
    look.place(help, 405, 22);
    scene.addChild(help, 2);
    look.listen(scene, {began: function () { play(); }});
    look.music('res/music.wav');
    look.after(scene, game.TITLE_WAIT, play);
    return scene;
};
