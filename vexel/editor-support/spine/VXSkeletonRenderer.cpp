#include "vexel/editor-support/spine/VXSkeletonRenderer.h"

#include <algorithm>
#include <cfloat>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXDrawingPrimitives.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/editor-support/spine/VXPolygonBatch.h"
#include "vexel/editor-support/spine/VXSpine.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"

namespace spine {

using vexel::BlendFunc;

namespace {
const int initialWorldVertices = 1000;
const int batchCapacity = 2000;
const int quadTriangles[6] = {0, 1, 2, 2, 3, 0};

const uint32_t GL_DST_COLOR_FACTOR = 0x0306;
const uint32_t GL_ONE_MINUS_SRC_COLOR_FACTOR = 0x0301;

vexel::Texture2D* pageTexture(void* atlasRegion)
{
    auto* region = static_cast<spAtlasRegion*>(atlasRegion);
    if (!region || !region->page) return nullptr;
    return static_cast<vexel::Texture2D*>(region->page->rendererObject);
}

// A colour component times multiplier, truncated, kept within a byte.
uint8_t toByte(float value, float multiplier)
{
    float scaled = value * multiplier;
    if (!(scaled > 0)) return 0;
    return scaled >= 255 ? 255 : static_cast<uint8_t>(scaled);
}
} // namespace

SkeletonRenderer* SkeletonRenderer::createWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale)
{
    auto* node = new (std::nothrow) SkeletonRenderer(skeletonDataFile, atlasFile, scale);
    if (!node) return nullptr;
    if (!node->_skeleton) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonRenderer::SkeletonRenderer() = default;

SkeletonRenderer::SkeletonRenderer(const std::string& skeletonDataFile, const std::string& atlasFile, float scale)
{
    initWithFile(skeletonDataFile, atlasFile, scale);
}

SkeletonRenderer::~SkeletonRenderer()
{
    releaseSkeleton();
    if (_batch) _batch->release();
}

SkeletonRenderer::SkeletonUse::SkeletonUse(SkeletonRenderer* node) : _hold(node), _node(node)
{
    ++node->_skeletonUses;
}

SkeletonRenderer::SkeletonUse::~SkeletonUse()
{
    if (--_node->_skeletonUses == 0) _node->disposeReplaced();
}

void SkeletonRenderer::dispose(const LoadedSkeleton& loaded)
{
    spSkeleton_dispose(loaded.skeleton);
    spSkeletonData_dispose(loaded.data);
    spAtlas_dispose(loaded.atlas);
}

void SkeletonRenderer::disposeReplaced()
{
    std::vector<LoadedSkeleton> replaced;
    replaced.swap(_replacedSkeletons);
    for (const LoadedSkeleton& loaded : replaced) dispose(loaded);
}

void SkeletonRenderer::releaseSkeleton()
{
    const LoadedSkeleton loaded{_skeleton, _ownsSkeletonData && _skeleton ? _skeleton->data : nullptr, _atlas};
    _skeleton = nullptr;
    _ownsSkeletonData = false;
    _atlas = nullptr;
    if (isSkeletonInUse()) _replacedSkeletons.push_back(loaded);
    else dispose(loaded);
}

bool SkeletonRenderer::initWithFile(const std::string& skeletonDataFile, const std::string& atlasFile, float scale)
{
    releaseSkeleton();
    spAtlas* atlas = spAtlas_createFromFile(atlasFile.c_str(), nullptr);
    if (!atlas) {
        vexel::log("Spine: the atlas %s could not be loaded", atlasFile.c_str());
        return false;
    }
    spSkeletonJson* json = spSkeletonJson_create(atlas);
    if (!json) {
        spAtlas_dispose(atlas);
        return false;
    }
    json->scale = scale;
    spSkeletonData* data = spSkeletonJson_readSkeletonDataFile(json, skeletonDataFile.c_str());
    if (json->error) vexel::log("Spine: %s: %s", skeletonDataFile.c_str(), json->error);
    spSkeletonJson_dispose(json);
    spSkeleton* skeleton = data ? spSkeleton_create(data) : nullptr;
    if (!skeleton) {
        spSkeletonData_dispose(data);
        spAtlas_dispose(atlas);
        return false;
    }
    _atlas = atlas;
    _skeleton = skeleton;
    _ownsSkeletonData = true;
    initialize();
    return true;
}

void SkeletonRenderer::initialize()
{
    _worldVertices.assign(initialWorldVertices, 0.0f);
    if (!_batch) {
        _batch = PolygonBatch::createWithCapacity(batchCapacity);
        if (_batch) _batch->retain();
    }
    _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    setOpacityModifyRGB(true);
    setGLProgram(vexel::GLProgramCache::getInstance()->getGLProgram(vexel::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
}

void SkeletonRenderer::update(float deltaTime)
{
    if (_skeleton) spSkeleton_update(_skeleton, deltaTime * _timeScale);
}

void SkeletonRenderer::draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t transformFlags)
{
    if (!_skeleton || !_batch) return;
    _drawCommand.init(_globalZOrder);
    _drawCommand.func = [this, transform, transformFlags] { drawSkeleton(transform, transformFlags); };
    renderer->addCommand(&_drawCommand);
}

int SkeletonRenderer::computeWorldVertices(spSlot* slot, spAttachment* attachment)
{
    int count = 0;
    switch (attachment->type) {
    case SP_ATTACHMENT_REGION: count = 8; break;
    case SP_ATTACHMENT_MESH: count = static_cast<spMeshAttachment*>(attachment)->vertexCount; break;
    case SP_ATTACHMENT_SKINNED_MESH: count = static_cast<spSkinnedMeshAttachment*>(attachment)->uvCount; break;
    default: return 0;
    }
    // Sized for the largest attachment met so far.
    if (count > static_cast<int>(_worldVertices.size())) _worldVertices.resize(static_cast<size_t>(count));
    float* vertices = _worldVertices.data();
    switch (attachment->type) {
    case SP_ATTACHMENT_REGION:
        spRegionAttachment_computeWorldVertices(static_cast<spRegionAttachment*>(attachment), slot->bone, vertices);
        break;
    case SP_ATTACHMENT_MESH:
        spMeshAttachment_computeWorldVertices(static_cast<spMeshAttachment*>(attachment), slot, vertices);
        break;
    default:
        spSkinnedMeshAttachment_computeWorldVertices(static_cast<spSkinnedMeshAttachment*>(attachment), slot, vertices);
        break;
    }
    return count;
}

void SkeletonRenderer::drawSkeleton(const vexel::Mat4& transform, uint32_t transformFlags)
{
    if (!_skeleton || !_batch) return;
    getGLProgramState()->apply(transform);
    const vexel::Color3B& color = getColor();
    _skeleton->r = color.r / 255.0f;
    _skeleton->g = color.g / 255.0f;
    _skeleton->b = color.b / 255.0f;
    _skeleton->a = getDisplayedOpacity() / 255.0f;

    int blendMode = -1;
    for (int i = 0; i < _skeleton->slotCount; ++i) {
        spSlot* slot = _skeleton->drawOrder[i];
        spAttachment* attachment = slot ? slot->attachment : nullptr;
        if (!attachment) continue;
        vexel::Texture2D* texture = nullptr;
        const float* uvs = nullptr;
        const int* triangles = nullptr;
        int trianglesCount = 0;
        float r = 1, g = 1, b = 1, a = 1;
        if (attachment->type == SP_ATTACHMENT_REGION) {
            auto* region = static_cast<spRegionAttachment*>(attachment);
            texture = getTexture(region);
            uvs = region->uvs;
            triangles = quadTriangles;
            trianglesCount = 6;
            r = region->r, g = region->g, b = region->b, a = region->a;
        } else if (attachment->type == SP_ATTACHMENT_MESH || attachment->type == SP_ATTACHMENT_SKINNED_MESH) {
            auto* mesh = static_cast<spMeshAttachmentBase*>(attachment);
            texture = attachment->type == SP_ATTACHMENT_MESH ? getTexture(static_cast<spMeshAttachment*>(attachment))
                                                             : getTexture(static_cast<spSkinnedMeshAttachment*>(attachment));
            uvs = mesh->uvs;
            triangles = mesh->triangles;
            trianglesCount = mesh->triangleCount;
            r = mesh->r, g = mesh->g, b = mesh->b, a = mesh->a;
        } else {
            continue;
        }
        if (!texture || !uvs) continue;
        int count = computeWorldVertices(slot, attachment);

        if (slot->data->blendMode != blendMode) {
            _batch->flush();
            blendMode = slot->data->blendMode;
            switch (blendMode) {
            case SP_BLEND_MODE_SCREEN:
                vexel::GLStateCache::blendFunc(BlendFunc::GL_ONE_FACTOR, GL_ONE_MINUS_SRC_COLOR_FACTOR);
                break;
            case SP_BLEND_MODE_MULTIPLY:
                vexel::GLStateCache::blendFunc(GL_DST_COLOR_FACTOR, BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR);
                break;
            case SP_BLEND_MODE_ADDITIVE:
                vexel::GLStateCache::blendFunc(_premultipliedAlpha ? BlendFunc::GL_ONE_FACTOR : BlendFunc::GL_SRC_ALPHA_FACTOR,
                    BlendFunc::GL_ONE_FACTOR);
                break;
            default:
                vexel::GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
                break;
            }
        }
        uint8_t alpha = toByte(_skeleton->a * slot->a * a, 255);
        float multiplier = _premultipliedAlpha ? alpha : 255.0f;
        vexel::Color4B vertexColor(toByte(_skeleton->r * slot->r * r, multiplier), toByte(_skeleton->g * slot->g * g, multiplier),
            toByte(_skeleton->b * slot->b * b, multiplier), alpha);
        _batch->add(texture, _worldVertices.data(), uvs, count, triangles, trianglesCount, vertexColor);
    }
    _batch->flush();
    if (_debugSlots || _debugBones) drawDebug(transform);
}

void SkeletonRenderer::drawDebug(const vexel::Mat4& transform)
{
    using namespace vexel;
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, transform);
    if (_debugSlots) {
        DrawPrimitives::setDrawColor4B(0, 0, 255, 255);
        glLineWidth(1);
        float corners[8];
        for (int i = 0; i < _skeleton->slotCount; ++i) {
            spSlot* slot = _skeleton->drawOrder[i];
            if (!slot || !slot->attachment || slot->attachment->type != SP_ATTACHMENT_REGION) continue;
            spRegionAttachment_computeWorldVertices(static_cast<spRegionAttachment*>(slot->attachment), slot->bone, corners);
            const Vec2 points[4] = {Vec2(corners[0], corners[1]), Vec2(corners[2], corners[3]), Vec2(corners[4], corners[5]),
                Vec2(corners[6], corners[7])};
            DrawPrimitives::drawPoly(points, 4, true);
        }
    }
    if (_debugBones) {
        glLineWidth(2);
        DrawPrimitives::setDrawColor4B(255, 0, 0, 255);
        for (int i = 0; i < _skeleton->boneCount; ++i) {
            const spBone* bone = _skeleton->bones[i];
            float length = bone->data->length;
            DrawPrimitives::drawLine(Vec2(bone->worldX, bone->worldY),
                Vec2(length * bone->m00 + bone->worldX, length * bone->m10 + bone->worldY));
        }
        DrawPrimitives::setPointSize(4);
        DrawPrimitives::setDrawColor4B(0, 0, 255, 255);
        for (int i = 0; i < _skeleton->boneCount; ++i) {
            const spBone* bone = _skeleton->bones[i];
            DrawPrimitives::drawPoint(Vec2(bone->worldX, bone->worldY));
            if (i == 0) DrawPrimitives::setDrawColor4B(0, 255, 0, 255);
        }
    }
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

vexel::Texture2D* SkeletonRenderer::getTexture(spRegionAttachment* attachment) const
{
    return pageTexture(attachment->rendererObject);
}

vexel::Texture2D* SkeletonRenderer::getTexture(spMeshAttachment* attachment) const
{
    return pageTexture(attachment->rendererObject);
}

vexel::Texture2D* SkeletonRenderer::getTexture(spSkinnedMeshAttachment* attachment) const
{
    return pageTexture(attachment->rendererObject);
}

vexel::Rect SkeletonRenderer::getBoundingBox() const
{
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    if (_skeleton) {
        float scaleX = getScaleX(), scaleY = getScaleY();
        auto* self = const_cast<SkeletonRenderer*>(this);
        for (int i = 0; i < _skeleton->slotCount; ++i) {
            spSlot* slot = _skeleton->slots[i];
            if (!slot || !slot->attachment) continue;
            int count = self->computeWorldVertices(slot, slot->attachment);
            for (int j = 0; j + 1 < count; j += 2) {
                float x = _worldVertices[static_cast<size_t>(j)] * scaleX, y = _worldVertices[static_cast<size_t>(j + 1)] * scaleY;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    // Nothing drawable: an empty box at the node's position.
    if (minX > maxX) minX = maxX = minY = maxY = 0;
    const vexel::Vec2& position = getPosition();
    return vexel::Rect(position.x + minX, position.y + minY, maxX - minX, maxY - minY);
}

void SkeletonRenderer::onEnter()
{
    if (offerToScript(vexel::kNodeOnEnter)) return;
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonRenderer::onExit()
{
    if (offerToScript(vexel::kNodeOnExit)) return;
    Node::onExit();
    unscheduleUpdate();
}

void SkeletonRenderer::setBlendFunc(const BlendFunc& blendFunc)
{
    _blendFunc = blendFunc;
}

const BlendFunc& SkeletonRenderer::getBlendFunc() const
{
    return _blendFunc;
}

void SkeletonRenderer::setOpacityModifyRGB(bool value)
{
    _premultipliedAlpha = value;
}

bool SkeletonRenderer::isOpacityModifyRGB() const
{
    return _premultipliedAlpha;
}

void SkeletonRenderer::updateWorldTransform()
{
    if (_skeleton) spSkeleton_updateWorldTransform(_skeleton);
}

void SkeletonRenderer::setToSetupPose()
{
    if (_skeleton) spSkeleton_setToSetupPose(_skeleton);
}

void SkeletonRenderer::setBonesToSetupPose()
{
    if (_skeleton) spSkeleton_setBonesToSetupPose(_skeleton);
}

void SkeletonRenderer::setSlotsToSetupPose()
{
    if (_skeleton) spSkeleton_setSlotsToSetupPose(_skeleton);
}

spBone* SkeletonRenderer::findBone(const std::string& boneName) const
{
    return _skeleton ? spSkeleton_findBone(_skeleton, boneName.c_str()) : nullptr;
}

spSlot* SkeletonRenderer::findSlot(const std::string& slotName) const
{
    return _skeleton ? spSkeleton_findSlot(_skeleton, slotName.c_str()) : nullptr;
}

bool SkeletonRenderer::setSkin(const std::string& skinName)
{
    return setSkin(skinName.c_str());
}

bool SkeletonRenderer::setSkin(const char* skinName)
{
    return _skeleton && spSkeleton_setSkinByName(_skeleton, skinName && *skinName ? skinName : nullptr) != 0;
}

spAttachment* SkeletonRenderer::getAttachment(const std::string& slotName, const std::string& attachmentName) const
{
    return _skeleton ? spSkeleton_getAttachmentForSlotName(_skeleton, slotName.c_str(), attachmentName.c_str()) : nullptr;
}

bool SkeletonRenderer::setAttachment(const std::string& slotName, const std::string& attachmentName)
{
    return setAttachment(slotName, attachmentName.c_str());
}

bool SkeletonRenderer::setAttachment(const std::string& slotName, const char* attachmentName)
{
    return _skeleton && spSkeleton_setAttachment(_skeleton, slotName.c_str(), attachmentName && *attachmentName ? attachmentName : nullptr) != 0;
}

} // namespace spine
