#pragma once

// The sources of the built-in programs. GLProgram puts the precision header, the built-in uniform
// header ("VX_PMatrix", "VX_MVPMatrix", ..., "VX_Texture0" ...) and any defines in front of each,
// so none of them declares the built-ins. The lit sources read MAX_DIRECTIONAL_LIGHT_NUM,
// MAX_POINT_LIGHT_NUM and MAX_SPOT_LIGHT_NUM from the light defines the program cache prepends.

#include <string>

namespace vexel {
namespace BuiltInShaders {

// ---- vertex sources ----

// Position by the model-view-projection; colour and texture coordinates passed on.
inline constexpr const char* positionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = VX_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// For vertices the renderer already moved to world space on the CPU: projection only.
inline constexpr const char* positionTextureColorNoMVPVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = VX_PMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// positionTextureColorNoMVPVert without the colour, for the renderer's untinted sprites.
inline constexpr const char* positionTextureNoMVPVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = VX_PMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

inline constexpr const char* positionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = VX_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// The first texture coordinate carries the point size.
inline constexpr const char* positionColorTexAsPointsizeVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = VX_MVPMatrix * a_position;
    gl_PointSize = a_texCoord.x;
    v_fragmentColor = a_color;
}
)";

inline constexpr const char* positionTextureVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = VX_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

inline constexpr const char* positionUColorVert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = VX_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// "a_texcoord" has a lower-case c on purpose: it gets no fixed location.
inline constexpr const char* positionColorLengthTextureVert = R"(
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;
varying lowp vec4 v_color;
varying mediump vec2 v_texcoord;
void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texcoord;
    gl_Position = VX_MVPMatrix * a_position;
}
)";

inline constexpr const char* positionTexture3DVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 TextureCoordOut;
void main()
{
    gl_Position = VX_MVPMatrix * a_position;
    TextureCoordOut = vec2(a_texCoord.x, 1.0 - a_texCoord.y);
}
)";

// The joint palette shared by the skinned sources: 60 joints of three rows each. The first joint is
// always used; each further one only while the weights before it and its own are positive.
inline constexpr const char* skinningPalette = R"(
const int SKINNING_JOINT_COUNT = 60;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];
void skinningRows(out vec4 row1, out vec4 row2, out vec4 row3)
{
    float weight = a_blendWeight[0];
    int joint = int(a_blendIndex[0]) * 3;
    row1 = u_matrixPalette[joint] * weight;
    row2 = u_matrixPalette[joint + 1] * weight;
    row3 = u_matrixPalette[joint + 2] * weight;
    weight = a_blendWeight[1];
    if (weight > 0.0) {
        joint = int(a_blendIndex[1]) * 3;
        row1 += u_matrixPalette[joint] * weight;
        row2 += u_matrixPalette[joint + 1] * weight;
        row3 += u_matrixPalette[joint + 2] * weight;
        weight = a_blendWeight[2];
        if (weight > 0.0) {
            joint = int(a_blendIndex[2]) * 3;
            row1 += u_matrixPalette[joint] * weight;
            row2 += u_matrixPalette[joint + 1] * weight;
            row3 += u_matrixPalette[joint + 2] * weight;
            weight = a_blendWeight[3];
            if (weight > 0.0) {
                joint = int(a_blendIndex[3]) * 3;
                row1 += u_matrixPalette[joint] * weight;
                row2 += u_matrixPalette[joint + 1] * weight;
                row3 += u_matrixPalette[joint + 2] * weight;
            }
        }
    }
}
)";

inline const std::string& skinPositionTextureVert()
{
    static const std::string text = std::string(R"(
attribute vec3 a_position;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
attribute vec2 a_texCoord;
varying vec2 TextureCoordOut;
)") + skinningPalette + R"(
void main()
{
    vec4 row1;
    vec4 row2;
    vec4 row3;
    skinningRows(row1, row2, row3);
    vec4 p = vec4(a_position, 1.0);
    vec4 skinned = vec4(dot(p, row1), dot(p, row2), dot(p, row3), 1.0);
    gl_Position = VX_MVPMatrix * skinned;
    TextureCoordOut = vec2(a_texCoord.x, 1.0 - a_texCoord.y);
}
)";
    return text;
}

