// A node of thousands of children visits its plain sprites in one pass shared out to the frame's
// workers, and a sprite batch of thousands places them so: frame after frame of moving sprites,
// mixed with everything the pass leaves to the children's own visits (other nodes, sprites with
// children, of another texture, tinted, hidden, culled, turned, flipped, of another global order or
// camera, a subclass, a visit that changes the list), the picture, the draw calls and the drawn
// indices are those of visiting every child one by one, and no reference count changes in the
// workers' part of the pass.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "vexel/core/VXFrameWorkers.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXDrawNode.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scene/VXSpritePass.h"

namespace {

constexpr int kPassWidth = 160;
constexpr int kPassHeight = 120;
// Above the pass's minimum, and more than one batch of quads drawn ahead holds.
constexpr int kPassChildren = 3000;
constexpr int kPassFrames = 4;

// A sprite of its own class, which the pass leaves to its own visit.
class PassOwnSprite : public vexel::Sprite {
public:
    static PassOwnSprite* create(vexel::Texture2D* texture, const vexel::Rect& rect)
    {
        auto* sprite = new PassOwnSprite;
        if (!sprite->initWithTexture(texture, rect)) {
            delete sprite;
            return nullptr;
        }
        sprite->autorelease();
        return sprite;
    }
};

// A node whose first visit takes a later sibling out of the list and adds a sprite at its end, as a
// visit may.
class ListChangingNode : public vexel::Node {
public:
    static ListChangingNode* create(vexel::Sprite* added)
    {
        auto* node = new ListChangingNode;
        node->init();
        node->autorelease();
        node->_added = added;
        added->retain();
        return node;
    }
    ~ListChangingNode() override
    {
        if (_added) _added->release();
    }
    void visit(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override
    {
        Node::visit(renderer, transform, flags);
        if (!_added || !_parent) return;
        const vexel::Vector<Node*>& siblings = _parent->getChildren();
        const ssize_t at = siblings.getIndex(this);
        if (at >= 0 && at + 10 < siblings.size()) _parent->removeChild(siblings.at(at + 10));
        _parent->addChild(_added);
        _added->release();
        _added = nullptr;
    }

private:
    vexel::Sprite* _added = nullptr;
};

class SpritePassDraw : public vexel_test::DirectorGLTestOf<kPassWidth, kPassHeight> {
protected:
    void SetUp() override
    {
        DirectorGLTestOf::SetUp();
        director->setClearColor(vexel::Color4F(0, 0, 0.25f, 1));
        director->setProjection(vexel::Director::Projection::_2D);
        sheets[0] = makeSheet(0);
        sheets[1] = makeSheet(90);
    }

    void TearDown() override
    {
        vexel::SpritePass::setEnabled(true);
        for (vexel::Texture2D* sheet : sheets) {
            if (sheet) sheet->release();
        }
        DirectorGLTestOf::TearDown();
    }

    // 4 x 2 cells of 16 pixels, each its own colour with a gradient, the last half transparent.
    static vexel::Texture2D* makeSheet(int shift)
    {
        std::vector<uint8_t> pixels(64 * 32 * 4);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = pixels.data() + 4 * (y * 64 + x);
                const int cell = x / 16 + 4 * (y / 16);
                p[0] = uint8_t(30 * cell + 8 * (x % 16) + shift);
                p[1] = uint8_t(240 - 28 * cell);
                p[2] = uint8_t(40 + 12 * (y % 16) + shift);
                p[3] = cell == 7 ? 128 : 255;
            }
        }
        auto* sheet = new vexel::Texture2D;
        if (!sheet->initWithData(pixels.data(), pixels.size(), vexel::Texture2D::PixelFormat::RGBA8888, 64, 32,
                                 vexel::Size(64, 32))) {
            sheet->release();
            return nullptr;
        }
        return sheet;
    }

    static vexel::Rect cellOf(int i) { return vexel::Rect(float(i % 4 * 16), float(i / 4 % 2 * 16), 9, 7); }
    static vexel::Vec2 placeOf(int i)
    {
        return vexel::Vec2(float((i * 37) % (kPassWidth - 40) + 20), float((i * 53) % (kPassHeight - 40) + 20));
    }

    // Sprite i as the mixed crowd has it: most plain, some tinted, hidden, turned, flipped, off the
    // view, of the second sheet, of another global order or camera, or with a child.
    vexel::Sprite* mixedSprite(int i)
    {
        vexel::Texture2D* sheet = sheets[i % 13 == 0 ? 1 : 0];
        vexel::Sprite* sprite = i % 43 == 12 ? PassOwnSprite::create(sheet, cellOf(i)) : vexel::Sprite::createWithTexture(sheet, cellOf(i));
        sprite->setPosition(placeOf(i));
        if (i % 5 == 0) sprite->setColor(vexel::Color3B(255, uint8_t(i % 256), 64));
        if (i % 11 == 0) sprite->setOpacity(120);
        if (i % 17 == 3) sprite->setVisible(false);
        if (i % 19 == 4) sprite->setPosition(vexel::Vec2(-50, float(i % kPassHeight)));
        if (i % 23 == 6) sprite->setGlobalZOrder(1);
        if (i % 29 == 8) {
            sprite->setRotation(30);
            sprite->setScale(1.5f);
        }
        if (i % 31 == 9) sprite->setFlippedX(true);
        if (i % 37 == 10) sprite->setCameraMask(2);
        if (i % 89 == 7) {
            vexel::Sprite* child = vexel::Sprite::createWithTexture(sheet, cellOf(i + 1));
            child->setPosition(vexel::Vec2(3, 2));
            sprite->addChild(child);
        }
        return sprite;
    }

