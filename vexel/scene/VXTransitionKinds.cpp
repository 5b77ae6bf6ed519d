#include "vexel/scene/VXTransitionKinds.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <new>

#include "vexel/actions/VXActionAppearance.h"
#include "vexel/actions/VXActionCamera.h"
#include "vexel/actions/VXActionEase.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionTransform.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXRenderTexture.h"
#include "vexel/scene/VXSprite.h"

namespace vexel {

namespace transition_kinds_detail {

constexpr float kEaseRate = 2.0f;

Size winSize()
{
    return Director::getInstance()->getWinSize();
}

// Retains the transition until it has run: the last step of every kind.
CallFunc* finishAction(TransitionScene* transition)
{
    return CallFunc::create(transition, static_cast<SEL_CallFunc>(&TransitionScene::finish));
}

CallFunc* hideOutShowInAction(TransitionScene* transition)
{
    return CallFunc::create(transition, static_cast<SEL_CallFunc>(&TransitionScene::hideOutShowIn));
}

// Takes the newly allocated kind (null when allocation failed).
// Runs one of the kind's actions on a scene, tagged so that the transition's exit stops it.
void runOnScene(Scene* scene, Action* action)
{
    action->setTag(TransitionScene::kSceneActionTag);
    scene->runAction(action);
}

template <typename T>
T* createKind(T* allocated, float duration, Scene* scene)
{
    return createAutoreleased(allocated, [&](T* t) { return t->initWithDuration(duration, scene); });
}

template <typename T>
T* createOriented(T* allocated, float duration, Scene* scene, TransitionScene::Orientation orientation)
{
    return createAutoreleased(allocated, [&](T* t) { return t->initWithDuration(duration, scene, orientation); });
}

// The start angle and turn of a flip about Z: the "positive" orientation starts at 270 and turns by
// 90, the other starts at 90 and turns back by 90.
struct FlipAngles {
    float angleZ;
    float deltaZ;
};

FlipAngles flipAngles(bool positive)
{
    return positive ? FlipAngles{270.0f, 90.0f} : FlipAngles{90.0f, -90.0f};
}

bool isRightSide(TransitionScene::Orientation orientation)
{
    return orientation == TransitionScene::Orientation::RIGHT_SIDE;
}

bool isUpperSide(TransitionScene::Orientation orientation)
{
    return orientation == TransitionScene::Orientation::UPPER_SIDE;
}

OrbitCamera* inCamera(float duration, FlipAngles angles, float angleX)
{
    return OrbitCamera::create(duration / 2, 1, 0, angles.angleZ, angles.deltaZ, angleX, 0);
}

OrbitCamera* outCamera(float duration, FlipAngles angles, float angleX)
{
    return OrbitCamera::create(duration / 2, 1, 0, 0, angles.deltaZ, angleX, 0);
}

// The flip shared by the plain flip kinds: the in scene shows face-on in the second half.
void runFlip(TransitionScene* transition, FlipAngles angles, float inAngleX, float outAngleX)
{
    float d = transition->getDuration();
    Scene* in = transition->getInScene();
    in->setVisible(false);
    runOnScene(in, Sequence::create(DelayTime::create(d / 2), Show::create(), inCamera(d, angles, inAngleX),
                                    finishAction(transition), nullptr));
    runOnScene(transition->getOutScene(), Sequence::create(outCamera(d, angles, outAngleX), Hide::create(),
                                                           DelayTime::create(d / 2), nullptr));
}

void runZoomFlip(TransitionScene* transition, FlipAngles angles, float inAngleX, float outAngleX, bool showTwice)
{
    float d = transition->getDuration();
    Scene* in = transition->getInScene();
    in->setVisible(false);
    in->setScale(0.5f);
    Spawn* inSpawn = Spawn::create(inCamera(d, angles, inAngleX), ScaleTo::create(d / 2, 1.0f), Show::create(), nullptr);
    FiniteTimeAction* inAction =
        showTwice ? Sequence::create(DelayTime::create(d / 2), inSpawn, Show::create(), finishAction(transition), nullptr)
                  : Sequence::create(DelayTime::create(d / 2), inSpawn, finishAction(transition), nullptr);
    runOnScene(in, inAction);
    Spawn* outSpawn = Spawn::create(outCamera(d, angles, outAngleX), ScaleTo::create(d / 2, 0.5f), nullptr);
    runOnScene(transition->getOutScene(),
               Sequence::create(outSpawn, Hide::create(), DelayTime::create(d / 2), nullptr));
}

} // namespace transition_kinds_detail

namespace tkd = transition_kinds_detail;

// ---- TransitionRotoZoom

TransitionRotoZoom* TransitionRotoZoom::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionRotoZoom(), duration, scene);
}

