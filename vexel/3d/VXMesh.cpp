#include "vexel/3d/VXMesh.h"

#include <cstddef>
#include <new>

#include "vexel/3d/VXAABBMath.h"
#include "vexel/3d/VXMeshSkin.h"
#include "vexel/3d/VXMeshVertexIndexData.h"
#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/3d/VXWalkPrefetch.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXMaterial.h"
#include "vexel/renderer/VXPass.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTechnique.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/renderer/VXVertexAttribBinding.h"
#include "vexel/renderer/VXVertexIndexBuffer.h"
#include "vexel/scene/VXLight.h"
#include "vexel/scene/VXScene.h"

namespace vexel {

namespace {

// The bit of a vertex attribute binding's flags that the normal attribute sets.
constexpr uint32_t kNormalAttribFlag = 1u << 6;

Texture2D* dummyTexture()
{
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    if (!cache) return nullptr;
    if (Texture2D* texture = cache->getTextureForKey(Mesh::kDummyTextureKey)) return texture;
    // One transparent black pixel.
    const unsigned char pixel[4] = {0, 0, 0, 0};
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Texture2D* texture = image->initWithRawData(pixel, 4, 1, 1, 1, false) ? cache->addImage(image, Mesh::kDummyTextureKey)
                                                                           : nullptr;
    image->release();
    return texture;
}

Vec3 lightColor(const BaseLight* light)
{
    const Color3B& c = light->getDisplayedColor();
    return Vec3(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f) * light->getIntensity();
}

bool takesPart(const BaseLight* light, unsigned int lightMask)
{
    return light->isEnabled() && (light->getLightFlag() & lightMask) != 0;
}

} // namespace

Mesh* Mesh::create(const std::string& name, MeshIndexData* indexData, MeshSkin* skin)
{
    auto* mesh = new (std::nothrow) Mesh();
    if (!mesh) return nullptr;
    mesh->autorelease();
    mesh->refreshMaterialId();
    mesh->_name = name;
    mesh->setMeshIndexData(indexData);
    mesh->setSkin(skin);
    return mesh;
}

Mesh::~Mesh()
{
    VX_SAFE_RELEASE(_texture);
    VX_SAFE_RELEASE(_skin);
    VX_SAFE_RELEASE(_meshIndexData);
    VX_SAFE_RELEASE(_material);
    _visibleChanged = nullptr;
}

GLuint Mesh::getVertexBuffer() const
{
    VertexBuffer* buffer = _meshIndexData ? _meshIndexData->getVertexBuffer() : nullptr;
    return buffer ? buffer->getVBO() : 0;
}

GLuint Mesh::getIndexBuffer() const
{
    IndexBuffer* buffer = _meshIndexData ? _meshIndexData->getIndexBuffer() : nullptr;
    return buffer ? buffer->getVBO() : 0;
}

int Mesh::getVertexSizeInBytes() const
{
    VertexBuffer* buffer = _meshIndexData ? _meshIndexData->getVertexBuffer() : nullptr;
    return buffer ? buffer->getSizePerVertex() : 0;
}

ssize_t Mesh::getIndexCount() const
{
    IndexBuffer* buffer = _meshIndexData ? _meshIndexData->getIndexBuffer() : nullptr;
    return buffer ? buffer->getIndexNumber() : 0;
}

GLenum Mesh::getPrimitiveType() const
{
    return _meshIndexData ? _meshIndexData->getPrimitiveType() : GL_TRIANGLES;
}

bool Mesh::hasVertexAttrib(int attrib) const
{
    MeshVertexData* data = _meshIndexData ? _meshIndexData->getMeshVertexData() : nullptr;
    return data && data->hasVertexAttrib(attrib);
}

ssize_t Mesh::getMeshVertexAttribCount() const
{
    MeshVertexData* data = _meshIndexData ? _meshIndexData->getMeshVertexData() : nullptr;
    return data ? data->getMeshVertexAttribCount() : 0;
}

const MeshVertexAttrib& Mesh::getMeshVertexAttribute(int index) const
{
    return _meshIndexData->getMeshVertexData()->getMeshVertexAttrib(index);
}

void Mesh::setTexture(const std::string& texPath)
{
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    Texture2D* texture = cache && !texPath.empty() ? cache->addImage(texPath) : nullptr;
    if (!texture && !texPath.empty())
        log("Mesh: the texture %s did not load, the mesh draws without it", texPath.c_str());
    setTexture(texture);
}

void Mesh::setTexture(Texture2D* texture)
{
    if (!texture) texture = dummyTexture();
    if (texture != _texture) {
        VX_SAFE_RETAIN(texture);
        VX_SAFE_RELEASE(_texture);
        _texture = texture;
    }
    if (_material && _material->getTechnique()) {
        for (Pass* pass : _material->getTechnique()->getPasses()) pass->setTexture(_texture);
    }
    refreshMaterialId();
}

void Mesh::setVisible(bool visible)
{
    if (visible == _visible) return;
    _visible = visible;
    if (_visibleChanged) _visibleChanged();
}

void Mesh::setSkin(MeshSkin* skin)
{
    if (skin == _skin) return;
    VX_SAFE_RETAIN(skin);
    VX_SAFE_RELEASE(_skin);
    _skin = skin;
    calculateAABB();
}

void Mesh::setMeshIndexData(MeshIndexData* indexData)
{
    if (indexData == _meshIndexData) return;
    VX_SAFE_RETAIN(indexData);
    VX_SAFE_RELEASE(_meshIndexData);
    _meshIndexData = indexData;
    _geometry = {getVertexBuffer(), getIndexBuffer(), getIndexCount()};
    calculateAABB();
    refreshMaterialId();
}

void Mesh::setGLProgramState(GLProgramState* glProgramState)
{
    setMaterial(Material::createWithGLStateProgram(glProgramState));
    if (_texture) setTexture(_texture);
    setBlendFunc(_blend);
    refreshMaterialId();
}

GLProgramState* Mesh::getGLProgramState() const
{
    Technique* technique = _material ? _material->getTechnique() : nullptr;
    Pass* pass = technique && technique->getPassCount() > 0 ? technique->getPassByIndex(0) : nullptr;
    return pass ? pass->getGLProgramState() : nullptr;
}

void Mesh::setMaterial(Material* material)
{
    if (material != _material) {
        VX_SAFE_RETAIN(material);
        VX_SAFE_RELEASE(_material);
        _material = material;
    }
    if (!_material) return;
    for (Technique* technique : _material->getTechniques()) {
        for (Pass* pass : technique->getPasses()) {
            pass->setVertexAttribBinding(VertexAttribBinding::create(_meshIndexData, pass->getGLProgramState()));
        }
    }
}

void Mesh::setBlendFunc(const BlendFunc& blendFunc)
{
    if (blendFunc != _blend) _blend = blendFunc;
    if (!_material) return;
    _material->getStateBlock()->setBlendSrc(_blend.src);
    _material->getStateBlock()->setBlendDst(_blend.dst);
    refreshMaterialId();
}

void Mesh::calculateAABB()
{
    if (!_meshIndexData) return;
    _aabb = _meshIndexData->getAABB();
    if (_skin && _skin->getBoneCount() > 0) {
        if (Bone3D* root = _skin->getRootBone()) {
            const Mat4 transform = root->getWorldMatrix() * _skin->getInvBindPose(root);
            _aabb = aabb_math::transformed(_aabb, transform);
        }
    }
}

void Mesh::refreshMaterialId()
{
    if (!_material || !_meshIndexData) return;
    Technique* technique = _material->getTechnique();
    Pass* pass = technique && technique->getPassCount() > 0 ? technique->getPassByIndex(0) : nullptr;
    if (!pass) return;
    const GLuint textureId = pass->getTexture() ? pass->getTexture()->getName() : 0;
    // The batching id always uses this blend pair, whatever the mesh's own.
    _meshCommand.genMaterialID(textureId, pass->getGLProgramState(), getVertexBuffer(), getIndexBuffer(),
                               BlendFunc::PREMULTIPLIED_ALPHA.src, BlendFunc::PREMULTIPLIED_ALPHA.dst);
    _material->getStateBlock()->setCullFace(true);
    _material->getStateBlock()->setDepthTest(true);
}

namespace {
// What a draw reads of a material, technique, pass or program state lies in its first lines.
constexpr size_t kChainObjectBytes = 192;
} // namespace

void Mesh::draw(Renderer* renderer, float globalZOrder, const Mat4& transform, uint32_t flags, unsigned int lightMask,
                const Vec4& color)
{
    if (!_visible || !renderer) return;
    if (!_material || !_material->getTechnique() || !_meshIndexData || _geometry.indexBuffer == 0) return;

    const bool transparent = _isTransparent || color.w < 1.0f;
    const float globalOrder = transparent ? 0.0f : globalZOrder;
    const uint32_t commandFlags = transparent ? (flags | RenderCommand::FLAGS_RENDER_AS_3D) : flags;
    _meshCommand.init(globalOrder, _material, _geometry.vertexBuffer, _geometry.indexBuffer,
                      _meshIndexData->getPrimitiveType(), getIndexFormat(), _geometry.indexCount, transform,
                      commandFlags);
    RenderState::StateBlock* block = _material->getStateBlock();
    block->setDepthWrite(true);
    _meshCommand.setSkipBatching(transparent);
    _meshCommand.setTransparent(transparent);
    _meshCommand.set3D(!_force2DQueue);
    block->setBlend(_force2DQueue || transparent);

    // Each sprite's meshes have materials of their own, each a chain of objects far apart on the
    // heap: the next mesh's chain as this frame met it, a draw ahead.
    Technique* technique = _material->getTechnique();
    const Vector<Pass*>& passes = technique->getPasses();
    Pass* first = passes.empty() ? nullptr : passes.at(0);
    GLProgramState* firstState = first ? first->getGLProgramState() : nullptr;
    static WalkPrefetch walk;
    walk.visit({_material, kChainObjectBytes}, {technique, kChainObjectBytes}, {first, first ? kChainObjectBytes : 0},
               {firstState, firstState ? kChainObjectBytes : 0});
    Director* director = Director::getInstanceIfCreated();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    for (Pass* pass : passes) {
        GLProgramState* state = pass->getGLProgramState();
        if (!state) continue;
        const DrawUniforms& uniforms = drawUniformsOf(state);
        // The render reaches these values through the state's map, a node at a time.
        if (pass == first) _meshCommand.setPrefetchHints(uniforms.color, uniforms.palette);
        if (uniforms.color) uniforms.color->setVec4(color);
        if (_skin && uniforms.palette) uniforms.palette->setVec4v(_skin->getMatrixPaletteSize(), _skin->getMatrixPalette());
        if (scene && !scene->getLights().empty()) applyLightUniforms(pass, scene, color, lightMask);
    }
    renderer->addCommand(&_meshCommand);
}

void Mesh::prefetchDrawRecords() const
{
    if (!_visible || !_material) return;
    if (RenderState::StateBlock* block = _material->getStateBlock()) __builtin_prefetch(block, 1);
    if (const Technique* technique = _material->getTechnique()) {
        const Vector<Pass*>& passes = technique->getPasses();
        if (!passes.empty()) __builtin_prefetch(&*passes.begin());
    }
    // Found for the state the last draw used: when it has changed since, these are lines of no use,
    // never a wrong write.
    for (const UniformValue* value : {_drawUniforms.color, _drawUniforms.palette}) {
        if (!value) continue;
        const char* bytes = reinterpret_cast<const char*>(value);
        __builtin_prefetch(bytes, 1);
        __builtin_prefetch(bytes + sizeof(UniformValue) - 1, 1);
    }
}

size_t Mesh::drawnBytes()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    return offsetof(Mesh, _name);
#pragma GCC diagnostic pop
}