    // Moves every sprite in `sprites` a step a frame, wrapping in the view: sprites that left it
    // come back, and culled ones are tested again.
    static void moveEachFrame(vexel::Node* owner, const std::shared_ptr<std::vector<vexel::Sprite*>>& sprites)
    {
        owner->schedule(
            [sprites](float) {
                for (size_t i = 0; i < sprites->size(); ++i) {
                    vexel::Sprite* sprite = (*sprites)[i];
                    vexel::Vec2 p = sprite->getPosition() + vexel::Vec2(float(i % 7) - 3, float(i % 5) - 2);
                    if (p.x < -60) p.x += kPassWidth + 60;
                    if (p.x > kPassWidth) p.x -= kPassWidth + 60;
                    if (p.y < 0) p.y += kPassHeight;
                    if (p.y > kPassHeight) p.y -= kPassHeight;
                    sprite->setPosition(p);
                }
            },
            "move");
    }

    struct Frame {
        std::vector<uint8_t> pixels;
        uint64_t drawCalls = 0;
        uint64_t indices = 0;
    };

    // The frames of a scene that `build` fills, drawn with the pass on or off.
    std::vector<Frame> drawFrames(bool pass, const std::function<void(vexel::Scene*)>& build)
    {
        vexel::SpritePass::setEnabled(pass);
        vexel::Scene* scene = vexel::Scene::create();
        build(scene);
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        std::vector<Frame> frames;
        const uint64_t passes = vexel::SpritePass::passesRun();
        for (int f = 0; f < kPassFrames; ++f) {
            const uint64_t changes = vexel::FrameWorkers::referenceCountChangesInPasses();
            tick();
            EXPECT_EQ(vexel::FrameWorkers::referenceCountChangesInPasses(), changes)
                << "a reference count changed in the workers' part of frame " << f;
            frames.push_back({readAll(), nodeDrawCalls(), nodeDrawnIndices()});
        }
        // The pass takes the children in every frame, or in none.
        EXPECT_EQ(vexel::SpritePass::passesRun() - passes, pass ? uint64_t(kPassFrames) : 0u);
        return frames;
    }

    void expectSameFrames(const std::function<void(vexel::Scene*)>& build)
    {
        const std::vector<Frame> oneByOne = drawFrames(false, build);
        const std::vector<Frame> inPass = drawFrames(true, build);
        for (int f = 0; f < kPassFrames; ++f) {
            SCOPED_TRACE(f);
            size_t unlike = 0, lit = 0;
            for (size_t p = 0; p + 3 < oneByOne[f].pixels.size(); p += 4) {
                const uint8_t* a = &oneByOne[f].pixels[p];
                const uint8_t* b = &inPass[f].pixels[p];
                if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ++unlike;
                if (a[0] || a[1] || a[2] != 64) ++lit;
            }
            EXPECT_EQ(unlike, 0u);
            EXPECT_GT(lit, size_t(kPassWidth * kPassHeight / 2)) << "the sprites cover most of the view";
            EXPECT_EQ(inPass[f].drawCalls, oneByOne[f].drawCalls);
            EXPECT_EQ(inPass[f].indices, oneByOne[f].indices);
        }
    }

    vexel::Texture2D* sheets[2] = {nullptr, nullptr};
};

TEST_F(SpritePassDraw, DrawsAMovingCrowdAsVisitingEachSprite)
{
    // Tinted sprites among the others; none tinted; none tinted but one placed off the plane z = 0
    // in every batch.
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        expectSameFrames([&](vexel::Scene* scene) {
            auto sprites = std::make_shared<std::vector<vexel::Sprite*>>();
            for (int i = 0; i < kPassChildren; ++i) {
                vexel::Sprite* sprite = vexel::Sprite::createWithTexture(sheets[0], cellOf(i));
                sprite->setPosition(placeOf(i));
                if (kind == 0 && i % 5 == 0) sprite->setColor(vexel::Color3B(255, uint8_t(i % 256), 64));
                if (kind == 0 && i % 11 == 0) sprite->setOpacity(120);
                if (kind == 2 && i % 1000 == 500) sprite->setPositionZ(0.5f);
                scene->addChild(sprite);
                sprites->push_back(sprite);
            }
            moveEachFrame(scene, sprites);
        });
    }
}