void TransitionRotoZoom::onEnter()
{
    TransitionScene::onEnter();
    _inScene->setScale(0.001f);
    _outScene->setScale(1.0f);
    _inScene->setAnchorPoint(Vec2(0.5f, 0.5f));
    _outScene->setAnchorPoint(Vec2(0.5f, 0.5f));
    float half = _duration / 2;
    ActionInterval* rotoZoom = Sequence::create(
        Spawn::create(ScaleBy::create(half, 0.001f), RotateBy::create(half, 720.0f), nullptr), DelayTime::create(half),
        nullptr);
    tkd::runOnScene(_outScene, rotoZoom);
    tkd::runOnScene(_inScene, Sequence::create(rotoZoom->reverse(), tkd::finishAction(this), nullptr));
}

// ---- TransitionJumpZoom

TransitionJumpZoom* TransitionJumpZoom::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionJumpZoom(), duration, scene);
}

void TransitionJumpZoom::onEnter()
{
    TransitionScene::onEnter();
    Size s = tkd::winSize();
    _inScene->setScale(0.5f);
    _inScene->setPosition(s.width, 0);
    _inScene->setAnchorPoint(Vec2(0.5f, 0.5f));
    _outScene->setAnchorPoint(Vec2(0.5f, 0.5f));
    float quarter = _duration / 4;
    // The out scene's jump ends when the in scene's begins. They still run copies: the two ends meet
    // in one frame, and one action stepped for two targets there would move the wrong scene.
    ActionInterval* jump = JumpBy::create(quarter, Vec2(-s.width, 0), s.width / 4, 2);
    tkd::runOnScene(_outScene, Sequence::create(ScaleTo::create(quarter, 0.5f), jump, nullptr));
    tkd::runOnScene(_inScene, Sequence::create(DelayTime::create(_duration / 2), jump->clone(),
                                         ScaleTo::create(quarter, 1.0f), tkd::finishAction(this), nullptr));
}

// ---- TransitionMoveIn

TransitionMoveInL* TransitionMoveInL::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionMoveInL(), duration, scene);
}

void TransitionMoveInL::onEnter()
{
    TransitionScene::onEnter();
    placeInScene();
    tkd::runOnScene(_inScene, Sequence::create(easeActionWithAction(action()), tkd::finishAction(this), nullptr));
}

ActionInterval* TransitionMoveInL::action()
{
    return MoveTo::create(_duration, Vec2(0, 0));
}

ActionInterval* TransitionMoveInL::easeActionWithAction(ActionInterval* action)
{
    return EaseOut::create(action, tkd::kEaseRate);
}

void TransitionMoveInL::placeInScene()
{
    _inScene->setPosition(-tkd::winSize().width, 0);
}

TransitionMoveInR* TransitionMoveInR::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionMoveInR(), duration, scene);
}

void TransitionMoveInR::placeInScene()
{
    _inScene->setPosition(tkd::winSize().width, 0);
}

TransitionMoveInT* TransitionMoveInT::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionMoveInT(), duration, scene);
}

void TransitionMoveInT::placeInScene()
{
    _inScene->setPosition(0, tkd::winSize().height);
}

