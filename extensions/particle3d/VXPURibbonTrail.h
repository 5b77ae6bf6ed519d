#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUBillboardChain.h"
#include "vexel/math/VXMat4.h"

namespace vexel {

class Node;

// A billboard chain whose chains follow nodes: the head follows its node and a new element is left
// behind each time the node has moved one element length, so a trail keeps its length. Older
// elements fade and narrow at the rates set per chain.
class PURibbonTrail : public PUBillboardChain {
public:
    // What getChainIndex answers for a node without a trail.
    static constexpr size_t NO_CHAIN = static_cast<size_t>(-1);

    PURibbonTrail(const std::string& textureFile = std::string(), size_t chainCapacity = 20, size_t chainCount = 1,
                  bool texCoordsEnabled = true, bool vertexColoursEnabled = true);
    ~PURibbonTrail() override;

    void setChainCapacity(size_t capacity) override;
    void setChainCount(size_t count) override;
    void emptyChain(size_t chain) override;

    // A node gets the most recently freed chain; with no chain free it gets none.
    virtual void addNode(Node* node);
    virtual void removeNode(Node* node);
    virtual size_t getChainIndex(Node* node) const;
    virtual void setTrailLength(float length);
    virtual float getTrailLength() const { return _trailLength; }
    virtual void setInitialColour(size_t chain, const Vec4& colour);
    virtual void setInitialColour(size_t chain, float r, float g, float b, float a = 1);
    virtual const Vec4& getInitialColour(size_t chain) const;
    virtual void setColourChange(size_t chain, const Vec4& change);
    virtual void setInitialWidth(size_t chain, float width);
    virtual float getInitialWidth(size_t chain) const;
    virtual void setWidthChange(size_t chain, float widthDeltaPerSecond);
    virtual float getWidthChange(size_t chain) const;
    virtual void setColourChange(size_t chain, float r, float g, float b, float a);
    virtual const Vec4& getColourChange(size_t chain) const;

    // Moves the shared fade clock on (ageing the elements when it passes half a second) and follows
    // every tracked node.
    void update(float dt);
    // What an update whose following would change nothing does (the nodes have not moved since
    // the last update): the clock moves on, and an ageing it makes is kept until the trail is next
    // followed or drawn, where all of them are applied in one pass over the elements.
    void advanceFadeClock(float dt);
    // Applies the ageings advanceFadeClock kept.
    void applyPendingFades();

    // Node positions are taken in this node's space when it is set (not retained).
    void setSpaceNode(Node* node) { _spaceNode = node; }
    Node* getSpaceNode() const { return _spaceNode; }
    float getElementLength() const { return _elementLength; }
    size_t getTrackedNodeCount() const { return _nodeChainMap.size(); }

protected:
    // Where node positions are taken: the space node's world-to-node transform, asked once for all
    // the nodes of a pass.
    Mat4 spaceTransform() const;
    void followNode(size_t chain, Node* node, const Mat4& toSpace);
    // Ages every element but the heads `times` times by dt's change.
    void applyColourAndWidthChange(float dt, unsigned times = 1);
    void restartTrail(size_t chain, Node* node, const Mat4& toSpace);
    void restartAllTrails();
    void updateNeedsColourUpdate();
    bool changes(size_t chain) const;
    void countChange(bool was, bool now);
    void updateElementLength();

    // The node each chain follows, null for a free chain; and the chain of each node.
    std::vector<Node*> _chainNodes;
    std::vector<size_t> _freeChainIndices;
    std::map<Node*, size_t> _nodeChainMap;
    float _trailLength = 100;
    float _elementLength = 0;
    float _squaredElementLength = 0;
    std::vector<Vec4> _initialColours;
    std::vector<Vec4> _colourChanges;
    std::vector<float> _initialWidths;
    std::vector<float> _widthChanges;
    Node* _spaceNode = nullptr;
    bool _needsColourUpdate = false;
    size_t _changingChains = 0; // chains whose colour or width changes over time
    unsigned _pendingFades = 0; // ageings of _pendingFadeTime each, not yet applied
    float _pendingFadeTime = 0;
};

} // namespace vexel
