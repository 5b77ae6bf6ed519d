#include "tests/3d/CameraSceneTest.h"

#include <string>
#include <vector>

#include "tests/3d/ThreeDTestSupport.h"
#include "tests/scene/SceneTestSupport.h"
#include "vexel/3d/VXBillBoard.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

using vexel::BillBoard;
using vexel::Camera;
using vexel::Mat4;
using vexel::Node;
using vexel::Vec3;
using vexel_test::Pixel;
using vexel_test::readPixel;

namespace {

class JournalBoard : public BillBoard {
public:
    static JournalBoard* create(vexel::Texture2D* texture, std::vector<std::string>* journal)
    {
        auto* board = new JournalBoard();
        board->initWithTexture(texture);
        board->_journal = journal;
        board->autorelease();
        return board;
    }
    void draw(vexel::Renderer* renderer, const Mat4& transform, uint32_t flags) override
    {
        _journal->push_back("draw board");
        BillBoard::draw(renderer, transform, flags);
    }

private:
    std::vector<std::string>* _journal = nullptr;
};

Vec3 column(const Mat4& m, int c)
{
    return Vec3(m.m[4 * c], m.m[4 * c + 1], m.m[4 * c + 2]);
}

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class BillBoardTest : public vexel_test::CameraSceneTest {
protected:
    void SetUp() override
    {
        vexel_test::CameraSceneTest::SetUp();
        if (HasFatalFailure()) return;
        camera->setPosition3D(Vec3(0, 0, 10));
    }

    std::vector<std::string> journal; // outlives the nodes, which write to it until the director ends

    // The draws in the journal, in order (it records the nodes' lifecycle as well).
    std::vector<std::string> draws() const
    {
        std::vector<std::string> drawn;
        for (const std::string& entry : journal) {
            if (entry.rfind("draw ", 0) == 0) drawn.push_back(entry);
        }
        return drawn;
    }

    vexel::Texture2D* flatTexture(const std::string& key, const Pixel& color)
    {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), color.begin(), color.end());
        auto* image = new vexel::Image();
        image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), 4, 4, 8);
        vexel::Texture2D* texture = director->getTextureCache()->addImage(image, key);
        image->release();
        return texture;
    }

    BillBoard* addBoard(const Vec3& position, BillBoard::Mode mode, const Pixel& color = Pixel{255, 0, 0, 255})
    {
        BillBoard* board = addSeen(BillBoard::createWithTexture(flatTexture("board", color), mode));
        board->setPosition3D(position);
        return board;
    }

    // Where the anchor point of the billboard's quad lies in the world.
    static Vec3 anchorInWorld(const BillBoard* board)
    {
        Vec3 anchor(board->getAnchorPointInPoints().x, board->getAnchorPointInPoints().y, 0);
        board->getModelViewMatrix().transformPoint(&anchor);
        return anchor;
    }
};

} // namespace

TEST_F(BillBoardTest, EachBillboardTurnsToTheCameraOrAllLieParallelToItsView)
{
    BillBoard* left = addBoard(Vec3(-5, 0, 0), BillBoard::Mode::FACE_CAMERA_POSITION);
    BillBoard* right = addBoard(Vec3(5, 0, 0), BillBoard::Mode::FACE_CAMERA_POSITION);
    EXPECT_EQ(left->getMode(), BillBoard::Mode::FACE_CAMERA_POSITION);
    run();
    expectNear(column(left->getModelViewMatrix(), 2).getNormalized(), Vec3(5, 0, 10).getNormalized());
    expectNear(column(right->getModelViewMatrix(), 2).getNormalized(), Vec3(-5, 0, 10).getNormalized());
    expectNear(column(left->getModelViewMatrix(), 1).getNormalized(), Vec3(0, 1, 0));
    expectNear(anchorInWorld(left), Vec3(-5, 0, 0));

    left->setMode(BillBoard::Mode::FACE_CAMERA_PLANE);
    right->setMode(BillBoard::Mode::FACE_CAMERA_PLANE);
    // The camera turned a little about y: the view direction, not the position, counts.
    camera->setRotationQuat(vexel::Quaternion(Vec3(0, 1, 0), 0.3f));
    tick();
    const Vec3 back(std::sin(0.3f), 0, std::cos(0.3f));
    expectNear(column(left->getModelViewMatrix(), 2).getNormalized(), back);
    expectNear(column(right->getModelViewMatrix(), 2).getNormalized(), back);
    expectNear(anchorInWorld(right), Vec3(5, 0, 0)); // the quad turns about its anchor
}

