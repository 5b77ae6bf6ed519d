#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "RendererTestSupport.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/renderer/VXBatchCommand.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXGroupCommand.h"
#include "vexel/renderer/VXQuadCommand.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXTrianglesCommand.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/scene/VXSprite.h"

using namespace vexel;
using vexel_test::clipQuad;

namespace {

// Builds a frame out of letters: Q a quad, T triangles (same texture, program and blend as Q),
// B a quad on another texture, U a quad whose program holds a uniform, S a quad that skips
// batching, K triangles that skip batching, V triangles whose program holds a uniform, C a custom
// command.
class BatchScript {
public:
    BatchScript(Texture2D* texture, Texture2D* other) : _texture(texture), _other(other)
    {
        _quad = clipQuad(-1, -1, 1, 1);
        _verts = {_quad.tl, _quad.bl, _quad.tr, _quad.br};
        _indices = {0, 1, 2, 3, 2, 1};
    }

    void queue(Renderer& renderer, const std::string& script)
    {
        GLProgramState* textured = vexel_test::RendererGLTest::texturedState();
        GLProgramState* withUniform =
            GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR);
        for (char letter : script) {
            switch (letter) {
            case 'Q': case 'B': case 'U': case 'S': {
                auto command = std::make_unique<QuadCommand>();
                Texture2D* texture = letter == 'B' ? _other : _texture;
                command->init(0, texture->getName(), letter == 'U' ? withUniform : textured, BlendFunc::NO_BLEND,
                              &_quad, 1, Mat4::IDENTITY, 0);
                if (letter == 'S') command->setSkipBatching(true);
                renderer.addCommand(command.get());
                _commands.push_back(std::move(command));
                break;
            }
            case 'T': case 'K': case 'V': {
                auto command = std::make_unique<TrianglesCommand>();
                TrianglesCommand::Triangles triangles;
                triangles.verts = _verts.data();
                triangles.indices = _indices.data();
                triangles.vertCount = 4;
                triangles.indexCount = 6;
                command->init(0, _texture->getName(), letter == 'V' ? withUniform : textured, BlendFunc::NO_BLEND,
                              triangles, Mat4::IDENTITY, 0);
                if (letter == 'K') command->setSkipBatching(true);
                renderer.addCommand(command.get());
                _commands.push_back(std::move(command));
                break;
            }
            case 'C': {
                auto command = std::make_unique<CustomCommand>();
                command->init(0);
                renderer.addCommand(command.get());
                _commands.push_back(std::move(command));
                break;
            }
            }
        }
    }

private:
    Texture2D* _texture;
    Texture2D* _other;
    V3F_C4B_T2F_Quad _quad;
    std::vector<V3F_C4B_T2F> _verts;
    std::vector<unsigned short> _indices;
    std::vector<std::unique_ptr<RenderCommand>> _commands;
};

class RendererTest : public vexel_test::RendererGLTest {
protected:
    uint64_t drawCallsFor(const std::string& script)
    {
        BatchScript commands(solidTexture(Color4B::RED), solidTexture(Color4B::GREEN));
        commands.queue(*renderer, script);
        renderer->clearDrawStatistics();
        renderer->render();
        return renderer->getDrawCallCount();
    }

    // A custom command that appends `name` to `order` when it runs.
    std::unique_ptr<CustomCommand> recorder(std::vector<std::string>* order, std::string name, float globalOrder)
    {
        auto command = std::make_unique<CustomCommand>();
        command->init(globalOrder);
        command->func = [order, name] { order->push_back(name); };
        return command;
    }
};

namespace {

// A sprite that says when it is destroyed.
class WatchedSprite : public Sprite {
public:
    explicit WatchedSprite(bool* destroyed) : _destroyed(destroyed) {}
    ~WatchedSprite() override { *_destroyed = true; }

private:
    bool* _destroyed;
};

} // namespace

TEST_F(RendererTest, AnOwnerFreedWhileItsCommandIsQueuedGoesOnceTheQueuesAreDrawn)
{
    // As a script run inside a visit (a widget's event while it lays itself out) frees a node the
    // visit queued already: the node is cut off at once and its memory lives until the render.
    Texture2D* red = solidTexture(Color4B::RED);
    bool destroyed = false;
    auto* sprite = new WatchedSprite(&destroyed);
    ASSERT_TRUE(sprite->initWithTexture(red));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setScale(0.5f); // the 2 x 2 texture over clip space's upper right quarter
    Sprite* watched = sprite;
    RefPointerLink<Sprite> link(&watched);
    link.set(sprite);
    sprite->visit(renderer, Mat4::IDENTITY, FLAGS_TRANSFORM_DIRTY);
    sprite->release();
    EXPECT_EQ(watched, nullptr) << "a weak link reads null once the count is zero";
    EXPECT_FALSE(destroyed) << "destroyed while the renderer held its command";
    renderer->render();
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(near(pixel(kSize * 3 / 4, kSize * 3 / 4), Color4B::RED));

    // With nothing queued, a release that reaches zero deletes at once.
    destroyed = false;
    sprite = new WatchedSprite(&destroyed);
    sprite->release();
    EXPECT_TRUE(destroyed);
}