const Mesh::DrawUniforms& Mesh::drawUniformsOf(GLProgramState* state)
{
    if (state != _drawUniforms.state || state->getValuesVersion() != _drawUniforms.version) {
        _drawUniforms.state = state;
        _drawUniforms.color = state->getUniformValue("u_color");
        _drawUniforms.palette = state->getUniformValue("u_matrixPalette");
        // Read after the look-ups, which bring the state's values up to date first.
        _drawUniforms.version = state->getValuesVersion();
    }
    return _drawUniforms;
}

void Mesh::resizeLightValues()
{
    const Configuration* config = Configuration::getInstance();
    const size_t dirs = static_cast<size_t>(std::max(0, config->getMaxSupportDirLightInShader()));
    const size_t points = static_cast<size_t>(std::max(0, config->getMaxSupportPointLightInShader()));
    const size_t spots = static_cast<size_t>(std::max(0, config->getMaxSupportSpotLightInShader()));
    _lights.dirColors.assign(dirs, Vec3());
    _lights.dirDirections.assign(dirs, Vec3());
    _lights.pointColors.assign(points, Vec3());
    _lights.pointPositions.assign(points, Vec3());
    _lights.pointRangeInverses.assign(points, 0.0f);
    _lights.spotColors.assign(spots, Vec3());
    _lights.spotPositions.assign(spots, Vec3());
    _lights.spotDirections.assign(spots, Vec3());
    _lights.spotInnerCos.assign(spots, 0.0f);
    _lights.spotOuterCos.assign(spots, 0.0f);
    _lights.spotRangeInverses.assign(spots, 0.0f);
}

