#include "hostkit/eagl/ViewCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace hostkit {

namespace {

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main()
{
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// A new texture, bound, filtered by `filter` and clamped at its edges.
GLuint newClampedTexture(GLenum filter)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

struct Collector {
    double pointsX; // origin of the root in window points
    double pointsY;
    double scaleX; // pixels per point
    double scaleY;
    int width;
    int height;
    std::vector<ComposedLayer>& layers;

    void under(const UIView& view)
    {
        for (const UIView* sub : view.subviews()) {
            if (sub->isHidden()) continue;
            if (sub->coversWindow()) {
                add(*sub, CGRectMake(0, 0, width, height));
            } else {
                const CGRect frame = sub->frame();
                if (frame.size.width > 0 && frame.size.height > 0) add(*sub, viewRect(*sub, frame));
            }
            under(*sub);
        }
    }

    // The view's rectangle in pixels, top-left origin.
    CGRect viewRect(const UIView& view, CGRect frame) const
    {
        const CGPoint origin = view.originInWindow();
        return CGRectMake((origin.x - pointsX) * scaleX, (origin.y - pointsY) * scaleY, frame.size.width * scaleX,
                          frame.size.height * scaleY);
    }

    void add(const UIView& view, CGRect bounds)
    {
        const UIViewContents contents = view.contents();
        if (contents.isEmpty()) return;
        const CGRect picture = ViewCompositor::place(bounds, contents.width, contents.height, contents.gravity, scaleX);
        ComposedLayer layer;
        layer.view = &view;
        layer.contents = contents;
        layer.picture = flipped(picture);
        layer.clip = flipped(bounds);
        layers.push_back(layer);
    }

    PixelRect flipped(CGRect r) const
    {
        return PixelRect{static_cast<float>(r.origin.x), static_cast<float>(height - (r.origin.y + r.size.height)),
                         static_cast<float>(r.size.width), static_cast<float>(r.size.height)};
    }
};

} // namespace

std::vector<ComposedLayer> ViewCompositor::collect(const UIView& root, int width, int height)
{
    std::vector<ComposedLayer> layers;
    const CGRect bounds = root.bounds();
    if (width <= 0 || height <= 0 || bounds.size.width <= 0 || bounds.size.height <= 0) return layers;
    const CGPoint origin = root.originInWindow();
    Collector collector{origin.x, origin.y, width / bounds.size.width, height / bounds.size.height, width, height,
                        layers};
    collector.under(root);
    return layers;
}

CGRect ViewCompositor::place(CGRect bounds, int pictureWidth, int pictureHeight, UIViewContentsGravity gravity,
                             double pixelsPerPoint)
{
    const double w = bounds.size.width, h = bounds.size.height;
    double pw = pictureWidth, ph = pictureHeight;
    switch (gravity) {
    case UIViewContentsGravity::Resize: return bounds;
    case UIViewContentsGravity::ResizeAspect:
    case UIViewContentsGravity::ResizeAspectFill: {
        const double sx = w / pw, sy = h / ph;
        const double s = gravity == UIViewContentsGravity::ResizeAspect ? std::min(sx, sy) : std::max(sx, sy);
        pw *= s;
        ph *= s;
        break;
    }
    case UIViewContentsGravity::Center:
        pw *= pixelsPerPoint;
        ph *= pixelsPerPoint;
        break;
    }
    return CGRectMake(bounds.origin.x + (w - pw) / 2, bounds.origin.y + (h - ph) / 2, pw, ph);
}

bool ViewCompositor::setUp()
{
    if (_ready || _failed) return _ready;
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    GLint linked = GL_FALSE;
    if (vertex && fragment) {
        _program = glCreateProgram();
        glAttachShader(_program, vertex);
        glAttachShader(_program, fragment);
        glLinkProgram(_program);
        glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    }
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (linked != GL_TRUE) {
        std::fprintf(stderr, "hostkit: the views over the GL view cannot be drawn (no shader program)\n");
        _failed = true;
        return false;
    }
    _positionAttribute = glGetAttribLocation(_program, "a_position");
    _texCoordAttribute = glGetAttribLocation(_program, "a_texCoord");
    _samplerUniform = glGetUniformLocation(_program, "u_texture");
    glGenBuffers(1, &_buffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &_maxTextureSize);
    _ready = true;
    return true;
}

// The compositor's buffer, its vertices read as a position and a texture coordinate each.
void ViewCompositor::bindQuadBuffer()
{
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glEnableVertexAttribArray(static_cast<GLuint>(_positionAttribute));
    glEnableVertexAttribArray(static_cast<GLuint>(_texCoordAttribute));
    glVertexAttribPointer(static_cast<GLuint>(_positionAttribute), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), nullptr);
    glVertexAttribPointer(static_cast<GLuint>(_texCoordAttribute), 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat),
                          reinterpret_cast<const void*>(2 * sizeof(GLfloat)));
}

