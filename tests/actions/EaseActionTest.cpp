#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ActionTestSupport.h"
#include "vexel/actions/VXActionEase.h"
#include "vexel/actions/VXActionTransform.h"
#include "vexel/actions/VXTweenFunction.h"

using namespace vexel;
using vexel_test::ActionFixture;
using vexel_test::Recorder;

namespace {

class EaseActionTest : public ActionFixture {};

struct EaseCase {
    const char* name;
    std::function<ActionEase*(ActionInterval*)> make;
    std::function<float(float)> curve;
};

const EaseCase kEases[] = {
    {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 3); }, [](float t) { return easing::easeIn(t, 3); }},
    {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 3); }, [](float t) { return easing::easeOut(t, 3); }},
    {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, [](float t) { return easing::easeInOut(t, 3); }},
    {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, easing::expoIn},
    {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, easing::expoOut},
    {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, easing::expoInOut},
    {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, easing::sineIn},
    {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, easing::sineOut},
    {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, easing::sineInOut},
    {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, [](float t) { return easing::elasticIn(t, 0.3f); }},
    {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); }, [](float t) { return easing::elasticOut(t, 0.5f); }},
    {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, [](float t) { return easing::elasticInOut(t, 0.3f); }},
    {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, easing::bounceIn},
    {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, easing::bounceOut},
    {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, easing::bounceInOut},
    {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, easing::backIn},
    {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, easing::backOut},
    {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, easing::backInOut},
    {"EaseQuadraticActionIn", [](ActionInterval* a) { return EaseQuadraticActionIn::create(a); }, easing::quadIn},
    {"EaseQuadraticActionOut", [](ActionInterval* a) { return EaseQuadraticActionOut::create(a); }, easing::quadOut},
    {"EaseQuadraticActionInOut", [](ActionInterval* a) { return EaseQuadraticActionInOut::create(a); }, easing::quadInOut},
    {"EaseQuarticActionIn", [](ActionInterval* a) { return EaseQuarticActionIn::create(a); }, easing::quartIn},
    {"EaseQuarticActionOut", [](ActionInterval* a) { return EaseQuarticActionOut::create(a); }, easing::quartOut},
    {"EaseQuarticActionInOut", [](ActionInterval* a) { return EaseQuarticActionInOut::create(a); }, easing::quartInOut},
    {"EaseQuinticActionIn", [](ActionInterval* a) { return EaseQuinticActionIn::create(a); }, easing::quintIn},
    {"EaseQuinticActionOut", [](ActionInterval* a) { return EaseQuinticActionOut::create(a); }, easing::quintOut},
    {"EaseQuinticActionInOut", [](ActionInterval* a) { return EaseQuinticActionInOut::create(a); }, easing::quintInOut},
    {"EaseCircleActionIn", [](ActionInterval* a) { return EaseCircleActionIn::create(a); }, easing::circIn},
    {"EaseCircleActionOut", [](ActionInterval* a) { return EaseCircleActionOut::create(a); }, easing::circOut},
    {"EaseCircleActionInOut", [](ActionInterval* a) { return EaseCircleActionInOut::create(a); }, easing::circInOut},
    {"EaseCubicActionIn", [](ActionInterval* a) { return EaseCubicActionIn::create(a); }, easing::cubicIn},
    {"EaseCubicActionOut", [](ActionInterval* a) { return EaseCubicActionOut::create(a); }, easing::cubicOut},
    {"EaseCubicActionInOut", [](ActionInterval* a) { return EaseCubicActionInOut::create(a); }, easing::cubicInOut},
};

template <class T>
bool is(Action* action)
{
    return dynamic_cast<T*>(action) != nullptr;
}

} // namespace

TEST_F(EaseActionTest, EveryEaseHandsItsCurveOfTheTimeToItsInnerAction)
{
    for (const EaseCase& ease : kEases) {
        Recorder* inner = recorder(ease.name, 2);
        ActionEase* eased = ease.make(inner);
        ASSERT_NE(eased, nullptr) << ease.name;
        EXPECT_EQ(eased->getInnerAction(), inner);
        EXPECT_FLOAT_EQ(eased->getDuration(), 2.0f);
        run(eased);
        tick(0);
        float elapsed = 0;
        for (float t : {0.1f, 0.35f, 0.6f, 0.9f, 1.0f}) {
            tick((t * 2) - elapsed);
            elapsed = t * 2;
            EXPECT_NEAR(inner->lastTime, ease.curve(eased->getElapsed() / 2), 1e-5f) << ease.name << " at " << t;
        }
        EXPECT_FALSE(running()) << ease.name;
        EXPECT_FALSE(inner->isDone()) << "the inner action's own time never advanced";
    }
}

