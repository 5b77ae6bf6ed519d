#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <map>
#include <vector>

#include "hostkit/uikit/UIView.h"

namespace hostkit {

// A rectangle of the drawable in pixels, origin at the bottom left as GL counts.
struct PixelRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// One view's picture as it goes over the frame.
struct ComposedLayer {
    const UIView* view = nullptr;
    UIViewContents contents;
    PixelRect picture; // where the picture is drawn
    PixelRect clip;    // the view's rectangle: nothing of the picture shows outside it
};

// Lays the pictures of the views shown over a GL view onto the bound frame buffer. It draws in a
// context of its own, so the engine's context and the state its cache remembers are never touched;
// its GL objects go with that context.
class ViewCompositor {
public:
    // The visible views under `root` (not `root` itself) that have contents, back to front, placed
    // in a drawable of `width` x `height` pixels that covers `root`. A hidden view hides its subviews;
    // a view that covers the window is laid over all of the drawable.
    static std::vector<ComposedLayer> collect(const UIView& root, int width, int height);
    // Where a `pictureWidth` x `pictureHeight` picture goes in `bounds` (top-left origin), for the
    // gravity; `pixelsPerPoint` sizes a picture that keeps its own size.
    static CGRect place(CGRect bounds, int pictureWidth, int pictureHeight, UIViewContentsGravity gravity,
                        double pixelsPerPoint);

    // Draws the layers in order over the bound frame buffer of `width` x `height` pixels.
    void draw(const std::vector<ComposedLayer>& layers, int width, int height);
    // True while textures of pictures drawn before are kept (a draw of no layers lets them go).
    bool holdsPictures() const { return !_textures.empty(); }
    // Copies the bound frame buffer's `width` x `height` pixels aside, so that restoreFrame can lay
    // them back once the views went over them and the frame was shown. False when it cannot.
    bool keepFrame(int width, int height);
    // Draws the pixels keepFrame copied back into the bound frame buffer, each where it was.
    void restoreFrame(int width, int height);

private:
    struct Texture {
        GLuint name = 0;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
    };

    bool setUp();
    GLuint textureFor(const ComposedLayer& layer);
    void bindQuadBuffer();

    bool _ready = false;
    bool _failed = false;
    GLuint _program = 0;
    GLuint _buffer = 0;
    GLint _positionAttribute = -1;
    GLint _texCoordAttribute = -1;
    GLint _samplerUniform = -1;
    GLint _maxTextureSize = 0;
    std::map<const UIView*, Texture> _textures;
    Texture _frame; // the pixels keepFrame copied
    GLenum _frameFormat = 0;
};

} // namespace hostkit
