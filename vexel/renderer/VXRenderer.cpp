#include "vexel/renderer/VXRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRef.h"
#include "vexel/renderer/VXBatchCommand.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/core/VXDirector.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/renderer/VXBatchBuffers.h"
#include "vexel/renderer/VXGLExtensions.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXGroupCommand.h"
#include "vexel/renderer/VXMeshCommand.h"
#include "vexel/renderer/VXPrimitiveCommand.h"
#include "vexel/renderer/VXQuadCommand.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXTrianglesCommand.h"
#include "vexel/renderer/VXVertexCopy.h"

namespace vexel {

namespace {

// Whether every one of `count` vertices is opaque white (the colour multiply leaves the texture's
// colour as it is).
inline bool allOpaqueWhite(const V3F_C4B_T2F* vertices, int count)
{
    uint32_t all = 0xFFFFFFFFu;
    for (int i = 0; i < count; ++i) {
        uint32_t colour;
        std::memcpy(&colour, &vertices[i].colors, sizeof(colour));
        all &= colour;
    }
    return all == 0xFFFFFFFFu;
}

// The commands of a frame live in their nodes, scattered over the heap, and a frame of many sprites
// reads each once: without asking for them ahead the walk waits on memory for every command and
// again for its vertices. A command is asked for far ahead; its vertices once the command itself
// has had time to arrive.
constexpr size_t kPrefetchCommandsAhead = 12;
constexpr size_t kPrefetchVerticesAhead = 6;

// Asks for every cache line of the `bytes` at `start`.
inline void prefetchRange(const void* start, size_t bytes)
{
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) & ~uintptr_t(63);
    const uintptr_t last = reinterpret_cast<uintptr_t>(start) + bytes - 1;
    for (uintptr_t line = first; line <= last; line += 64) __builtin_prefetch(reinterpret_cast<const void*>(line));
}

bool queuesAnything(const RenderQueue& queue)
{
    for (int group = 0; group < RenderQueue::QUEUE_COUNT; ++group) {
        if (!queue.getSubQueue(static_cast<RenderQueue::Group>(group)).empty()) return true;
    }
    return false;
}

void prefetchCommand(const RenderCommand* command)
{
    // Commands of the kinds that batch are the larger: ask for as much of every command.
    prefetchRange(command, sizeof(TrianglesCommand));
}

// The vertices of a small triangles command (a sprite's quad spans two or three lines); larger
// ones are read in order, where the processor's own prefetching keeps up.
constexpr int64_t kPrefetchedVerticesAtMost = 8;

// A mesh command's draw reads a chain of records (material, technique, pass, program state): each
// stage of the chain is asked for two commands after the one before it, the last two ahead.
void prefetchMeshStates(const std::vector<RenderCommand*>& commands, size_t index)
{
    for (int stage = 0; stage < MeshCommand::kPrefetchStages; ++stage) {
        const size_t ahead = index + 2 * size_t(MeshCommand::kPrefetchStages - stage);
        if (ahead >= commands.size()) continue;
        const RenderCommand* command = commands[ahead];
        if (command->getType() == RenderCommand::Type::MESH_COMMAND)
            static_cast<const MeshCommand*>(command)->prefetchDrawState(stage);
    }
}

void prefetchVertices(const RenderCommand* command)
{
    if (command->getType() != RenderCommand::Type::TRIANGLES_COMMAND) return;
    const auto* triangles = static_cast<const TrianglesCommand*>(command);
    const int64_t count = triangles->getVertexCount();
    if (count <= 0 || !triangles->getVertices()) return;
    prefetchRange(triangles->getVertices(), size_t(std::min(count, kPrefetchedVerticesAtMost)) * sizeof(V3F_C4B_T2F));
    __builtin_prefetch(triangles->getIndices());
}

RenderState::StateBlock* defaultStateBlock() { return RenderState::StateBlock::getDefaultState(); }

void setDepthTestEnabled(bool enabled)
{
    if (enabled) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    if (RenderState::StateBlock* block = defaultStateBlock()) block->setDepthTest(enabled);
}

void setDepthWriteEnabled(bool enabled)
{
    glDepthMask(enabled ? GL_TRUE : GL_FALSE);
    if (RenderState::StateBlock* block = defaultStateBlock()) block->setDepthWrite(enabled);
}

void setBlendEnabled(bool enabled)
{
    if (enabled) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    if (RenderState::StateBlock* block = defaultStateBlock()) block->setBlend(enabled);
}

int clampedCount(int64_t count, int limit)
{
    if (count <= 0) return 0;
    return count > limit ? limit : static_cast<int>(count);
}

} // namespace

// A growable array of trivially copyable elements whose new elements are left for the caller to
// write (a std::vector would construct them first).
template <typename T>
class GrowableArray {
    static_assert(std::is_trivially_copyable<T>::value, "elements are moved as bytes");

public:
    GrowableArray() = default;
    GrowableArray(const GrowableArray&) = delete;
    GrowableArray& operator=(const GrowableArray&) = delete;
    ~GrowableArray() { std::free(_data); }

    T* data() const { return _data; }
    size_t size() const { return _size; }
    void clear() { _size = 0; }
    void shrink(size_t count) { _size -= count; }

    // Makes room for `count` more elements at the end; false (nothing changed) when memory ran out.
    // Inline: a frame of sprites grows the batch's vertices once a sprite.
    __attribute__((always_inline)) bool grow(size_t count)
    {
        if (_size + count > _capacity && !reserveFor(count)) return false;
        _size += count;
        return true;
    }

private:
    __attribute__((noinline)) bool reserveFor(size_t count)
    {
        size_t capacity = std::max<size_t>(_capacity * 2, 4096);
        while (capacity < _size + count) capacity *= 2;
        void* data = std::realloc(_data, capacity * sizeof(T));
        if (!data) return false;
        _data = static_cast<T*>(data);
        _capacity = capacity;
        return true;
    }

    T* _data = nullptr;
    size_t _size = 0;
    size_t _capacity = 0;
};

// GLOBALZ_ZERO is drawn in the order its commands arrive (it is never sorted), so its triangles
// commands are batched as they are added, while the visit has just written them and their
// vertices are still in the cache: render() then only uploads and draws each batch, instead of
// reading every command and its vertices again. The batches are the ones processTrianglesCommand
// would make, by the same rules.
//
// A segment is a run of consecutive GLOBALZ_ZERO commands batched this way; its batches are drawn
// in its place. Any other command in the group, and a triangles command larger than a batch (drawn
// in parts, as before), stands between segments and is processed when the frame draws.
//
// Sprite quads that the sprite pass transformed on the frame's workers (Renderer::beginQuadStretch)
// lie in `stretchVertices`, where the workers wrote them: a batch of them draws from there rather
// than being copied into `vertices`. Only the open batch, when a command added as usual joins it,
// moves into `vertices` first (settleOpenBatch), so that it grows at their end as every batch does.
struct PreparedTriangles {
    struct Batch {
        // Into `stretchVertices` when inStretch, else into `vertices`.
        size_t firstVertex = 0;
        int vertexCount = 0;
        // Where the batch's indices start, once it holds a command that is not a sprite quad; until
        // then it draws with the static quad indices and writes none.
        size_t firstIndex = 0;
        int indexCount = 0;
        size_t firstRun = 0;
        bool quads = true;
        bool inStretch = false;
    };
    struct Segment {
        size_t firstCommand = 0;
        size_t endCommand = 0;
        size_t firstBatch = 0;
    };

    void clear()
    {
        vertices.clear();
        stretchVertices.clear();
        indices.clear();
        runs.clear();
        batches.clear();
        segments.clear();
        batchOpen = false;
        drawnAhead = 0;
        closedAhead = kNone;
    }

    // Takes back the early close of the batch the first draw ahead closed, so that a frame drawn at
    // its render after all is batched as it would have been without it.
    void reopenClosedAhead()
    {
        const size_t k = closedAhead;
        closedAhead = kNone;
        if (k >= batches.size()) return;
        if (k + 1 == batches.size()) {
            batchOpen = segments.size() == 1;
            return;
        }
        Batch& closed = batches[k];
        const Batch& next = batches[k + 1];
        const size_t segmentEnd = segments.size() > 1 ? segments[1].firstBatch : batches.size();
        if (k + 1 >= segmentEnd || !closed.quads || !next.quads || closed.inStretch != next.inStretch ||
            closed.firstVertex + size_t(closed.vertexCount) != next.firstVertex ||
            closed.vertexCount + next.vertexCount > Renderer::BATCH_VERTEX_CAPACITY ||
            closed.indexCount + next.indexCount > Renderer::BATCH_INDEX_CAPACITY) {
            return;
        }
        closed.vertexCount += next.vertexCount;
        closed.indexCount += next.indexCount;
        batches.erase(batches.begin() + long(k + 1));
        for (Segment& segment : segments) {
            if (segment.firstBatch > k) --segment.firstBatch;
        }
    }