TEST_F(SpritePassDraw, LeavesWhatItCannotDrawToTheChildrensOwnVisits)
{
    expectSameFrames([&](vexel::Scene* scene) {
        auto sprites = std::make_shared<std::vector<vexel::Sprite*>>();
        for (int i = 0; i < kPassChildren; ++i) {
            if (i % 97 == 5) {
                vexel::DrawNode* box = vexel::DrawNode::create();
                box->drawSolidRect(placeOf(i), placeOf(i) + vexel::Vec2(6, 5), vexel::Color4F(1, 1, 0, 1));
                scene->addChild(box);
            }
            vexel::Sprite* sprite = mixedSprite(i);
            scene->addChild(sprite);
            sprites->push_back(sprite);
        }
        moveEachFrame(scene, sprites);
    });
}

TEST_F(SpritePassDraw, FollowsAVisitThatChangesTheList)
{
    expectSameFrames([&](vexel::Scene* scene) {
        for (int i = 0; i < kPassChildren; ++i) {
            if (i == kPassChildren / 2) {
                vexel::Sprite* added = vexel::Sprite::createWithTexture(sheets[1], cellOf(3));
                added->setPosition(vexel::Vec2(kPassWidth / 2.0f, kPassHeight / 2.0f));
                added->setScale(4);
                scene->addChild(ListChangingNode::create(added));
            }
            vexel::Sprite* sprite = vexel::Sprite::createWithTexture(sheets[0], cellOf(i));
            sprite->setPosition(placeOf(i));
            scene->addChild(sprite);
        }
    });
}

TEST_F(SpritePassDraw, PlacesTheSpritesOfALargeBatch)
{
    expectSameFrames([&](vexel::Scene* scene) {
        vexel::SpriteBatchNode* batch = vexel::SpriteBatchNode::createWithTexture(sheets[0], kPassChildren);
        auto sprites = std::make_shared<std::vector<vexel::Sprite*>>();
        for (int i = 0; i < kPassChildren; ++i) {
            vexel::Sprite* sprite = vexel::Sprite::createWithTexture(sheets[0], cellOf(i));
            sprite->setPosition(placeOf(i));
            if (i % 5 == 0) sprite->setColor(vexel::Color3B(255, uint8_t(i % 256), 64));
            if (i % 17 == 3) sprite->setVisible(false);
            if (i % 29 == 8) {
                sprite->setRotation(30);
                sprite->setScale(1.5f);
            }
            if (i % 31 == 9) sprite->setFlippedY(true);
            batch->addChild(sprite);
            if (i % 89 == 7) {
                vexel::Sprite* child = vexel::Sprite::createWithTexture(sheets[0], cellOf(i + 1));
                child->setPosition(vexel::Vec2(3, 2));
                sprite->addChild(child);
            }
            sprites->push_back(sprite);
        }
        scene->addChild(batch);
        moveEachFrame(scene, sprites);
    });
}

TEST_F(SpritePassDraw, DrawsALargeBatchAheadBlockByBlock)
{
    // More sprites than a block of 16-bit indices addresses, so that whole blocks are drawn while
    // the rest are placed: moving, some tinted, some hidden; a sprite with a child in the second
    // block (the blocks from there wait for the render); a sprite beneath them all that shows
    // from a later frame on, after the batch, undoing what was drawn ahead.
    constexpr int kBatchSprites = 40000;
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        const auto build = [&](vexel::Scene* scene) {
            vexel::SpriteBatchNode* batch = vexel::SpriteBatchNode::createWithTexture(sheets[0], kBatchSprites);
            auto sprites = std::make_shared<std::vector<vexel::Sprite*>>();
            for (int i = 0; i < kBatchSprites; ++i) {
                vexel::Sprite* sprite = vexel::Sprite::createWithTexture(sheets[0], cellOf(i));
                sprite->setPosition(placeOf(i));
                if (i % 5 == 0) sprite->setColor(vexel::Color3B(255, uint8_t(i % 256), 64));
                if (i % 17 == 3) sprite->setVisible(false);
                batch->addChild(sprite);
                if (kind == 1 && i == 20000) {
                    vexel::Sprite* child = vexel::Sprite::createWithTexture(sheets[0], cellOf(i + 1));
                    child->setPosition(vexel::Vec2(3, 2));
                    sprite->addChild(child);
                }
                sprites->push_back(sprite);
            }
            scene->addChild(batch);
            if (kind == 2) {
                vexel::Sprite* underlay = vexel::Sprite::createWithTexture(sheets[1], cellOf(2));
                underlay->setScale(6);
                underlay->setPosition(vexel::Vec2(kPassWidth / 2.0f, kPassHeight / 2.0f));
                underlay->setGlobalZOrder(-1);
                underlay->setVisible(false);
                scene->addChild(underlay);
                int frame = 0;
                scene->schedule([underlay, frame](float) mutable {
                    if (++frame == 2) underlay->setVisible(true);
                }, "show");
            }
            moveEachFrame(scene, sprites);
        };
        expectSameFrames(build);
    }
}

} // namespace
