#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <list>
#include <string>

#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXGroupCommand.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class Sprite;

// A node owning an off-screen frame buffer whose colour attachment is a texture (and optionally a
// depth or depth-stencil render buffer). Between begin and end everything visited is drawn into
// the texture instead of the screen; a vertically flipped sprite of the texture is what the node
// itself shows. The GL switches are queued as custom commands in the texture's own render group,
// so they happen in drawing order; the matrix-stack changes that visited nodes need are made at
// once. It also reads its pixels back into an image and saves them in the writable path.
// Main thread only.
class RenderTexture : public Node {
public:
    // Called once per save with the full path written, or with an empty path when the save failed.
    using SaveCallback = std::function<void(RenderTexture*, const std::string&)>;

    // Sizes in points. Null when the texture or the frame buffer cannot be made.
    static RenderTexture* create(int w, int h);
    static RenderTexture* create(int w, int h, Texture2D::PixelFormat format);
    static RenderTexture* create(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat);

    ~RenderTexture() override;

    bool initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format);
    bool initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat);

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    using Node::draw;

    virtual void begin();
    virtual void beginWithClear(float r, float g, float b, float a);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    virtual void end();
    virtual void clearDepth(float depthValue);
    // At once, on whatever frame buffer is bound at the time of the call.
    virtual void clearStencil(int stencilValue);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                                GLbitfield flags);
    void clear(float r, float g, float b, float a);

    // The texture's pixels as a new image the caller owns (flip: top row first); null without a
    // texture, an empty image when the read-back buffers cannot be allocated.
    Image* newImage(bool flip = true);

    // Queue a save into the writable path, drawn when the renderer reaches it this frame. The file
    // name must be a plain name: empty names, path separators, "." and ".." are refused (false,
    // nothing queued). A name containing ".png" saves PNG with isRGBA; any other saves JPEG.
    bool saveToFile(const std::string& filename, bool isRGBA = true, SaveCallback callback = nullptr);
    // The encoder follows the name's extension, whatever the format.
    bool saveToFile(const std::string& fileName, Image::Format format, bool isRGBA = true,
                    SaveCallback callback = nullptr);

    void setKeepMatrix(bool keepMatrix) { _keepMatrix = keepMatrix; }
    void setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport);

    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);
    bool isAutoDraw() const { return _autoDraw; }
    void setAutoDraw(bool autoDraw) { _autoDraw = autoDraw; }
    GLbitfield getClearFlags() const { return _clearFlags; }
    void setClearFlags(GLbitfield clearFlags) { _clearFlags = clearFlags; }
    const Color4F& getClearColor() const { return _clearColor; }
    void setClearColor(const Color4F& clearColor) { _clearColor = clearColor; }
    float getClearDepth() const { return _clearDepth; }
    void setClearDepth(float clearDepth) { _clearDepth = clearDepth; }
    int getClearStencil() const { return _clearStencil; }
    void setClearStencil(int clearStencil) { _clearStencil = clearStencil; }

    Texture2D* getTexture() const { return _texture; }
    GLuint getFrameBuffer() const { return _FBO; }

    // Ends, with one log line each, the render textures a script began between frames and left
    // without an end: their render group would otherwise take in the frame's drawing, and hold back
    // everything queued after it (a save among it). Called before a frame's scene is visited.
    static void endWhatWasLeftBegun();
    GLuint getDepthRenderBuffer() const { return _depthRenderBuffer; }

protected:
    RenderTexture();

    // Executed by the renderer.
    // False, with a log line, while the node has no texture (made without an initialiser) or is
    // already between begin and end: a second begin would queue its render group inside itself.
    bool canBegin(const char* operation) const;
    void applyTarget();
    void restoreTarget();
    void clearTarget();
    void clearTargetDepth();

    struct SaveRequest {
        CustomCommand command;
        std::string fullPath;
        bool isRGBA = true;
        SaveCallback callback;
        bool done = false;
    };
    void writeImageFile(SaveRequest* request);
    void forgetBegunBetweenFrames();
    void dropFinishedSaves();
    void multiplyProjectionOntoTexture();
    void clearThroughTextureCopy();

    bool _keepMatrix = false;
    Rect _rtTextureRect;
    Rect _fullRect;
    Rect _fullviewPort;
    GLuint _FBO = 0;
    GLuint _depthRenderBuffer = 0;
    GLint _oldFBO = 0;
    // Retained: the frame buffer draws into it for as long as this node lives, whatever sprite shows it.
    Texture2D* _texture = nullptr;
    Texture2D* _textureCopy = nullptr;
    Texture2D::PixelFormat _pixelFormat = Texture2D::PixelFormat::RGBA8888;
    bool _strayBeginLogged = false;
    GLbitfield _clearFlags = 0;
    Color4F _clearColor{0, 0, 0, 0};
    float _clearDepth = 0.0f;
    int _clearStencil = 0;
    bool _autoDraw = false;
    bool _begun = false;
    Sprite* _sprite = nullptr;

    void visitSprite(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);

    DrawEdgeGuard _drawGuard;
    GroupCommand _groupCommand;
    CustomCommand _beginWithClearCommand;
    CustomCommand _clearDepthCommand;
    CustomCommand _clearCommand;
    CustomCommand _beginCommand;
    CustomCommand _endCommand;
    // One command per queued save, each with its own path and callback; kept until it has run.
    std::list<SaveRequest> _saveRequests;
    // Begun between frames: the nodes visited until the end are held for the next render.
    bool _holdsVisits = false;

    Mat4 _oldTransMatrix;
    Mat4 _oldProjMatrix;
    Mat4 _transformMatrix;
    Mat4 _projectionMatrix;
    // The viewport in use before the switch to this frame buffer, put back after it.
    GLint _oldViewport[4] = {0, 0, 0, 0};
};

} // namespace vexel
