#include "vexel/navmesh/VXNavMeshAgent.h"

#include <cmath>
#include <new>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMeshQuery.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/navmesh/VXNavMesh.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"

namespace vexel {

namespace {

// Below this speed along every axis an agent keeps its heading.
constexpr float kTurnSpeed = 0.3f;

// The crowd's proximity grid has cells three times its largest agent radius wide, and walks every
// cell an agent covers on each update: a wider agent (a file's tiny walkable radius, a script's huge
// radius) would cover billions. The crowd takes it at the largest radius, with a line saying so.
dtCrowdAgentParams toCrowdParams(const NavMeshAgentParam& param, float maxRadius)
{
    dtCrowdAgentParams crowdParams{};
    crowdParams.radius = param.radius;
    if (!(param.radius <= maxRadius)) {
        log("NavMeshAgent: radius %g is over the mesh's largest agent radius %g; the crowd takes %g", param.radius,
            maxRadius, maxRadius);
        crowdParams.radius = maxRadius;
    }
    crowdParams.height = param.height;
    crowdParams.maxAcceleration = param.maxAcceleration;
    crowdParams.maxSpeed = param.maxSpeed;
    crowdParams.collisionQueryRange = param.collisionQueryRange;
    crowdParams.pathOptimizationRange = param.pathOptimizationRange;
    crowdParams.separationWeight = param.separationWeight;
    crowdParams.updateFlags = param.updateFlags;
    crowdParams.obstacleAvoidanceType = param.obstacleAvoidanceType;
    crowdParams.queryFilterType = param.queryFilterType;
    crowdParams.userData = nullptr;
    return crowdParams;
}

Vec3 worldTranslation(const Node* node)
{
    const Mat4 world = node->getNodeToWorldTransform();
    return Vec3(world.m[12], world.m[13], world.m[14]);
}

} // namespace

NavMeshAgent* NavMeshAgent::create(const NavMeshAgentParam& param)
{
    return createAutoreleased(new (std::nothrow) NavMeshAgent(),
                              [&param](NavMeshAgent* agent) { return agent->initWith(param); });
}

const std::string& NavMeshAgent::getNavMeshAgentComponentName()
{
    static const std::string name = "___NavMeshAgentComponent___";
    return name;
}

NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::initWith(const NavMeshAgentParam& param)
{
    _param = param;
    setName(getNavMeshAgentComponentName());
    return true;
}

// Every parameter the crowd agent must receive marks the parameters dirty when it changes.
template <typename Value>
static void changeParam(Value& field, Value value, bool& dirty)
{
    field = value;
    dirty = true;
}

void NavMeshAgent::setRadius(float radius) { changeParam(_param.radius, radius, _needUpdateAgent); }
void NavMeshAgent::setHeight(float height) { changeParam(_param.height, height, _needUpdateAgent); }
void NavMeshAgent::setMaxAcceleration(float maxAcceleration)
{
    changeParam(_param.maxAcceleration, maxAcceleration, _needUpdateAgent);
}
void NavMeshAgent::setMaxSpeed(float maxSpeed) { changeParam(_param.maxSpeed, maxSpeed, _needUpdateAgent); }
void NavMeshAgent::setSeparationWeight(float weight) { changeParam(_param.separationWeight, weight, _needUpdateAgent); }
void NavMeshAgent::setObstacleAvoidanceType(unsigned char type)
{
    changeParam(_param.obstacleAvoidanceType, type, _needUpdateAgent);
}

void NavMeshAgent::move(const Vec3& destination, const MoveCallback& callback)
{
    _origination = destination;
    _moveCallback = callback;
    _needUpdateAgent = true;
    _needMove = true;
}

void NavMeshAgent::pause()
{
    if (_state == STATE_INVALID) return;
    _state = STATE_INVALID;
    _needUpdateAgent = true;
}

void NavMeshAgent::resume()
{
    if (_state != STATE_INVALID) return;
    _state = STATE_WALKING;
    _needUpdateAgent = true;
}

void NavMeshAgent::stop()
{
    pause();
}

bool NavMeshAgent::hasCrowdAgent() const
{
    if (!_crowd) return false;
    const dtCrowdAgent* agent = _crowd->getAgent(_agentID);
    return agent && agent->active;
}

Vec3 NavMeshAgent::getVelocity() const
{
    if (!hasCrowdAgent()) return Vec3::ZERO;
    const float* velocity = _crowd->getAgent(_agentID)->vel;
    return Vec3(velocity[0], velocity[1], velocity[2]);
}

void NavMeshAgent::setAutoTraverseOffMeshLink(bool enabled)
{
    if (!_crowd || _state != STATE_OFFMESH || !_link.present) return;
    _link.active = enabled;
}

void NavMeshAgent::completeOffMeshLink()
{
    if (!_crowd || _state != STATE_OFFMESH) return;
    _state = STATE_WALKING;
    _needUpdateAgent = true;
    _link = OffMeshLinkRecord();
}

Mat4 NavMeshAgent::parentWorldToNode() const
{
    if (!_owner || !_owner->getParent()) return Mat4::IDENTITY;
    return _owner->getParent()->getWorldToNodeTransform();
}

OffMeshLinkData NavMeshAgent::getCurrentOffMeshLinkData() const
{
    OffMeshLinkData data;
    if (!_crowd || _state != STATE_OFFMESH || !_link.present) return data;
    const Mat4 space = parentWorldToNode();
    space.transformPoint(Vec3(_link.startPosition[0], _link.startPosition[1], _link.startPosition[2]),
                         &data.startPosition);
    space.transformPoint(Vec3(_link.endPosition[0], _link.endPosition[1], _link.endPosition[2]), &data.endPosition);
    return data;
}

void NavMeshAgent::syncToAgent()
{
    if (!hasCrowdAgent() || !_owner) return;
    dtCrowdAgent* agent = _crowd->getEditableAgent(_agentID);
    const Vec3 position = worldTranslation(_owner);
    dtVset(agent->npos, position.x, position.y, position.z);
    if (!_needUpdateAgent) return;
    const dtCrowdAgentParams crowdParams = toCrowdParams(_param, _crowdMaxRadius);
    _crowd->updateAgentParameters(_agentID, &crowdParams);
    agent->state = _state;
    _needUpdateAgent = false;
}

void NavMeshAgent::syncToNode()
{
    if (!hasCrowdAgent() || !_owner) return;
    const dtCrowdAgent* agent = _crowd->getAgent(_agentID);
    const Mat4 space = parentWorldToNode();
    Vec3 position;
    space.transformPoint(Vec3(agent->npos[0], agent->npos[1], agent->npos[2]), &position);
    _owner->setPosition3D(position);
    _state = agent->state;
    if (!_needAutoOrientation) return;
    const float* velocity = agent->vel;
    if (std::fabs(velocity[0]) <= kTurnSpeed && std::fabs(velocity[1]) <= kTurnSpeed &&
        std::fabs(velocity[2]) <= kTurnSpeed) {
        return;
    }
    Vec3 reference = _rotRefAxes;
    reference.normalize();
    Vec3 direction;
    space.transformVector(Vec3(velocity[0], velocity[1], velocity[2]), &direction);
    direction.normalize();
    const float cosine = std::fmax(-1.0f, std::fmin(1.0f, reference.dot(direction)));
    const float angle = std::acos(cosine);
    Vec3 axis;
    Vec3::cross(reference, direction, &axis);
    if (axis.lengthSquared() < 1e-12f) {
        // Facing along the reference already, or exactly against it: for a half turn any axis
        // square to the reference does; one in the reference's plane with y keeps the model upright.
        if (cosine > 0.0f) {
            _owner->setRotationQuat(Quaternion::identity());
            return;
        }
        Vec3::cross(reference, std::fabs(reference.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), &axis);
        Vec3 upright;
        Vec3::cross(axis, reference, &upright);
        axis = upright;
    }
    _owner->setRotationQuat(Quaternion(axis, angle));
}

void NavMeshAgent::onEnter()
{
    if (_agentID != -1) return;
    Component::onEnter();
    Scene* scene = _owner ? _owner->getScene() : nullptr;
    if (scene && scene->getNavMesh()) scene->getNavMesh()->addNavMeshAgent(this);
}

void NavMeshAgent::onExit()
{
    if (_agentID == -1) return;
    Component::onExit();
    Scene* scene = _owner ? _owner->getScene() : nullptr;
    if (scene && scene->getNavMesh()) scene->getNavMesh()->removeNavMeshAgent(this);
}

// Taken off its node (perhaps from its own move callback) without leaving the scene: it leaves the
// crowd, so it neither moves nor calls back any more.
void NavMeshAgent::onRemove()
{
    Component::onRemove();
    Scene* scene = _owner ? _owner->getScene() : nullptr;
    if (scene && scene->getNavMesh()) scene->getNavMesh()->removeNavMeshAgent(this);
}

void NavMeshAgent::attachToCrowd(dtCrowd* crowd, float maxRadius)
{
    _crowd = crowd;
    _crowdMaxRadius = maxRadius;
    if (!crowd || !_owner) return;
    const dtCrowdAgentParams crowdParams = toCrowdParams(_param, _crowdMaxRadius);
    const Vec3 position = worldTranslation(_owner);
    const float start[3] = {position.x, position.y, position.z};
    _agentID = crowd->addAgent(start, &crowdParams);
}

void NavMeshAgent::detachFromCrowd(dtCrowd* crowd)
{
    if (crowd && _agentID != -1) crowd->removeAgent(_agentID);
    _crowd = nullptr;
    _agentID = -1;
    _link = OffMeshLinkRecord();
}

void NavMeshAgent::releaseCrowd()
{
    _crowd = nullptr;
    _navMeshQuery = nullptr;
    _agentID = -1;
    _link = OffMeshLinkRecord();
}

void NavMeshAgent::beforeCrowdUpdate(float dt)
{
    if (_state != STATE_INVALID) {
        _totalTimeAfterMove += dt;
        if (_moveCallback) {
            // A copy: the callback may replace itself (a new move) while it runs. Held for the
            // call: it may take this agent off its node and out of the crowd, whose reference may
            // have been the last.
            const MoveCallback callback = _moveCallback;
            bool left = false;
            {
                CallOutScope scope(this);
                callback(this, _totalTimeAfterMove);
                left = !_crowd;
            }
            if (left) return;
        }
    }
    if (_syncFlag & 1) syncToAgent();
    if (_needMove && _crowd && _navMeshQuery && _state != STATE_OFFMESH) {
        _state = STATE_WALKING;
        _totalTimeAfterMove = 0.0f;
        if (hasCrowdAgent()) {
            const float destination[3] = {_origination.x, _origination.y, _origination.z};
            dtPolyRef polygon = 0;
            float nearest[3] = {destination[0], destination[1], destination[2]};
            _navMeshQuery->findNearestPoly(destination, _crowd->getQueryExtents(), _crowd->getFilter(0), &polygon,
                                           nearest);
            _crowd->requestMoveTarget(_agentID, polygon, nearest);
        }
        _needMove = false;
    }
}

void NavMeshAgent::afterCrowdUpdate(float dt)
{
    (void)dt;
    if (_syncFlag & 2) syncToNode();
}

void NavMeshAgent::noteBeforeCrowdStep()
{
    if (!hasCrowdAgent()) return;
    const dtCrowdAgent* agent = _crowd->getAgent(_agentID);
    dtVcopy(_positionBeforeStep, agent->npos);
    _linkPolyBeforeStep = 0;
    _polyBeforeLink = 0;
    if (agent->ncorners <= 0) return;
    const int last = agent->ncorners - 1;
    if (!(agent->cornerFlags[last] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) return;
    // The crowd steps over the link from the corridor polygon just before it.
    _linkPolyBeforeStep = agent->cornerPolys[last];
    const dtPolyRef* path = agent->corridor.getPath();
    const int count = agent->corridor.getPathCount();
    for (int i = 0; i < count; ++i) {
        if (path[i] == _linkPolyBeforeStep) break;
        _polyBeforeLink = path[i];
    }
}

void NavMeshAgent::takeCrowdStep()
{
    if (!hasCrowdAgent()) return;
    dtCrowdAgent* agent = _crowd->getEditableAgent(_agentID);
    if (agent->state != STATE_OFFMESH && !(_link.present && !_link.active)) {
        _link = OffMeshLinkRecord();
        return;
    }
    if (!_link.present && agent->state == STATE_OFFMESH) {
        _link.present = true;
        _link.active = true;
        const dtNavMesh* mesh = _navMeshQuery ? _navMeshQuery->getAttachedNavMesh() : nullptr;
        if (mesh && _linkPolyBeforeStep) {
            mesh->getOffMeshConnectionPolyEndPoints(_polyBeforeLink, _linkPolyBeforeStep, _link.startPosition,
                                                    _link.endPosition);
        }
    }
    if (_link.active) return;
    // Held on the link until completeOffMeshLink: the crowd's own traversal does not move it.
    agent->state = STATE_OFFMESH;
    dtVcopy(agent->npos, _positionBeforeStep);
    dtVset(agent->vel, 0, 0, 0);
    dtVset(agent->dvel, 0, 0, 0);
    dtVset(agent->nvel, 0, 0, 0);
}

} // namespace vexel
