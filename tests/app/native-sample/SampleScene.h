#pragma once

namespace vexel {
class Scene;
}

// The engine's sample scenes built natively, without scripts. The first has sprites of the bundle's
// sheet ("res/sheet.plist"), a sprite batch of moving sprites, draw-node scenery, parallax
// clouds, a particle sun, a clipped porthole, labels and a menu; after a few seconds (or when its
// menu item is pressed) it fades into a physics scene of bodies dropping onto a tile map
// ("res/ground.tmx"). Null when the sheet cannot be loaded.
vexel::Scene* createSampleScene();
