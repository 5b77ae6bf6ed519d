#pragma once

namespace vexel {
class Scene;
}

// The scene the client shows until the sample game's scripts run: sprites of the bundle's sheet
// ("res/sheet.plist"), a sprite batch of moving sprites, draw-node scenery and parallax clouds.
// Null when the sheet cannot be loaded.
vexel::Scene* createSampleScene();