    const V3F_C4B_T2F* verticesOf(const Batch& batch) const
    {
        return (batch.inStretch ? stretchVertices.data() : vertices.data()) + batch.firstVertex;
    }

    // Moves an open batch of stretch quads to the end of `vertices`, for a command added as usual
    // to join it; false (the batch closed) when memory ran out.
    bool settleOpenBatch()
    {
        Batch& open = batches.back();
        const size_t count = size_t(open.vertexCount);
        const size_t first = vertices.size();
        if (!vertices.grow(count)) {
            batchOpen = false;
            return false;
        }
        std::memcpy(vertices.data() + first, stretchVertices.data() + open.firstVertex, count * sizeof(V3F_C4B_T2F));
        open.firstVertex = first;
        open.inStretch = false;
        return true;
    }
    bool openBatchInStretch() const { return batchOpen && !batches.empty() && batches.back().inStretch; }

    GrowableArray<V3F_C4B_T2F> vertices;
    GrowableArray<V3F_C4B_T2F> stretchVertices;
    GrowableArray<GLushort> indices;
    std::vector<Renderer::BatchedTriangles> runs;
    std::vector<Batch> batches;
    std::vector<Segment> segments;
    // Whether the last batch may take the next command of its segment.
    bool batchOpen = false;
    // The first batches, drawn ahead of the render (Renderer::drawAhead), and the one the first
    // draw ahead closed (kNone when none).
    static constexpr size_t kNone = SIZE_MAX;
    size_t drawnAhead = 0;
    size_t closedAhead = kNone;
};

namespace {

// The common case of a frame of sprites: one more sprite quad of the open quad batch's material,
// right after the last command of its segment. It lands where the general path would put it, with
// fewer questions asked; false leaves everything to that path.
inline bool appendQuadToOpenBatch(PreparedTriangles& prepared, const TrianglesCommand& command, size_t index)
{
    if (!prepared.batchOpen || prepared.segments.empty() || prepared.batches.empty()) return false;
    PreparedTriangles::Segment& segment = prepared.segments.back();
    PreparedTriangles::Batch& batch = prepared.batches.back();
    if (segment.endCommand != index || !batch.quads || command.isSkipBatching()) return false;
    if (batch.inStretch && !prepared.settleOpenBatch()) return false;
    const V3F_C4B_T2F* vertices = command.getVertices();
    const unsigned short* indices = command.getIndices();
    if (command.getVertexCount() != 4 || command.getIndexCount() != 6 || !vertices || !indices ||
        !isSpriteQuad(indices, 4, 6)) {
        return false;
    }
    if (batch.vertexCount + 4 > Renderer::BATCH_VERTEX_CAPACITY || batch.indexCount + 6 > Renderer::BATCH_INDEX_CAPACITY) {
        return false;
    }
    const uint32_t id = command.getMaterialID();
    if (id == 0 || prepared.runs.size() <= batch.firstRun || prepared.runs.back().materialID != id) return false;
    const size_t firstVertex = prepared.vertices.size();
    if (!prepared.vertices.grow(4)) return false;
    segment.endCommand = index + 1;
    prepared.runs.back().indexCount += 6;
    prepared.runs.back().untinted &= copyTransformedQuad(vertices, command.getModelView(), prepared.vertices.data() + firstVertex);
    batch.vertexCount += 4;
    batch.indexCount += 6;
    return true;
}

} // namespace

// ---- RenderQueue ----

RenderQueue::RenderQueue() = default;
RenderQueue::~RenderQueue() = default;
RenderQueue::RenderQueue(RenderQueue&&) noexcept = default;
RenderQueue& RenderQueue::operator=(RenderQueue&&) noexcept = default;

void RenderQueue::push_back(RenderCommand* command) { _commands[groupOf(command)].push_back(command); }

void RenderQueue::sort()
{
    std::stable_sort(_commands[TRANSPARENT_3D].begin(), _commands[TRANSPARENT_3D].end(),
                     [](const RenderCommand* a, const RenderCommand* b) { return a->getDepth() > b->getDepth(); });
    auto byGlobalOrder = [](const RenderCommand* a, const RenderCommand* b) {
        return a->getGlobalOrder() < b->getGlobalOrder();
    };
    std::stable_sort(_commands[GLOBALZ_NEG].begin(), _commands[GLOBALZ_NEG].end(), byGlobalOrder);
    std::stable_sort(_commands[GLOBALZ_POS].begin(), _commands[GLOBALZ_POS].end(), byGlobalOrder);
}

void RenderQueue::clear()
{
    for (auto& group : _commands) group.clear();
    if (_prepared) _prepared->clear();
    _keptModelViewCount = 0;
}

const Mat4* RenderQueue::keepModelView(const Mat4& modelView)
{
    constexpr size_t kBlock = 256;
    const size_t block = _keptModelViewCount / kBlock;
    if (block == _keptModelViews.size()) {
        std::unique_ptr<Mat4[]> fresh(new (std::nothrow) Mat4[kBlock]);
        if (!fresh) return nullptr;
        _keptModelViews.push_back(std::move(fresh));
    }
    Mat4* kept = &_keptModelViews[block][_keptModelViewCount % kBlock];
    *kept = modelView;
    ++_keptModelViewCount;
    return kept;
}

void RenderQueue::saveRenderState()
{
    _savedDepthTest = glIsEnabled(GL_DEPTH_TEST);
    _savedCullFace = glIsEnabled(GL_CULL_FACE);
    GLboolean depthWrite = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    _savedDepthWrite = depthWrite != GL_FALSE;
}

