#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string>
#include <vector>

#include "vexel/3d/VXAABB.h"
#include "vexel/3d/VXBundle3DData.h"
#include "vexel/core/VXRef.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"
#include "vexel/renderer/VXMeshCommand.h"

namespace vexel {

class GLProgramState;
class Material;
class MeshIndexData;
class MeshSkin;
class Pass;
class Renderer;
class Scene;
class Texture2D;
class UniformValue;

// One drawable part of a 3D model: a MeshIndexData drawn with a Material, a texture (a shared one
// pixel dummy when none is set), an optional skin, a blend function and a model-space box. Each
// frame it fills one MeshCommand and the uniforms of its material's passes, the scene's lights among
// them.
class Mesh : public Ref {
public:
    // The texture-cache key of the texture that meshes without one draw with.
    static constexpr const char* kDummyTextureKey = "/dummyTexture";

    static Mesh* create(const std::string& name, MeshIndexData* indexData, MeshSkin* skin = nullptr);
    ~Mesh() override;

    // Read through the index data: GL buffer names, vertex layout, counts.
    GLuint getVertexBuffer() const;
    GLuint getIndexBuffer() const;
    int getVertexSizeInBytes() const;
    ssize_t getIndexCount() const;
    GLenum getPrimitiveType() const;
    GLenum getIndexFormat() const { return GL_UNSIGNED_SHORT; }
    bool hasVertexAttrib(int attrib) const;
    ssize_t getMeshVertexAttribCount() const;
    // The index must be below the count.
    const MeshVertexAttrib& getMeshVertexAttribute(int index) const;

    void setTexture(const std::string& texPath);
    // Null stands for the dummy texture.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    // Called when the visibility changes (the owning sprite's box depends on it).
    void setVisibleChangedCallback(const std::function<void()>& callback) { _visibleChanged = callback; }

    void setSkin(MeshSkin* skin);
    MeshSkin* getSkin() const { return _skin; }
    void setMeshIndexData(MeshIndexData* indexData);
    MeshIndexData* getMeshIndexData() const { return _meshIndexData; }

    void setGLProgramState(GLProgramState* glProgramState);
    // The state of the first pass of the material's current technique; null without a material.
    GLProgramState* getGLProgramState() const;
    void setMaterial(Material* material);
    Material* getMaterial() const { return _material; }

    void setBlendFunc(const BlendFunc& blendFunc);
    const BlendFunc& getBlendFunc() const { return _blend; }

    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setTransparent(bool transparent) { _isTransparent = transparent; }
    bool isTransparent() const { return _isTransparent; }
    void setForce2DQueue(bool force2D) { _force2DQueue = force2D; }
    bool isForce2DQueue() const { return _force2DQueue; }
    const AABB& getAABB() const { return _aabb; }
    void calculateAABB();

    // Queues the mesh for this frame. A mesh without material or index data draws nothing.
    void draw(Renderer* renderer, float globalZOrder, const Mat4& transform, uint32_t flags, unsigned int lightMask,
              const Vec4& color);

    const MeshCommand& getMeshCommand() const { return _meshCommand; }
    // The bytes at the start of a mesh that a draw in an unlit scene reads and writes.
    static size_t drawnBytes();
    // Asks the processor for the records a draw reaches through the mesh's own chain (the pass
    // list, the material's state block, the uniform values it sets), for a draw that comes after
    // some other work: the chain's objects are read to find them, nothing is changed.
    void prefetchDrawRecords() const;

protected:
    // A renderer's queued commands point into meshes: a delete hold keeps them (see Ref::holdDeletes).
    bool keptByDeleteHolds() const override { return true; }
    Mesh() = default;
    void refreshMaterialId();
    void applyLightUniforms(Pass* pass, Scene* scene, const Vec4& color, unsigned int lightMask);
    void resizeLightValues();
    struct DrawUniforms;
    const DrawUniforms& drawUniformsOf(GLProgramState* state);

    Texture2D* _texture = nullptr; // retained
    MeshSkin* _skin = nullptr;     // retained
    bool _visible = true;
    bool _isTransparent = false;
    bool _force2DQueue = false;
    MeshCommand _meshCommand;
    MeshIndexData* _meshIndexData = nullptr; // retained
    // The buffers' names and index count of _meshIndexData, which stay while it lives: a draw reads
    // them here instead of from two more objects.
    struct DrawGeometry {
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        ssize_t indexCount = 0;
    } _geometry;
    BlendFunc _blend = BlendFunc::STRAIGHT_ALPHA;
    Material* _material = nullptr; // retained

    // The values that every draw sets, found by name once per program state (and again when the
    // state's values are rebuilt) rather than once per draw.
    struct DrawUniforms {
        GLProgramState* state = nullptr; // not retained: only compared, with the version
        uint32_t version = 0;
        UniformValue* color = nullptr;
        UniformValue* palette = nullptr;
    } _drawUniforms;

    // From here on, what a draw reads only in a lit scene or never (see drawnBytes).
    std::string _name;
    AABB _aabb;
    std::function<void()> _visibleChanged;

    // The light values this mesh's passes point at. Each mesh keeps its own, read when its command
    // is drawn: meshes with different light masks or light sets keep their own lighting in a frame.
    struct LightValues {
        std::vector<Vec3> dirColors;
        std::vector<Vec3> dirDirections;
        std::vector<Vec3> pointColors;
        std::vector<Vec3> pointPositions;
        std::vector<float> pointRangeInverses;
        std::vector<Vec3> spotColors;
        std::vector<Vec3> spotPositions;
        std::vector<Vec3> spotDirections;
        std::vector<float> spotInnerCos;
        std::vector<float> spotOuterCos;
        std::vector<float> spotRangeInverses;
    } _lights;
};

} // namespace vexel
