#include <gtest/gtest.h>

#include <GLES2/gl2ext.h>

#include "tests/3d/MeshTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/3d/VXMesh.h"
#include "vexel/3d/VXMeshVertexIndexData.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXMaterial.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"
#include "vexel/renderer/VXVertexIndexData.h"
#include "vexel/scene/VXLight.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;
using vexel_test::MeshNode;
using vexel_test::rectangleMesh;

namespace {

class MeshTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        scene = Scene::create();
        director->runWithScene(scene);
        node = MeshNode::create();
        scene->addChild(node);
    }

    // A mesh of the rectangle with the program of `key` (its own state).
    Mesh* addMesh(float x0, float x1, const char* key)
    {
        MeshVertexData* data = MeshVertexData::create(rectangleMesh(x0, 0, x1, kViewHeight));
        vertexData.pushBack(data);
        Mesh* mesh = Mesh::create("rect", data->getMeshIndexDataByIndex(0));
        mesh->setGLProgramState(GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(key)));
        node->meshes.pushBack(mesh);
        return mesh;
    }

    Scene* scene = nullptr;
    MeshNode* node = nullptr;
    Vector<MeshVertexData*> vertexData;
};

} // namespace

TEST_F(MeshTest, VertexDataSharesOneBufferAndFindsPartsById)
{
    MeshData mesh;
    mesh.attributes = {{3, GL_FLOAT, 0, 12}, {2, GL_FLOAT, 2, 8}, {3, GL_FLOAT, 6, 12}};
    mesh.vertices.assign(96, 0.0f);
    mesh.vertices[8 * 5 + 1] = 7.0f; // vertex 5's y
    mesh.partIndices = {{0, 1, 2}, {5}, {}, {3}};
    mesh.partIds = {"a", "b"};          // fewer ids than parts
    mesh.partAABBs = {AABB(), AABB()};  // fewer boxes than parts: every box is computed
    MeshVertexData* data = MeshVertexData::create(mesh);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getVertexBuffer()->getSizePerVertex(), 32);
    EXPECT_EQ(data->getVertexBuffer()->getVertexNumber(), 12);
    const VertexStreamAttribute* normal = data->getVertexData()->getStreamAttribute(6);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->offset, 20);
    EXPECT_EQ(data->getVertexData()->getStreamAttribute(2)->offset, 12);
    EXPECT_TRUE(data->hasVertexAttrib(2));
    EXPECT_FALSE(data->hasVertexAttrib(7));

    ASSERT_EQ(data->getMeshIndexDataCount(), 4);
    EXPECT_EQ(data->findIndexDataById("b"), data->getMeshIndexDataByIndex(1));
    EXPECT_EQ(data->findIndexDataById(""), data->getMeshIndexDataByIndex(2)); // the first without an id
    EXPECT_EQ(data->getMeshIndexDataByIndex(1)->getAABB()._max.y, 7.0f);
    // A part without indices has the empty box and no buffer.
    EXPECT_EQ(data->getMeshIndexDataByIndex(2)->getAABB()._min.x, 99999.0f);
    EXPECT_EQ(data->getMeshIndexDataByIndex(2)->getIndexBuffer(), nullptr);
    EXPECT_EQ(data->getMeshIndexDataByIndex(0)->getVertexBuffer(), data->getVertexBuffer());

    // Two parts of one id: the first is found.
    MeshData twice = rectangleMesh(0, 0, 1, 1);
    twice.partIndices.push_back({3, 2, 1});
    twice.partIds.push_back("rect");
    MeshVertexData* second = MeshVertexData::create(twice);
    EXPECT_EQ(second->findIndexDataById("rect"), second->getMeshIndexDataByIndex(0));

    LogCapture logs;
    MeshData outside = rectangleMesh(0, 0, 1, 1);
    outside.partIndices[0].push_back(4);
    EXPECT_EQ(MeshVertexData::create(outside), nullptr);
    EXPECT_TRUE(logs.contains("past its 4 vertices"));
}

TEST_F(MeshTest, APartOutlivingItsVertexDataKeepsItsBuffersAndForgetsTheOwner)
{
    MeshVertexData* data = MeshVertexData::create(rectangleMesh(0, 0, 1, 1));
    MeshIndexData* part = data->getMeshIndexDataByIndex(0);
    part->retain();
    VertexBuffer* buffer = data->getVertexBuffer();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(part->getMeshVertexData(), nullptr);
    EXPECT_EQ(part->getVertexBuffer(), buffer);
    EXPECT_NE(buffer->getVBO(), 0u);
    part->release();
}