TEST_F(RendererTest, DrawsOneCallForQuadsOfOneMaterial)
{
    Texture2D* red = solidTexture(Color4B::RED);
    std::vector<V3F_C4B_T2F_Quad> quads;
    for (int i = 0; i < 8; ++i) quads.push_back(clipQuad(-1 + i * 0.25f, -1, -1 + (i + 1) * 0.25f, 1));
    std::vector<QuadCommand> commands(quads.size());
    for (size_t i = 0; i < quads.size(); ++i) {
        commands[i].init(0, red->getName(), texturedState(), BlendFunc::NO_BLEND, &quads[i], 1, Mat4::IDENTITY, 0);
        renderer->addCommand(&commands[i]);
    }
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
    EXPECT_EQ(renderer->getDrawnIndexCount(), 8u * 6u);
    for (int x = 1; x < kSize; x += 4) EXPECT_TRUE(near(pixel(x, kSize / 2), Color4B::RED)) << x;
}

TEST_F(RendererTest, BreaksBatchesWhereTheRulesSay)
{
    struct Case {
        const char* script;
        uint64_t drawCalls;
    };
    const Case cases[] = {
        {"QQQ", 1},   // one material
        {"QCQ", 2},   // a custom command between
        {"QT", 2},    // the other batchable kind, same material
        {"TT", 1},    // triangles of one material
        {"TCT", 2},   // a custom command between triangles
        {"TTCTT", 2},
        {"TQT", 3},   // a quad between triangles
        {"TKT", 3},   // triangles that skip batching are drawn alone
        {"TVT", 3},   // triangles whose program holds a uniform never batch
        {"QTTQ", 3},
        {"QBQ", 3},   // a texture change, and back
        {"QSQ", 3},   // a command that skips batching is drawn alone
        {"QUQ", 3},   // a program holding a uniform never batches
        {"C", 0},     // custom code that draws nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drawCallsFor(c.script), c.drawCalls) << c.script;
    }
}

TEST_F(RendererTest, QuadBatchHoldsExactlyItsCapacity)
{
    Texture2D* red = solidTexture(Color4B::RED);
    const int capacity = Renderer::BATCH_QUAD_CAPACITY;
    std::vector<V3F_C4B_T2F_Quad> quads(capacity + 1, clipQuad(-1, -1, 1, 1));
    QuadCommand most, rest, extra;
    most.init(0, red->getName(), texturedState(), BlendFunc::NO_BLEND, quads.data(), capacity - 1, Mat4::IDENTITY, 0);
    rest.init(0, red->getName(), texturedState(), BlendFunc::NO_BLEND, quads.data(), 1, Mat4::IDENTITY, 0);
    extra.init(0, red->getName(), texturedState(), BlendFunc::NO_BLEND, quads.data(), 1, Mat4::IDENTITY, 0);

    renderer->addCommand(&most);
    renderer->addCommand(&rest);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);

    renderer->clearDrawStatistics();
    renderer->addCommand(&most);
    renderer->addCommand(&rest);
    renderer->addCommand(&extra);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 2u);
}

TEST_F(RendererTest, TriangleBatchHoldsExactlyItsVertexCapacity)
{
    Texture2D* red = solidTexture(Color4B::RED);
    const int capacity = Renderer::BATCH_VERTEX_CAPACITY;
    V3F_C4B_T2F_Quad quad = clipQuad(-1, -1, 1, 1);
    std::vector<V3F_C4B_T2F> verts(capacity + 1, quad.tl);
    std::vector<unsigned short> indices = {0, 1, 2};
    verts[0] = quad.tl;
    verts[1] = quad.bl;
    verts[2] = quad.tr;
    auto commandOf = [&](int64_t vertexCount) {
        auto command = std::make_unique<TrianglesCommand>();
        TrianglesCommand::Triangles triangles{verts.data(), indices.data(), vertexCount, 3};
        command->init(0, red->getName(), texturedState(), BlendFunc::NO_BLEND, triangles, Mat4::IDENTITY, 0);
        return command;
    };
    auto first = commandOf(capacity - 3);
    auto fits = commandOf(3);
    auto overflows = commandOf(4);

    renderer->addCommand(first.get());
    renderer->addCommand(fits.get());
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);

    renderer->clearDrawStatistics();
    renderer->addCommand(first.get());
    renderer->addCommand(overflows.get());
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 2u);
}