void RenderQueue::restoreRenderState()
{
    if (_savedCullFace) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    if (_savedDepthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(_savedDepthWrite ? GL_TRUE : GL_FALSE);
    if (RenderState::StateBlock* block = defaultStateBlock()) {
        block->setCullFace(_savedCullFace);
        block->setDepthTest(_savedDepthTest);
        block->setDepthWrite(_savedDepthWrite);
    }
}

// ---- Renderer: set-up ----

Renderer::Renderer()
{
    _groupCommandManager = new (std::nothrow) GroupCommandManager(this);
    _groupStack.push_back(0);
    _renderQueues.emplace_back();
    updateCurrentQueue();
    _triangleCommands.reserve(TRIANGLE_COMMAND_RESERVE);
    // Zeroed vertices are valid ones: the arrays need no construction.
    _batchArrays = std::calloc(1, 2 * (BATCH_VERTEX_BYTES + BATCH_INDEX_BYTES));
    if (!_batchArrays) {
        log("Renderer: no memory for the batch arrays; nothing will draw");
        return;
    }
    auto* bytes = static_cast<unsigned char*>(_batchArrays);
    _triangleVerts = reinterpret_cast<V3F_C4B_T2F*>(bytes);
    _quadVerts = reinterpret_cast<V3F_C4B_T2F*>(bytes + BATCH_VERTEX_BYTES);
    _triangleIndices = reinterpret_cast<GLushort*>(bytes + 2 * BATCH_VERTEX_BYTES);
    _quadIndices = reinterpret_cast<GLushort*>(bytes + 2 * BATCH_VERTEX_BYTES + BATCH_INDEX_BYTES);
}

int Renderer::s_framePasses = 0;
int Renderer::s_heldVisits = 0;

Renderer::~Renderer()
{
    _renderQueues.clear();
    for (Ref* owner : _heldUntilRendered) owner->release();
    _heldUntilRendered.clear();
    if (_holdsDeletes) Ref::endDeleteHold();
    if (_groupCommandManager) {
        _groupCommandManager->detachRenderer();
        _groupCommandManager->release();
    }
    std::free(_batchArrays);
    if (!_hasGLView) return;
    glDeleteBuffers(2, _triangleBuffers);
    glDeleteBuffers(2, _quadBuffers);
    if (_usesVAO) {
        GLExtensions::deleteVertexArrays(1, &_triangleVAO);
        GLExtensions::deleteVertexArrays(1, &_quadVAO);
        GLStateCache::bindVAO(0);
    }
}

void Renderer::initGLView()
{
    if (!_batchArrays) return;
    fillQuadIndexPattern(_quadIndices, BATCH_QUAD_CAPACITY);
    setupBuffer();
    _hasGLView = true;
}

void Renderer::setupBuffer()
{
    _usesVAO = Configuration::getInstance()->supportsShareableVAO();
    if (_usesVAO) setupVBOAndVAO();
    else setupVBO();
}

void Renderer::setupVBOAndVAO()
{
    struct Batch {
        GLuint* vao;
        GLuint* buffers;
        const void* indices;
    } batches[2] = {{&_triangleVAO, _triangleBuffers, nullptr}, {&_quadVAO, _quadBuffers, _quadIndices}};
    for (Batch& batch : batches) {
        GLExtensions::genVertexArrays(1, batch.vao);
        GLStateCache::bindVAO(*batch.vao);
        glGenBuffers(2, batch.buffers);
        // No storage yet: every draw gives the vertex buffer its vertices first, and the triangle
        // batch its indices whenever it does not use the quads'. (Storage made empty is zeroed by
        // the driver, a cost at start-up for bytes never read.)
        glBindBuffer(GL_ARRAY_BUFFER, batch.buffers[0]);
        for (GLuint attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
        setV3F_C4B_T2FAttribPointers();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.buffers[1]);
        if (batch.indices) glBufferData(GL_ELEMENT_ARRAY_BUFFER, BATCH_INDEX_BYTES, batch.indices, GL_STATIC_DRAW);
    }
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void Renderer::setupVBO()
{
    glGenBuffers(2, _triangleBuffers);
    glGenBuffers(2, _quadBuffers);
    mapBuffers();
}

void Renderer::mapBuffers()
{
    // As with vertex arrays: the vertex buffers and the triangle indices get their contents with
    // each batch; only the static quad indices are uploaded now.
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadBuffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, BATCH_INDEX_BYTES, _quadIndices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// ---- Renderer: queues ----

void Renderer::addCommand(RenderCommand* command)
{
    if (command && _currentQueue) {
        addToQueue(*_currentQueue, command);
    } else {
        addCommand(command, _groupStack.back());
    }
}

void Renderer::addCommand(RenderCommand* command, int renderQueueID)
{
    if (!command || renderQueueID < 0 || renderQueueID >= static_cast<int>(_renderQueues.size())) {
        log("Renderer: command for render queue %d ignored", renderQueueID);
        return;
    }
    addToQueue(_renderQueues[static_cast<size_t>(renderQueueID)], command);
}

inline void Renderer::holdDeletesWhileQueued()
{
    if (__builtin_expect(!_holdsDeletes, 0)) {
        _holdsDeletes = true;
        Ref::holdDeletes();
    }
}

inline void Renderer::addToQueue(RenderQueue& queue, RenderCommand* command)
{
    holdDeletesWhileQueued();
    const RenderQueue::Group group = RenderQueue::groupOf(command);
    // The groups before GLOBALZ_ZERO draw under the sprites drawn ahead: those are drawn again.
    if (group < RenderQueue::GLOBALZ_ZERO && queue._savedAhead) undoDrawAhead(queue);
    std::vector<RenderCommand*>& commands = queue._commands[group];
    commands.push_back(command);
    if (command->getType() != RenderCommand::Type::TRIANGLES_COMMAND) return;
    // A triangles command batched here has its model view read now, as its node left it; the
    // frame reads a copy of it later only when the command is processed then.
    auto* triangles = static_cast<TrianglesCommand*>(command);
    if (group == RenderQueue::GLOBALZ_ZERO && _batchArrays) {
        const size_t index = commands.size() - 1;
        if (queue._prepared && appendQuadToOpenBatch(*queue._prepared, *triangles, index)) {
            if (queue._prepared->batches.back().vertexCount >= _drawAheadVertices) drawAhead(queue);
            return;
        }
        if (prepareTriangles(queue, triangles, index)) return;
    }
    keepModelView(queue, triangles);
}

void Renderer::keepModelView(RenderQueue& queue, TrianglesCommand* command)
{
    if (const Mat4* kept = queue.keepModelView(command->getModelView())) {
        command->setKeptModelView(kept);
    } else {
        log("Renderer: out of memory keeping a triangles command's model view");
    }
}

bool Renderer::prepareTriangles(RenderQueue& queue, TrianglesCommand* command, size_t index)
{
    const int64_t vertexCount = command->getVertexCount();
    const int64_t indexCount = command->getIndexCount();
    // One larger than a batch is drawn in parts when the frame draws, between segments.
    if (vertexCount > BATCH_VERTEX_CAPACITY || indexCount > BATCH_INDEX_CAPACITY) return false;
    if (!queue._prepared) {
        queue._prepared.reset(new (std::nothrow) PreparedTriangles);
        if (!queue._prepared) return false;
    }
    // The common case, one more sprite quad of the open batch, was tried first (appendQuadToOpenBatch).
    PreparedTriangles& prepared = *queue._prepared;
    const bool continues = !prepared.segments.empty() && prepared.segments.back().endCommand == index;
    if (continues && prepared.openBatchInStretch()) prepared.settleOpenBatch();
    const V3F_C4B_T2F* sourceVertices = command->getVertices();
    const unsigned short* sourceIndices = command->getIndices();
    if (vertexCount <= 0 || indexCount <= 0 || !sourceVertices || !sourceIndices) {
        // Draws nothing, and leaves the batch open, as when processed.
        if (!continues) {
            prepared.segments.push_back({index, index, prepared.batches.size()});
            prepared.batchOpen = false;
        }
        prepared.segments.back().endCommand = index + 1;
        return true;
    }
    const int vertices = static_cast<int>(vertexCount);
    const int indices = static_cast<int>(indexCount);
    const bool skipBatching = command->isSkipBatching();

    PreparedTriangles::Batch* batch = nullptr;
    if (continues && prepared.batchOpen && !skipBatching) {
        PreparedTriangles::Batch& open = prepared.batches.back();
        if (open.vertexCount + vertices <= BATCH_VERTEX_CAPACITY && open.indexCount + indices <= BATCH_INDEX_CAPACITY) {
            batch = &open;
        }
    }
    const bool quad = isSpriteQuad(sourceIndices, vertices, indices);
    // A batch of quads so far that takes other triangles writes the quad pattern for those first.
    const int patternQuads = batch && batch->quads && !quad ? batch->vertexCount / 4 : 0;
    const size_t indexSpace = !quad || (batch && !batch->quads) ? size_t(indices) + size_t(patternQuads) * 6 : 0;
    const size_t firstVertex = prepared.vertices.size();
    if (!prepared.vertices.grow(size_t(vertices))) return false;
    if (indexSpace > 0 && !prepared.indices.grow(indexSpace)) {
        prepared.vertices.shrink(size_t(vertices));
        return false;
    }
    // From here the command is batched: had memory run out above, it would have been left out of
    // every segment and processed when the frame draws.
    if (!continues) {
        prepared.segments.push_back({index, index, prepared.batches.size()});
        prepared.batchOpen = false;
    }
    prepared.segments.back().endCommand = index + 1;
    if (!batch) {
        PreparedTriangles::Batch fresh;
        fresh.firstVertex = firstVertex;
        fresh.firstRun = prepared.runs.size();
        prepared.batches.push_back(fresh);
        batch = &prepared.batches.back();
        prepared.batchOpen = true;
    }

    const uint32_t id = command->getMaterialID();
    const bool untinted = allOpaqueWhite(sourceVertices, vertices);
    if (id != 0 && prepared.runs.size() > batch->firstRun && prepared.runs.back().materialID == id) {
        prepared.runs.back().indexCount += indices;
        prepared.runs.back().untinted &= untinted;
    } else {
        // The run is drawn with this command's material, which reads its model view then.
        keepModelView(queue, command);
        prepared.runs.push_back({command, id, indices, &command->getModelView(), untinted});
    }
    copyTransformedVertices(sourceVertices, vertices, command->getModelView(), prepared.vertices.data() + firstVertex);
    if (indexSpace > 0) {
        GLushort* destination = prepared.indices.data() + (prepared.indices.size() - indexSpace);
        if (batch->quads) {
            batch->firstIndex = static_cast<size_t>(destination - prepared.indices.data());
            fillQuadIndexPattern(destination, static_cast<size_t>(patternQuads));
            destination += patternQuads * 6;
            batch->quads = false;
        }
        const GLushort offset = static_cast<GLushort>(batch->vertexCount);
        for (int i = 0; i < indices; ++i) destination[i] = static_cast<GLushort>(sourceIndices[i] + offset);
    }
    batch->vertexCount += vertices;
    batch->indexCount += indices;
    if (skipBatching) prepared.batchOpen = false;
    return true;
}

V3F_C4B_T2F* Renderer::beginQuadStretch(size_t quads)
{
    RenderQueue* queue = _currentQueue;
    if (_stretch.queue || !queue || !_batchArrays || quads == 0) return nullptr;
    if (!queue->_prepared) {
        queue->_prepared.reset(new (std::nothrow) PreparedTriangles);
        if (!queue->_prepared) return nullptr;
    }
    GrowableArray<V3F_C4B_T2F>& room = queue->_prepared->stretchVertices;
    const size_t first = room.size();
    if (!room.grow(quads * 4)) return nullptr;
    _stretch = {queue, first, quads, 0};
    return room.data() + first;
}

// The quads join the batches as addToQueue would have joined their commands one by one (see
// appendQuadToOpenBatch and prepareTriangles), a step at a time: each step the quads that go on
// one run of one batch, up to the one at which a draw ahead falls due. A batch begun here draws
// its quads from the slots where the workers wrote them; one begun by commands added as usual
// takes copies at the end of its vertices.
bool Renderer::addStretchQuads(size_t firstSlot, size_t count, TrianglesCommand* const* commands,
                               const uint32_t* materialIDs, const uint8_t* untinted)
{
    if (!_stretch.queue || _currentQueue != _stretch.queue || firstSlot < _stretch.placed ||
        firstSlot + count > _stretch.slots) {
        return false;
    }
    if (count == 0) return true;
    holdDeletesWhileQueued();
    RenderQueue& queue = *_stretch.queue;
    PreparedTriangles& prepared = *queue._prepared;
    std::vector<RenderCommand*>& commandList = queue._commands[RenderQueue::GLOBALZ_ZERO];
    // The slots of sprites that drew nothing are closed up: these quads follow the last added, so
    // that a batch open on those goes on over them.
    V3F_C4B_T2F* slots = prepared.stretchVertices.data() + _stretch.firstVertex;
    if (firstSlot != _stretch.placed) {
        std::memmove(slots + 4 * _stretch.placed, slots + 4 * firstSlot, count * 4 * sizeof(V3F_C4B_T2F));
    }
    size_t at = _stretch.placed;
    _stretch.placed += count;
    for (size_t i = 0; i < count;) {
        const size_t index = commandList.size();
        const bool continues = !prepared.segments.empty() && prepared.segments.back().endCommand == index;
        PreparedTriangles::Batch* batch = continues && prepared.batchOpen ? &prepared.batches.back() : nullptr;
        if (batch && (batch->vertexCount + 4 > BATCH_VERTEX_CAPACITY || batch->indexCount + 6 > BATCH_INDEX_CAPACITY)) {
            batch = nullptr;
        }
        if (!batch) {
            if (!continues) prepared.segments.push_back({index, index, prepared.batches.size()});
            PreparedTriangles::Batch fresh;
            fresh.firstVertex = _stretch.firstVertex + 4 * at;
            fresh.firstRun = prepared.runs.size();
            fresh.inStretch = true;
            prepared.batches.push_back(fresh);
            prepared.batchOpen = true;
            batch = &prepared.batches.back();
        }
        const uint32_t id = materialIDs[i];
        const bool runGoesOn = prepared.runs.size() > batch->firstRun && prepared.runs.back().materialID == id;
        const size_t room = std::min(size_t(BATCH_VERTEX_CAPACITY - batch->vertexCount) / 4,
                                     size_t(BATCH_INDEX_CAPACITY - batch->indexCount) / 6);
        const size_t most = std::min(room, count - i);
        size_t n = 1;
        while (n < most && materialIDs[i + n] == id) ++n;
        // A quad that goes on its batch's run, in a batch of quads, asks for the draw ahead once the
        // batch holds _drawAheadVertices: the step ends with the first to find it so.
        bool drawsAhead = false;
        if (batch->quads) {
            const int64_t missing = int64_t(_drawAheadVertices) - batch->vertexCount;
            size_t asking = missing <= 4 ? 0 : size_t((missing + 3) / 4 - 1);
            asking = std::max<size_t>(asking, runGoesOn ? 0 : 1);
            if (asking < n) {
                n = asking + 1;
                drawsAhead = true;
            }
        }
        if (!batch->inStretch) {
            const size_t firstVertex = prepared.vertices.size();
            const size_t indexSpace = batch->quads ? 0 : 6 * n;
            if (!prepared.vertices.grow(4 * n)) {
                prepared.batchOpen = false;
                continue;
            }
            if (indexSpace > 0 && !prepared.indices.grow(indexSpace)) {
                prepared.vertices.shrink(4 * n);
                prepared.batchOpen = false;
                continue;
            }
            std::memcpy(prepared.vertices.data() + firstVertex, slots + 4 * at, 4 * n * sizeof(V3F_C4B_T2F));
            if (indexSpace > 0) {
                GLushort* destination = prepared.indices.data() + (prepared.indices.size() - indexSpace);
                fillQuadIndexPattern(destination, n);
                for (size_t k = 0; k < indexSpace; ++k) destination[k] = GLushort(destination[k] + batch->vertexCount);
            }
        }
        if (!runGoesOn) {
            keepModelView(queue, commands[i]);
            prepared.runs.push_back({commands[i], id, 0, &commands[i]->getModelView(), true});
        }
        BatchedTriangles& run = prepared.runs.back();
        uint8_t white = 1;
        for (size_t k = 0; k < n; ++k) white &= untinted[i + k];
        run.indexCount += int(6 * n);
        run.untinted &= white != 0;
        batch->vertexCount += int(4 * n);
        batch->indexCount += int(6 * n);
        prepared.segments.back().endCommand = index + n;
        commandList.insert(commandList.end(), commands + i, commands + i + n);
        at += n;
        i += n;
        if (drawsAhead) drawAhead(queue);
    }
    return true;
}

void Renderer::endQuadStretch()
{
    if (!_stretch.queue) return;
    // Given back, the slots not used: the next stretch starts where this one's quads end, and a
    // batch left open on them goes on into it.
    _stretch.queue->_prepared->stretchVertices.shrink((_stretch.slots - _stretch.placed) * 4);
    _stretch = QuadStretch();
}

void Renderer::pushGroup(int renderQueueID)
{
    _groupStack.push_back(renderQueueID);
    updateCurrentQueue();
}

void Renderer::popGroup()
{
    // The bottom entry (the default queue) stays: a pop without its push would leave no queue.
    if (_groupStack.size() > 1) _groupStack.pop_back();
    updateCurrentQueue();
}

int Renderer::createRenderQueue()
{
    _renderQueues.emplace_back();
    // A group pushed with the id this queue now has draws into it from here.
    updateCurrentQueue();
    return static_cast<int>(_renderQueues.size()) - 1;
}

void Renderer::updateCurrentQueue()
{
    const int id = _groupStack.back();
    _currentQueue = id >= 0 && id < static_cast<int>(_renderQueues.size()) ? &_renderQueues[static_cast<size_t>(id)]
                                                                           : nullptr;
}

void Renderer::render()
{
    _drawAheadVertices = INT_MAX;
    if (_firstPassOfFrame) {
        _firstPassOfFrame = false;
        const RenderQueue& front = _renderQueues.front();
        _lastFirstPassDrewBeforeSprites = !front._commands[RenderQueue::GLOBALZ_NEG].empty() ||
                                          !front._commands[RenderQueue::OPAQUE_3D].empty() ||
                                          !front._commands[RenderQueue::TRANSPARENT_3D].empty();
    }
    // A pass that queued nothing (the director's pass after the scene, most frames) draws nothing:
    // the render state is left as it is rather than read and set back the same. The other queues
    // are drawn only through group commands of the first.
    if (_hasGLView && (queuesAnything(_renderQueues.front()) || _renderQueues.front()._savedAhead)) {
        for (RenderQueue& queue : _renderQueues) queue.sort();
        visitRenderQueue(_renderQueues.front());
    }
    clean();
    if (!_afterRender.empty()) {
        // They run between passes: what they queue waits for the next render, as between frames.
        std::vector<std::function<void()>> functions;
        functions.swap(_afterRender);
        const int passes = s_framePasses;
        s_framePasses = 0;
        for (const std::function<void()>& function : functions) function();
        s_framePasses = passes;
    }
}

void Renderer::runAfterRender(std::function<void()> function)
{
    if (function) _afterRender.push_back(std::move(function));
}

void Renderer::clean()
{
    unmapBatches();
    _drawAheadVertices = INT_MAX;
    for (RenderQueue& queue : _renderQueues) {
        if (!queue._savedAhead) continue;
        queue._savedAhead = false;
        queue.restoreRenderState();
    }
    _drawCallsAhead = 0;
    _indicesDrawnAhead = 0;
    for (RenderQueue& queue : _renderQueues) queue.clear();
    _triangleCommands.clear();
    _quadCommands.clear();
    _triangleVertexCount = 0;
    _triangleIndexCount = 0;
    _triangleBatchIsQuads = true;
    _quadCount = 0;
    _lastMaterialID = 0;
    _openMeshBatch = nullptr;
    _cullingView.camera = nullptr;
    _stretch = QuadStretch();
    _batchAhead = nullptr;
    // Let go of once nothing queued can reach them; a release may queue nothing, but may free.
    if (!_heldUntilRendered.empty()) {
        std::vector<Ref*> held;
        held.swap(_heldUntilRendered);
        for (Ref* owner : held) owner->release();
    }
    if (_holdsDeletes) {
        _holdsDeletes = false;
        Ref::endDeleteHold();
    }
}

void Renderer::holdUntilRendered(Ref* owner)
{
    if (!owner) return;
    owner->retain();
    _heldUntilRendered.push_back(owner);
}

void Renderer::clear()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // A clear still held for another frame buffer is owed to that one.
    if (_heldClear.held && _heldClear.framebuffer != framebuffer) applyHeldDepthStencilClear();
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClearStencil(0);
    if (glIsEnabled(GL_SCISSOR_TEST)) {
        // A clear inside a scissor box is made at once, as it would have to be made again the same.
        clearDepthStencilNow();
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        glClear(GL_COLOR_BUFFER_BIT);
        GLfloat depth = 1.0f;
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
        _heldClear.held = true;
        _heldClear.framebuffer = framebuffer;
        _heldClear.depth = depth;
        _clearedColor = _clearColor;
        if (_hasGLView && !_lastFirstPassDrewBeforeSprites && rasterisesOnDriverThreads())
            _drawAheadVertices = 4 * kQuadsDrawnAhead;
    }
    _firstPassOfFrame = true;
    glDepthMask(GL_FALSE);
    if (RenderState::StateBlock* block = defaultStateBlock()) block->setDepthWrite(false);
}

void Renderer::clearDepthStencilNow()
{
    // Depth and stencil are cleared together and whole: the rasteriser then fills the packed
    // buffer in one pass rather than reading every pixel back to keep the part not cleared.
    // Nothing carries the stencil from one frame to the next; it starts each frame at 0.
    // Only a write mask that would keep bits from the clear is opened for it, and put back after.
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    GLint stencilMask = -1;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    const bool depthClosed = depthWrite != GL_TRUE;
    const bool stencilClosed = static_cast<GLuint>(stencilMask) != ~0u;
    if (depthClosed) glDepthMask(GL_TRUE);
    if (stencilClosed) glStencilMask(~0u);
    glClearStencil(0);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (stencilClosed) glStencilMask(static_cast<GLuint>(stencilMask));
    if (depthClosed) glDepthMask(depthWrite);
}

void Renderer::applyHeldDepthStencilClear()
{
    if (!_heldClear.held) return;
    // Whoever asks for the held clear during the visit draws outside the queue, which in the
    // frame's order lies beneath every command: what was drawn ahead is cleared away first.
    if (_renderQueues.front()._savedAhead) undoDrawAhead(_renderQueues.front());
    _heldClear.held = false;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const bool elsewhere = bound != _heldClear.framebuffer;
    if (elsewhere) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_heldClear.framebuffer));
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    if (scissored) glDisable(GL_SCISSOR_TEST);
    GLfloat depth = 1.0f;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencil);
    // The clear values are set for the clear only where they differ from the held ones.
    const bool otherDepth = depth != _heldClear.depth;
    if (otherDepth) glClearDepthf(_heldClear.depth);
    clearDepthStencilNow();
    if (otherDepth) glClearDepthf(depth);
    if (stencil != 0) glClearStencil(stencil);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    if (elsewhere) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

