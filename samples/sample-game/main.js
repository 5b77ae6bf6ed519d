// The sample game's start script: loads the game and runs its title scene.
require('src/random.js');
require('src/store.js');
require('src/look.js');
require('src/title.js');
require('src/play.js');
require('src/settings.js');
require('src/help.js');

(function start() {
    var director = vx.Director.getInstance();
    // The game is laid out for 480 x 320 points and scaled to the window.
    var view = director.getOpenGLView();
    if (view && view.setDesignResolutionSize) view.setDesignResolutionSize(480, 320, 0);
    game.store.open();
    // A restarted script host starts without the sounds the last one left playing.
    jsb.AudioEngine.stopAll();
    director.runWithScene(game.titleScene());
    // Promise reactions run before the first frame is drawn.
    Promise.resolve(game.store.best).then(function (best) {
        console.log('sample: started, best score ' + best);
    });
})();