TEST_F(BillBoardTest, KeepsItsScaleAndPositionButNotItsRotation)
{
    BillBoard* board = addBoard(Vec3(3, 2, -4), BillBoard::Mode::FACE_CAMERA_POSITION);
    board->setAnchorPoint(vexel::Vec2(0.25f, 0.75f));
    board->setScale(2);
    board->setRotation3D(Vec3(30, 40, 50));
    run();
    const Mat4& facing = board->getModelViewMatrix();
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(column(facing, c).length(), 2, 1e-4f) << "column " << c;
    expectNear(column(facing, 2).getNormalized(), (Vec3(0, 0, 10) - Vec3(3, 2, -4)).getNormalized());
    expectNear(anchorInWorld(board), Vec3(3, 2, -4));

    // At the camera's own position the direction is zero: it lies along the camera's z axis.
    board->setPosition3D(Vec3(0, 0, 10));
    camera->setRotationQuat(vexel::Quaternion(Vec3(1, 0, 0), 0.5f));
    tick();
    expectNear(column(board->getModelViewMatrix(), 2).getNormalized(), Vec3(0, std::sin(0.5f), -std::cos(0.5f)));
}

TEST_F(BillBoardTest, ChildrenTurnWithItInZOrderAroundItsOwnDraw)
{
    JournalBoard* board = addSeen(JournalBoard::create(flatTexture("board", Pixel{255, 0, 0, 255}), &journal));
    board->setPosition3D(Vec3(4, 0, 0));
    vexel_test::JournalNode* behind = vexel_test::JournalNode::create("behind", &journal);
    vexel_test::JournalNode* front = vexel_test::JournalNode::create("front", &journal);
    behind->setCameraMask(kCameraFlag);
    front->setCameraMask(kCameraFlag);
    front->setPosition3D(Vec3(1, 2, 0));
    board->addChild(front, 1);
    board->addChild(behind, -1);
    run();
    EXPECT_EQ(draws(), (std::vector<std::string>{"draw behind", "draw board", "draw front"}));
    Mat4 expected = board->getModelViewMatrix() * front->getNodeToParentTransform();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(front->getModelViewMatrix().m[i], expected.m[i], 1e-4f);

    // Excluded by the camera's flag, the billboard does not draw but its children do.
    journal.clear();
    board->setCameraMask(4, false);
    tick();
    EXPECT_EQ(draws(), (std::vector<std::string>{"draw behind", "draw front"}));
    // Hidden, nothing of it is visited.
    journal.clear();
    board->setVisible(false);
    tick();
    EXPECT_TRUE(draws().empty());

    // Visited while no camera renders, it draws nothing and keeps its last facing.
    board->setVisible(true);
    board->setCameraMask(kCameraFlag, false);
    tick();
    const Mat4 lastFacing = board->getModelViewMatrix();
    journal.clear();
    ASSERT_EQ(Camera::getVisitingCamera(), nullptr);
    board->visit(director->getRenderer(), Mat4::IDENTITY, 1);
    EXPECT_TRUE(draws().empty());
    for (int i = 0; i < 16; ++i) EXPECT_EQ(board->getModelViewMatrix().m[i], lastFacing.m[i]);
}

TEST_F(BillBoardTest, FacesTheCameraOnScreenAndTheNearerOneIsDrawnLast)
{
    // Turned edge-on to the camera, a plain sprite would vanish; the billboard still faces it.
    BillBoard* board = addBoard(Vec3(0, 0, 0), BillBoard::Mode::FACE_CAMERA_POSITION);
    board->setRotation3D(Vec3(0, 90, 0));
    run();
    EXPECT_EQ(readPixel(32, 32), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(readPixel(2, 2), (Pixel{0, 0, 0, 255}));

    // A blue one nearer the camera, with the lower global Z order: depth decides, it is on top.
    BillBoard* nearer = addSeen(BillBoard::createWithTexture(flatTexture("nearer", Pixel{0, 0, 255, 255}),
                                                             BillBoard::Mode::FACE_CAMERA_PLANE));
    nearer->setPosition3D(Vec3(0, 0, 3));
    nearer->setScale(0.5f);
    nearer->setGlobalZOrder(-5);
    board->setGlobalZOrder(5);
    tick();
    EXPECT_EQ(readPixel(32, 32), (Pixel{0, 0, 255, 255}));
}

TEST_F(BillBoardTest, CreateFailsWithoutItsImage)
{
    EXPECT_EQ(BillBoard::create("no-such-image.png"), nullptr);
    EXPECT_EQ(BillBoard::createWithTexture(nullptr), nullptr);
    BillBoard* plain = BillBoard::create(BillBoard::Mode::FACE_CAMERA_PLANE);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getMode(), BillBoard::Mode::FACE_CAMERA_PLANE);
    const std::string file = vexel_test::writeFlatImage("board.png", Pixel{0, 255, 0, 255}, 8);
    BillBoard* part = BillBoard::create(file, vexel::Rect(0, 0, 4, 2));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize().width, 4);
    EXPECT_EQ(part->getMode(), BillBoard::Mode::FACE_CAMERA_POSITION);
}
