#include "vexel/scene/VXLight.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "vexel/scene/VXScene.h"

namespace vexel {

namespace light_detail {

constexpr float kRadiansToDegrees = 57.29578f;

template <class T>
T* autoreleased(T* light)
{
    if (light) light->autorelease();
    return light;
}

} // namespace light_detail

void BaseLight::onEnter()
{
    if (Scene* scene = getScene()) {
        std::vector<BaseLight*>& lights = scene->_lights;
        if (std::find(lights.begin(), lights.end(), this) == lights.end()) lights.push_back(this);
    }
    Node::onEnter();
}

void BaseLight::onExit()
{
    if (Scene* scene = getScene()) {
        std::vector<BaseLight*>& lights = scene->_lights;
        auto found = std::find(lights.begin(), lights.end(), this);
        if (found != lights.end()) lights.erase(found);
    }
    Node::onExit();
}

void BaseLight::setRotationFromDirection(const Vec3& direction)
{
    float projected = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    float rotationY = std::atan2(-direction.x, -direction.z) * light_detail::kRadiansToDegrees;
    float rotationX = -std::atan2(-direction.y, projected) * light_detail::kRadiansToDegrees;
    setRotation3D(Vec3(rotationX, rotationY, 0.0f));
}

Vec3 BaseLight::directionOf(const Mat4& transform) const
{
    return Vec3(-transform.m[8], -transform.m[9], -transform.m[10]);
}

DirectionLight* DirectionLight::create(const Vec3& direction, const Color3B& color)
{
    auto* light = new (std::nothrow) DirectionLight();
    if (!light) return nullptr;
    light->setRotationFromDirection(direction);
    light->setColor(color);
    return light_detail::autoreleased(light);
}

PointLight* PointLight::create(const Vec3& position, const Color3B& color, float range)
{
    auto* light = new (std::nothrow) PointLight();
    if (!light) return nullptr;
    light->setPosition3D(position);
    light->setColor(color);
    light->_range = range;
    return light_detail::autoreleased(light);
}

SpotLight* SpotLight::create(const Vec3& direction, const Vec3& position, const Color3B& color, float innerAngle,
                             float outerAngle, float range)
{
    auto* light = new (std::nothrow) SpotLight();
    if (!light) return nullptr;
    light->setRotationFromDirection(direction);
    light->setPosition3D(position);
    light->setColor(color);
    light->setInnerAngle(innerAngle);
    light->setOuterAngle(outerAngle);
    light->_range = range;
    return light_detail::autoreleased(light);
}

void SpotLight::setInnerAngle(float angle)
{
    _innerAngle = angle;
    _cosInnerAngle = std::cos(angle);
}

void SpotLight::setOuterAngle(float angle)
{
    _outerAngle = angle;
    _cosOuterAngle = std::cos(angle);
}

AmbientLight* AmbientLight::create(const Color3B& color)
{
    auto* light = new (std::nothrow) AmbientLight();
    if (!light) return nullptr;
    light->setColor(color);
    return light_detail::autoreleased(light);
}

} // namespace vexel