// A command larger than the batch arrays is drawn on its own, a batch at a time, never copied past
// them; its last quads still reach the screen.
TEST_F(RendererTest, DrawsOversizeCommandsInBatchSizedParts)
{
    Texture2D* white = solidTexture(Color4B::WHITE);
    const int count = Renderer::BATCH_QUAD_CAPACITY * 2 + 5;
    std::vector<V3F_C4B_T2F_Quad> quads(count, clipQuad(-1, -1, 0, 1, Color4B::RED));
    quads.back() = clipQuad(0, -1, 1, 1, Color4B::BLUE);
    QuadCommand big;
    big.init(0, white->getName(), texturedState(), BlendFunc::NO_BLEND, quads.data(), count, Mat4::IDENTITY, 0);
    renderer->addCommand(&big);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 3u);
    EXPECT_EQ(renderer->getDrawnIndexCount(), uint64_t(count) * 6);
    EXPECT_TRUE(near(pixel(4, kSize / 2), Color4B::RED));
    EXPECT_TRUE(near(pixel(kSize - 4, kSize / 2), Color4B::BLUE));

    // Triangles: more indices than a batch holds, the last triangle in a region of its own.
    const int triangles = Renderer::BATCH_INDEX_CAPACITY / 3 + 2;
    V3F_C4B_T2F_Quad left = clipQuad(-1, -1, 0, 1, Color4B::GREEN);
    V3F_C4B_T2F_Quad right = clipQuad(0, -1, 1, 1, Color4B::MAGENTA);
    std::vector<V3F_C4B_T2F> verts = {left.tl, left.bl, left.tr, left.br, right.tl, right.bl, right.tr, right.br};
    std::vector<unsigned short> indices;
    for (int i = 0; i < triangles - 2; ++i) indices.insert(indices.end(), {0, 1, 2});
    indices.insert(indices.end(), {4, 5, 6, 7, 6, 5});
    TrianglesCommand many;
    many.init(0, white->getName(), texturedState(), BlendFunc::NO_BLEND,
              {verts.data(), indices.data(), int64_t(verts.size()), int64_t(indices.size())}, Mat4::IDENTITY, 0);
    renderer->clearDrawStatistics();
    renderer->addCommand(&many);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 2u);
    EXPECT_TRUE(near(pixel(2, kSize - 2), Color4B::GREEN));
    EXPECT_TRUE(near(pixel(kSize - 4, kSize / 2), Color4B::MAGENTA));
}

// Sprite quads use the static quad indices while their batch holds nothing else; a shape of its own
// joining the batch must still find the quads before it drawn where they are.
TEST_F(RendererTest, TrianglesBatchOfQuadsAndAnotherShapeDrawsEveryShape)
{
    Texture2D* white = solidTexture(Color4B::WHITE);
    const V3F_C4B_T2F_Quad first = clipQuad(-1, -1, -0.5f, 1, Color4B::BLUE);
    const V3F_C4B_T2F_Quad second = clipQuad(-0.5f, -1, 0, 1, Color4B::GREEN);
    const V3F_C4B_T2F_Quad right = clipQuad(0, -1, 1, 1, Color4B::MAGENTA);
    std::vector<V3F_C4B_T2F> quadVerts[2] = {{first.tl, first.bl, first.tr, first.br},
                                             {second.tl, second.bl, second.tr, second.br}};
    std::vector<V3F_C4B_T2F> triangleVerts = {right.tl, right.bl, right.tr};
    std::vector<unsigned short> quadIndices = {0, 1, 2, 3, 2, 1};
    std::vector<unsigned short> triangleIndices = {0, 1, 2};
    TrianglesCommand commands[3];
    for (int i = 0; i < 2; ++i) {
        commands[i].init(0, white->getName(), texturedState(), BlendFunc::NO_BLEND,
                         {quadVerts[i].data(), quadIndices.data(), 4, 6}, Mat4::IDENTITY, 0);
    }
    commands[2].init(0, white->getName(), texturedState(), BlendFunc::NO_BLEND,
                     {triangleVerts.data(), triangleIndices.data(), 3, 3}, Mat4::IDENTITY, 0);
    for (TrianglesCommand& command : commands) renderer->addCommand(&command);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
    EXPECT_EQ(renderer->getDrawnIndexCount(), 15u);
    EXPECT_TRUE(near(pixel(4, kSize / 2), Color4B::BLUE));
    EXPECT_TRUE(near(pixel(kSize / 4 + 4, kSize / 2), Color4B::GREEN));
    EXPECT_TRUE(near(pixel(kSize / 2 + 4, kSize - 4), Color4B::MAGENTA));
    EXPECT_TRUE(near(pixel(kSize - 4, 4), Color4B(0, 0, 0, 0)));
}

