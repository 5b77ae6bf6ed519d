#pragma once

#include <vector>

#include "vexel/scene/VXNode.h"

namespace vexel {

class BaseLight;
class Camera;
class EventListenerCustom;
class NavMesh;
class Physics3DWorld;
class PhysicsWorld;
class Renderer;

// The root of a tree the director runs. It keeps the cameras and lights that have entered it, its
// own default camera (also one of its children), and the physics and navigation worlds it steps
// every frame; it draws its tree once per visible camera, in camera order.
class Scene : public Node {
public:
    static Scene* create();
    static Scene* createWithSize(const Size& size);
    // A scene that owns a 2D physics world and steps it every frame.
    static Scene* createWithPhysics();
    ~Scene() override;

    std::string getDescription() const override;
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    // The default camera stays, as the only child.
    void removeAllChildren() override;
    bool init() override;
    bool initWithSize(const Size& size);

    // Draws the scene for one frame: for each visible camera in order, its view-projection on the
    // director's projection stack, its frame buffer, viewport and background, a visit of the whole
    // tree and the renderer's draw of what that pass queued.
    virtual void render(Renderer* renderer);

    // The cameras that have entered this scene, sorted by render order (stable) when marked.
    const std::vector<Camera*>& getCameras();
    Camera* getDefaultCamera() const { return _defaultCamera; }
    void setCameraOrderDirty() { _cameraOrderDirty = true; }
    // The lights that have entered this scene, in entry order; not retained.
    const std::vector<BaseLight*>& getLights() const { return _lights; }

    // False, with the scene left without physics, when the world cannot be made.
    bool initWithPhysics();
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorldOwned; }
    // Whether any scene has a physics world: until one has, adding a node needs no look for one above it.
    static bool anyHasPhysicsWorld() { return s_scenesWithPhysics > 0; }
    Physics3DWorld* getPhysics3DWorld() const { return _physics3DWorld; }
    NavMesh* getNavMesh() const { return _navMesh; }
    void setNavMesh(NavMesh* navMesh);
    void setPhysics3DDebugCamera(Camera* camera);
    void setNavMeshDebugCamera(Camera* camera);
    // Gives the node and every node below it this scene's world and adds their bodies to it.
    void addSubtreeToPhysicsWorld(Node* node);
    // The director calls it once a frame before rendering.
    void stepPhysicsAndNavigation(float deltaTime);

    friend class BaseLight;
    friend class Camera;

protected:
    Scene();

    void onProjectionChanged();

    std::vector<Camera*> _cameras; // not retained
    Camera* _defaultCamera = nullptr; // retained
    bool _cameraOrderDirty = true;
    EventListenerCustom* _projectionChangedListener = nullptr; // retained
    std::vector<BaseLight*> _lights; // not retained
    PhysicsWorld* _physicsWorldOwned = nullptr; // owned
    static int s_scenesWithPhysics;
    Physics3DWorld* _physics3DWorld = nullptr; // retained
    Camera* _physics3DDebugCamera = nullptr; // retained
    NavMesh* _navMesh = nullptr; // retained
    Camera* _navMeshDebugCamera = nullptr; // retained
};

} // namespace vexel
