#pragma once

#include <chipmunk/chipmunk.h>

#include <string>

#include "vexel/scene/VXSprite.h"

namespace vexel {

class EventCustom;
class EventListenerCustom;

namespace extension {

// A sprite placed by a Chipmunk body that scripts made directly: its position and rotation are the
// body's, and while it is in a running scene its transform is rebuilt from the body after every
// scheduler update. The body is not owned. Without a body it is a plain sprite.
class PhysicsSprite : public Sprite {
public:
    static PhysicsSprite* createWithSpriteFrame(SpriteFrame* spriteFrame);
    static PhysicsSprite* createWithSpriteFrameName(const std::string& spriteFrameName);
    static PhysicsSprite* create(const std::string& filename);
    static PhysicsSprite* create(const std::string& filename, const Rect& rect);

    PhysicsSprite() = default;
    ~PhysicsSprite() override;

    // With it, the sprite keeps its own rotation and takes only the body's position.
    bool isIgnoreBodyRotation() const { return _ignoreBodyRotation; }
    void setIgnoreBodyRotation(bool ignore) { _ignoreBodyRotation = ignore; }
    cpBody* getCPBody() const { return _CPBody; }
    void setCPBody(cpBody* body) { _CPBody = body; }

    // Moves the body; the node's own position stays as it was.
    void setPosition(const Vec2& position) override;
    void setPosition(float x, float y) override;
    void setPositionX(float x) override;
    void setPositionY(float y) override;
    const Vec2& getPosition() const override;
    void getPosition(float* x, float* y) const override;
    float getPositionX() const override;
    float getPositionY() const override;
    // Degrees clockwise, the body's angle counter-clockwise in radians.
    void setRotation(float rotation) override;
    float getRotation() const override;

    void onEnter() override;
    void onExit() override;
    // The body may have moved since the last frame.
    bool isDirty() const override { return true; }

    // Writes the node-to-parent transform from the body's position and rotation (or the sprite's
    // own rotation when the body's is ignored), anchor and scale; skew is not applied.
    virtual void syncPhysicsTransform();

protected:
    void afterUpdate(EventCustom* event);
    void removeSyncListener();

    bool _ignoreBodyRotation = false;
    cpBody* _CPBody = nullptr;                   // not owned
    EventListenerCustom* _syncListener = nullptr; // retained while in a running scene
    mutable Vec2 _bodyPosition;                  // what getPosition answers with
};

} // namespace extension
} // namespace vexel
