// The settings screen, made of vxui widgets: whether effects play (a check box), the music's volume
// (a slider), the five best rounds (a scrolling list) and a button back to the title.
var game = game || {};

game.settingsScene = function () {
    var look = game.look;
    var scene = vx.Scene.create();
    scene.setName('settings');
    look.backdrop(scene, {r: 24, g: 16, b: 56});

    var heading = look.label('Settings', 28);
    look.place(heading, 240, 290);
    scene.addChild(heading, 1);

    var effects = look.made(vxui.CheckBox.create('res/ui/box.png', 'res/ui/tick.png'), 'the effects check box');
    effects.setSelected(game.store.effects);
    // Selected (0) plays the effects, unselected (1) keeps them quiet.
    effects.addEventListener(function (sender, type) { game.store.setEffects(type === 0); });
    look.place(effects, 60, 240);
    scene.addChild(effects, 1);
    var effectsLabel = look.label('Sound effects', 18);
    effectsLabel.setAnchorPoint({x: 0, y: 0.5});
    look.place(effectsLabel, 84, 240);
    scene.addChild(effectsLabel, 1);

    // The music's volume: the ball sets it as it moves, and the music follows at once.
    var volumeLabel = look.label('Music volume', 18);
    volumeLabel.setAnchorPoint({x: 0, y: 0.5});
    look.place(volumeLabel, 48, 200);
    scene.addChild(volumeLabel, 1);
    var volume = look.made(vxui.Slider.create('res/ui/bar.png', 'res/ui/knob.png'), 'the volume slider');
    volume.loadProgressBarTexture('res/ui/progress.png');
    volume.setPercent(Math.round(game.store.volume * 100));
    // Type 0: the percentage changed.
    volume.addEventListener(function (sender, type) {
        if (type === 0) look.setVolume(volume.getPercent() / 100);
    });
    look.place(volume, 340, 200);
    scene.addChild(volume, 1);

    // The five best rounds, in a list that scrolls when it holds more than it shows.
    var best = look.label('Best rounds', 18);
    look.place(best, 240, 160);
    scene.addChild(best, 1);
    var list = look.made(vxui.ListView.create(), 'the list of scores');
    list.setDirection(1);
    list.setContentSize({width: 220, height: 90});
    list.setItemsMargin(4);
    var rows = game.store.scores.length ? game.store.scores : [{score: 0, by: 'nobody yet'}];
    rows.forEach(function (row, i) {
        var item = look.made(vxui.ImageView.create('res/ui/row.png'), 'a score row');
        var text = look.made(vxui.Text.create((i + 1) + '.  ' + row.score + '  ' + (row.by || '-'), look.font, 15),
                             'a score text');
        text.setPosition({x: 110, y: 13});
        item.addChild(text);
        list.pushBackCustomItem(item);
    });
    list.setAnchorPoint({x: 0.5, y: 1});
    look.place(list, 240, 145);
    scene.addChild(list, 1);

    var back = look.button('Back', function () { look.show(game.titleScene()); });
    look.place(back, 240, 30);
    scene.addChild(back, 1);
    game.settings = {effects: effects, volume: volume, list: list, back: back};
    return scene;
};