TEST_F(MeshTest, TransparentAndTwoDimensionalMeshesBlendAndLeaveTheBatches)
{
    Mesh* mesh = addMesh(0, 32, GLProgram::SHADER_3D_POSITION);
    struct Case {
        float alpha;
        bool force2D;
        bool transparent;
        bool is3D;
        bool blend;
    } cases[] = {{1.0f, false, false, true, false}, {0.99f, false, true, true, true}, {1.0f, true, false, false, true}};
    for (const Case& c : cases) {
        node->color.w = c.alpha;
        node->setGlobalZOrder(5);
        mesh->setForce2DQueue(c.force2D);
        tick();
        const MeshCommand& command = mesh->getMeshCommand();
        EXPECT_EQ(command.isTransparent(), c.transparent) << c.alpha;
        EXPECT_EQ(command.isSkipBatching(), c.transparent);
        EXPECT_EQ(command.is3D(), c.is3D);
        EXPECT_EQ(command.getGlobalOrder(), c.transparent ? 0.0f : 5.0f);
        EXPECT_EQ(mesh->getMaterial()->getStateBlock()->isBlend(), c.blend);
        EXPECT_TRUE(mesh->getMaterial()->getStateBlock()->isDepthWrite());
    }
}

TEST_F(MeshTest, MissingTexturesShareOneDummyAndVisibilityReportsChanges)
{
    Mesh* first = addMesh(0, 32, GLProgram::SHADER_3D_POSITION_TEXTURE);
    Mesh* second = addMesh(32, 64, GLProgram::SHADER_3D_POSITION_TEXTURE);
    first->setTexture(nullptr);
    Texture2D* dummy = director->getTextureCache()->getTextureForKey(Mesh::kDummyTextureKey);
    ASSERT_NE(dummy, nullptr);
    second->setTexture("no/such/file.png");
    EXPECT_EQ(first->getTexture(), dummy);
    EXPECT_EQ(second->getTexture(), dummy);
    // The dummy is one transparent black pixel.
    tick();
    EXPECT_EQ(pixel(16, 32)[0], 0);

    int calls = 0;
    first->setVisibleChangedCallback([&] { ++calls; });
    first->setVisible(true);
    EXPECT_EQ(calls, 0);
    first->setVisible(false);
    EXPECT_EQ(calls, 1);

    // A mesh without a material draws nothing, and nothing breaks.
    MeshVertexData* data = MeshVertexData::create(rectangleMesh(0, 0, 64, 64));
    node->meshes.pushBack(Mesh::create("bare", data->getMeshIndexDataByIndex(0)));
    tick();
}

// Lights reach lit programs through the normal attribute, unlit ones through their colour, each mesh
// with its own light mask in the same frame.
TEST_F(MeshTest, LightsFollowEachMeshsMaskAndTheShaderLimits)
{
    DirectionLight* red = DirectionLight::create(Vec3(0, 0, -1), Color3B(255, 0, 0));
    red->setLightFlag(1);
    DirectionLight* green = DirectionLight::create(Vec3(0, 0, -1), Color3B(0, 255, 0));
    green->setLightFlag(2);
    scene->addChild(red);
    scene->addChild(green);
    Mesh* left = addMesh(0, 32, GLProgram::SHADER_3D_POSITION_NORMAL);
    Mesh* right = addMesh(32, 64, GLProgram::SHADER_3D_POSITION_NORMAL);
    (void)left;
    (void)right;

    // One directional light in the programs: the first in the scene's list wins.
    tick();
    EXPECT_EQ(pixel(16, 32)[0], 255);
    EXPECT_EQ(pixel(16, 32)[1], 0);

    // Two sprites' worth of masks in one frame: the right half only sees the green light.
    auto* rightNode = MeshNode::create();
    rightNode->meshes.pushBack(node->meshes.at(1));
    node->meshes.erase(1);
    rightNode->lightMask = 2;
    scene->addChild(rightNode);
    tick();
    EXPECT_EQ(pixel(16, 32)[0], 255);
    EXPECT_EQ(pixel(48, 32)[0], 0);
    EXPECT_EQ(pixel(48, 32)[1], 255);

    // Unlit programs take ambient lights of their mask as colour.
    node->removeFromParent();
    rightNode->removeFromParent();
    auto* unlit = MeshNode::create();
    scene->addChild(unlit);
    MeshVertexData* data = MeshVertexData::create(rectangleMesh(0, 0, 64, 16));
    vertexData.pushBack(data);
    Mesh* flat = Mesh::create("flat", data->getMeshIndexDataByIndex(0));
    flat->setGLProgramState(GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_3D_POSITION)));
    unlit->meshes.pushBack(flat);
    AmbientLight* ambient = AmbientLight::create(Color3B(0, 0, 128));
    ambient->setLightFlag(4);
    scene->addChild(ambient);
    unlit->lightMask = 1;
    tick();
    EXPECT_EQ(pixel(32, 8)[2], 255) << "an ambient light outside the mask is ignored";
    unlit->lightMask = 4;
    tick();
    EXPECT_NEAR(pixel(32, 8)[2], 128, 1);
    EXPECT_EQ(pixel(32, 8)[0], 0);
}

