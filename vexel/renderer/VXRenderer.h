#pragma once

#include <GLES2/gl2.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXRenderCommand.h"

namespace vexel {

class Ref;

class BatchCommand;
class Camera;
class GLProgram;
class GroupCommandManager;
class MeshCommand;
class QuadCommand;
class RenderCommand;
class TrianglesCommand;
struct PreparedTriangles;

// One queue of render commands, split into five groups by global order and 3D-ness.
class RenderQueue {
public:
    enum Group {
        GLOBALZ_NEG = 0,
        OPAQUE_3D = 1,
        TRANSPARENT_3D = 2,
        GLOBALZ_ZERO = 3,
        GLOBALZ_POS = 4,
        QUEUE_COUNT = 5,
    };

    RenderQueue();
    ~RenderQueue();
    RenderQueue(RenderQueue&&) noexcept;
    RenderQueue& operator=(RenderQueue&&) noexcept;

    // The group a command joins.
    static Group groupOf(const RenderCommand* command)
    {
        const float z = command->getGlobalOrder();
        if (z < 0) return GLOBALZ_NEG;
        if (z > 0) return GLOBALZ_POS;
        if (command->is3D()) return command->isTransparent() ? TRANSPARENT_3D : OPAQUE_3D;
        return GLOBALZ_ZERO;
    }
    void push_back(RenderCommand* command);
    void sort();
    const std::vector<RenderCommand*>& getSubQueue(Group group) const { return _commands[group]; }
    void clear();
    void saveRenderState();
    void restoreRenderState();

private:
    friend class Renderer;

    // A copy of `modelView` that keeps its place until the queue is cleared; null when memory ran
    // out.
    const Mat4* keepModelView(const Mat4& modelView);

    std::vector<RenderCommand*> _commands[QUEUE_COUNT];
    // The model views of triangles commands that the frame reads after they were added (those
    // drawn when the frame draws, and those whose material a batch is drawn with), in blocks.
    std::vector<std::unique_ptr<Mat4[]>> _keptModelViews;
    size_t _keptModelViewCount = 0;
    // The renderer's batches of the triangles commands in GLOBALZ_ZERO, made as they were added;
    // made with the first.
    std::unique_ptr<PreparedTriangles> _prepared;
    bool _savedCullFace = false;
    bool _savedDepthTest = false;
    bool _savedDepthWrite = false;
    // Its render state was saved, and its groups' state set, as its first sprites were drawn ahead
    // of the render (Renderer::drawAhead): the render keeps what was saved then.
    bool _savedAhead = false;
    // Being drawn: a group command met inside it that names it again is not followed.
    bool _visiting = false;
};

// The deferred drawing engine: nodes add commands during the visit, render() sorts and draws them,
// merging consecutive quads and consecutive triangles of one material into one glDrawElements.
// Every rule of draw order and batching lives in this class. Main thread only. Its batch arrays
// (about 3.6 MB) live in one block taken zeroed from the system, so pages no batch reaches cost
// nothing.
class Renderer {
public:
    static constexpr int BATCH_VERTEX_CAPACITY = 65536;
    static constexpr int BATCH_INDEX_CAPACITY = 98304;
    static constexpr int BATCH_QUAD_CAPACITY = BATCH_VERTEX_CAPACITY / 4;
    static constexpr int TRIANGLE_COMMAND_RESERVE = 64;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Creates the GL buffers; needs the context current. Until then render() draws nothing.
    void initGLView();

    void addCommand(RenderCommand* command);
    void pushGroup(int renderQueueID);
    void popGroup();
    int createRenderQueue();

    void render();
    void clean();
    void clear();

    // Commands queued outside a frame's passes (a script drawing into a render texture between
    // frames) wait for the next render, while scripts run that may free their owners: each such
    // owner is held until the queues are next cleaned. A frame's pass (its visit and its render)
    // runs inside a FramePass; a render texture begun outside one holds itself, and every node
    // visited until it ends (HeldVisits). Those stay alive for the scripts that run meanwhile (a
    // render texture freed between its begin and end can still be ended); whatever else a script
    // frees while commands are queued is cut off at once and only its delete waits (_holdsDeletes).
    void holdUntilRendered(Ref* owner);
    // Runs `function` once the render under way has drawn its queues and let go of them: a command
    // that would call a script (which may free what other commands belong to) asks for it here.
    void runAfterRender(std::function<void()> function);
    class FramePass {
    public:
        FramePass() { ++s_framePasses; }
        ~FramePass() { --s_framePasses; }
        FramePass(const FramePass&) = delete;
        FramePass& operator=(const FramePass&) = delete;
    };
    static bool inFramePass() { return s_framePasses > 0; }
    static void beginHeldVisits() { ++s_heldVisits; }
    static void endHeldVisits() { --s_heldVisits; }
    static bool holdsVisits() { return s_heldVisits > 0; }