// Frames of full sprite batches: from the second on, their vertices go straight into the mapped
// GL buffer. Each frame must draw its own vertices, the first batch's and the last one's alike.
TEST_F(RendererTest, FramesOfFullSpriteBatchesDrawTheirOwnVertices)
{
    Texture2D* white = solidTexture(Color4B::WHITE);
    const int count = Renderer::BATCH_QUAD_CAPACITY + 1;
    std::vector<unsigned short> indices = {0, 1, 2, 3, 2, 1};
    std::vector<TrianglesCommand> commands(static_cast<size_t>(count));
    const Color4B frames[][2] = {{Color4B::RED, Color4B::BLUE}, {Color4B::GREEN, Color4B::MAGENTA},
                                 {Color4B::BLUE, Color4B::RED}};
    for (const auto& colours : frames) {
        // Every sprite but the last on the left half, the last (in a batch of its own) on the right.
        const V3F_C4B_T2F_Quad left = clipQuad(-1, -1, 0, 1, colours[0]);
        const V3F_C4B_T2F_Quad right = clipQuad(0, -1, 1, 1, colours[1]);
        std::vector<V3F_C4B_T2F> leftVerts = {left.tl, left.bl, left.tr, left.br};
        std::vector<V3F_C4B_T2F> rightVerts = {right.tl, right.bl, right.tr, right.br};
        for (int i = 0; i < count; ++i) {
            V3F_C4B_T2F* verts = i + 1 < count ? leftVerts.data() : rightVerts.data();
            commands[size_t(i)].init(0, white->getName(), texturedState(), BlendFunc::NO_BLEND,
                                     {verts, indices.data(), 4, 6}, Mat4::IDENTITY, 0);
            renderer->addCommand(&commands[size_t(i)]);
        }
        renderer->clearDrawStatistics();
        renderer->render();
        EXPECT_EQ(renderer->getDrawCallCount(), 2u);
        EXPECT_TRUE(near(pixel(4, kSize / 2), colours[0]));
        EXPECT_TRUE(near(pixel(kSize - 4, kSize / 2), colours[1]));
    }
}

TEST_F(RendererTest, TransformsVerticesIntoTheBatch)
{
    Texture2D* white = solidTexture(Color4B::WHITE);
    V3F_C4B_T2F_Quad quad = clipQuad(-1, -1, 0, 1, Color4B::BLUE);
    Mat4 moveRight;
    Mat4::createTranslation(1, 0, 0, &moveRight);
    QuadCommand command;
    command.init(0, white->getName(), texturedState(), BlendFunc::NO_BLEND, &quad, 1, moveRight, 0);
    renderer->addCommand(&command);
    renderer->render();
    EXPECT_TRUE(near(pixel(4, kSize / 2), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(near(pixel(kSize - 4, kSize / 2), Color4B::BLUE));
}

// A command queued twice in one frame (a node visited twice, as into a render texture and on the
// screen) draws at each place it was queued with, not twice at the last.
TEST_F(RendererTest, CommandQueuedTwiceDrawsWhereEachQueuingPlacedIt)
{
    Texture2D* white = solidTexture(Color4B::WHITE);
    const V3F_C4B_T2F_Quad quad = clipQuad(-1, -1, 0, 1, Color4B::GREEN);
    std::vector<V3F_C4B_T2F> verts = {quad.tl, quad.bl, quad.tr, quad.br};
    std::vector<unsigned short> indices = {0, 1, 2, 3, 2, 1};
    Mat4 moveRight;
    Mat4::createTranslation(1, 0, 0, &moveRight);
    TrianglesCommand command;
    command.init(0, white->getName(), texturedState(), BlendFunc::NO_BLEND, {verts.data(), indices.data(), 4, 6},
                 Mat4::IDENTITY, 0);
    renderer->addCommand(&command);
    command.init(0, white->getName(), texturedState(), BlendFunc::NO_BLEND, {verts.data(), indices.data(), 4, 6},
                 moveRight, 0);
    renderer->addCommand(&command);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
    EXPECT_TRUE(near(pixel(4, kSize / 2), Color4B::GREEN));
    EXPECT_TRUE(near(pixel(kSize - 4, kSize / 2), Color4B::GREEN));
}

// A batch's material is applied with the model view its first command was queued with, though
// that command is queued again in the frame with a matrix that dies before the frame draws.
TEST_F(RendererTest, BatchMaterialTakesTheFirstQueuingsModelView)
{
    Texture2D* white = solidTexture(Color4B::WHITE);
    GLProgramState* withMVP = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    ASSERT_NE(withMVP, nullptr);
    const V3F_C4B_T2F_Quad quad = clipQuad(-1, -1, 0, 1, Color4B::GREEN);
    std::vector<V3F_C4B_T2F> verts = {quad.tl, quad.bl, quad.tr, quad.br};
    std::vector<unsigned short> indices = {0, 1, 2, 3, 2, 1};
    Mat4 first;
    Mat4::createTranslation(0.25f, 0, 0, &first);
    auto second = std::make_unique<Mat4>();
    Mat4::createTranslation(3, 0, 0, second.get());
    TrianglesCommand command;
    command.init(0, white->getName(), withMVP, BlendFunc::NO_BLEND, {verts.data(), indices.data(), 4, 6}, first, 0);
    renderer->addCommand(&command);
    command.init(0, white->getName(), withMVP, BlendFunc::NO_BLEND, {verts.data(), indices.data(), 4, 6}, *second, 0);
    renderer->addCommand(&command);
    Mat4::createTranslation(7, 0, 0, second.get());
    second.reset();
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);

    GLProgram* program = withMVP->getGLProgram();
    const GLint location = program->getUniformLocationForName(GLProgram::UNIFORM_NAME_MVP_MATRIX);
    ASSERT_GE(location, 0);
    GLfloat applied[16] = {};
    glGetUniformfv(program->getProgram(), location, applied);
    const Mat4 expected = director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) * first;
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(applied[i], expected.m[i]) << "element " << i;
}

