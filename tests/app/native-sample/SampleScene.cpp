#include "tests/app/native-sample/SampleScene.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionTransform.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXValue.h"
#include "vexel/particles/VXParticleExamples.h"
#include "vexel/physics/VXPhysicsBody.h"
#include "vexel/physics/VXPhysicsWorld.h"
#include "vexel/scene/VXClippingNode.h"
#include "vexel/scene/VXDrawNode.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXMenu.h"
#include "vexel/scene/VXMenuItem.h"
#include "vexel/scene/VXParallaxNode.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scene/VXSpriteFrameCache.h"
#include "vexel/scene/VXTransitionKinds.h"
#include "vexel/text/VXLabel.h"
#include "vexel/tilemap/VXTMXObjectGroup.h"
#include "vexel/tilemap/VXTMXTiledMap.h"

namespace {

using vexel::Color4F;
using vexel::Vec2;

constexpr const char* kSheet = "res/sheet.plist";
constexpr const char* kGround = "res/ground.tmx";
constexpr const char* kFont = "DejaVu Sans";
// The sprite scene gives way to the physics scene after this long, or when "Next scene" is pressed.
constexpr float kFirstSceneSeconds = 4.0f;
constexpr float kTransitionSeconds = 1.0f;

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

vexel::Label* caption(const std::string& text, float size, const Vec2& position)
{
    vexel::Label* label = vexel::Label::createWithSystemFont(text, kFont, size);
    if (!label) return nullptr;
    label->setAnchorPoint(Vec2(0, 1));
    label->setPosition(position);
    label->enableShadow(vexel::Color4B(0, 0, 0, 160), vexel::Size(2, -2));
    return label;
}

// A round window onto a gradient with sprites circling behind it, cut out by a stencil.
vexel::ClippingNode* porthole(const vexel::Size& size)
{
    const Vec2 centre(size.width * 0.86f, size.height * 0.42f);
    const float radius = std::min(size.width, size.height) * 0.13f;
    vexel::DrawNode* stencil = vexel::DrawNode::create();
    stencil->drawSolidCircle(centre, radius, 0, 48, Color4F(1, 1, 1, 1));
    vexel::ClippingNode* clip = vexel::ClippingNode::create(stencil);
    if (!clip) return nullptr;
    vexel::LayerGradient* sea = vexel::LayerGradient::create(vexel::Color4B(20, 40, 120, 255),
                                                             vexel::Color4B(60, 200, 220, 255));
    if (sea) {
        sea->changeWidthAndHeight(radius * 2, radius * 2);
        sea->setPosition(centre.x - radius, centre.y - radius);
        clip->addChild(sea);
    }
    for (int i = 0; i < 4; ++i) {
        vexel::Sprite* fish = vexel::Sprite::createWithSpriteFrameName(i % 2 ? "gem.png" : "star.png");
        if (!fish) continue;
        fish->setScale(1.6f);
        fish->setPosition(centre.x - radius * 1.4f + i * radius * 0.4f, centre.y - radius * 0.6f + i * radius * 0.4f);
        fish->runAction(vexel::RepeatForever::create(vexel::Sequence::create(
            vexel::MoveBy::create(2.0f, Vec2(radius * 2, 0)), vexel::MoveBy::create(2.0f, Vec2(-radius * 2, 0)), nullptr)));
        clip->addChild(fish);
    }
    return clip;
}

vexel::Scene* createPhysicsScene();

bool physicsSceneShown = false;

void showPhysicsScene()
{
    // The menu and the timer both ask; the first one wins.
    if (physicsSceneShown) return;
    physicsSceneShown = true;
    vexel::Director* director = vexel::Director::getInstance();
    vexel::Scene* next = createPhysicsScene();
    if (!next) return;
    vexel::Scene* transition = vexel::TransitionFade::create(kTransitionSeconds, next);
    director->replaceScene(transition ? transition : next);
}

// Crates and balls of the sheet drop from the map's "drops" points onto its ground and bounce off
// the window's walls.
vexel::Scene* createPhysicsScene()
{
    vexel::Scene* scene = vexel::Scene::createWithPhysics();
    if (!scene || !scene->getPhysicsWorld()) return scene;
    const vexel::Size size = vexel::Director::getInstance()->getWinSize();
    scene->getPhysicsWorld()->setGravity(Vec2(0, -500));

    vexel::LayerGradient* sky = vexel::LayerGradient::create(vexel::Color4B(250, 200, 140, 255),
                                                             vexel::Color4B(90, 120, 190, 255));
    if (sky) scene->addChild(sky, -10);

    float groundTop = 0;
    std::vector<float> drops;
    if (vexel::TMXTiledMap* map = vexel::TMXTiledMap::create(kGround)) {
        scene->addChild(map, -5);
        groundTop = map->getTileSize().height * (map->getMapSize().height - 2);
        if (vexel::TMXObjectGroup* group = map->getObjectGroup("drops")) {
            for (const vexel::Value& object : group->getObjects()) {
                const vexel::ValueMap& fields = object.asValueMap();
                auto x = fields.find("x");
                if (x != fields.end()) drops.push_back(x->second.asFloat());
            }
        }
    } else {
        vexel::log("vexel-client: the sample map %s could not be loaded", kGround);
    }
    if (drops.empty()) drops = {size.width * 0.25f, size.width * 0.75f};

    vexel::Node* walls = vexel::Node::create();
    walls->setPosition(size.width / 2, size.height / 2 + groundTop / 2);
    walls->setPhysicsBody(vexel::PhysicsBody::createEdgeBox(vexel::Size(size.width, size.height - groundTop)));
    scene->addChild(walls);

    if (vexel::Label* title = caption("Physics bodies on a tile map", 30, Vec2(24, size.height - 20))) {
        scene->addChild(title, 20);
    }

    auto dropped = std::make_shared<int>(0);
    auto dice = std::make_shared<Dice>();
    scene->schedule(
        [scene, drops, size, dropped, dice](float) {
            if (*dropped >= 40) return;
            const bool ball = *dropped % 2 == 0;
            vexel::Sprite* body = vexel::Sprite::createWithSpriteFrameName(ball ? "ball.png" : "crate.png");
            if (!body) return;
            body->setScale(1.5f);
            const vexel::Size extent = body->getContentSize() * 1.5f;
            vexel::PhysicsBody* physics =
                ball ? vexel::PhysicsBody::createCircle(extent.width / 2, vexel::PhysicsMaterial(1, 0.6f, 0.4f))
                     : vexel::PhysicsBody::createBox(extent, vexel::PhysicsMaterial(1, 0.2f, 0.6f));
            if (!physics) return;
            body->setPhysicsBody(physics);
            const float x = drops[static_cast<size_t>(*dropped) % drops.size()] + dice->between(-30, 30);
            body->setPosition(x, size.height - 40);
            body->setRotation(dice->between(0, 90));
            scene->addChild(body);
            ++*dropped;
        },
        0.15f, "drop");
    return scene;
}

} // namespace

vexel::Scene* createSampleScene()
{
    physicsSceneShown = false;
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
    if (vexel::ParticleSun* sun = vexel::ParticleSun::create()) {
        sun->setPosition(size.width * 0.82f, size.height * 0.8f);
        scene->addChild(sun, -4);
    }
    if (vexel::ClippingNode* clip = porthole(size)) scene->addChild(clip, 5);
    if (vexel::Label* title = caption("Sprites, a batch, a draw node and particles", 30, Vec2(24, size.height - 20))) {
        scene->addChild(title, 20);
    }
    vexel::MenuItemFont::setFontName(kFont);
    vexel::MenuItemFont::setFontSize(28);
    vexel::MenuItemFont* next = vexel::MenuItemFont::create("Next scene >", [](vexel::Ref*) { showPhysicsScene(); });
    if (vexel::Menu* menu = next ? vexel::Menu::create(next, nullptr) : nullptr) {
        menu->setPosition(size.width - next->getContentSize().width / 2 - 24, size.height - 80);
        scene->addChild(menu, 30);
    }
    scene->scheduleOnce([](float) { showPhysicsScene(); }, kFirstSceneSeconds, "next scene");
    return scene;
}