    // clear() clears colour at once but holds the depth and stencil clear back until something may
    // use those buffers: a frame of 2D sprites never does, and a software rasteriser then fills
    // neither. The held clear is made before any command other than 2D batches drawn with depth and
    // stencil tests off, and before any other clear or draw of the same frame buffer that asks.
    void applyHeldDepthStencilClear();
    // Whether clearing the bound frame buffer's depth (to depth, when clearsDepth) and its stencil
    // bits in stencilMask (to stencil) would leave both as the held clear leaves them, so that such
    // a clear may be left out. When it would not, the held clear is made first.
    bool absorbsDepthStencilClear(bool clearsDepth, float depth, unsigned stencilMask, int stencil);

    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }
    void setDepthTest(bool enable);

    // Culls only for the running scene's default camera while it visits, against the director's
    // visible rectangle.
    bool checkVisibility(const Mat4& transform, const Size& size)
    {
        takeCullingView();
        return isInCullingView(transform, size);
    }
    // checkVisibility in two steps, for a pass that tests many nodes off the main thread:
    // takeCullingView reads the visiting camera and the director (main thread); isInCullingView
    // then answers checkVisibility's answer on any thread, until the visiting camera changes.
    void takeCullingView();
    bool isInCullingView(const Mat4& transform, const Size& size) const;

    // Sprite quads placed off the main thread (the sprite pass, on the frame's workers). The pass
    // asks for room for up to `quads` sprite quads in the queue that addCommand would use:
    // beginQuadStretch answers where slot 0's four vertices go (slot i's lie 4i vertices after),
    // or null when the pass must add its commands one by one. Its workers write the vertices of
    // each drawn quad there (copyTransformedQuad), and it then adds the drawn quads in draw order,
    // between commands added as usual (addStretchQuads), each as addCommand would have added its
    // triangles command: a sprite quad (four vertices, the sprite indices) in GLOBALZ_ZERO, with a
    // material id other than 0, that does not skip batching. endQuadStretch gives back what was
    // not used. Main thread only; stretches do not nest.
    V3F_C4B_T2F* beginQuadStretch(size_t quads);
    // The quads of `count` consecutive slots from `firstSlot` (at or past those added before),
    // their commands, material ids and whether each quad is opaque white. False, with nothing
    // added, when the queue addCommand uses is no longer the stretch's.
    bool addStretchQuads(size_t firstSlot, size_t count, TrianglesCommand* const* commands, const uint32_t* materialIDs,
                         const uint8_t* untinted);
    void endQuadStretch();

    // A sprite batch placing many quads (the sprite pass) has them drawn as they are placed, ahead
    // of the render, where its command would be the first the frame draws (as the first sprites
    // are, see drawAhead): beginBatchAhead answers whether it may, for its command initialised and
    // not yet added; drawBatchAhead draws `count` more of the atlas's quads, after those drawn
    // before, all opaque white or not; the batch then adds its command as usual, and the render
    // draws only the quads not drawn ahead. Main thread only.
    bool beginBatchAhead(const BatchCommand& command);
    void drawBatchAhead(BatchCommand* command, ssize_t count, bool opaqueWhite);

    uint64_t getDrawCallCount() const { return _drawCallCount; }
    uint64_t getDrawnIndexCount() const { return _drawnIndexCount; }
    void addDrawCalls(uint64_t count) { _drawCallCount += count; }
    void addDrawnIndices(uint64_t count) { _drawnIndexCount += count; }
    void clearDrawStatistics() { _drawCallCount = _drawnIndexCount = 0; }