// A triangles command takes its model view as it is queued: a node's matrix that changes before the
// frame draws moves nothing, whether the command is batched as it is queued (global order 0) or
// sorted and processed when the frame draws (any other order).
TEST_F(RendererTest, TrianglesDrawWithTheModelViewTheyWereQueuedWith)
{
    Texture2D* white = solidTexture(Color4B::WHITE);
    const V3F_C4B_T2F_Quad quad = clipQuad(-1, -1, 0, 1, Color4B::GREEN);
    std::vector<V3F_C4B_T2F> verts = {quad.tl, quad.bl, quad.tr, quad.br};
    std::vector<unsigned short> indices = {0, 1, 2, 3, 2, 1};
    for (float globalOrder : {0.0f, 1.0f, -1.0f}) {
        SCOPED_TRACE(globalOrder);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        auto nodeMatrix = std::make_unique<Mat4>();
        Mat4::createTranslation(1, 0, 0, nodeMatrix.get());
        TrianglesCommand command;
        command.init(globalOrder, white->getName(), texturedState(), BlendFunc::NO_BLEND,
                     {verts.data(), indices.data(), 4, 6}, *nodeMatrix, 0);
        renderer->addCommand(&command);
        Mat4::createTranslation(-5, 0, 0, nodeMatrix.get());
        nodeMatrix.reset();
        renderer->render();
        EXPECT_TRUE(near(pixel(4, kSize / 2), Color4B(0, 0, 0, 0)));
        EXPECT_TRUE(near(pixel(kSize - 4, kSize / 2), Color4B::GREEN));
    }
}

// Triangles at global order 0 are drawn in the order they were queued, around the other commands
// of their group, and between the groups of negative and positive order.
TEST_F(RendererTest, TrianglesKeepTheirPlaceInTheDrawOrder)
{
    Texture2D* white = solidTexture(Color4B::WHITE);
    std::vector<unsigned short> indices = {0, 1, 2, 3, 2, 1};
    struct Shape {
        float globalOrder;
        Color4B colour;
        float left;
    };
    // Left half: the positive order is drawn last, over the two at zero. Right half: at zero, the
    // later of two shapes with a custom command between them is on top.
    const Shape shapes[] = {{1, Color4B::RED, -1}, {0, Color4B::GREEN, -1}, {-1, Color4B::BLUE, -1},
                            {0, Color4B::BLUE, 0}, {0, Color4B::MAGENTA, 0}};
    std::vector<std::vector<V3F_C4B_T2F>> verts;
    std::vector<TrianglesCommand> commands(5);
    CustomCommand between;
    between.init(0);
    for (size_t i = 0; i < 5; ++i) {
        const V3F_C4B_T2F_Quad quad = clipQuad(shapes[i].left, -1, shapes[i].left + 1, 1, shapes[i].colour);
        verts.push_back({quad.tl, quad.bl, quad.tr, quad.br});
    }
    for (size_t i = 0; i < 5; ++i) {
        commands[i].init(shapes[i].globalOrder, white->getName(), texturedState(), BlendFunc::NO_BLEND,
                         {verts[i].data(), indices.data(), 4, 6}, Mat4::IDENTITY, 0);
        if (i == 4) renderer->addCommand(&between);
        renderer->addCommand(&commands[i]);
    }
    renderer->render();
    EXPECT_TRUE(near(pixel(4, kSize / 2), Color4B::RED));
    EXPECT_TRUE(near(pixel(kSize - 4, kSize / 2), Color4B::MAGENTA));
}

TEST_F(RendererTest, DrawsGroupsInGlobalOrderAndKeepsVisitOrderAtZero)
{
    std::vector<std::string> order;
    auto two = recorder(&order, "2", 2);
    auto minusOne = recorder(&order, "-1", -1);
    auto zeroA = recorder(&order, "0a", 0);
    auto one = recorder(&order, "1", 1);
    auto zeroB = recorder(&order, "0b", 0);
    for (CustomCommand* command : {two.get(), minusOne.get(), zeroA.get(), one.get(), zeroB.get()}) {
        renderer->addCommand(command);
    }
    renderer->render();
    EXPECT_EQ(order, (std::vector<std::string>{"-1", "0a", "0b", "1", "2"}));
}