TEST_F(EaseActionTest, OvershootingCurvesMoveTheNodePastItsPath)
{
    node->setPosition(0, 0);
    run(EaseBackIn::create(MoveBy::create(1, Vec2(100, 0))));
    tick(0);
    tick(0.3f);
    EXPECT_LT(node->getPositionX(), 0) << "backwards first";
    tick(0.7f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);

    node->setPosition(0, 0);
    run(EaseBackOut::create(MoveBy::create(1, Vec2(100, 0))));
    tick(0);
    tick(0.7f);
    EXPECT_GT(node->getPositionX(), 100) << "past the end before settling";

    Recorder* inner = recorder("elastic", 1);
    run(EaseElasticOut::create(inner));
    tick(0);
    tick(0.1f);
    EXPECT_GT(inner->lastTime, 1.0f);
}

TEST_F(EaseActionTest, ReversesFollowTheCurveTable)
{
    Recorder* a = recorder("a", 1);
    struct Case { const char* name; Action* reversed; std::function<bool(Action*)> expected; };
    Case cases[] = {
        {"EaseIn keeps its kind with the inverse rate", EaseIn::create(a, 2)->reverse(),
         [](Action* r) { return is<EaseIn>(r) && static_cast<EaseIn*>(r)->getRate() == 0.5f; }},
        {"EaseOut likewise", EaseOut::create(a, 4)->reverse(),
         [](Action* r) { return is<EaseOut>(r) && static_cast<EaseOut*>(r)->getRate() == 0.25f; }},
        {"EaseInOut keeps its rate", EaseInOut::create(a, 2)->reverse(),
         [](Action* r) { return is<EaseInOut>(r) && static_cast<EaseInOut*>(r)->getRate() == 2.0f; }},
        {"sine in becomes out", EaseSineIn::create(a)->reverse(), is<EaseSineOut>},
        {"sine out becomes in", EaseSineOut::create(a)->reverse(), is<EaseSineIn>},
        {"exponential in becomes out", EaseExponentialIn::create(a)->reverse(), is<EaseExponentialOut>},
        {"bounce out becomes in", EaseBounceOut::create(a)->reverse(), is<EaseBounceIn>},
        {"back in becomes out", EaseBackIn::create(a)->reverse(), is<EaseBackOut>},
        {"elastic in becomes out with its period", EaseElasticIn::create(a, 0.7f)->reverse(),
         [](Action* r) { return is<EaseElasticOut>(r) && static_cast<EaseElasticOut*>(r)->getPeriod() == 0.7f; }},
        {"cubic out stays cubic out", EaseCubicActionOut::create(a)->reverse(), is<EaseCubicActionOut>},
        {"quadratic in stays quadratic in", EaseQuadraticActionIn::create(a)->reverse(), is<EaseQuadraticActionIn>},
        {"circle in-out stays", EaseCircleActionInOut::create(a)->reverse(), is<EaseCircleActionInOut>},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.reversed, nullptr) << c.name;
        EXPECT_TRUE(c.expected(c.reversed)) << c.name;
        auto* ease = static_cast<ActionEase*>(c.reversed);
        EXPECT_EQ(static_cast<Recorder*>(ease->getInnerAction())->_label, "a~") << c.name;
    }
    EXPECT_EQ(EaseRateAction::create(a, 2)->reverse(), nullptr);
    EXPECT_EQ(EaseRateAction::create(a, 2)->clone(), nullptr);
}

TEST_F(EaseActionTest, BezierEaseReversesItsControlValues)
{
    Recorder* inner = recorder("b", 1);
    EaseBezierAction* bezier = EaseBezierAction::create(inner);
    bezier->setBezierParamer(0, 0.2f, 0.9f, 1);
    EaseBezierAction* reversed = bezier->reverse();
    auto* reversedInner = static_cast<Recorder*>(reversed->getInnerAction());
    run(reversed);
    tick(0);
    tick(0.25f);
    EXPECT_FLOAT_EQ(reversedInner->lastTime, easing::bezierAt(1, 0.9f, 0.2f, 0, 0.25f));

    EaseBezierAction* copy = bezier->clone();
    auto* copyInner = static_cast<Recorder*>(copy->getInnerAction());
    run(copy);
    tick(0);
    tick(0.25f);
    EXPECT_FLOAT_EQ(copyInner->lastTime, easing::bezierAt(0, 0.2f, 0.9f, 1, 0.25f));
}

TEST_F(EaseActionTest, ClonesOwnCopiesOfTheirInnerActions)
{
    Recorder* inner = recorder("e", 1);
    EaseElasticOut* ease = EaseElasticOut::create(inner, 0.5f);
    EaseElasticOut* copy = ease->clone();
    EXPECT_FLOAT_EQ(copy->getPeriod(), 0.5f);
    EXPECT_NE(copy->getInnerAction(), inner);
    EXPECT_EQ(static_cast<Recorder*>(copy->getInnerAction())->_label, "e'");
}

TEST_F(EaseActionTest, DurationIsFixedAtCreationAndBothStop)
{
    Recorder* inner = recorder("d", 1);
    EaseSineIn* ease = EaseSineIn::create(inner);
    inner->setDuration(5);
    EXPECT_FLOAT_EQ(ease->getDuration(), 1.0f);
    run(ease);
    tick(0);
    tick(1);
    EXPECT_FALSE(running());
    EXPECT_EQ(journal.back(), "d stop");
    EXPECT_EQ(inner->getTarget(), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
}