    GroupCommandManager* getGroupCommandManager() const { return _groupCommandManager; }

private:
    static int s_framePasses;
    static int s_heldVisits;
    bool _groupCycleLogged = false;
    std::vector<Ref*> _heldUntilRendered;
    // Deletes are held (Ref::holdDeletes) from the first command queued until the queues are
    // cleaned: a script run meanwhile may free a command's owner.
    bool _holdsDeletes = false;
    std::vector<std::function<void()>> _afterRender;
    // A run of consecutive commands of one material in a batch: the first command (whose material
    // the run is drawn with), its material id, the indices of the whole run, and the model view the
    // material is applied with (the first command's as it was queued, in a copy that lasts the
    // frame). Commands of id 0 and parts of commands larger than a batch start runs of their own.
    template <typename Command>
    struct BatchEntry {
        Command* command;
        uint32_t materialID;
        int indexCount;
        const Mat4* modelView;
        // Every vertex of the run is opaque white: the colour multiply changes nothing, and the run
        // may draw with the texture-only variant of its program.
        bool untinted;
    };
    using BatchedQuads = BatchEntry<QuadCommand>;
    using BatchedTriangles = BatchEntry<TrianglesCommand>;
    friend struct PreparedTriangles;

    void addCommand(RenderCommand* command, int renderQueueID);
    void addToQueue(RenderQueue& queue, RenderCommand* command);
    // The queue addCommand adds to; null when it names none.
    RenderQueue* commandQueue();
    inline void holdDeletesWhileQueued();
    void updateCurrentQueue();
    void setupBuffer();
    void setupVBOAndVAO();
    void setupVBO();
    void mapBuffers();

    void visitRenderQueue(RenderQueue& queue);
    void processRenderCommand(RenderCommand* command);
    void processQuadCommand(QuadCommand* command);
    void processTrianglesCommand(TrianglesCommand* command);
    void processMeshCommand(MeshCommand* command);
    void processBatchCommand(BatchCommand* command);
    void drawOversizeQuads(QuadCommand* command);
    void drawOversizeTriangles(TrianglesCommand* command);
    void fillQuads(QuadCommand* command, int firstQuad, int quadCount);
    void fillVerticesAndIndices(TrianglesCommand* command, int firstIndex, int indexCount);
    // Batches a triangles command as it joins GLOBALZ_ZERO at `index` (see PreparedTriangles), and
    // draws such batches in place of their commands. False when the command is left to be processed
    // when the frame draws.
    static bool prepareTriangles(RenderQueue& queue, TrianglesCommand* command, size_t index);
    // Points the command at a copy of its model view that lasts the frame.
    static void keepModelView(RenderQueue& queue, TrianglesCommand* command);
    void drawPreparedSegment(const PreparedTriangles& prepared, size_t segment);
    void drawPreparedBatch(const PreparedTriangles& prepared, size_t batch, size_t endRun);
    // Draws the front queue's batched sprites so far while the visit goes on, where that cannot
    // change the picture; undoDrawAhead clears them away again when a command joins a group drawn
    // before theirs.
    void drawAhead(RenderQueue& queue);
    bool mayDrawAhead(const RenderQueue& queue) const;
    // mayDrawAhead's conditions but for those of its sprite batches.
    bool mayDrawAheadIn(const RenderQueue& queue) const;
    // The program a batch command draws with: its own, or the texture-only variant of the sprites'
    // while every quad it draws is opaque white.
    static GLProgram* programOfBatch(const BatchCommand& command, bool opaqueWhite);
    static bool runsApplyWithoutCallingOut(const BatchedTriangles* first, const BatchedTriangles* last);
    void undoDrawAhead(RenderQueue& queue);
    void drawBatchedQuads();
    void drawBatchedTriangles();
    template <typename Command>
    static void addToRuns(std::vector<BatchEntry<Command>>& runs, Command* command, int indexCount);
    template <typename Command>
    void drawMaterialRuns(const BatchEntry<Command>* first, const BatchEntry<Command>* last);
    static void useRunMaterial(const BatchEntry<TrianglesCommand>& run);
    static void useRunMaterial(const BatchEntry<QuadCommand>& run);
    void drawIndexRun(int start, int count);
    void clearDepthStencilNow();
    bool drawUsesDepthOrStencil() const;
    V3F_C4B_T2F* batchVertices(int vertexCount, int lastBatchVertices, GLuint vertexBuffer, V3F_C4B_T2F* array,
                               V3F_C4B_T2F*& mapped);
    bool bindBatchWithVertices(GLuint vao, GLuint vertexBuffer, const void* vertices, size_t bytes,
                               V3F_C4B_T2F*& mapped);
    void unmapBatches();
    void unbindBatch();
    void setGroupState(RenderQueue::Group group);
    void flush();
    void flush2D();
    void flush3D();

    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<int> _groupStack;
    // A deque: a queue stays where it is while a command drawing from it makes another.
    std::deque<RenderQueue> _renderQueues;
    // The queue the top of the group stack names; null while it names none.
    RenderQueue* _currentQueue = nullptr;
    uint32_t _lastMaterialID = 0;
    bool _lastRunUntinted = false;
    MeshCommand* _openMeshBatch = nullptr;
    std::vector<BatchedTriangles> _triangleCommands;
    std::vector<BatchedQuads> _quadCommands;