TEST_F(RendererTest, Draws3DOpaqueInOrderThenTransparentFarToNear)
{
    // A camera at the origin looking down -z: a command's depth is its distance along -z.
    Camera* camera = Camera::create();
    Camera::setVisitingCamera(camera);
    std::vector<std::string> order;
    std::vector<std::string> states;
    auto at = [&](const char* name, float depth, bool transparent) {
        auto command = std::make_unique<CustomCommand>();
        Mat4 transform;
        Mat4::createTranslation(0, 0, -depth, &transform);
        command->init(0, transform, RenderCommand::FLAGS_RENDER_AS_3D);
        command->setTransparent(transparent);
        command->func = [&order, &states, name] {
            GLboolean depthWrite = GL_FALSE;
            glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
            order.push_back(name);
            states.push_back(std::string(glIsEnabled(GL_BLEND) ? "blend" : "opaque") + (depthWrite ? "+write" : ""));
        };
        return command;
    };
    auto nearT = at("nearT", 1, true);
    auto opaqueA = at("opaqueA", 5, false);
    auto farT = at("farT", 9, true);
    auto opaqueB = at("opaqueB", 1, false);
    auto flat = recorder(&order, "2d", 0);
    for (CustomCommand* command : {nearT.get(), opaqueA.get(), flat.get(), farT.get(), opaqueB.get()}) {
        renderer->addCommand(command);
    }
    renderer->render();
    Camera::setVisitingCamera(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"opaqueA", "opaqueB", "farT", "nearT", "2d"}));
    EXPECT_EQ(states, (std::vector<std::string>{"opaque+write", "opaque+write", "blend", "blend"}));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << "the depth state is restored after the queue";
}

TEST_F(RendererTest, DrawsAGroupAtItsPlaceAndRestoresDepthAndCullState)
{
    std::vector<std::string> order;
    GroupCommand group;
    group.init(0);
    auto before = recorder(&order, "before", 0);
    auto inside = recorder(&order, "inside", 0);
    auto insideLater = recorder(&order, "insideLater", 1);
    auto after = recorder(&order, "after", 0);
    bool cullInside = true;
    inside->func = [&order, &cullInside] {
        order.push_back("inside");
        glEnable(GL_CULL_FACE); // changed inside the group, undone when it ends
        glEnable(GL_DEPTH_TEST);
        cullInside = glIsEnabled(GL_CULL_FACE);
    };

    renderer->addCommand(before.get());
    renderer->addCommand(&group);
    renderer->pushGroup(group.getRenderQueueID());
    renderer->addCommand(insideLater.get());
    renderer->addCommand(inside.get());
    renderer->popGroup();
    renderer->addCommand(after.get());
    renderer->render();

    EXPECT_EQ(order, (std::vector<std::string>{"before", "inside", "insideLater", "after"}));
    EXPECT_TRUE(cullInside);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(RendererTest, AGroupThatContainsItselfIsDrawnOnceAndLoggedOnce)
{
    // Two groups, each inside the other as well as the outer one inside itself: what a render
    // texture left open between frames can make of the queues.
    std::vector<std::string> order;
    GroupCommand outer;
    outer.init(0);
    GroupCommand inner;
    inner.init(0);
    auto a = recorder(&order, "a", 0);
    auto b = recorder(&order, "b", 0);
    renderer->addCommand(&outer);
    renderer->pushGroup(outer.getRenderQueueID());
    renderer->addCommand(a.get());
    renderer->addCommand(&outer);
    renderer->addCommand(&inner);
    renderer->pushGroup(inner.getRenderQueueID());
    renderer->addCommand(b.get());
    renderer->addCommand(&outer);
    renderer->popGroup();
    renderer->popGroup();
    LogCapture log;
    renderer->render();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    int lines = 0;
    for (const std::string& line : LogCapture::lines()) {
        if (line.find("contains itself") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1);
}

// A group pushed with an id no queue has yet takes nothing (with a log line) until a queue is made
// with that id; after the pop, commands go to the queue below again.
TEST_F(RendererTest, CommandsForAGroupWithoutAQueueAreIgnoredUntilItIsMade)
{
    std::vector<std::string> order;
    auto early = recorder(&order, "early", 0);
    auto inside = recorder(&order, "inside", 0);
    auto after = recorder(&order, "after", 0);
    const int next = renderer->createRenderQueue() + 1;
    renderer->pushGroup(next);
    {
        LogCapture log;
        renderer->addCommand(early.get());
        EXPECT_TRUE(log.contains("command for render queue " + std::to_string(next) + " ignored"));
    }
    ASSERT_EQ(renderer->createRenderQueue(), next);
    {
        LogCapture log;
        renderer->addCommand(inside.get());
        EXPECT_FALSE(log.contains("ignored"));
    }
    renderer->popGroup();
    renderer->addCommand(after.get());
    renderer->render();
    // The new queue is drawn only through a group command naming it: none does here.
    EXPECT_EQ(order, (std::vector<std::string>{"after"}));
}

TEST_F(RendererTest, GroupIdsAreDistinctAndReusedAfterRelease)
{
    auto first = std::make_unique<GroupCommand>(renderer);
    GroupCommand second(renderer);
    EXPECT_NE(first->getRenderQueueID(), second.getRenderQueueID());
    EXPECT_GT(first->getRenderQueueID(), 0);
    const int firstID = first->getRenderQueueID();
    first.reset();
    GroupCommand third(renderer);
    EXPECT_EQ(third.getRenderQueueID(), firstID);
}

TEST_F(RendererTest, RenderBeforeTheGLViewDrawsNothingAndEmptiesTheQueues)
{
    Renderer fresh;
    std::vector<std::string> order;
    auto command = recorder(&order, "run", 0);
    fresh.addCommand(command.get());
    fresh.render();
    fresh.initGLView();
    fresh.render();
    EXPECT_TRUE(order.empty());
}

TEST_F(RendererTest, ACommandAloneInAnyGroupIsDrawn)
{
    struct Case {
        const char* group;
        float globalOrder;
        bool is3D;
        bool transparent;
    };
    const Case cases[] = {
        {"below zero", -1, false, false}, {"3D opaque", 0, true, false}, {"3D transparent", 0, true, true},
        {"zero", 0, false, false},        {"above zero", 1, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> order;
        auto command = recorder(&order, c.group, c.globalOrder);
        if (c.is3D) {
            command->init(c.globalOrder, Mat4::IDENTITY, RenderCommand::FLAGS_RENDER_AS_3D);
            command->setTransparent(c.transparent);
        }
        renderer->addCommand(command.get());
        renderer->render();
        EXPECT_EQ(order, (std::vector<std::string>{c.group}));
    }
}

TEST_F(RendererTest, PoppingTheLastGroupKeepsTheDefaultQueue)
{
    std::vector<std::string> order;
    auto command = recorder(&order, "run", 0);
    renderer->popGroup();
    renderer->addCommand(command.get());
    renderer->render();
    EXPECT_EQ(order, (std::vector<std::string>{"run"}));
}

TEST_F(RendererTest, ClearUsesTheClearColourAndLeavesDepthWritesOff)
{
    renderer->setClearColor(Color4F(0, 0, 1, 1));
    renderer->clear();
    EXPECT_TRUE(near(pixel(3, 3), Color4B::BLUE));
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_FALSE(depthWrite);
    EXPECT_FALSE(RenderState::StateBlock::getDefaultState()->isDepthWrite());
}

// The frame's depth and stencil clear is held back until something may use them. Each case starts
// from a depth buffer left at the near plane (where a quad at clip z 0 fails the depth test), so a
// red quad drawn with the test shows only over depth the held clear reset to the far plane.
class HeldDepthClearTest : public RendererTest {
protected:
    void leaveDepthAtNearPlane()
    {
        glDepthMask(GL_TRUE);
        glClearDepthf(0.0f);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepthf(1.0f);
        glDepthMask(GL_FALSE);
    }

    void clearFrameToBlack()
    {
        renderer->setClearColor(Color4F(0, 0, 0, 1));
        renderer->clear();
    }

    // Draws a red quad over the whole view straight through GL, depth-tested, as a custom command's
    // own code would.
    void drawDepthTestedQuadDirectly(Texture2D* red)
    {
        static const V3F_C4B_T2F_Quad quad = clipQuad(-1, -1, 1, 1);
        static const GLushort indices[6] = {0, 1, 2, 3, 2, 1};
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        texturedState()->apply(Mat4::IDENTITY);
        GLStateCache::bindTexture2D(red->getName());
        GLStateCache::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
        const auto* base = reinterpret_cast<const unsigned char*>(&quad.tl);
        const GLsizei stride = sizeof(V3F_C4B_T2F);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride, base);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 12);
        glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride, base + 16);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
        glDisable(GL_DEPTH_TEST);
    }
};

