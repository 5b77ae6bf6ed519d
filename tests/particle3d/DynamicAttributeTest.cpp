#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "extensions/particle3d/VXPUDynamicAttribute.h"
#include "tests/particle3d/ParticleScriptTestSupport.h"
#include "vexel/core/VXRandom.h"

using namespace vexel;

namespace {

struct Released {
    void operator()(PUDynamicAttribute* attribute) const
    {
        if (attribute) attribute->release();
    }
};
using AttributePtr = std::unique_ptr<PUDynamicAttribute, Released>;

// The attribute a snippet such as "velocity dyn_random { min 1 }" builds.
AttributePtr translated(const std::string& snippet)
{
    PUAbstractNode* node = vexel_test::firstNodeOf(snippet);
    if (!node) return nullptr;
    PUDynamicAttributeTranslator().translate(PUScriptCompiler::getInstance(), node);
    auto* attribute = static_cast<PUDynamicAttribute*>(node->builtObject);
    node->builtObject = nullptr;
    return AttributePtr(attribute);
}

} // namespace

TEST(DynamicAttribute, EvaluatesScriptSnippets)
{
    struct Case {
        const char* snippet;
        PUDynamicAttribute::DynamicAttributeType type;
        float x;
        float value;
    };
    const Case cases[] = {
        {"v dyn_oscillate\n{\n}", PUDynamicAttribute::DYNAMIC_OSCILLATE, 0, 0},
        {"v dyn_oscillate\n{\n}", PUDynamicAttribute::DYNAMIC_OSCILLATE, 0.25f, 1},
        {"v dyn_oscillate\n{\n}", PUDynamicAttribute::DYNAMIC_OSCILLATE, 0.75f, -1},
        {"v dyn_oscillate\n{\n oscillate_type square\n}", PUDynamicAttribute::DYNAMIC_OSCILLATE, 0.25f, 1},
        {"v dyn_oscillate\n{\n oscillate_type square\n}", PUDynamicAttribute::DYNAMIC_OSCILLATE, 0, -1},
        {"v dyn_oscillate\n{\n oscillate_type triangle\n oscillate_base 2\n oscillate_amplitude 3\n}",
         PUDynamicAttribute::DYNAMIC_OSCILLATE, 0.25f, 5},
        {"v dyn_oscillate\n{\n oscillate_frequency 2\n oscillate_phase 1.5707964\n}", PUDynamicAttribute::DYNAMIC_OSCILLATE,
         0, 1},
        {"v dyn_curved_linear\n{\n control_point 0 0\n control_point 1 10\n}", PUDynamicAttribute::DYNAMIC_CURVED, 0.5f, 5},
        {"v dyn_curved_linear\n{\n control_point 0 0\n control_point 1 10\n}", PUDynamicAttribute::DYNAMIC_CURVED, 2, 10},
        {"v dyn_curved_linear\n{\n control_point 0 0\n control_point 1 10\n}", PUDynamicAttribute::DYNAMIC_CURVED, -1, -10},
        {"v dyn_curved_linear\n{\n control_point 1 10\n control_point 0 0\n}", PUDynamicAttribute::DYNAMIC_CURVED, 0.5f, 5},
        {"v dyn_curved_linear\n{\n control_point 3 7\n}", PUDynamicAttribute::DYNAMIC_CURVED, -100, 7},
        {"v dyn_curved_linear\n{\n}", PUDynamicAttribute::DYNAMIC_CURVED, 1, 0},
        {"v dyn_curved_spline\n{\n control_point 0 0\n control_point 1 1\n control_point 2 0\n}",
         PUDynamicAttribute::DYNAMIC_CURVED, 1, 1},
        {"v dyn_curved_spline\n{\n control_point 0 0\n control_point 1 1\n control_point 2 0\n}",
         PUDynamicAttribute::DYNAMIC_CURVED, 5, 0},
        // A negative x is clamped to the start of the spline instead of indexing before it.
        {"v dyn_curved_spline\n{\n control_point 0 4\n control_point 1 1\n control_point 2 0\n}",
         PUDynamicAttribute::DYNAMIC_CURVED, -3, 4},
        // A spline of one point has no range: its value is that point's.
        {"v dyn_curved_spline\n{\n control_point 2 6\n}", PUDynamicAttribute::DYNAMIC_CURVED, 2, 6},
        {"v dyn_curved_spline\n{\n}", PUDynamicAttribute::DYNAMIC_CURVED, 2, 0},
        // Properties of other kinds and bad values are ignored.
        {"v dyn_curved_linear\n{\n min 5\n control_point 1\n control_point 0 3\n}", PUDynamicAttribute::DYNAMIC_CURVED, 9, 3},
        {"v dyn_unknown\n{\n min 3\n}", PUDynamicAttribute::DYNAMIC_FIXED, 1, 0},
        {"v\n{\n}", PUDynamicAttribute::DYNAMIC_FIXED, 1, 0},
        {"v dyn_random\n{\n min 4\n max 4\n}", PUDynamicAttribute::DYNAMIC_RANDOM, 0, 4},
    };
    for (const Case& c : cases) {
        AttributePtr attribute = translated(c.snippet);
        ASSERT_NE(attribute, nullptr) << c.snippet;
        EXPECT_EQ(attribute->getType(), c.type) << c.snippet;
        EXPECT_NEAR(attribute->getValue(c.x), c.value, 1e-5f) << c.snippet << " at " << c.x;
    }
}