    static constexpr size_t BATCH_VERTEX_BYTES = BATCH_VERTEX_CAPACITY * sizeof(V3F_C4B_T2F);
    static constexpr size_t BATCH_INDEX_BYTES = BATCH_INDEX_CAPACITY * sizeof(GLushort);
    void* _batchArrays = nullptr;

    V3F_C4B_T2F* _triangleVerts = nullptr; // BATCH_VERTEX_CAPACITY
    GLushort* _triangleIndices = nullptr; // BATCH_INDEX_CAPACITY
    GLuint _triangleVAO = 0;
    GLuint _triangleBuffers[2] = {0, 0};
    int _triangleVertexCount = 0;
    int _triangleIndexCount = 0;
    // True while every command in the triangles batch is a quad of the sprite index pattern: the batch's
    // indices are then those of the static quad index buffer and need no upload.
    bool _triangleBatchIsQuads = true;

    V3F_C4B_T2F* _quadVerts = nullptr; // BATCH_VERTEX_CAPACITY
    GLushort* _quadIndices = nullptr; // BATCH_INDEX_CAPACITY
    GLuint _quadVAO = 0;
    GLuint _quadBuffers[2] = {0, 0};
    int _quadCount = 0;

    // While a batch fills, its vertices go straight into its GL buffer, mapped from its first
    // vertex until it draws, when the context can map buffers; else into its array above, uploaded
    // when it draws.
    // A buffer mapped is first orphaned to a whole batch's size, which pays only for batches about
    // as large: a batch maps when the recent ones of its kind (the last, or three quarters of the
    // size before it, whichever is larger) reached a quarter of that.
    V3F_C4B_T2F* _triangleMapped = nullptr;
    V3F_C4B_T2F* _quadMapped = nullptr;
    int _lastTriangleBatchVertices = 0;
    int _lastQuadBatchVertices = 0;

    bool _hasGLView = false;
    bool _usesVAO = false;
    uint64_t _drawCallCount = 0;
    uint64_t _drawnIndexCount = 0;
    bool _depthTestFor2D = false;
    GroupCommandManager* _groupCommandManager = nullptr;
    // What the culling test reads of the camera and the view, taken once per camera pass (from the
    // first test under that camera until the pass's render) rather than once per node.
    struct CullingView {
        const Camera* camera = nullptr;
        bool culls = false;
        Mat4 viewProjection;
        Size winSize;
        Rect visible;
        // The projection leaves w at 1 (no perspective).
        bool orthographic = false;
    };
    CullingView _cullingView;

    // The sprite pass's stretch under way (beginQuadStretch): its queue (null while none), where its
    // slot 0 lies in the queue's stretch vertices, its slots, and the slot past the quads added.
    struct QuadStretch {
        RenderQueue* queue = nullptr;
        size_t firstVertex = 0;
        size_t slots = 0;
        size_t placed = 0;
    };
    QuadStretch _stretch;
    // The batch command whose first quads were drawn ahead this pass, if any.
    BatchCommand* _batchAhead = nullptr;

    struct HeldDepthStencilClear {
        bool held = false;
        int framebuffer = 0;
        float depth = 1.0f;
    };
    HeldDepthStencilClear _heldClear;

    // On a driver that rasterises on threads of its own, a frame's first sprites are drawn (and
    // handed over) as soon as the first batch of the front queue holds this many vertices, while the
    // visit goes on; from then each batch as it fills. INT_MAX while nothing may be drawn ahead: set
    // by clear() for its frame buffer, reset by the render.
    int _drawAheadVertices = INT_MAX;
    // The draws made ahead this pass, taken back from the statistics when they are undone.
    uint64_t _drawCallsAhead = 0;
    uint64_t _indicesDrawnAhead = 0;
    // The colour clear() cleared with, which undoing the draws ahead clears with again.
    Color4F _clearedColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The frame's first pass is still to render, and whether the last frame's had commands in the
    // groups drawn before GLOBALZ_ZERO (its frames then draw nothing ahead, rather than undo it).
    bool _firstPassOfFrame = false;
    bool _lastFirstPassDrewBeforeSprites = false;
};

} // namespace vexel
