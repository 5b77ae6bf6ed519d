#include "extensions/particle3d/VXPURibbonTrail.h"

#include <algorithm>
#include <cmath>

#include "vexel/scene/VXNode.h"

namespace vexel {

namespace {
// One fade clock for every trail of the program: elements age in steps of a little over half a
// second, whatever the frame rate.
float s_colourTimer = 0;
constexpr float kColourUpdateInterval = 0.5f;

const Vec4 kNoColour(0, 0, 0, 0);

float clampUnit(float value) { return std::min(std::max(value, 0.0f), 1.0f); }
} // namespace

PURibbonTrail::PURibbonTrail(const std::string& textureFile, size_t chainCapacity, size_t chainCount,
                             bool texCoordsEnabled, bool vertexColoursEnabled)
    : PUBillboardChain(textureFile, chainCapacity, 0, texCoordsEnabled, vertexColoursEnabled, true)
{
    updateElementLength();
    setChainCount(chainCount);
    setTexCoordDirection(ALONG_V);
}

PURibbonTrail::~PURibbonTrail() = default;

void PURibbonTrail::updateElementLength()
{
    _elementLength = _chainCapacity == 0 ? 0 : _trailLength / static_cast<float>(_chainCapacity);
    _squaredElementLength = _elementLength * _elementLength;
}

void PURibbonTrail::setChainCapacity(size_t capacity)
{
    PUBillboardChain::setChainCapacity(capacity);
    updateElementLength();
    restartAllTrails();
}

void PURibbonTrail::setChainCount(size_t count)
{
    const size_t old = _chainCount;
    PUBillboardChain::setChainCount(count);
    // Nodes of chains that are no longer there lose their trails.
    for (size_t chain = count; chain < _chainNodes.size(); ++chain) {
        if (_chainNodes[chain]) _nodeChainMap.erase(_chainNodes[chain]);
    }
    _chainNodes.resize(count, nullptr);
    _initialColours.resize(count, Vec4(1, 1, 1, 1));
    _colourChanges.resize(count, kNoColour);
    _initialWidths.resize(count, 10);
    _widthChanges.resize(count, 0);
    updateNeedsColourUpdate();
    if (old > count) {
        _freeChainIndices.erase(std::remove_if(_freeChainIndices.begin(), _freeChainIndices.end(),
                                               [count](size_t chain) { return chain >= count; }),
                                _freeChainIndices.end());
    } else if (old < count) {
        // Nodes then receive the new chains in ascending order.
        std::vector<size_t> added;
        for (size_t chain = count; chain-- > old;) added.push_back(chain);
        _freeChainIndices.insert(_freeChainIndices.begin(), added.begin(), added.end());
    }
    // The capacity may have given way to the new count.
    updateElementLength();
    restartAllTrails();
}

void PURibbonTrail::emptyChain(size_t chain)
{
    PUBillboardChain::emptyChain(chain);
    if (chain < _chainNodes.size() && _chainNodes[chain]) restartTrail(chain, _chainNodes[chain], spaceTransform());
}

void PURibbonTrail::addNode(Node* node)
{
    if (!node || _freeChainIndices.empty() || _nodeChainMap.count(node)) return;
    const size_t chain = _freeChainIndices.back();
    _freeChainIndices.pop_back();
    _nodeChainMap[node] = chain;
    if (chain < _chainNodes.size()) _chainNodes[chain] = node;
    restartTrail(chain, node, spaceTransform());
}

// A trail per particle: nodes come and go as particles live and expire, each found at once.
void PURibbonTrail::removeNode(Node* node)
{
    auto found = _nodeChainMap.find(node);
    if (found == _nodeChainMap.end()) return;
    const size_t chain = found->second;
    _nodeChainMap.erase(found);
    PUBillboardChain::emptyChain(chain);
    _freeChainIndices.push_back(chain);
    if (chain < _chainNodes.size()) _chainNodes[chain] = nullptr;
}

size_t PURibbonTrail::getChainIndex(Node* node) const
{
    auto found = _nodeChainMap.find(node);
    return found == _nodeChainMap.end() ? NO_CHAIN : found->second;
}

void PURibbonTrail::setTrailLength(float length)
{
    _trailLength = length;
    updateElementLength();
}

void PURibbonTrail::setInitialColour(size_t chain, const Vec4& colour)
{
    setInitialColour(chain, colour.x, colour.y, colour.z, colour.w);
}

void PURibbonTrail::setInitialColour(size_t chain, float r, float g, float b, float a)
{
    if (chain < _initialColours.size()) _initialColours[chain] = Vec4(r, g, b, a);
}

const Vec4& PURibbonTrail::getInitialColour(size_t chain) const
{
    return chain < _initialColours.size() ? _initialColours[chain] : kNoColour;
}

void PURibbonTrail::setColourChange(size_t chain, const Vec4& change)
{
    setColourChange(chain, change.x, change.y, change.z, change.w);
}

void PURibbonTrail::setColourChange(size_t chain, float r, float g, float b, float a)
{
    if (chain >= _colourChanges.size()) return;
    const bool was = changes(chain);
    _colourChanges[chain] = Vec4(r, g, b, a);
    countChange(was, changes(chain));
}

const Vec4& PURibbonTrail::getColourChange(size_t chain) const
{
    return chain < _colourChanges.size() ? _colourChanges[chain] : kNoColour;
}

void PURibbonTrail::setInitialWidth(size_t chain, float width)
{
    if (chain < _initialWidths.size()) _initialWidths[chain] = width;
}

float PURibbonTrail::getInitialWidth(size_t chain) const
{
    return chain < _initialWidths.size() ? _initialWidths[chain] : 0;
}

void PURibbonTrail::setWidthChange(size_t chain, float widthDeltaPerSecond)
{
    if (chain >= _widthChanges.size()) return;
    const bool was = changes(chain);
    _widthChanges[chain] = widthDeltaPerSecond;
    countChange(was, changes(chain));
}

float PURibbonTrail::getWidthChange(size_t chain) const
{
    return chain < _widthChanges.size() ? _widthChanges[chain] : 0;
}

bool PURibbonTrail::changes(size_t chain) const
{
    return _widthChanges[chain] != 0 || _colourChanges[chain] != kNoColour;
}

// Chains are set one by one, as many as the quota: a count kept as they change, not a pass over
// every chain for each of them.
void PURibbonTrail::countChange(bool was, bool now)
{
    if (was != now) _changingChains += now ? 1 : -1;
    _needsColourUpdate = _changingChains > 0;
}

void PURibbonTrail::updateNeedsColourUpdate()
{
    _changingChains = 0;
    for (size_t chain = 0; chain < _chainCount; ++chain) _changingChains += changes(chain) ? 1 : 0;
    _needsColourUpdate = _changingChains > 0;
}

Mat4 PURibbonTrail::spaceTransform() const
{
    return _spaceNode ? _spaceNode->getWorldToNodeTransform() : Mat4::IDENTITY;
}

void PURibbonTrail::restartTrail(size_t chain, Node* node, const Mat4& toSpace)
{
    if (chain >= _chainCount || !node) return;
    _ranges[chain].head = _ranges[chain].tail = NO_ELEMENT;
    Vec3 position = node->getPosition3D();
    toSpace.transformPoint(&position);
    const PUChainElement element(position, _initialWidths[chain], 0, _initialColours[chain], node->getRotationQuat());
    pushElement(chain, element);
    pushElement(chain, element);
}

void PURibbonTrail::restartAllTrails()
{
    const Mat4 toSpace = spaceTransform();
    for (size_t chain = 0; chain < _chainNodes.size(); ++chain) {
        if (_chainNodes[chain]) restartTrail(chain, _chainNodes[chain], toSpace);
    }
}

void PURibbonTrail::followNode(size_t chain, Node* node, const Mat4& toSpace)
{
    if (chain >= _chainCount || !node || _ranges[chain].head == NO_ELEMENT) return;
    const PUChainRange& range = _ranges[chain];
    Vec3 newPos = node->getPosition3D();
    toSpace.transformPoint(&newPos);
    // Each pass leaves one element behind: a node that jumped farther than the whole trail (or a
    // position that is not a number) ends the walk once every element was renewed.
    for (size_t pass = 0; pass <= _chainCapacity; ++pass) {
        PUChainElement& headElement = _elements[range.start + range.head];
        const PUChainElement& nextElement = _elements[range.start + placeAfter(range.head)];
        Vec3 diff = newPos - nextElement.position;
        float squaredLength = diff.lengthSquared();
        bool done = true;
        if (_elementLength <= 0 || !(squaredLength >= _squaredElementLength)) {
            headElement.position = newPos;
        } else {
            // The head stops one element length from its neighbour, toward the node.
            headElement.position = nextElement.position + diff * (_elementLength / std::sqrt(squaredLength));
            const Vec3 formerHead = headElement.position;
            pushElement(chain, PUChainElement(newPos, _initialWidths[chain], 0, _initialColours[chain],
                                              node->getRotationQuat()));
            diff = newPos - formerHead;
            squaredLength = diff.lengthSquared();
            done = !(squaredLength > _squaredElementLength);
        }
        if (placeAfter(range.tail) == range.head) {
            // Full: the tail gives up what the head segment gained, so the length stays.
            PUChainElement& tailElement = _elements[range.start + range.tail];
            const PUChainElement& prevElement = _elements[range.start + placeBefore(range.tail)];
            const Vec3 d = tailElement.position - prevElement.position;
            const float dLength = d.length();
            if (dLength > 1e-6f)
                tailElement.position =
                    prevElement.position + d * ((_elementLength - std::sqrt(squaredLength)) / dLength);
        }
        if (done) break;
    }
    _verticesDirty = true;
}

void PURibbonTrail::applyColourAndWidthChange(float dt, unsigned times)
{
    if (times == 0) return;
    // Ageing n times takes from a width or colour n times the one change, stopping where it stops:
    // after the first, which clamps into range, the rest only go one way.
    const float more = static_cast<float>(times - 1);
    auto clampColour = [](const Vec4& c) { return Vec4(clampUnit(c.x), clampUnit(c.y), clampUnit(c.z), clampUnit(c.w)); };
    for (size_t chain = 0; chain < _chainCount; ++chain) {
        const PUChainRange& range = _ranges[chain];
        if (!isDrawable(range)) continue;
        const float widthStep = _widthChanges[chain] * dt;
        const Vec4 colourStep = _colourChanges[chain] * dt;
        for (size_t e = placeAfter(range.head);; e = placeAfter(e)) {
            PUChainElement& element = _elements[range.start + e];
            element.width = std::max(element.width - widthStep, 0.0f);
            element.colour = clampColour(element.colour - colourStep);
            if (times > 1) {
                element.width = std::max(element.width - widthStep * more, 0.0f);
                element.colour = clampColour(element.colour - colourStep * more);
            }
            if (e == range.tail) break;
        }
    }
}

void PURibbonTrail::advanceFadeClock(float dt)
{
    if (!_needsColourUpdate) return;
    if (s_colourTimer > kColourUpdateInterval) {
        if (_pendingFades > 0 && dt != _pendingFadeTime) applyPendingFades();
        ++_pendingFades;
        _pendingFadeTime = dt;
        s_colourTimer = 0;
    }
    s_colourTimer += dt;
}

void PURibbonTrail::applyPendingFades()
{
    applyColourAndWidthChange(_pendingFadeTime, _pendingFades);
    _pendingFades = 0;
}

void PURibbonTrail::update(float dt)
{
    applyPendingFades();
    if (_needsColourUpdate) {
        if (s_colourTimer > kColourUpdateInterval) {
            applyColourAndWidthChange(dt);
            s_colourTimer = 0;
        }
        s_colourTimer += dt;
    }
    // Each node's position in the space node's, with that node's transform asked once.
    const Mat4 toSpace = spaceTransform();
    for (const auto& entry : _nodeChainMap) followNode(entry.second, entry.first, toSpace);
}

} // namespace vexel