bool Renderer::absorbsDepthStencilClear(bool clearsDepth, float depth, unsigned stencilMask, int stencil)
{
    if (!_heldClear.held) return false;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    // Another frame buffer's clear is no concern of the held one.
    if (bound != _heldClear.framebuffer) return false;
    const bool sameDepth = !clearsDepth || std::min(std::max(depth, 0.0f), 1.0f) == _heldClear.depth;
    const bool sameStencil = (static_cast<unsigned>(stencil) & stencilMask) == 0;
    if (sameDepth && sameStencil) return true;
    applyHeldDepthStencilClear();
    return false;
}

bool Renderer::drawUsesDepthOrStencil() const
{
    return glIsEnabled(GL_DEPTH_TEST) || glIsEnabled(GL_STENCIL_TEST);
}

void Renderer::setDepthTest(bool enable)
{
    if (enable) {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        if (RenderState::StateBlock* block = defaultStateBlock()) {
            block->setDepthTest(true);
            block->setDepthFunction(GL_LEQUAL);
        }
    } else {
        glDisable(GL_DEPTH_TEST);
        if (RenderState::StateBlock* block = defaultStateBlock()) block->setDepthTest(false);
    }
    _depthTestFor2D = enable;
}

void Renderer::takeCullingView()
{
    // Only the running scene's default camera culls what lies off screen: drawing into a render
    // texture or through another camera keeps everything.
    Camera* camera = Camera::getVisitingCamera();
    if (!camera) {
        _cullingView.camera = nullptr;
        _cullingView.culls = false;
        return;
    }
    if (camera != _cullingView.camera) {
        Director* director = Director::getInstanceIfCreated();
        _cullingView.camera = camera;
        _cullingView.culls = director && camera == Camera::getDefaultCamera();
        if (_cullingView.culls) {
            _cullingView.viewProjection = camera->getViewProjectionMatrix();
            _cullingView.winSize = director->getWinSize();
            _cullingView.visible = Rect(director->getVisibleOrigin(), director->getVisibleSize());
            const float* vp = _cullingView.viewProjection.m;
            _cullingView.orthographic = vp[3] == 0.0f && vp[7] == 0.0f && vp[11] == 0.0f && vp[15] == 1.0f;
        }
    }
}