inline constexpr const char* lightVaryings = R"(
#if (MAX_POINT_LIGHT_NUM > 0)
varying vec3 v_vertexToPointLightDirection[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
varying vec3 v_vertexToSpotLightDirection[MAX_SPOT_LIGHT_NUM];
#endif
#if ((MAX_DIRECTIONAL_LIGHT_NUM > 0) || (MAX_POINT_LIGHT_NUM > 0) || (MAX_SPOT_LIGHT_NUM > 0))
varying vec3 v_normal;
#endif
varying vec2 TextureCoordOut;
)";

inline constexpr const char* lightPositionUniforms = R"(
#if (MAX_POINT_LIGHT_NUM > 0)
uniform vec3 u_PointLightSourcePosition[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
uniform vec3 u_SpotLightSourcePosition[MAX_SPOT_LIGHT_NUM];
#endif
)";

// From an eye-space position: the directions to the lights, the coordinates and the position.
inline constexpr const char* lightVertexOutputs = R"(
void writeLightOutputs(vec4 ePosition)
{
#if (MAX_POINT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_POINT_LIGHT_NUM; ++i) {
        v_vertexToPointLightDirection[i] = u_PointLightSourcePosition[i] - ePosition.xyz;
    }
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_SPOT_LIGHT_NUM; ++i) {
        v_vertexToSpotLightDirection[i] = u_SpotLightSourcePosition[i] - ePosition.xyz;
    }
#endif
    TextureCoordOut = vec2(a_texCoord.x, 1.0 - a_texCoord.y);
    gl_Position = VX_PMatrix * ePosition;
}
)";

inline const std::string& positionNormalTextureVert()
{
    static const std::string text = std::string(R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec3 a_normal;
)") + lightPositionUniforms + lightVaryings + lightVertexOutputs + R"(
void main()
{
    vec4 ePosition = VX_MVMatrix * a_position;
#if ((MAX_DIRECTIONAL_LIGHT_NUM > 0) || (MAX_POINT_LIGHT_NUM > 0) || (MAX_SPOT_LIGHT_NUM > 0))
    v_normal = VX_NormalMatrix * a_normal;
#endif
    writeLightOutputs(ePosition);
}
)";
    return text;
}

inline const std::string& skinPositionNormalTextureVert()
{
    static const std::string text = std::string(R"(
attribute vec3 a_position;
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
attribute vec2 a_texCoord;
attribute vec3 a_normal;
)") + skinningPalette + lightPositionUniforms + lightVaryings + lightVertexOutputs + R"(
void main()
{
    vec4 row1;
    vec4 row2;
    vec4 row3;
    skinningRows(row1, row2, row3);
    vec4 p = vec4(a_position, 1.0);
    vec4 skinned = vec4(dot(p, row1), dot(p, row2), dot(p, row3), 1.0);
    vec4 ePosition = VX_MVMatrix * skinned;
#if ((MAX_DIRECTIONAL_LIGHT_NUM > 0) || (MAX_POINT_LIGHT_NUM > 0) || (MAX_SPOT_LIGHT_NUM > 0))
    vec4 n = vec4(a_normal, 0.0);
    v_normal = VX_NormalMatrix * vec3(dot(n, row1), dot(n, row2), dot(n, row3));
#endif
    writeLightOutputs(ePosition);
}
)";
    return text;
}

inline constexpr const char* particleVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying vec4 ColorOut;
varying vec2 TextureCoordOut;
void main()
{
    ColorOut = a_color;
    TextureCoordOut = vec2(a_texCoord.x, 1.0 - a_texCoord.y);
    gl_Position = VX_PMatrix * a_position;
}
)";