TransitionMoveInB* TransitionMoveInB::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionMoveInB(), duration, scene);
}

void TransitionMoveInB::placeInScene()
{
    _inScene->setPosition(0, -tkd::winSize().height);
}

// ---- TransitionSlideIn

namespace transition_kinds_detail {

// Half a point short of a full window, so the sliding scenes overlap by that much.
float slideDistance(float side)
{
    return side - 0.5f;
}

} // namespace transition_kinds_detail

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionSlideInL(), duration, scene);
}

void TransitionSlideInL::onEnter()
{
    TransitionScene::onEnter();
    placeInScene();
    tkd::runOnScene(_inScene, easeActionWithAction(action()));
    tkd::runOnScene(_outScene, Sequence::create(easeActionWithAction(action()), tkd::finishAction(this), nullptr));
}

void TransitionSlideInL::sceneOrder()
{
    _isInSceneOnTop = false;
}

ActionInterval* TransitionSlideInL::easeActionWithAction(ActionInterval* action)
{
    return EaseOut::create(action, tkd::kEaseRate);
}

ActionInterval* TransitionSlideInL::action()
{
    return MoveBy::create(_duration, Vec2(tkd::slideDistance(tkd::winSize().width), 0));
}

void TransitionSlideInL::placeInScene()
{
    _inScene->setPosition(-tkd::slideDistance(tkd::winSize().width), 0);
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionSlideInR(), duration, scene);
}

void TransitionSlideInR::sceneOrder()
{
    _isInSceneOnTop = true;
}

ActionInterval* TransitionSlideInR::action()
{
    return MoveBy::create(_duration, Vec2(-tkd::slideDistance(tkd::winSize().width), 0));
}

void TransitionSlideInR::placeInScene()
{
    _inScene->setPosition(tkd::slideDistance(tkd::winSize().width), 0);
}

TransitionSlideInT* TransitionSlideInT::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionSlideInT(), duration, scene);
}

void TransitionSlideInT::sceneOrder()
{
    _isInSceneOnTop = false;
}

ActionInterval* TransitionSlideInT::action()
{
    return MoveBy::create(_duration, Vec2(0, -tkd::slideDistance(tkd::winSize().height)));
}

void TransitionSlideInT::placeInScene()
{
    _inScene->setPosition(0, tkd::slideDistance(tkd::winSize().height));
}

TransitionSlideInB* TransitionSlideInB::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionSlideInB(), duration, scene);
}

void TransitionSlideInB::sceneOrder()
{
    _isInSceneOnTop = true;
}

ActionInterval* TransitionSlideInB::action()
{
    return MoveBy::create(_duration, Vec2(0, tkd::slideDistance(tkd::winSize().height)));
}

void TransitionSlideInB::placeInScene()
{
    _inScene->setPosition(0, -tkd::slideDistance(tkd::winSize().height));
}

// ---- TransitionShrinkGrow

TransitionShrinkGrow* TransitionShrinkGrow::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionShrinkGrow(), duration, scene);
}

void TransitionShrinkGrow::onEnter()
{
    TransitionScene::onEnter();
    _inScene->setScale(0.001f);
    _outScene->setScale(1.0f);
    _inScene->setAnchorPoint(Vec2(2 / 3.0f, 0.5f));
    _outScene->setAnchorPoint(Vec2(1 / 3.0f, 0.5f));
    tkd::runOnScene(_inScene, easeActionWithAction(ScaleTo::create(_duration, 1.0f)));
    tkd::runOnScene(_outScene, Sequence::create(easeActionWithAction(ScaleTo::create(_duration, 0.01f)),
                                                tkd::finishAction(this), nullptr));
}

ActionInterval* TransitionShrinkGrow::easeActionWithAction(ActionInterval* action)
{
    return EaseOut::create(action, tkd::kEaseRate);
}

// ---- Flips