TEST(DynamicAttribute, RandomStaysBetweenItsBoundsInEitherOrder)
{
    RandomHelper::getEngine().seed(11);
    for (const char* snippet : {"v dyn_random\n{\n min 10\n max 20\n}", "v dyn_random\n{\n min 20\n max 10\n}"}) {
        AttributePtr attribute = translated(snippet);
        float low = 20, high = 10;
        for (int i = 0; i < 200; ++i) {
            float value = attribute->getValue(0);
            EXPECT_GE(value, 10);
            EXPECT_LE(value, 20);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        EXPECT_LT(low, 12) << snippet;
        EXPECT_GT(high, 18) << snippet;
    }
}

TEST(DynamicAttribute, CopiesOnlyBetweenAttributesOfOneKind)
{
    AttributePtr random = translated("v dyn_random\n{\n min 1\n max 2\n}");
    PUDynamicAttributeFixed fixed(5);
    random->copyAttributesTo(&fixed);
    EXPECT_EQ(fixed.getValue(0), 5);

    AttributePtr curve = translated("v dyn_curved_spline\n{\n control_point 0 0\n control_point 2 8\n}");
    AttributePtr copy(curve->clone());
    EXPECT_EQ(copy->getType(), PUDynamicAttribute::DYNAMIC_CURVED);
    EXPECT_FLOAT_EQ(copy->getValue(2), 8);
    EXPECT_EQ(copy->getReferenceCount(), 1u);

    // A copy appends the source's points to the target's own.
    PUDynamicAttributeCurved target(PUDynamicAttributeCurved::LINEAR);
    target.addControlPoint(4, 1);
    curve->copyAttributesTo(&target);
    EXPECT_EQ(target.getControlPoints().size(), 3u);
    EXPECT_EQ(target.getInterpolationType(), PUDynamicAttributeCurved::SPLINE);
    EXPECT_EQ(target.getControlPoints().back().x, 4);

    AttributePtr wave = translated("v dyn_oscillate\n{\n oscillate_base 3\n oscillate_amplitude 0\n}");
    AttributePtr waveCopy(wave->clone());
    EXPECT_FLOAT_EQ(waveCopy->getValue(0.3f), 3);

    PUDynamicAttributeHelper helper;
    EXPECT_EQ(helper.evaluate(nullptr, 1, 7), 7);
    EXPECT_EQ(helper.evaluate(&fixed, 1, 7), 5);
}

TEST(HermiteSpline, InterpolatesThroughItsPoints)
{
    PUHermiteSpline spline;
    EXPECT_EQ(spline.interpolate(0.5f), Vec3());
    spline.addPoint(Vec3(0, 0, 0));
    EXPECT_EQ(spline.interpolate(0.7f), Vec3(0, 0, 0));
    spline.addPoint(Vec3(1, 2, 0));
    spline.addPoint(Vec3(2, 0, 0));
    EXPECT_EQ(spline.getNumPoints(), 3);
    EXPECT_EQ(spline.interpolate(0), Vec3(0, 0, 0));
    EXPECT_EQ(spline.interpolate(0.5f), Vec3(1, 2, 0));
    EXPECT_EQ(spline.interpolate(1), Vec3(2, 0, 0));
    EXPECT_EQ(spline.interpolate(-5), Vec3(0, 0, 0));
    EXPECT_EQ(spline.interpolate(1, 1), Vec3(2, 0, 0));
    EXPECT_EQ(spline.interpolate(2, 0.5f), Vec3(2, 0, 0));
    EXPECT_EQ(spline.interpolate(9, 0.5f), Vec3(2, 0, 0));
    // At t = 0.25 (halfway along the first segment) the curve lies above the chord.
    Vec3 quarter = spline.interpolate(0.25f);
    EXPECT_FLOAT_EQ(quarter.x, 0.4375f); // tangents 0.5 and 1 at the ends of the first segment
    EXPECT_GT(quarter.y, 1);
    EXPECT_EQ(spline.getPoint(7), Vec3());

    PUHermiteSpline closed;
    for (const Vec3& p : {Vec3(0, 0, 0), Vec3(1, 1, 0), Vec3(2, 0, 0), Vec3(0, 0, 0)}) closed.addPoint(p);
    EXPECT_EQ(closed.getTangents().front(), closed.getTangents().back());
    EXPECT_EQ(closed.getTangents().front(), Vec3(0.5f, 0.5f, 0) - Vec3(1, 0, 0));
    closed.clear();
    EXPECT_EQ(closed.getNumPoints(), 0);
}
