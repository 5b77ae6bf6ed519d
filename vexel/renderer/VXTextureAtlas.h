#pragma once

#include <GLES2/gl2.h>

#include <sys/types.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXTypes.h"

namespace vexel {

class Texture2D;

// One texture and a growable array of quads that all use it, with a static index buffer, so that
// any number of quads draws in one glDrawElements. The caller applies the program and blending
// first (the batch command does). Callers keep indices inside the capacity; resizeCapacity grows it.
class TextureAtlas : public Ref {
public:
    static TextureAtlas* create(Texture2D* texture, ssize_t capacity);

    TextureAtlas() = default;
    ~TextureAtlas() override;

    bool initWithTexture(Texture2D* texture, ssize_t capacity);

    void updateQuad(const V3F_C4B_T2F_Quad* quad, ssize_t index);
    void insertQuad(const V3F_C4B_T2F_Quad* quad, ssize_t index);
    void removeQuadAtIndex(ssize_t index);
    void removeQuadsAtIndex(ssize_t index, ssize_t amount);
    void removeAllQuads()
    {
        _totalQuads = 0;
        _tintedQuads = 0;
        _tintedQuadsKnown = true;
    }
    bool resizeCapacity(ssize_t capacity);
    // The quads joining the drawn ones keep what they hold.
    void increaseTotalQuadsWith(ssize_t amount)
    {
        _totalQuads += amount;
        _tintedQuadsKnown = false;
    }
    void moveQuadsFromIndex(ssize_t oldIndex, ssize_t amount, ssize_t newIndex);
    void moveQuadsFromIndex(ssize_t index, ssize_t newIndex);
    void fillWithEmptyQuadsFromIndex(ssize_t index, ssize_t amount);

    // For direct writes: marks the atlas dirty (and its quads' colours unknown until next asked).
    V3F_C4B_T2F_Quad* getQuads();
    // For a pass that rewrites many drawn quads at once on the frame's workers (a sprite batch
    // placing its sprites): the quads, to be written in place with nothing else touched, and then,
    // on the main thread, what the writes changed in the count of tinted quads (the sum over the
    // quads written of tinted(new) - tinted(old)).
    V3F_C4B_T2F_Quad* quadsToRewrite() const { return _quads; }
    void quadsRewritten(ssize_t tintedChange)
    {
        _tintedQuads += tintedChange;
        _dirty = true;
    }
    // 1 when a vertex of the quad is not opaque white, else 0.
    static ssize_t tinted(const V3F_C4B_T2F_Quad& quad)
    {
        const auto colourOf = [](const V3F_C4B_T2F& vertex) {
            uint32_t colour;
            std::memcpy(&colour, &vertex.colors, sizeof(colour));
            return colour;
        };
        const uint32_t all = colourOf(quad.tl) & colourOf(quad.bl) & colourOf(quad.tr) & colourOf(quad.br);
        return all == 0xFFFFFFFFu ? 0 : 1;
    }
    const GLushort* getIndices() const { return _indices; }

    void drawQuads();
    void drawNumberOfQuads(ssize_t numberOfQuads, ssize_t start = 0);

    ssize_t getTotalQuads() const { return _totalQuads; }
    ssize_t getCapacity() const { return _capacity; }
    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    bool isDirty() const { return _dirty; }
    // Whether every drawn quad (the first getTotalQuads()) has all four vertices opaque white, so
    // that a colour multiply would change nothing. Kept as a count through the quad writers; after
    // a direct write the quads are counted once again when next asked.
    bool allQuadsOpaqueWhite();
    // For callers that write quads straight into getQuads(): the buffers are uploaded again.
    void setDirty(bool dirty) { _dirty = dirty; }

    virtual std::string getDescription() const;

protected:
    // Queued render commands read it: a delete hold keeps it (see Ref::holdDeletes).
    bool keptByDeleteHolds() const override { return true; }

private:
    void setupIndices();
    void setupBuffers();
    void uploadBuffers();
    void freeArrays();

    GLushort* _indices = nullptr;
    GLuint _vaoName = 0;
    GLuint _buffersVBO[2] = {0, 0}; // vertices, indices
    bool _usesVAO = false;
    bool _dirty = false;
    // False while the vertex buffer holds only the last block of quads streamed (see drawNumberOfQuads).
    bool _bufferHoldsAllQuads = true;
    ssize_t _totalQuads = 0;
    ssize_t _capacity = 0;
    Texture2D* _texture = nullptr;
    V3F_C4B_T2F_Quad* _quads = nullptr;
    // The drawn quads that are not opaque white, while _tintedQuadsKnown.
    ssize_t _tintedQuads = 0;
    bool _tintedQuadsKnown = true;
};

} // namespace vexel