bool Renderer::isInCullingView(const Mat4& transform, const Size& size) const
{
    if (!_cullingView.culls) return true;
    const float hw = size.width / 2.0f;
    const float hh = size.height / 2.0f;
    // The centre (hw, hh, 0) moved through the transform, leaving out its z's terms, which add 0.
    const float* m = transform.m;
    const Vec3 center(hw * m[0] + hh * m[4] + m[12], hw * m[1] + hh * m[5] + m[13], hw * m[2] + hh * m[6] + m[14]);
    // The camera's projection to the view, in points (as Camera::projectGL). An orthographic one
    // leaves w at 1, and dividing by it would change nothing.
    const Size& winSize = _cullingView.winSize;
    const float* vp = _cullingView.viewProjection.m;
    Vec2 projected;
    if (_cullingView.orthographic) {
        const float x = center.x * vp[0] + center.y * vp[4] + center.z * vp[8] + vp[12];
        const float y = center.x * vp[1] + center.y * vp[5] + center.z * vp[9] + vp[13];
        projected.set((x + 1.0f) * 0.5f * winSize.width, (y + 1.0f) * 0.5f * winSize.height);
    } else {
        Vec4 clip;
        _cullingView.viewProjection.transformVector(Vec4(center.x, center.y, center.z, 1.0f), &clip);
        projected.set((clip.x / clip.w + 1.0f) * 0.5f * winSize.width, (clip.y / clip.w + 1.0f) * 0.5f * winSize.height);
    }
    const float wshw = std::max(std::abs(hw * m[0] + hh * m[4]), std::abs(hw * m[0] - hh * m[4]));
    const float wshh = std::max(std::abs(hw * m[1] + hh * m[5]), std::abs(hw * m[1] - hh * m[5]));
    // The visible rectangle grown by the half extents holds the centre.
    const Rect& visible = _cullingView.visible;
    const float minX = visible.origin.x - wshw;
    const float minY = visible.origin.y - wshh;
    return projected.x >= minX && projected.x <= minX + (visible.size.width + 2 * wshw) && projected.y >= minY &&
           projected.y <= minY + (visible.size.height + 2 * wshh);
}

// ---- Renderer: drawing ----

void Renderer::setGroupState(RenderQueue::Group group)
{
    switch (group) {
    case RenderQueue::OPAQUE_3D:
        setDepthTestEnabled(true);
        setDepthWriteEnabled(true);
        setBlendEnabled(false);
        break;
    case RenderQueue::TRANSPARENT_3D:
        setDepthTestEnabled(true);
        setDepthWriteEnabled(false);
        setBlendEnabled(true);
        break;
    default:
        setDepthTestEnabled(_depthTestFor2D);
        setDepthWriteEnabled(_depthTestFor2D);
        setBlendEnabled(true);
        break;
    }
}

void Renderer::visitRenderQueue(RenderQueue& queue)
{
    queue._visiting = true;
    if (queue._savedAhead) queue._savedAhead = false;
    else queue.saveRenderState();
    static const RenderQueue::Group order[] = {RenderQueue::GLOBALZ_NEG, RenderQueue::OPAQUE_3D,
                                               RenderQueue::TRANSPARENT_3D, RenderQueue::GLOBALZ_ZERO,
                                               RenderQueue::GLOBALZ_POS};
    for (RenderQueue::Group group : order) {
        const std::vector<RenderCommand*>& commands = queue.getSubQueue(group);
        if (commands.empty()) continue;
        setGroupState(group);
        // Indexed, not iterated: a group command may add queues, but never to this list.
        const size_t count = commands.size();
        const PreparedTriangles* prepared = group == RenderQueue::GLOBALZ_ZERO ? queue._prepared.get() : nullptr;
        const size_t segments = prepared ? prepared->segments.size() : 0;
        size_t segment = 0;
        // The 3D groups are where mesh commands go; the others draw as before.
        const bool meshes = group == RenderQueue::OPAQUE_3D || group == RenderQueue::TRANSPARENT_3D;
        for (size_t i = 0; i < count; ++i) {
            if (segment < segments && prepared->segments[segment].firstCommand == i) {
                drawPreparedSegment(*prepared, segment);
                i = prepared->segments[segment].endCommand - 1;
                ++segment;
                continue;
            }
            if (i + kPrefetchCommandsAhead < count) prefetchCommand(commands[i + kPrefetchCommandsAhead]);
            if (i + kPrefetchVerticesAhead < count) prefetchVertices(commands[i + kPrefetchVerticesAhead]);
            if (meshes) prefetchMeshStates(commands, i);
            processRenderCommand(commands[i]);
        }
        flush();
    }
    queue.restoreRenderState();
    queue._visiting = false;
}