TransitionFlipX* TransitionFlipX::create(float duration, Scene* scene, Orientation orientation)
{
    return tkd::createOriented(new (std::nothrow) TransitionFlipX(), duration, scene, orientation);
}

TransitionFlipX* TransitionFlipX::create(float duration, Scene* scene)
{
    return create(duration, scene, Orientation::RIGHT_SIDE);
}

void TransitionFlipX::onEnter()
{
    TransitionSceneOriented::onEnter();
    tkd::runFlip(this, tkd::flipAngles(tkd::isRightSide(_orientation)), 0, 0);
}

TransitionFlipY* TransitionFlipY::create(float duration, Scene* scene, Orientation orientation)
{
    return tkd::createOriented(new (std::nothrow) TransitionFlipY(), duration, scene, orientation);
}

TransitionFlipY* TransitionFlipY::create(float duration, Scene* scene)
{
    return create(duration, scene, Orientation::UPPER_SIDE);
}

void TransitionFlipY::onEnter()
{
    TransitionSceneOriented::onEnter();
    tkd::runFlip(this, tkd::flipAngles(tkd::isUpperSide(_orientation)), 90, 90);
}

TransitionFlipAngular* TransitionFlipAngular::create(float duration, Scene* scene, Orientation orientation)
{
    return tkd::createOriented(new (std::nothrow) TransitionFlipAngular(), duration, scene, orientation);
}

TransitionFlipAngular* TransitionFlipAngular::create(float duration, Scene* scene)
{
    return create(duration, scene, Orientation::RIGHT_SIDE);
}

void TransitionFlipAngular::onEnter()
{
    TransitionSceneOriented::onEnter();
    tkd::runFlip(this, tkd::flipAngles(tkd::isRightSide(_orientation)), -45, 45);
}

TransitionZoomFlipX* TransitionZoomFlipX::create(float duration, Scene* scene, Orientation orientation)
{
    return tkd::createOriented(new (std::nothrow) TransitionZoomFlipX(), duration, scene, orientation);
}

TransitionZoomFlipX* TransitionZoomFlipX::create(float duration, Scene* scene)
{
    return create(duration, scene, Orientation::RIGHT_SIDE);
}

void TransitionZoomFlipX::onEnter()
{
    TransitionSceneOriented::onEnter();
    tkd::runZoomFlip(this, tkd::flipAngles(tkd::isRightSide(_orientation)), 0, 0, false);
}

TransitionZoomFlipY* TransitionZoomFlipY::create(float duration, Scene* scene, Orientation orientation)
{
    return tkd::createOriented(new (std::nothrow) TransitionZoomFlipY(), duration, scene, orientation);
}

TransitionZoomFlipY* TransitionZoomFlipY::create(float duration, Scene* scene)
{
    return create(duration, scene, Orientation::UPPER_SIDE);
}

void TransitionZoomFlipY::onEnter()
{
    TransitionSceneOriented::onEnter();
    tkd::runZoomFlip(this, tkd::flipAngles(tkd::isUpperSide(_orientation)), 90, 90, false);
}

TransitionZoomFlipAngular* TransitionZoomFlipAngular::create(float duration, Scene* scene, Orientation orientation)
{
    return tkd::createOriented(new (std::nothrow) TransitionZoomFlipAngular(), duration, scene, orientation);
}

TransitionZoomFlipAngular* TransitionZoomFlipAngular::create(float duration, Scene* scene)
{
    return create(duration, scene, Orientation::RIGHT_SIDE);
}

void TransitionZoomFlipAngular::onEnter()
{
    TransitionSceneOriented::onEnter();
    tkd::runZoomFlip(this, tkd::flipAngles(tkd::isRightSide(_orientation)), -45, 45, true);
}

// ---- TransitionFade