// The colour a mesh sets on every draw reaches whatever values its pass holds at the time: after
// the state's program is replaced (its values rebuilt in place) and after the mesh takes a new
// state, never the values it found before.
TEST_F(MeshTest, ColourReachesTheValuesOfTheCurrentProgramAndState)
{
    static const char* const vert = "attribute vec4 a_position; void main() { gl_Position = VX_MVPMatrix * a_position; }";
    static const char* const swappedFrag = "uniform vec4 u_color; void main() { gl_FragColor = u_color.bgra; }";
    Mesh* mesh = addMesh(0, 64, GLProgram::SHADER_3D_POSITION);
    node->color = Vec4(1, 0, 0, 1);
    tick();
    EXPECT_EQ(pixel(32, 32)[0], 255);
    EXPECT_EQ(pixel(32, 32)[2], 0);

    GLProgram* swapped = GLProgram::createWithByteArrays(vert, swappedFrag);
    ASSERT_NE(swapped, nullptr);
    mesh->getGLProgramState()->setGLProgram(swapped);
    node->color = Vec4(0, 1, 0, 1);
    tick();
    EXPECT_EQ(pixel(32, 32)[1], 255) << "the rebuilt values get the colour";
    node->color = Vec4(1, 0, 0, 1);
    tick();
    EXPECT_EQ(pixel(32, 32)[0], 0);
    EXPECT_EQ(pixel(32, 32)[2], 255) << "red through the swapped channels";

    mesh->setGLProgramState(GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_3D_POSITION)));
    node->color = Vec4(0, 0, 1, 1);
    tick();
    EXPECT_EQ(pixel(32, 32)[0], 0);
    EXPECT_EQ(pixel(32, 32)[2], 255) << "a new state gets the colour";
}

// Opaque meshes drawn one after another keep what the one before left bound until the next binds
// its own state: each must still draw with its own state, and the frame must end on the defaults.
TEST_F(MeshTest, MeshesDrawnInARowEachUseTheirOwnStateAndTheRunEndsOnTheDefaults)
{
    auto* texture = new Texture2D();
    const uint8_t halfRed[4] = {255, 0, 0, 128};
    ASSERT_TRUE(texture->initWithData(halfRed, sizeof(halfRed), Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    texture->autorelease();
    // The middle rectangle faces away from the camera and is drawn only because its material does
    // not cull; the others cull.
    Mesh* meshes[] = {addMesh(0, 16, GLProgram::SHADER_3D_POSITION_TEXTURE),
                      addMesh(32, 16, GLProgram::SHADER_3D_POSITION_TEXTURE),
                      addMesh(32, 48, GLProgram::SHADER_3D_POSITION_TEXTURE)};
    for (Mesh* mesh : meshes) mesh->setTexture(texture);
    meshes[1]->getMaterial()->getStateBlock()->setCullFace(false);
    tick(2);

    // Opaque meshes draw without blending, every one of the run and not only its first.
    const std::array<uint8_t, 4> unblended{255, 0, 0, 128};
    for (int x : {8, 24, 40}) EXPECT_EQ(pixel(x, 32), unblended) << "x " << x;
    EXPECT_EQ(pixel(56, 32)[0], 0);

    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    EXPECT_FALSE(depthWrite);
    GLint vertexArray = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING_OES, &vertexArray);
    EXPECT_EQ(vertexArray, 0);
}

// A mesh keeps its part's buffer names and index count for its draws: given another part, it draws
// that part's count from then on.
TEST_F(MeshTest, AMeshGivenAnotherPartDrawsThatPartsIndices)
{
    Mesh* mesh = addMesh(0, 64, GLProgram::SHADER_3D_POSITION);
    tick();
    EXPECT_EQ(nodeDrawnIndices(), 6u);
    MeshData triangle = rectangleMesh(0, 0, 64, kViewHeight);
    triangle.partIndices.push_back({0, 1, 2});
    triangle.partIds.push_back("half");
    MeshVertexData* data = MeshVertexData::create(triangle);
    ASSERT_NE(data, nullptr);
    vertexData.pushBack(data);
    mesh->setMeshIndexData(data->findIndexDataById("half"));
    tick();
    EXPECT_EQ(nodeDrawnIndices(), 3u);
    EXPECT_EQ(mesh->getIndexCount(), 3);
}