// Drawn on the far plane.
inline constexpr const char* skyboxVert = R"(
attribute vec3 a_position;
uniform mat4 u_cameraRot;
varying vec3 v_reflect;
void main()
{
    vec4 rotated = u_cameraRot * vec4(a_position, 1.0);
    v_reflect = rotated.xyz;
    gl_Position = vec4(a_position.x, a_position.y, 1.0, 1.0);
}
)";

// The normal stays in object space.
inline constexpr const char* terrainVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec3 a_normal;
varying vec2 v_texCoord;
varying vec3 v_normal;
void main()
{
    gl_Position = VX_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_normal = a_normal;
}
)";

// No matrix: the quad is given in clip space, at the requested depth.
inline constexpr const char* cameraClearVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec3 a_color;
uniform float depth;
varying vec2 v_texCoord;
varying vec3 v_color;
void main()
{
    gl_Position = vec4(a_position.xy, depth, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// ---- fragment sources ----

inline constexpr const char* positionTextureColorFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(VX_Texture0, v_texCoord);
}
)";

inline constexpr const char* positionTextureColorAlphaTestFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform float VX_alpha_value;
void main()
{
    vec4 texColor = texture2D(VX_Texture0, v_texCoord);
    if (texColor.a <= VX_alpha_value) discard;
    gl_FragColor = texColor * v_fragmentColor;
}
)";

inline constexpr const char* positionColorFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

inline constexpr const char* positionTextureFrag = R"(
precision lowp float;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(VX_Texture0, v_texCoord);
}
)";

inline constexpr const char* positionTextureUColorFrag = R"(
precision lowp float;
uniform vec4 u_color;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = texture2D(VX_Texture0, v_texCoord) * u_color;
}
)";

inline constexpr const char* positionTextureA8ColorFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(VX_Texture0, v_texCoord).a);
}
)";

// The colour inside the unit circle of the coordinates, transparent outside.
inline constexpr const char* positionColorLengthTextureFrag = R"(
varying vec4 v_color;
varying vec2 v_texcoord;
void main()
{
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

inline constexpr const char* labelDistanceFieldNormalFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_textColor;
void main()
{
    float dist = texture2D(VX_Texture0, v_texCoord).a;
    float width = 0.04;
    float alpha = smoothstep(0.5 - width, 0.5 + width, dist) * u_textColor.a;
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, alpha);
}
)";

inline constexpr const char* labelDistanceFieldGlowFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_effectColor;
uniform vec4 u_textColor;
void main()
{
    float dist = texture2D(VX_Texture0, v_texCoord).a;
    float width = 0.04;
    float alpha = smoothstep(0.5 - width, 0.5 + width, dist);
    float mu = smoothstep(0.5, 1.0, sqrt(dist));
    vec4 color = u_effectColor * (1.0 - alpha) + u_textColor * alpha;
    gl_FragColor = v_fragmentColor * vec4(color.rgb, max(alpha, mu) * color.a);
}
)";

inline constexpr const char* grayScaleFrag = R"(
precision mediump float;
varying vec2 v_texCoord;
void main()
{
    vec4 c = texture2D(VX_Texture0, v_texCoord);
    float gray = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    gl_FragColor = vec4(gray, gray, gray, c.a);
}
)";

inline constexpr const char* labelNormalFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_textColor;
void main()
{
    gl_FragColor = v_fragmentColor * vec4(u_textColor.rgb, u_textColor.a * texture2D(VX_Texture0, v_texCoord).a);
}
)";

// The font in the alpha channel, its outline in the red channel.
inline constexpr const char* labelOutlineFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform vec4 u_effectColor;
uniform vec4 u_textColor;
void main()
{
    vec4 texel = texture2D(VX_Texture0, v_texCoord);
    float fontAlpha = texel.a;
    float outlineAlpha = texel.r;
    if (fontAlpha + outlineAlpha <= 0.0) discard;
    vec4 color = u_textColor * fontAlpha + u_effectColor * (1.0 - fontAlpha);
    gl_FragColor = v_fragmentColor * vec4(color.rgb, max(fontAlpha, outlineAlpha) * color.a);
}
)";

