#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/scripting/ScriptHostFixture.h"

using namespace vexel;

namespace {

using TypeConversionsTest = vexel_test::ScriptConversionTest;

} // namespace

TEST_F(TypeConversionsTest, PointsAndVectorsAreLenientOrStrictAboutNaN)
{
    JS::RootedValue v(cx, value("({x: 1})"));
    Vec2 p(9, 9);
    EXPECT_TRUE(jsval_to_Point(cx, v, &p));
    EXPECT_EQ(p.x, 1);
    EXPECT_TRUE(std::isnan(p.y));
    Vec2 strict(9, 9);
    EXPECT_FALSE(jsval_to_Vec2(cx, v, &strict));
    EXPECT_EQ(strict.x, 9) << "a failed strict conversion leaves the result";

    v = value("({x: '2', y: true, z: null})");
    Vec3 v3;
    ASSERT_TRUE(jsval_to_Vec3(cx, v, &v3));
    EXPECT_EQ(v3, Vec3(2, 1, 0));

    Size size;
    for (const char* notAnObject : {"null", "5", "undefined"}) {
        v = value(notAnObject);
        EXPECT_FALSE(jsval_to_Size(cx, v, &size)) << notAnObject;
        EXPECT_FALSE(jsval_to_Point(cx, v, &p)) << notAnObject;
    }
    v = value("({get x() { throw new Error('getter'); }, y: 1})");
    EXPECT_FALSE(jsval_to_Point(cx, v, &p));
    EXPECT_EQ(takeException(), "Error: getter");

    Quaternion q;
    v = value("({x: 0, y: 0, z: 0, w: 1})");
    EXPECT_TRUE(jsval_to_Quaternion(cx, v, &q));
    EXPECT_EQ(q.w, 1);
    Rect rect;
    v = value("({x: 1, y: 2, width: 3, height: 4})");
    ASSERT_TRUE(jsval_to_Rect(cx, v, &rect));
    EXPECT_EQ(rect.size.height, 4);
}

TEST_F(TypeConversionsTest, ColoursWrapBytesAndScaleFloats)
{
    JS::RootedValue v(cx, value("({r: 300, g: -1, b: 12.9})"));
    Color3B c3;
    ASSERT_TRUE(jsval_to_Color3B(cx, v, &c3));
    EXPECT_EQ(c3.r, 44);
    EXPECT_EQ(c3.g, 255);
    EXPECT_EQ(c3.b, 12);

    v = value("({r: 255, g: 0, b: 510, a: 127.5})");
    Color4F c4f;
    ASSERT_TRUE(jsval_to_Color4F(cx, v, &c4f));
    EXPECT_FLOAT_EQ(c4f.r, 1);
    EXPECT_FLOAT_EQ(c4f.b, 2);
    EXPECT_FLOAT_EQ(c4f.a, 0.5f);

    JS::RootedValue out(cx, Color4F_to_jsval(cx, Color4F(0.5f, 1, 0, 0.999f)));
    EXPECT_EQ(json(out), "{\"r\":127,\"g\":255,\"b\":0,\"a\":254}");
    out = Color4B_to_jsval(cx, Color4B(1, 2, 3, 4));
    EXPECT_EQ(json(out), "{\"r\":1,\"g\":2,\"b\":3,\"a\":4}");

    BlendFunc blend;
    v = value("({src: -1, dst: 1e12})");
    ASSERT_TRUE(jsval_to_BlendFunc(cx, v, &blend));
    EXPECT_EQ(blend.src, 0u);
    EXPECT_EQ(blend.dst, 4294967295u);
}

TEST_F(TypeConversionsTest, MatricesNeedSixteenNumbers)
{
    Mat4 m;
    JS::RootedValue v(cx, value("[1,2,3,4]"));
    EXPECT_FALSE(jsval_to_Mat4(cx, v, &m)) << "a short array is no matrix";
    EXPECT_EQ(takeException(), "Error: array length error: 4, was expecting 16");
    v = value("new Array(20).fill(1)");
    EXPECT_FALSE(jsval_to_Mat4(cx, v, &m));
    EXPECT_EQ(takeException(), "Error: array length error: 20, was expecting 16");
    EXPECT_EQ(m, Mat4()) << "the matrix is untouched by a failure";
    v = value("var a = new Array(16).fill(0); a[3] = 'x'; a");
    EXPECT_FALSE(jsval_to_Mat4(cx, v, &m));
    EXPECT_EQ(takeException(), "Error: not supported type in matrix");
    v = value("[1,0,0,0, 0,1,0,0, 0,0,1,0, 5,6,7,1]");
    ASSERT_TRUE(jsval_to_Mat4(cx, v, &m));
    EXPECT_EQ(m.m[12], 5);
    JS::RootedValue out(cx, Mat4_to_jsval(cx, Mat4()));
    EXPECT_EQ(json(out), "[1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1]");
}