TEST_F(HeldDepthClearTest, ABatchDrawnWithTheDepthTestFindsDepthCleared)
{
    // A quad command batched by the renderer, and a sprite batch's atlas.
    for (const bool atlas : {false, true}) {
        leaveDepthAtNearPlane();
        clearFrameToBlack();
        renderer->setDepthTest(true);
        V3F_C4B_T2F_Quad quad = clipQuad(-1, -1, 1, 1);
        Texture2D* red = solidTexture(Color4B::RED);
        QuadCommand command;
        command.init(0, red->getName(), texturedState(), BlendFunc::NO_BLEND, &quad, 1, Mat4::IDENTITY, 0);
        TextureAtlas* quads = TextureAtlas::create(red, 1);
        ASSERT_NE(quads, nullptr);
        quads->updateQuad(&quad, 0);
        BatchCommand batch;
        batch.init(0, texturedState()->getGLProgram(), BlendFunc::NO_BLEND, quads, Mat4::IDENTITY, 0);
        renderer->addCommand(atlas ? static_cast<RenderCommand*>(&batch) : &command);
        renderer->render();
        renderer->setDepthTest(false);
        EXPECT_TRUE(near(pixel(kSize / 2, kSize / 2), Color4B::RED)) << (atlas ? "atlas" : "quad command");
    }
}