const int TransitionFade::kSceneFadeTag = static_cast<int>(0xFADEFADEu);

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    return createAutoreleased(new (std::nothrow) TransitionFade(),
                              [&](TransitionFade* t) { return t->initWithDuration(duration, scene, color); });
}

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    return create(duration, scene, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    _color = Color4B(color.r, color.g, color.b, 0);
    return true;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene)
{
    return initWithDuration(duration, scene, Color3B::BLACK);
}

void TransitionFade::onEnter()
{
    TransitionScene::onEnter();
    LayerColor* layer = LayerColor::create(_color);
    if (!layer) {
        log("TransitionFade: the colour layer cannot be made; the transition finishes at once");
        finish();
        return;
    }
    _inScene->setVisible(false);
    addChild(layer, 2, kSceneFadeTag);
    Node* f = getChildByTag(kSceneFadeTag);
    f->runAction(Sequence::create(FadeIn::create(_duration / 2), tkd::hideOutShowInAction(this),
                                  FadeOut::create(_duration / 2), tkd::finishAction(this), nullptr));
}

void TransitionFade::onExit()
{
    TransitionScene::onExit();
    // Stopped first: an interrupted fade's last step would otherwise keep the transition alive.
    if (Node* layer = getChildByTag(kSceneFadeTag)) layer->stopAllActions();
    removeChildByTag(kSceneFadeTag, false);
}

// ---- TransitionCrossFade

namespace transition_kinds_detail {

// A capture of one scene as it is at this moment, centred in the window; null when the texture
// cannot be made.
RenderTexture* captureScene(Scene* scene, const Size& size)
{
    RenderTexture* texture = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                                   Texture2D::PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    if (!texture) return nullptr;
    texture->getSprite()->setAnchorPoint(Vec2(0.5f, 0.5f));
    texture->setPosition(size.width / 2, size.height / 2);
    texture->setAnchorPoint(Vec2(0.5f, 0.5f));
    texture->begin();
    scene->visit();
    texture->end();
    return texture;
}

} // namespace transition_kinds_detail

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene)
{
    return tkd::createKind(new (std::nothrow) TransitionCrossFade(), duration, scene);
}

void TransitionCrossFade::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // The captured images stand in for the scenes; the fallback shows the scenes themselves.
    if (!_showsCaptures) TransitionScene::draw(renderer, transform, flags);
}

void TransitionCrossFade::onEnter()
{
    TransitionScene::onEnter();
    Size size = tkd::winSize();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 0));
    RenderTexture* inTexture = layer ? tkd::captureScene(_inScene, size) : nullptr;
    RenderTexture* outTexture = inTexture ? tkd::captureScene(_outScene, size) : nullptr;
    // Nothing would ever call finish, and input would stay off: end now on the in scene instead.
    if (!outTexture) {
        log("TransitionCrossFade: the scenes cannot be captured; the transition finishes at once");
        finish();
        return;
    }
    inTexture->getSprite()->setBlendFunc(BlendFunc{GL_ONE, GL_ONE});
    outTexture->getSprite()->setBlendFunc(BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    layer->addChild(inTexture);
    layer->addChild(outTexture);
    inTexture->getSprite()->setOpacity(255);
    outTexture->getSprite()->setOpacity(255);
    outTexture->getSprite()->runAction(Sequence::create(FadeTo::create(_duration, 0), tkd::hideOutShowInAction(this),
                                                        tkd::finishAction(this), nullptr));
    addChild(layer, 2, TransitionFade::kSceneFadeTag);
    _showsCaptures = true;
}

void TransitionCrossFade::onExit()
{
    // Stopped first: an interrupted fade's last step would otherwise keep the transition alive.
    if (Node* layer = getChildByTag(TransitionFade::kSceneFadeTag)) {
        for (Node* capture : layer->getChildren()) {
            if (auto* texture = dynamic_cast<RenderTexture*>(capture)) texture->getSprite()->stopAllActions();
        }
    }
    removeChildByTag(TransitionFade::kSceneFadeTag, false);
    _showsCaptures = false;
    TransitionScene::onExit();
}

} // namespace vexel
