#pragma once

#include <string>

#include "vexel/scene/VXSprite.h"

namespace vexel {

// A sprite in a 3D scene that turns its face to the camera rendering it. Each visit rebuilds its
// model-view matrix at the anchor point, keeping its position and scale but not its own rotation,
// so that its local z axis points back at the camera (or against the camera's view direction); its
// children turn with it. It draws as a transparent 3D command, sorted by depth with the others,
// and does no culling of its own. Without a visiting camera it draws nothing, children included,
// and keeps its last facing.
class BillBoard : public Sprite {
public:
    enum class Mode : int {
        // The z axis points from the billboard to the camera's position: each turns on its own.
        FACE_CAMERA_POSITION = 0,
        // The z axis is the reverse of the camera's view direction: all lie parallel to the view.
        FACE_CAMERA_PLANE = 1,
    };

    // Null when the sprite's init fails (a file or texture that does not load).
    static BillBoard* create(Mode mode = Mode::FACE_CAMERA_POSITION);
    static BillBoard* create(const std::string& fileName, Mode mode = Mode::FACE_CAMERA_POSITION);
    static BillBoard* create(const std::string& fileName, const Rect& rect, Mode mode = Mode::FACE_CAMERA_POSITION);
    static BillBoard* createWithTexture(Texture2D* texture, Mode mode = Mode::FACE_CAMERA_POSITION);

    ~BillBoard() override;

    // Takes effect at the next visit.
    void setMode(Mode mode) { _mode = mode; }
    Mode getMode() const { return _mode; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    BillBoard();
    // Turns the model-view matrix towards the visiting camera; false (matrix untouched) without one.
    bool calculateFacingTransform();

    Mode _mode = Mode::FACE_CAMERA_POSITION;
};

} // namespace vexel