inline constexpr const char* colorFrag3D = R"(
precision lowp float;
uniform vec4 u_color;
void main()
{
    gl_FragColor = u_color;
}
)";

inline constexpr const char* colorTextureFrag3D = R"(
precision lowp float;
varying vec2 TextureCoordOut;
uniform vec4 u_color;
void main()
{
    gl_FragColor = texture2D(VX_Texture0, TextureCoordOut) * u_color;
}
)";

// (ambient, 1) plus every light's diffuse term, over the normalised normal.
inline constexpr const char* lightingFragment = R"(
#if (MAX_DIRECTIONAL_LIGHT_NUM > 0)
uniform vec3 u_DirLightSourceColor[MAX_DIRECTIONAL_LIGHT_NUM];
uniform vec3 u_DirLightSourceDirection[MAX_DIRECTIONAL_LIGHT_NUM];
#endif
#if (MAX_POINT_LIGHT_NUM > 0)
uniform vec3 u_PointLightSourceColor[MAX_POINT_LIGHT_NUM];
uniform float u_PointLightSourceRangeInverse[MAX_POINT_LIGHT_NUM];
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
uniform vec3 u_SpotLightSourceColor[MAX_SPOT_LIGHT_NUM];
uniform vec3 u_SpotLightSourceDirection[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceInnerAngleCos[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceOuterAngleCos[MAX_SPOT_LIGHT_NUM];
uniform float u_SpotLightSourceRangeInverse[MAX_SPOT_LIGHT_NUM];
#endif
uniform vec3 u_AmbientLightSourceColor;
#if ((MAX_DIRECTIONAL_LIGHT_NUM > 0) || (MAX_POINT_LIGHT_NUM > 0) || (MAX_SPOT_LIGHT_NUM > 0))
#define VX_HAS_LIGHTS 1
vec3 diffuseLight(vec3 normal, vec3 lightDirection, vec3 lightColor, float attenuation)
{
    return lightColor * max(dot(normal, lightDirection), 0.0) * attenuation;
}
#endif
vec4 lighting()
{
    vec4 combined = vec4(u_AmbientLightSourceColor, 1.0);
#ifdef VX_HAS_LIGHTS
    vec3 normal = normalize(v_normal);
#endif
#if (MAX_DIRECTIONAL_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_DIRECTIONAL_LIGHT_NUM; ++i) {
        vec3 direction = normalize(u_DirLightSourceDirection[i] * 2.0);
        combined.xyz += diffuseLight(normal, -direction, u_DirLightSourceColor[i], 1.0);
    }
#endif
#if (MAX_POINT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_POINT_LIGHT_NUM; ++i) {
        vec3 d = v_vertexToPointLightDirection[i] * u_PointLightSourceRangeInverse[i];
        float attenuation = clamp(1.0 - dot(d, d), 0.0, 1.0);
        combined.xyz += diffuseLight(normal, normalize(v_vertexToPointLightDirection[i]), u_PointLightSourceColor[i], attenuation);
    }
#endif
#if (MAX_SPOT_LIGHT_NUM > 0)
    for (int i = 0; i < MAX_SPOT_LIGHT_NUM; ++i) {
        vec3 d = v_vertexToSpotLightDirection[i] * u_SpotLightSourceRangeInverse[i];
        float attenuation = clamp(1.0 - dot(d, d), 0.0, 1.0);
        vec3 toLight = normalize(v_vertexToSpotLightDirection[i]);
        vec3 spotDirection = normalize(u_SpotLightSourceDirection[i] * 2.0);
        float cutoff = smoothstep(u_SpotLightSourceOuterAngleCos[i], u_SpotLightSourceInnerAngleCos[i], dot(spotDirection, -toLight));
        attenuation = clamp(attenuation * cutoff, 0.0, 1.0);
        combined.xyz += diffuseLight(normal, toLight, u_SpotLightSourceColor[i], attenuation);
    }
#endif
    return combined;
}
)";