void Mesh::applyLightUniforms(Pass* pass, Scene* scene, const Vec4& color, unsigned int lightMask)
{
    GLProgramState* state = pass->getGLProgramState();
    VertexAttribBinding* binding = pass->getVertexAttributeBinding();
    const auto& lights = scene->getLights();
    if (!binding || !(binding->getVertexAttribsFlags() & kNormalAttribFlag)) {
        // Unlit programs take the ambient lights in their colour.
        Vec3 ambient;
        bool any = false;
        for (const BaseLight* light : lights) {
            if (!light || light->getLightType() != LightType::AMBIENT || !takesPart(light, lightMask)) continue;
            const Color3B& c = light->getDisplayedColor();
            ambient = ambient + Vec3(c.r, c.g, c.b) * light->getIntensity();
            any = true;
        }
        if (any) {
            ambient = ambient / 255.0f;
            state->setUniformVec4("u_color", Vec4(color.x * ambient.x, color.y * ambient.y, color.z * ambient.z, color.w));
        }
        return;
    }

    resizeLightValues();
    size_t dirs = 0;
    size_t points = 0;
    size_t spots = 0;
    Vec3 ambient;
    for (const BaseLight* light : lights) {
        if (!light || !takesPart(light, lightMask)) continue;
        switch (light->getLightType()) {
        case LightType::DIRECTIONAL:
            if (dirs < _lights.dirColors.size()) {
                Vec3 direction = static_cast<const DirectionLight*>(light)->getDirectionInWorld();
                direction.normalize();
                _lights.dirColors[dirs] = lightColor(light);
                _lights.dirDirections[dirs] = direction;
                ++dirs;
            }
            break;
        case LightType::POINT:
            if (points < _lights.pointColors.size()) {
                const auto* point = static_cast<const PointLight*>(light);
                const Mat4 world = light->getNodeToWorldTransform();
                _lights.pointColors[points] = lightColor(light);
                _lights.pointPositions[points] = Vec3(world.m[12], world.m[13], world.m[14]);
                _lights.pointRangeInverses[points] = 1.0f / point->getRange();
                ++points;
            }
            break;
        case LightType::SPOT:
            if (spots < _lights.spotColors.size()) {
                const auto* spot = static_cast<const SpotLight*>(light);
                const Mat4 world = light->getNodeToWorldTransform();
                Vec3 direction = spot->getDirectionInWorld();
                direction.normalize();
                _lights.spotColors[spots] = lightColor(light);
                _lights.spotPositions[spots] = Vec3(world.m[12], world.m[13], world.m[14]);
                _lights.spotDirections[spots] = direction;
                _lights.spotInnerCos[spots] = spot->getCosInnerAngle();
                _lights.spotOuterCos[spots] = spot->getCosOuterAngle();
                _lights.spotRangeInverses[spots] = 1.0f / spot->getRange();
                ++spots;
            }
            break;
        case LightType::AMBIENT:
            ambient = ambient + lightColor(light);
            break;
        }
    }
    if (!_lights.dirColors.empty()) {
        const ssize_t n = static_cast<ssize_t>(_lights.dirColors.size());
        state->setUniformVec3v("u_DirLightSourceColor", n, _lights.dirColors.data());
        state->setUniformVec3v("u_DirLightSourceDirection", n, _lights.dirDirections.data());
    }
    if (!_lights.pointColors.empty()) {
        const ssize_t n = static_cast<ssize_t>(_lights.pointColors.size());
        state->setUniformVec3v("u_PointLightSourceColor", n, _lights.pointColors.data());
        state->setUniformVec3v("u_PointLightSourcePosition", n, _lights.pointPositions.data());
        state->setUniformFloatv("u_PointLightSourceRangeInverse", n, _lights.pointRangeInverses.data());
    }
    if (!_lights.spotColors.empty()) {
        const ssize_t n = static_cast<ssize_t>(_lights.spotColors.size());
        state->setUniformVec3v("u_SpotLightSourceColor", n, _lights.spotColors.data());
        state->setUniformVec3v("u_SpotLightSourcePosition", n, _lights.spotPositions.data());
        state->setUniformVec3v("u_SpotLightSourceDirection", n, _lights.spotDirections.data());
        state->setUniformFloatv("u_SpotLightSourceInnerAngleCos", n, _lights.spotInnerCos.data());
        state->setUniformFloatv("u_SpotLightSourceOuterAngleCos", n, _lights.spotOuterCos.data());
        state->setUniformFloatv("u_SpotLightSourceRangeInverse", n, _lights.spotRangeInverses.data());
    }
    state->setUniformVec3("u_AmbientLightSourceColor", ambient);
}

} // namespace vexel