void Renderer::processRenderCommand(RenderCommand* command)
{
    const RenderCommand::Type type = command->getType();
    // What the other kinds draw, and how, is not known here: they find the buffers cleared.
    if (type != RenderCommand::Type::QUAD_COMMAND && type != RenderCommand::Type::TRIANGLES_COMMAND &&
        type != RenderCommand::Type::BATCH_COMMAND) {
        applyHeldDepthStencilClear();
    }
    switch (type) {
    case RenderCommand::Type::QUAD_COMMAND:
        processQuadCommand(static_cast<QuadCommand*>(command));
        break;
    case RenderCommand::Type::TRIANGLES_COMMAND:
        processTrianglesCommand(static_cast<TrianglesCommand*>(command));
        break;
    case RenderCommand::Type::CUSTOM_COMMAND:
        flush();
        static_cast<CustomCommand*>(command)->execute();
        break;
    case RenderCommand::Type::BATCH_COMMAND:
        flush();
        processBatchCommand(static_cast<BatchCommand*>(command));
        break;
    case RenderCommand::Type::GROUP_COMMAND: {
        flush();
        int id = static_cast<GroupCommand*>(command)->getRenderQueueID();
        // A group met again inside itself (queue 0, the frame, or a group that a render texture
        // left open between frames took in) would be drawn without end: it is drawn once.
        if (id < 0 || id >= static_cast<int>(_renderQueues.size())) break;
        RenderQueue& group = _renderQueues[static_cast<size_t>(id)];
        if (group._visiting) {
            if (id > 0 && !_groupCycleLogged) {
                log("Renderer: a group of commands contains itself; it is drawn once");
                _groupCycleLogged = true;
            }
            break;
        }
        visitRenderQueue(group);
        break;
    }
    case RenderCommand::Type::MESH_COMMAND:
        processMeshCommand(static_cast<MeshCommand*>(command));
        break;
    case RenderCommand::Type::PRIMITIVE_COMMAND:
        flush();
        static_cast<PrimitiveCommand*>(command)->execute();
        break;
    default:
        break;
    }
}

void Renderer::processQuadCommand(QuadCommand* command)
{
    flush3D();
    if (_triangleIndexCount > 0) {
        drawBatchedTriangles();
        _lastMaterialID = 0;
    }
    int64_t count = command->getQuadCount();
    if (count <= 0 || !command->getQuads()) return;
    if (count > BATCH_QUAD_CAPACITY) {
        drawOversizeQuads(command);
        return;
    }
    const int quads = static_cast<int>(count);
    if (command->isSkipBatching() || _quadCount + quads > BATCH_QUAD_CAPACITY) drawBatchedQuads();
    addToRuns(_quadCommands, command, quads * 6);
    fillQuads(command, 0, quads);
    if (command->isSkipBatching()) drawBatchedQuads();
}

void Renderer::processTrianglesCommand(TrianglesCommand* command)
{
    flush3D();
    if (_quadCount > 0) {
        drawBatchedQuads();
        _lastMaterialID = 0;
    }
    int64_t vertices = command->getVertexCount();
    int64_t indices = command->getIndexCount();
    if (vertices <= 0 || indices <= 0 || !command->getVertices() || !command->getIndices()) return;
    if (vertices > BATCH_VERTEX_CAPACITY || indices > BATCH_INDEX_CAPACITY) {
        drawOversizeTriangles(command);
        return;
    }
    if (command->isSkipBatching() || _triangleVertexCount + vertices > BATCH_VERTEX_CAPACITY ||
        _triangleIndexCount + indices > BATCH_INDEX_CAPACITY) {
        drawBatchedTriangles();
    }
    addToRuns(_triangleCommands, command, static_cast<int>(indices));
    _triangleCommands.back().untinted &= allOpaqueWhite(command->getVertices(), static_cast<int>(vertices));
    fillVerticesAndIndices(command, 0, static_cast<int>(indices));
    if (command->isSkipBatching()) drawBatchedTriangles();
}

void Renderer::drawOversizeQuads(QuadCommand* command)
{
    // Larger than a whole batch: drawn on its own, one full batch at a time.
    drawBatchedQuads();
    const int64_t total = command->getQuadCount();
    for (int64_t first = 0; first < total; first += BATCH_QUAD_CAPACITY) {
        int quads = clampedCount(total - first, BATCH_QUAD_CAPACITY);
        addToRuns(_quadCommands, command, quads * 6);
        fillQuads(command, static_cast<int>(first), quads);
        _lastMaterialID = 0;
        drawBatchedQuads();
    }
}

void Renderer::drawOversizeTriangles(TrianglesCommand* command)
{
    // 16-bit indices reach only the first BATCH_VERTEX_CAPACITY vertices, so those are copied with
    // each run of at most BATCH_INDEX_CAPACITY indices (a multiple of 3) and drawn on their own.
    drawBatchedTriangles();
    const int64_t total = command->getIndexCount();
    for (int64_t first = 0; first < total; first += BATCH_INDEX_CAPACITY) {
        int indices = clampedCount(total - first, BATCH_INDEX_CAPACITY);
        addToRuns(_triangleCommands, command, indices);
        _triangleCommands.back().untinted = false;
        fillVerticesAndIndices(command, static_cast<int>(first), indices);
        _lastMaterialID = 0;
        drawBatchedTriangles();
    }
}

void Renderer::processMeshCommand(MeshCommand* command)
{
    flush2D();
    if (!command->isSkipBatching() && _openMeshBatch &&
        _openMeshBatch->getMaterialID() == command->getMaterialID()) {
        command->batchDraw();
        return;
    }
    if (command->isSkipBatching()) {
        flush3D();
        command->execute();
    } else {
        // One mesh after another: the render state the open batch left stays for the next command
        // where it sets its own over it.
        if (_openMeshBatch) _openMeshBatch->postBatchDraw(command);
        _openMeshBatch = nullptr;
        command->preBatchDraw();
        command->batchDraw();
        _openMeshBatch = command;
    }
}

// A sprite batch draws its atlas's quads in 2D, as the batches here do: it needs the held depth and
// stencil clear only under those tests. Drawn with the sprites' own program while every quad is
// opaque white, the colour multiply would change nothing, and the texture-only variant of that
// program draws the same picture.
void Renderer::processBatchCommand(BatchCommand* command)
{
    if (_heldClear.held && drawUsesDepthOrStencil()) applyHeldDepthStencilClear();
    TextureAtlas* atlas = command->getTextureAtlas();
    command->execute(programOfBatch(*command, atlas && atlas->allQuadsOpaqueWhite()));
}

GLProgram* Renderer::programOfBatch(const BatchCommand& command, bool opaqueWhite)
{
    GLProgram* program = command.getShader();
    if (!program || !command.getTextureAtlas() || !opaqueWhite) return program;
    GLProgramCache* programs = GLProgramCache::getInstance();
    if (program != programs->getBuiltInGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR)) return program;
    GLProgram* plain = programs->getBuiltInGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE);
    return plain ? plain : program;
}

bool Renderer::beginBatchAhead(const BatchCommand& command)
{
    RenderQueue* queue = _currentQueue;
    // Once a pass, and only while nothing is queued that the render would draw first.
    if (!queue || !_hasGLView || _drawAheadVertices == INT_MAX || _batchAhead || !command.getTextureAtlas()) return false;
    if (command.getGlobalOrder() != 0.0f || command.is3D() || !queue->_commands[RenderQueue::GLOBALZ_ZERO].empty()) {
        return false;
    }
    return mayDrawAheadIn(*queue);
}

void Renderer::drawBatchAhead(BatchCommand* command, ssize_t count, bool opaqueWhite)
{
    RenderQueue& queue = *_currentQueue;
    if (!_batchAhead) {
        _batchAhead = command;
        // Nothing else is drawn ahead this pass: the batch's command comes first.
        _drawAheadVertices = INT_MAX;
        // The quads are streamed from the atlas block by block, those being placed still unread.
        command->getTextureAtlas()->setDirty(true);
        if (!queue._savedAhead) {
            queue.saveRenderState();
            queue._savedAhead = true;
            setGroupState(RenderQueue::GLOBALZ_ZERO);
        }
    }
    const uint64_t drawCalls = _drawCallCount, indices = _drawnIndexCount;
    const ssize_t first = command->getQuadsDrawnAhead();
    command->execute(programOfBatch(*command, opaqueWhite), first, count);
    command->setQuadsDrawnAhead(first + count);
    _drawCallsAhead += _drawCallCount - drawCalls;
    _indicesDrawnAhead += _drawnIndexCount - indices;
    _lastMaterialID = 0;
}