GLuint ViewCompositor::textureFor(const ComposedLayer& layer)
{
    const UIViewContents& contents = layer.contents;
    if (contents.width > _maxTextureSize || contents.height > _maxTextureSize) return 0;
    Texture& texture = _textures[layer.view];
    if (texture.name == 0) {
        texture.name = newClampedTexture(GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, texture.name);
    if (texture.version == contents.version) return texture.name;
    if (texture.width != contents.width || texture.height != contents.height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, contents.width, contents.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     contents.rgba);
        texture.width = contents.width;
        texture.height = contents.height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, contents.width, contents.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        contents.rgba);
    }
    texture.version = contents.version;
    return texture.name;
}

void ViewCompositor::draw(const std::vector<ComposedLayer>& layers, int width, int height)
{
    if (width <= 0 || height <= 0 || !setUp()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glUseProgram(_program);
    glUniform1i(_samplerUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    bindQuadBuffer();

    std::set<const UIView*> drawn;
    for (const ComposedLayer& layer : layers) {
        // Whole pixels of the view's rectangle that lie in the drawable.
        const int left = std::max(0, static_cast<int>(std::lround(layer.clip.x)));
        const int bottom = std::max(0, static_cast<int>(std::lround(layer.clip.y)));
        const int right = std::min(width, static_cast<int>(std::lround(layer.clip.x + layer.clip.width)));
        const int top = std::min(height, static_cast<int>(std::lround(layer.clip.y + layer.clip.height)));
        if (right <= left || top <= bottom) continue;
        drawn.insert(layer.view);
        if (textureFor(layer) == 0) continue;
        glScissor(left, bottom, right - left, top - bottom);
        const PixelRect& p = layer.picture;
        const GLfloat x0 = 2 * p.x / width - 1, x1 = 2 * (p.x + p.width) / width - 1;
        const GLfloat y0 = 2 * p.y / height - 1, y1 = 2 * (p.y + p.height) / height - 1;
        // The picture's rows run from the top: its first row is at t = 0, drawn at the top.
        const GLfloat vertices[] = {x0, y0, 0, 1, x1, y0, 1, 1, x0, y1, 0, 0, x1, y1, 1, 0};
        glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    // Pictures of views that are gone or no longer shown are let go.
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (drawn.count(it->first)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.name);
        it = _textures.erase(it);
    }
}

bool ViewCompositor::keepFrame(int width, int height)
{
    if (width <= 0 || height <= 0 || width > _maxTextureSize || height > _maxTextureSize || !setUp()) return false;
    // A copy may not take channels the frame buffer lacks: a window without alpha is kept as RGB.
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    const GLenum format = alphaBits > 0 ? GL_RGBA : GL_RGB;
    if (_frame.name == 0) {
        _frame.name = newClampedTexture(GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, _frame.name);
    if (_frame.width != width || _frame.height != height || _frameFormat != format) {
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
        _frame.width = width;
        _frame.height = height;
        _frameFormat = format;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    return glGetError() == GL_NO_ERROR;
}

void ViewCompositor::restoreFrame(int width, int height)
{
    if (!_ready || _frame.name == 0 || _frame.width != width || _frame.height != height) return;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glUseProgram(_program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _frame.name);
    bindQuadBuffer();
    // The copy's rows run from the bottom, as the frame buffer's.
    const GLfloat vertices[] = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace hostkit