inline const std::string& colorNormalFrag3D()
{
    static const std::string text = std::string(R"(
precision lowp float;
uniform vec4 u_color;
)") + lightVaryings + lightingFragment + R"(
void main()
{
#ifdef VX_HAS_LIGHTS
    gl_FragColor = u_color * lighting();
#else
    gl_FragColor = u_color;
#endif
}
)";
    return text;
}

inline const std::string& colorNormalTextureFrag3D()
{
    static const std::string text = std::string(R"(
precision lowp float;
uniform vec4 u_color;
)") + lightVaryings + lightingFragment + R"(
void main()
{
#ifdef VX_HAS_LIGHTS
    gl_FragColor = texture2D(VX_Texture0, TextureCoordOut) * u_color * lighting();
#else
    gl_FragColor = texture2D(VX_Texture0, TextureCoordOut) * u_color;
#endif
}
)";
    return text;
}

inline constexpr const char* particleColorFrag = R"(
precision lowp float;
varying vec4 ColorOut;
uniform vec4 u_color;
void main()
{
    gl_FragColor = ColorOut * u_color;
}
)";

inline constexpr const char* particleTextureFrag = R"(
precision lowp float;
varying vec4 ColorOut;
varying vec2 TextureCoordOut;
uniform vec4 u_color;
void main()
{
    gl_FragColor = texture2D(VX_Texture0, TextureCoordOut) * ColorOut * u_color;
}
)";

inline constexpr const char* skyboxFrag = R"(
precision lowp float;
uniform samplerCube u_Env;
uniform vec4 u_color;
varying vec3 v_reflect;
void main()
{
    gl_FragColor = textureCube(u_Env, v_reflect) * u_color;
}
)";

// Up to four detail layers mixed by the alpha map, times an optional light map and the light.
inline constexpr const char* terrainFrag = R"(
precision lowp float;
uniform vec3 u_color;
varying vec2 v_texCoord;
varying vec3 v_normal;
uniform int u_has_alpha;
uniform int u_has_light_map;
uniform sampler2D u_alphaMap;
uniform sampler2D u_texture0;
uniform sampler2D u_texture1;
uniform sampler2D u_texture2;
uniform sampler2D u_texture3;
uniform sampler2D u_lightMap;
uniform float u_detailSize[4];
uniform vec3 u_lightDir;
void main()
{
    vec4 light = vec4(1.0, 1.0, 1.0, 1.0);
    if (u_has_light_map > 0) light = texture2D(u_lightMap, v_texCoord);
    float factor = dot(-u_lightDir, v_normal);
    if (u_has_alpha <= 0) {
        gl_FragColor = texture2D(u_texture0, v_texCoord) * light * factor;
    } else {
        vec4 blend = texture2D(u_alphaMap, v_texCoord);
        vec4 color = texture2D(u_texture0, v_texCoord * u_detailSize[0]) * blend.r
                   + texture2D(u_texture1, v_texCoord * u_detailSize[1]) * blend.g
                   + texture2D(u_texture2, v_texCoord * u_detailSize[2]) * blend.b
                   + texture2D(u_texture3, v_texCoord * u_detailSize[3]) * (1.0 - blend.a);
        gl_FragColor = vec4(color.rgb * light.rgb * factor, 1.0);
    }
}
)";

inline constexpr const char* cameraClearFrag = R"(
precision lowp float;
varying vec3 v_color;
void main()
{
    gl_FragColor = vec4(v_color, 1.0);
}
)";


} // namespace BuiltInShaders
} // namespace vexel
