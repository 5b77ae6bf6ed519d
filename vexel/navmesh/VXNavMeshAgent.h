#pragma once

#include <functional>
#include <string>

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec3.h"
#include "vexel/scene/VXComponent.h"

class dtCrowd;
class dtNavMeshQuery;

namespace vexel {

class NavMesh;

// An agent's crowd parameters; the field names are also the keys of the script object that
// scripts pass to NavMeshAgent.create.
struct NavMeshAgentParam {
    float radius = 0.6f;
    float height = 2.0f;
    float maxAcceleration = 8.0f;
    float maxSpeed = 3.5f;
    float collisionQueryRange = 0.6f * 12.0f;
    float pathOptimizationRange = 0.6f * 30.0f;
    float separationWeight = 2.0f;
    // Anticipate turns, obstacle avoidance, optimise visibility and optimise topology.
    unsigned char updateFlags = 0x1B;
    unsigned char obstacleAvoidanceType = 3;
    unsigned char queryFilterType = 0;
};

// The two ends of the off-mesh link an agent is on.
struct OffMeshLinkData {
    Vec3 startPosition;
    Vec3 endPosition;
};

// Makes its owner node walk on the scene's navigation mesh as one agent of its crowd: the node's
// position and changed parameters go into the crowd before each crowd update, the crowd's position,
// state and heading come back into the node after it. Main thread only.
class NavMeshAgent : public Component {
public:
    using MoveCallback = std::function<void(NavMeshAgent*, float)>;

    // The crowd agent's state.
    enum : unsigned char { STATE_INVALID = 0, STATE_WALKING = 1, STATE_OFFMESH = 2 };

    static NavMeshAgent* create(const NavMeshAgentParam& param);
    static const std::string& getNavMeshAgentComponentName();
    ~NavMeshAgent() override;

    void setRadius(float radius);
    float getRadius() const { return _param.radius; }
    void setHeight(float height);
    float getHeight() const { return _param.height; }
    void setMaxAcceleration(float maxAcceleration);
    float getMaxAcceleration() const { return _param.maxAcceleration; }
    void setMaxSpeed(float maxSpeed);
    float getMaxSpeed() const { return _param.maxSpeed; }
    void setSeparationWeight(float weight);
    float getSeparationWeight() const { return _param.separationWeight; }
    void setObstacleAvoidanceType(unsigned char type);
    unsigned char getObstacleAvoidanceType() const { return _param.obstacleAvoidanceType; }

    void setSyncFlag(unsigned int flag) { _syncFlag = flag; }
    unsigned int getSyncFlag() const { return _syncFlag; }
    void setAutoOrientation(bool enabled) { _needAutoOrientation = enabled; }
    void setOrientationRefAxes(const Vec3& axis) { _rotRefAxes = axis; }

    // Walks to the destination from the next navigation step on; the callback (empty for none) is
    // then called in every step with the time since this move.
    void move(const Vec3& destination, const MoveCallback& callback = MoveCallback());
    void pause();
    void resume();
    void stop();
    Vec3 getVelocity() const;
    Vec3 getCurrentVelocity() const { return getVelocity(); }

    bool isOnOffMeshLink() const { return _state == STATE_OFFMESH; }
    // Off: the agent waits on the link it is on until completeOffMeshLink.
    void setAutoTraverseOffMeshLink(bool enabled);
    void completeOffMeshLink();
    OffMeshLinkData getCurrentOffMeshLinkData() const;

    void syncToAgent();
    void syncToNode();

    void onEnter() override;
    void onExit() override;
    void onRemove() override;

    // What the navigation mesh uses. The crowd takes agents no wider than maxRadius, the largest
    // agent radius it was made for.
    void attachToCrowd(dtCrowd* crowd, float maxRadius);
    void detachFromCrowd(dtCrowd* crowd);
    void setQuery(dtNavMeshQuery* query) { _navMeshQuery = query; }
    void beforeCrowdUpdate(float dt);
    void afterCrowdUpdate(float dt);
    int getAgentID() const { return _agentID; }
    unsigned char getState() const { return _state; }
    const NavMeshAgentParam& getParam() const { return _param; }

protected:
    NavMeshAgent() = default;
    bool initWith(const NavMeshAgentParam& param);

private:
    friend class NavMesh;

    // The link the crowd is moving this agent over, kept while its crowd agent is on one.
    struct OffMeshLinkRecord {
        bool present = false;
        bool active = true;
        float startPosition[3] = {};
        float endPosition[3] = {};
    };

    // The crowd agent's path, corners and position before a crowd update, and what the update
    // made of them: the navigation mesh calls these around dtCrowd::update.
    void noteBeforeCrowdStep();
    void takeCrowdStep();
    void releaseCrowd();
    bool hasCrowdAgent() const;
    Mat4 parentWorldToNode() const;

    MoveCallback _moveCallback;
    NavMeshAgentParam _param;
    unsigned int _syncFlag = 3; // bit 0: node to crowd before the update, bit 1: crowd to node after
    Vec3 _origination;
    Vec3 _rotRefAxes{0, 0, 1};
    unsigned char _state = STATE_WALKING;
    bool _needAutoOrientation = true;
    int _agentID = -1;
    bool _needUpdateAgent = true;
    bool _needMove = false;
    float _totalTimeAfterMove = 0.0f;
    dtCrowd* _crowd = nullptr;               // not owned
    float _crowdMaxRadius = 0.0f;
    dtNavMeshQuery* _navMeshQuery = nullptr; // not owned

    OffMeshLinkRecord _link;
    float _positionBeforeStep[3] = {};
    unsigned int _linkPolyBeforeStep = 0;
    unsigned int _polyBeforeLink = 0;
};

} // namespace vexel