void Renderer::fillQuads(QuadCommand* command, int firstQuad, int quadCount)
{
    const Mat4& mv = command->getModelView();
    const V3F_C4B_T2F* source = &command->getQuads()[firstQuad].tl;
    V3F_C4B_T2F* destination =
        batchVertices(_quadCount * 4, _lastQuadBatchVertices, _quadBuffers[0], _quadVerts, _quadMapped) + _quadCount * 4;
    copyTransformedVertices(source, quadCount * 4, mv, destination);
    _quadCount += quadCount;
}

void Renderer::fillVerticesAndIndices(TrianglesCommand* command, int firstIndex, int indexCount)
{
    const Mat4& mv = command->getModelView();
    const int vertices = clampedCount(command->getVertexCount(), BATCH_VERTEX_CAPACITY);
    const V3F_C4B_T2F* sourceVerts = command->getVertices();
    V3F_C4B_T2F* destinationVerts =
        batchVertices(_triangleVertexCount, _lastTriangleBatchVertices, _triangleBuffers[0], _triangleVerts,
                      _triangleMapped) + _triangleVertexCount;
    copyTransformedVertices(sourceVerts, vertices, mv, destinationVerts);
    const unsigned short* sourceIndices = command->getIndices() + firstIndex;
    if (_triangleBatchIsQuads) {
        if (isSpriteQuad(sourceIndices, vertices, indexCount)) {
            // Drawn with the static quad indices: this batch's own stay unwritten while it holds quads only.
            _triangleVertexCount += vertices;
            _triangleIndexCount += indexCount;
            return;
        }
        // Quads k = 0, 1, ... so far, whose indices are the quad pattern.
        fillQuadIndexPattern(_triangleIndices, static_cast<size_t>(_triangleVertexCount / 4));
        _triangleBatchIsQuads = false;
    }
    GLushort* destinationIndices = _triangleIndices + _triangleIndexCount;
    const GLushort offset = static_cast<GLushort>(_triangleVertexCount);
    for (int i = 0; i < indexCount; ++i) destinationIndices[i] = static_cast<GLushort>(sourceIndices[i] + offset);
    _triangleVertexCount += vertices;
    _triangleIndexCount += indexCount;
}

// Where a batch holding `vertexCount` vertices writes its next ones: its GL buffer, mapped as the
// batch starts, or its array.
V3F_C4B_T2F* Renderer::batchVertices(int vertexCount, int lastBatchVertices, GLuint vertexBuffer, V3F_C4B_T2F* array,
                                     V3F_C4B_T2F*& mapped)
{
    if (mapped) return mapped;
    if (vertexCount > 0 || lastBatchVertices < BATCH_VERTEX_CAPACITY / 4) return array;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    mapped = static_cast<V3F_C4B_T2F*>(orphanAndMapArrayBuffer(BATCH_VERTEX_BYTES));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return mapped ? mapped : array;
}

// Hands a batch's vertices to GL (unmapping its buffer, or uploading its array) and leaves its
// attributes pointing at them. False when the context lost the mapped vertices: the batch is not
// drawn.
bool Renderer::bindBatchWithVertices(GLuint vao, GLuint vertexBuffer, const void* vertices, size_t bytes,
                                     V3F_C4B_T2F*& mapped)
{
    GLStateCache::bindVAO(_usesVAO ? vao : 0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    if (mapped) {
        mapped = nullptr;
        if (!unmapArrayBuffer()) {
            log("Renderer: the context lost a batch's vertices; the batch is not drawn");
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            return false;
        }
    } else {
        // New storage with the vertices in it: the driver need not wait for draws still reading the
        // old, and (unlike storage made empty and then mapped) does not clear it first.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_DYNAMIC_DRAW);
    }
    if (_usesVAO) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return true;
    }
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    setV3F_C4B_T2FAttribPointers();
    return true;
}

// A batch left mapped (a frame cleaned before it drew) gives its buffer back.
void Renderer::unmapBatches()
{
    for (auto [mapped, buffer] : {std::pair<V3F_C4B_T2F**, GLuint>{&_triangleMapped, _triangleBuffers[0]},
                                  std::pair<V3F_C4B_T2F**, GLuint>{&_quadMapped, _quadBuffers[0]}}) {
        if (!*mapped) continue;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        unmapArrayBuffer();
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        *mapped = nullptr;
    }
}

void Renderer::unbindBatch()
{
    if (_usesVAO) {
        GLStateCache::bindVAO(0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

// Consecutive commands of one material (an id other than 0) join one run as they are batched, so
// drawing reads the commands no more.
template <typename Command>
void Renderer::addToRuns(std::vector<BatchEntry<Command>>& runs, Command* command, int indexCount)
{
    const uint32_t id = command->getMaterialID();
    if (id != 0 && !runs.empty() && runs.back().materialID == id) {
        runs.back().indexCount += indexCount;
        return;
    }
    // Untinted until a command of the run says otherwise; quad commands never draw untinted.
    runs.push_back({command, id, indexCount, &command->getModelView(), true});
}

// The shared state of the sprites' program, and the texture-only variant it has for untinted runs.
// A program state of its own (a custom program, uniforms of its own) always draws as it is.
void Renderer::useRunMaterial(const BatchEntry<TrianglesCommand>& run)
{
    const TrianglesCommand& command = *run.command;
    GLProgramState* state = command.getGLProgramState();
    if (run.untinted && run.materialID != 0 && state) {
        GLProgramCache* programs = GLProgramCache::getInstance();
        GLProgram* spriteProgram = programs->getBuiltInGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
        GLProgram* textureOnly = programs->getBuiltInGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_NO_MVP);
        if (spriteProgram && textureOnly && state->getGLProgram() == spriteProgram &&
            state == GLProgramState::getOrCreateWithGLProgram(spriteProgram)) {
            if (GLProgramState* plain = GLProgramState::getOrCreateWithGLProgram(textureOnly)) {
                GLStateCache::bindTexture2D(command.getTextureID());
                GLStateCache::blendFunc(command.getBlendType().src, command.getBlendType().dst);
                plain->apply(*run.modelView);
                return;
            }
        }
    }
    command.useMaterial(*run.modelView);
}

void Renderer::useRunMaterial(const BatchEntry<QuadCommand>& run)
{
    run.command->useMaterial(*run.modelView);
}

// One glDrawElements per run of consecutive commands whose material id is equal and not 0; each
// run's material is applied from its first command.
template <typename Command>
void Renderer::drawMaterialRuns(const BatchEntry<Command>* first, const BatchEntry<Command>* last)
{
    int start = 0;
    int count = 0;
    for (const BatchEntry<Command>* run = first; run != last; ++run) {
        const BatchEntry<Command>& entry = *run;
        const uint32_t id = entry.materialID;
        if (id == 0 || id != _lastMaterialID || entry.untinted != _lastRunUntinted) {
            if (count > 0) {
                drawIndexRun(start, count);
                start += count;
                count = 0;
            }
            useRunMaterial(entry);
            _lastMaterialID = id;
            _lastRunUntinted = entry.untinted;
        }
        count += entry.indexCount;
    }
    if (count > 0) drawIndexRun(start, count);
}

void Renderer::drawIndexRun(int start, int count)
{
    if (_heldClear.held && drawUsesDepthOrStencil()) applyHeldDepthStencilClear();
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(static_cast<uintptr_t>(start) * 2));
    ++_drawCallCount;
    _drawnIndexCount += static_cast<uint64_t>(count);
}

void Renderer::drawBatchedTriangles()
{
    if (_triangleVertexCount <= 0 || _triangleIndexCount <= 0 || _triangleCommands.empty()) return;
    const size_t vertexBytes = static_cast<size_t>(_triangleVertexCount) * sizeof(V3F_C4B_T2F);
    _lastTriangleBatchVertices =
        std::max(_triangleVertexCount, _lastTriangleBatchVertices - _lastTriangleBatchVertices / 4);
    if (bindBatchWithVertices(_triangleVAO, _triangleBuffers[0], _triangleVerts, vertexBytes, _triangleMapped)) {
        if (_triangleBatchIsQuads) {
            // Quads k = 0, 1, ... in sprite order index 4k + (0 1 2 3 2 1): the static quad indices.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadBuffers[1]);
        } else {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _triangleBuffers[1]);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_triangleIndexCount) * 2,
                         _triangleIndices, GL_STATIC_DRAW);
        }
        drawMaterialRuns(_triangleCommands.data(), _triangleCommands.data() + _triangleCommands.size());
        unbindBatch();
        handBatchToRasteriser(static_cast<size_t>(_triangleVertexCount) / 4);
    }
    _triangleCommands.clear();
    _triangleVertexCount = 0;
    _triangleIndexCount = 0;
    _triangleBatchIsQuads = true;
}

