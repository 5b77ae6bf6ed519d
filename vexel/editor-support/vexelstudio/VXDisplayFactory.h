#pragma once

#include <string>

#include "vexel/math/VXVec2.h"

namespace vexel {
class Node;
class ParticleSystem;
}

namespace vexelstudio {

class Bone;
class DecorativeDisplay;
class DisplayData;
class Skin;

// Makes the render nodes of bone displays from their records and keeps the current one placed.
class BoneDisplayFactory {
public:
    static void addDisplay(Bone* bone, DecorativeDisplay* display, DisplayData* displayData);
    static void createDisplay(Bone* bone, DecorativeDisplay* display);
    static void updateDisplay(Bone* bone, bool dirty, float dt);

    static void addSpriteDisplay(Bone* bone, DecorativeDisplay* display, DisplayData* displayData);
    static void createSpriteDisplay(Bone* bone, DecorativeDisplay* display);
    static void initSpriteDisplay(Bone* bone, DecorativeDisplay* display, const std::string& displayName, Skin* skin);
    static void addArmatureDisplay(Bone* bone, DecorativeDisplay* display, DisplayData* displayData);
    static void createArmatureDisplay(Bone* bone, DecorativeDisplay* display);
    static void addParticleDisplay(Bone* bone, DecorativeDisplay* display, DisplayData* displayData);
    static void createParticleDisplay(Bone* bone, DecorativeDisplay* display);
    static void updateParticleDisplay(Bone* bone, vexel::Node* display, float dt);
};

// Whether the world point falls in the node's own rectangle; the point in the node's space is
// written out.
bool spriteContainsPoint(vexel::Node* node, const vexel::Vec2& worldPoint, vexel::Vec2& localPoint);

} // namespace vexelstudio
