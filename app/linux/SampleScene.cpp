#include "app/linux/SampleScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/scene/VXDrawNode.h"
#include "vexel/scene/VXParallaxNode.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace {

using vexel::Color4F;
using vexel::Vec2;

constexpr const char* kSheet = "res/sheet.plist";

// A small fixed generator, so every run (and every screenshot) shows the same scene.
struct Dice {
    uint32_t state = 12345;
    float next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float between(float lo, float hi) { return lo + (hi - lo) * next(); }
};

vexel::DrawNode* scenery(const vexel::Size& size)
{
    vexel::DrawNode* draw = vexel::DrawNode::create();
    const int bands = 16;
    for (int i = 0; i < bands; ++i) {
        const float t = static_cast<float>(i) / bands;
        const float y0 = size.height * 0.25f + (size.height * 0.75f) * t;
        const float y1 = y0 + size.height * 0.75f / bands + 1;
        draw->drawSolidRect(Vec2(0, y0), Vec2(size.width, y1), Color4F(0.25f + 0.3f * t, 0.5f + 0.3f * t, 0.85f, 1));
    }
    draw->drawDot(Vec2(size.width * 0.82f, size.height * 0.8f), 52, Color4F(1, 0.85f, 0.3f, 1));
    draw->drawCircle(Vec2(size.width * 0.82f, size.height * 0.8f), 64, 0, 48, false, Color4F(1, 0.9f, 0.5f, 1));
    const Vec2 hills[] = {{0, size.height * 0.25f}, {size.width * 0.2f, size.height * 0.42f},
                          {size.width * 0.45f, size.height * 0.3f}, {size.width * 0.7f, size.height * 0.45f},
                          {size.width, size.height * 0.28f}, {size.width, 0}, {0, 0}};
    draw->drawPolygon(hills, 7, Color4F(0.3f, 0.6f, 0.25f, 1), 2, Color4F(0.15f, 0.35f, 0.12f, 1));
    draw->drawSolidRect(Vec2(0, 0), Vec2(size.width, size.height * 0.12f), Color4F(0.45f, 0.3f, 0.18f, 1));
    draw->drawSegment(Vec2(40, size.height * 0.12f), Vec2(size.width - 40, size.height * 0.12f), 3,
                      Color4F(0.2f, 0.12f, 0.05f, 1));
    draw->drawCubicBezier(Vec2(60, size.height * 0.55f), Vec2(260, size.height * 0.95f),
                          Vec2(460, size.height * 0.2f), Vec2(660, size.height * 0.6f), 40, Color4F(1, 1, 1, 0.8f));
    return draw;
}

// Clouds that drift at half (far) and full (near) speed of the parallax node.
vexel::ParallaxNode* clouds(const vexel::Size& size)
{
    vexel::ParallaxNode* parallax = vexel::ParallaxNode::create();
    Dice dice;
    for (int i = 0; i < 8; ++i) {
        vexel::Sprite* cloud = vexel::Sprite::createWithSpriteFrameName("cloud.png");
        if (!cloud) continue;
        const bool far = i % 2 == 0;
        cloud->setScale(far ? 2.0f : 3.5f);
        cloud->setOpacity(far ? 160 : 230);
        parallax->addChild(cloud, far ? 0 : 1, Vec2(far ? 0.4f : 1.0f, 0),
                           Vec2(dice.between(0, size.width * 1.5f), size.height * dice.between(0.6f, 0.92f)));
    }
    parallax->schedule([parallax](float dt) { parallax->setPositionX(parallax->getPositionX() - 40 * dt); },
                       "drift");
    return parallax;
}

struct Mover {
    vexel::Sprite* sprite;
    Vec2 velocity;
    float spin;
};

// One batch of bouncing sprites of the sheet: a single draw call however many there are.
vexel::SpriteBatchNode* bouncers(const vexel::Size& size, int count)
{
    vexel::SpriteFrame* first = vexel::SpriteFrameCache::getInstance()->getSpriteFrameByName("ball.png");
    vexel::SpriteBatchNode* batch = vexel::SpriteBatchNode::createWithTexture(first->getTexture(), count);
    if (!batch) return nullptr;
    const char* names[] = {"ball.png", "star.png", "gem.png", "gold", "leaf.png", "crate.png"};
    auto movers = std::make_shared<std::vector<Mover>>();
    Dice dice;
    for (int i = 0; i < count; ++i) {
        vexel::Sprite* sprite = vexel::Sprite::createWithSpriteFrameName(names[i % 6]);
        if (!sprite) continue;
        sprite->setPosition(dice.between(20, size.width - 20), dice.between(size.height * 0.15f, size.height - 20));
        sprite->setScale(dice.between(0.6f, 1.3f));
        sprite->setFlippedX(i % 3 == 0);
        batch->addChild(sprite, i % 4);
        movers->push_back({sprite, Vec2(dice.between(-120, 120), dice.between(-90, 90)), dice.between(-90, 90)});
    }
    batch->schedule(
        [movers, size](float dt) {
            for (Mover& m : *movers) {
                Vec2 p = m.sprite->getPosition() + m.velocity * dt;
                if (p.x < 16 || p.x > size.width - 16) m.velocity.x = -m.velocity.x;
                if (p.y < size.height * 0.14f || p.y > size.height - 16) m.velocity.y = -m.velocity.y;
                m.sprite->setPosition(p);
                m.sprite->setRotation(m.sprite->getRotation() + m.spin * dt);
            }
        },
        "bounce");
    return batch;
}

// Stand-alone sprites showing a rotated frame, flips, colour and opacity.
void showcase(vexel::Scene* scene, const vexel::Size& size)
{
    const float y = size.height * 0.06f + 24;
    const struct {
        const char* frame;
        bool flipX, flipY;
        vexel::Color3B color;
        uint8_t opacity;
        float scale;
    } cases[] = {
        {"ship.png", false, false, vexel::Color3B(255, 255, 255), 255, 2.0f},
        {"ship.png", false, true, vexel::Color3B(255, 255, 255), 255, 2.0f},
        {"crate.png", false, false, vexel::Color3B(120, 200, 255), 255, 1.5f},
        {"star.png", false, false, vexel::Color3B(255, 255, 255), 110, 2.0f},
        {"red-ball", true, false, vexel::Color3B(255, 255, 255), 255, 1.5f},
    };
    float x = size.width * 0.18f;
    for (const auto& c : cases) {
        vexel::Sprite* sprite = vexel::Sprite::createWithSpriteFrameName(c.frame);
        if (!sprite) continue;
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        sprite->setScale(c.scale);
        sprite->setPosition(x, y + 30);
        scene->addChild(sprite, 10);
        x += size.width * 0.16f;
    }
}

} // namespace

vexel::Scene* createSampleScene()
{
    vexel::SpriteFrameCache* frames = vexel::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kSheet);
    if (!frames->getSpriteFrameByName("ball.png")) {
        vexel::log("vexel-client: the sample sheet %s could not be loaded", kSheet);
        return nullptr;
    }
    vexel::Scene* scene = vexel::Scene::create();
    const vexel::Size size = vexel::Director::getInstance()->getWinSize();
    scene->addChild(scenery(size), -10);
    scene->addChild(clouds(size), -5);
    if (vexel::SpriteBatchNode* batch = bouncers(size, 120)) scene->addChild(batch);
    showcase(scene, size);
    return scene;
}