void Renderer::drawPreparedSegment(const PreparedTriangles& prepared, size_t segment)
{
    // What is pending draws first (of other kinds, as when a triangles command is processed, or a
    // triangles batch that no segment made).
    flush();
    const size_t endBatch =
        segment + 1 < prepared.segments.size() ? prepared.segments[segment + 1].firstBatch : prepared.batches.size();
    // Batches drawn ahead are all of the first segment.
    for (size_t b = std::max(prepared.segments[segment].firstBatch, prepared.drawnAhead); b < endBatch; ++b) {
        const size_t endRun = b + 1 < prepared.batches.size() ? prepared.batches[b + 1].firstRun : prepared.runs.size();
        drawPreparedBatch(prepared, b, endRun);
    }
    // As when the segment's last batch is drawn by what follows it.
    _lastMaterialID = 0;
}

void Renderer::drawPreparedBatch(const PreparedTriangles& prepared, size_t b, size_t endRun)
{
    const PreparedTriangles::Batch& batch = prepared.batches[b];
    V3F_C4B_T2F* notMapped = nullptr;
    const size_t vertexBytes = static_cast<size_t>(batch.vertexCount) * sizeof(V3F_C4B_T2F);
    if (!bindBatchWithVertices(_triangleVAO, _triangleBuffers[0], prepared.verticesOf(batch),
                               vertexBytes, notMapped)) {
        return;
    }
    if (batch.quads) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadBuffers[1]);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _triangleBuffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indexCount) * 2,
                     prepared.indices.data() + batch.firstIndex, GL_STATIC_DRAW);
    }
    drawMaterialRuns(prepared.runs.data() + batch.firstRun, prepared.runs.data() + endRun);
    unbindBatch();
    handBatchToRasteriser(static_cast<size_t>(batch.vertexCount) / 4);
}

// A frame of many sprites otherwise leaves the driver's threads idle until its render, while the
// main thread moves, visits and batches every sprite, and then leaves the main thread idle while
// they rasterise. Drawn ahead, the first batch is rasterised while the rest are visited. That keeps
// the picture only where the batch would have been drawn first anyway and with the state it has
// now: the front queue's first commands, all in its first prepared segment, with nothing yet in
// the groups drawn before GLOBALZ_ZERO, into the frame buffer the frame's clear left untouched
// (whatever draws outside the queue, a camera's brush say, first makes the held clear), without
// depth or stencil tests, under the projection the pass loaded for its camera. A command that
// joins one of those groups later undoes it, which clears the colour back to the frame's clear.
bool Renderer::mayDrawAhead(const RenderQueue& queue) const
{
    const PreparedTriangles& prepared = *queue._prepared;
    if (prepared.segments.size() != 1 || prepared.segments.front().firstCommand != 0) return false;
    return mayDrawAheadIn(queue);
}

bool Renderer::mayDrawAheadIn(const RenderQueue& queue) const
{
    if (&queue != &_renderQueues.front() || !_heldClear.held || _depthTestFor2D) return false;
    for (RenderQueue::Group group : {RenderQueue::GLOBALZ_NEG, RenderQueue::OPAQUE_3D, RenderQueue::TRANSPARENT_3D}) {
        if (!queue._commands[group].empty()) return false;
    }
    Director* director = Director::getInstanceIfCreated();
    Camera* camera = Camera::getVisitingCamera();
    if (!director || !camera) return false;
    const Mat4& projection = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    if (std::memcmp(projection.m, camera->getViewProjectionMatrix().m, sizeof(projection.m)) != 0) return false;
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    return framebuffer == _heldClear.framebuffer && !glIsEnabled(GL_STENCIL_TEST);
}

namespace {

// Whether applying `state` calls nothing that script may have set (a uniform or attribute
// callback): a draw ahead applies it in the middle of the visit, where script must not run.
bool appliesWithoutCallingOut(GLProgramState* state)
{
    GLProgram* program = state->getGLProgram();
    if (!program) return true;
    for (const auto& uniform : program->getUserUniforms()) {
        const UniformValue* value = state->getUniformValue(uniform.first);
        if (value && value->getType() == UniformValue::Type::CALLBACK_FN) return false;
    }
    for (const auto& attribute : program->getVertexAttribs()) {
        const VertexAttribValue* value = state->getVertexAttribValue(attribute.first);
        if (value && value->isEnabled()) return false;
    }
    return true;
}

} // namespace

bool Renderer::runsApplyWithoutCallingOut(const BatchedTriangles* first, const BatchedTriangles* last)
{
    GLProgramState* checked = nullptr;
    GLProgramCache* programs = GLProgramCache::getInstance();
    GLProgram* textureOnly = programs->getBuiltInGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_NO_MVP);
    GLProgramState* plain = textureOnly ? GLProgramState::getOrCreateWithGLProgram(textureOnly) : nullptr;
    if (plain && !appliesWithoutCallingOut(plain)) return false;
    for (const BatchedTriangles* run = first; run != last; ++run) {
        GLProgramState* state = run->command->getGLProgramState();
        if (!state || state == checked) continue;
        if (!appliesWithoutCallingOut(state)) return false;
        checked = state;
    }
    return true;
}

void Renderer::drawAhead(RenderQueue& queue)
{
    // Asked once a pass until it draws, and then once a filled batch.
    _drawAheadVertices = INT_MAX;
    if (!mayDrawAhead(queue)) return;
    {
        const PreparedTriangles& prepared = *queue._prepared;
        const BatchedTriangles* runs = prepared.runs.data();
        if (prepared.drawnAhead >= prepared.batches.size() ||
            !runsApplyWithoutCallingOut(runs + prepared.batches[prepared.drawnAhead].firstRun, runs + prepared.runs.size()))
            return;
    }
    if (!queue._savedAhead) {
        queue.saveRenderState();
        queue._savedAhead = true;
        setGroupState(RenderQueue::GLOBALZ_ZERO);
    }
    PreparedTriangles& prepared = *queue._prepared;
    const uint64_t drawCalls = _drawCallCount, indices = _drawnIndexCount;
    _lastMaterialID = 0;
    for (size_t b = prepared.drawnAhead; b < prepared.batches.size(); ++b) {
        drawPreparedBatch(prepared, b, b + 1 < prepared.batches.size() ? prepared.batches[b + 1].firstRun : prepared.runs.size());
    }
    handBatchToRasteriser(kQuadsHandedToRasteriser);
    // What the visit does next may change the GL state the runs set.
    _lastMaterialID = 0;
    _drawCallsAhead += _drawCallCount - drawCalls;
    _indicesDrawnAhead += _drawnIndexCount - indices;
    if (prepared.drawnAhead == 0) prepared.closedAhead = prepared.batches.size() - 1;
    prepared.drawnAhead = prepared.batches.size();
    prepared.batchOpen = false;
    _drawAheadVertices = BATCH_VERTEX_CAPACITY;
}

void Renderer::undoDrawAhead(RenderQueue& queue)
{
    queue._savedAhead = false;
    queue.restoreRenderState();
    _drawAheadVertices = INT_MAX;
    if (queue._prepared) {
        queue._prepared->drawnAhead = 0;
        queue._prepared->reopenClosedAhead();
    }
    if (_batchAhead) {
        _batchAhead->setQuadsDrawnAhead(0);
        _batchAhead = nullptr;
    }
    _drawCallCount -= _drawCallsAhead;
    _drawnIndexCount -= _indicesDrawnAhead;
    _drawCallsAhead = _indicesDrawnAhead = 0;
    // The colour back to the frame's clear, which is all it held before (depth and stencil, never
    // drawn ahead with, stay held).
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    if (bound != _heldClear.framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_heldClear.framebuffer));
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    if (scissored) glDisable(GL_SCISSOR_TEST);
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
    glClearColor(_clearedColor.r, _clearedColor.g, _clearedColor.b, _clearedColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    if (bound != _heldClear.framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

void Renderer::drawBatchedQuads()
{
    if (_quadCount <= 0 || _quadCommands.empty()) return;
    const size_t vertexBytes = static_cast<size_t>(_quadCount) * sizeof(V3F_C4B_T2F_Quad);
    _lastQuadBatchVertices = std::max(_quadCount * 4, _lastQuadBatchVertices - _lastQuadBatchVertices / 4);
    if (bindBatchWithVertices(_quadVAO, _quadBuffers[0], _quadVerts, vertexBytes, _quadMapped)) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadBuffers[1]);
        drawMaterialRuns(_quadCommands.data(), _quadCommands.data() + _quadCommands.size());
        unbindBatch();
        handBatchToRasteriser(static_cast<size_t>(_quadCount));
    }
    _quadCommands.clear();
    _quadCount = 0;
}

void Renderer::flush2D()
{
    if (_quadCount > 0) {
        drawBatchedQuads();
        _lastMaterialID = 0;
    }
    if (_triangleIndexCount > 0) {
        drawBatchedTriangles();
        _lastMaterialID = 0;
    }
}

void Renderer::flush3D()
{
    if (!_openMeshBatch) return;
    _openMeshBatch->postBatchDraw();
    _openMeshBatch = nullptr;
}

void Renderer::flush()
{
    flush2D();
    flush3D();
}

} // namespace vexel