TEST_F(TypeConversionsTest, BoxesAndRays)
{
    OBB box;
    box._center.set(7, 7, 7);
    JS::RootedValue v(cx, value("({center: {x:0,y:0,z:0}, xAxis: {x:1,y:0,z:0}, yAxis: {x:0,y:1,z:0}, "
                                "extents: {x:1,y:1,z:1}, extentX: {x:1,y:0,z:0}, extentY: {x:0,y:1,z:0}, "
                                "extentZ: {x:0,y:0,z:1}})"));
    EXPECT_FALSE(jsval_to_OBB(cx, v, &box)) << "zAxis is missing";
    EXPECT_EQ(box._center, Vec3(7, 7, 7));
    Ray ray;
    v = value("({origin: {x:0,y:0,z:0}, direction: {x:0,y:0,z:5}})");
    ASSERT_TRUE(jsval_to_Ray(cx, v, &ray));
    EXPECT_EQ(ray._direction, Vec3(0, 0, 1));
}

TEST_F(TypeConversionsTest, FontDefinitionsTakeTheirDefaults)
{
    FontDefinition font;
    font._dimensions = Size(11, 12);
    JS::RootedValue v(cx, value("({})"));
    ASSERT_TRUE(jsval_to_FontDefinition(cx, v, &font));
    EXPECT_EQ(font._fontName, "Arial");
    EXPECT_EQ(font._fontSize, 32);
    EXPECT_EQ(font._alignment, TextHAlignment::LEFT);
    EXPECT_EQ(font._fontFillColor, Color3B(255, 255, 255));
    EXPECT_FALSE(font._shadow._shadowEnabled);
    EXPECT_FALSE(font._stroke._strokeEnabled);
    EXPECT_TRUE(font._dimensions.equals(Size(11, 12)));

    v = value("({strokeEnabled: true})");
    ASSERT_TRUE(jsval_to_FontDefinition(cx, v, &font));
    EXPECT_EQ(font._stroke._strokeColor, Color3B(0, 0, 255));
    EXPECT_EQ(font._stroke._strokeSize, 1);
    v = value("({shadowEnabled: 1, shadowOffsetX: 3})");
    ASSERT_TRUE(jsval_to_FontDefinition(cx, v, &font));
    EXPECT_TRUE(font._shadow._shadowOffset.equals(Size(5, 5)));
    EXPECT_EQ(font._shadow._shadowBlur, 1);

    v = value("({fillStyle: null})");
    EXPECT_FALSE(jsval_to_FontDefinition(cx, v, &font));
    v = JS::UndefinedValue();
    EXPECT_FALSE(jsval_to_FontDefinition(cx, v, &font));
    EXPECT_EQ(takeException(), "Error: Not a valid JS object");
    v = value("5");
    EXPECT_TRUE(jsval_to_FontDefinition(cx, v, &font));

    v = value("({fontName: 'Mono', fontSize: 20.7, fillStyle: {r: 1, g: 2, b: 3}, boundingWidth: 40, "
              "boundingHeight: 50, textAlign: 2})");
    ASSERT_TRUE(jsval_to_FontDefinition(cx, v, &font));
    JS::RootedValue out(cx, FontDefinition_to_jsval(cx, font));
    EXPECT_EQ(json(out), "{\"fontName\":\"Mono\",\"fontSize\":20,\"textAlign\":2,\"verticalAlign\":0,"
                         "\"fillStyle\":{\"r\":1,\"g\":2,\"b\":3},\"boundingWidth\":40,\"boundingHeight\":50,"
                         "\"shadowEnabled\":false,\"shadowOffsetX\":5,\"shadowOffsetY\":5,\"shadowBlur\":1,"
                         "\"shadowOpacity\":1,\"strokeEnabled\":false,\"strokeStyle\":{\"r\":0,\"g\":0,\"b\":255},"
                         "\"lineWidth\":1}");
}

TEST_F(TypeConversionsTest, ValuesToScriptAreIntegersWhenIntegral)
{
    JS::RootedValue out(cx, Vec4_to_jsval(cx, Vec4(1, 2, 3, 4)));
    EXPECT_EQ(json(out), "{\"x\":1,\"y\":2,\"z\":3,\"w\":4}");
    out = Point_to_jsval(cx, Vec2(-0.0f, 0.5f));
    JS::RootedObject obj(cx, &out.toObject());
    JS::RootedValue x(cx);
    JS_GetProperty(cx, obj, "x", &x);
    EXPECT_TRUE(x.isDouble() && std::signbit(x.toDouble())) << "negative zero stays a double";
    out = Rect_to_jsval(cx, Rect(1, 2, 3, 4));
    EXPECT_EQ(json(out), "{\"x\":1,\"y\":2,\"width\":3,\"height\":4}");
    JS::RootedValue permanent(cx, value("delete argument.x"));
    EXPECT_TRUE(permanent.isFalse());
    AffineTransform t;
    JS::RootedValue v(cx, value("7"));
    EXPECT_TRUE(jsval_to_AffineTransform(cx, v, &t)) << "a number becomes its wrapper object";
    EXPECT_TRUE(std::isnan(t.a));
    v = value("null");
    EXPECT_FALSE(jsval_to_AffineTransform(cx, v, &t));
}