TEST_F(HeldDepthClearTest, ACustomCommandAfter2DBatchesFindsDepthCleared)
{
    leaveDepthAtNearPlane();
    clearFrameToBlack();
    Texture2D* red = solidTexture(Color4B::RED);
    // Batches drawn without the depth test (the renderer's and a sprite batch's atlas) leave the
    // clear held, for the custom command to find.
    V3F_C4B_T2F_Quad corner = clipQuad(-1, -1, -0.5f, -0.5f, Color4B::GREEN);
    QuadCommand batch;
    batch.init(0, solidTexture(Color4B::WHITE)->getName(), texturedState(), BlendFunc::NO_BLEND, &corner, 1,
               Mat4::IDENTITY, 0);
    renderer->addCommand(&batch);
    TextureAtlas* quads = TextureAtlas::create(solidTexture(Color4B::WHITE), 1);
    ASSERT_NE(quads, nullptr);
    quads->updateQuad(&corner, 0);
    BatchCommand atlas;
    atlas.init(0, texturedState()->getGLProgram(), BlendFunc::NO_BLEND, quads, Mat4::IDENTITY, 0);
    renderer->addCommand(&atlas);
    CustomCommand custom;
    custom.init(0);
    custom.func = [this, red] { drawDepthTestedQuadDirectly(red); };
    renderer->addCommand(&custom);
    renderer->render();
    EXPECT_TRUE(near(pixel(kSize / 2, kSize / 2), Color4B::RED));
}

TEST_F(HeldDepthClearTest, AClearThatWouldChangeNothingIsAbsorbedAndAnyOtherMakesTheHeldOneFirst)
{
    struct Case {
        const char* name;
        bool clearsDepth;
        float depth;
        unsigned stencilMask;
        int stencil;
        bool absorbed;
    };
    const Case cases[] = {
        {"depth to the held far plane", true, 1.0f, 0, 0, true},
        {"depth beyond the far plane, which GL clamps", true, 2.0f, 0, 0, true},
        {"stencil to the held 0", false, 0.25f, 0xFF, 0, true},
        {"stencil bits the mask keeps", false, 0.25f, 0xF0, 0x0F, true},
        {"depth nearer than the held", true, 0.25f, 0, 0, false},
        {"stencil to 1", false, 1.0f, 0xFF, 1, false},
    };
    for (const Case& c : cases) {
        leaveDepthAtNearPlane();
        clearFrameToBlack();
        EXPECT_EQ(renderer->absorbsDepthStencilClear(c.clearsDepth, c.depth, c.stencilMask, c.stencil), c.absorbed)
            << c.name;
        if (c.absorbed) continue;
        // The held clear was made then: depth is at the far plane now, and nothing is held any more.
        EXPECT_FALSE(renderer->absorbsDepthStencilClear(true, 1.0f, 0, 0)) << c.name;
        drawDepthTestedQuadDirectly(solidTexture(Color4B::RED));
        EXPECT_TRUE(near(pixel(kSize / 2, kSize / 2), Color4B::RED)) << c.name;
    }
    renderer->applyHeldDepthStencilClear();
    EXPECT_FALSE(renderer->absorbsDepthStencilClear(true, 1.0f, 0, 0)) << "with nothing held";
}

TEST_F(HeldDepthClearTest, TheHeldClearLeavesTheWriteMasksAndClearValuesAsItFoundThem)
{
    struct Case {
        const char* name;
        bool depthWrite;
        GLuint stencilMask;
        float clearDepth;
        int clearStencil;
    };
    const Case cases[] = {
        {"as the frame leaves them", false, ~0u, 1.0f, 0},
        {"all open and as held", true, ~0u, 1.0f, 0},
        {"all closed and others", false, 0x0F, 0.5f, 3},
        {"depth open, stencil closed", true, 0x0F, 0.5f, 0},
    };
    for (const Case& c : cases) {
        leaveDepthAtNearPlane();
        clearFrameToBlack(); // holds a clear to the far plane
        glDepthMask(c.depthWrite ? GL_TRUE : GL_FALSE);
        glStencilMask(c.stencilMask);
        glClearDepthf(c.clearDepth);
        glClearStencil(c.clearStencil);
        renderer->applyHeldDepthStencilClear();
        EXPECT_EQ(integer(GL_DEPTH_WRITEMASK), c.depthWrite ? GL_TRUE : GL_FALSE) << c.name;
        EXPECT_EQ(GLuint(integer(GL_STENCIL_WRITEMASK)) & 0xFF, c.stencilMask & 0xFF) << c.name;
        GLfloat clearDepth = -1;
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
        EXPECT_EQ(clearDepth, c.clearDepth) << c.name;
        EXPECT_EQ(integer(GL_STENCIL_CLEAR_VALUE), c.clearStencil) << c.name;
        drawDepthTestedQuadDirectly(solidTexture(Color4B::RED));
        EXPECT_TRUE(near(pixel(kSize / 2, kSize / 2), Color4B::RED)) << c.name << ": depth cleared to the far plane";
    }
    glDepthMask(GL_FALSE);
    glStencilMask(~0u);
    glClearDepthf(1.0f);
    glClearStencil(0);
}

} // namespace
