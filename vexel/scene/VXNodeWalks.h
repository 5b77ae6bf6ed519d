#pragma once

// Inside the scene folder only: what Node's own files share of a node's side record and of the walks
// over a tree. A tree may be as deep as limits::kMaxNodeDepth, far deeper than the native stack
// takes calls nested once a level, and script callbacks made at the bottom of a walk need most of
// the stack still free (the script engine refuses to run past a fixed depth of it). So a walk takes
// every node that runs Node's own code for it (or ProtectedNode's) in a loop over a stack of its
// own; only a node whose class has code of its own for the walk gets a call, which nests, and which
// comes back into the loop for what the class leaves to Node.

#include <cstdint>
#include <functional>
#include <string>

#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec2.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

class ComponentContainer;

struct Node::Extras {
    std::string name;
    size_t hashOfName = 0;
    void* userData = nullptr;
    Ref* userObject = nullptr; // retained
    ComponentContainer* componentContainer = nullptr; // owned
    Vec2 normalizedPosition;
    Mat4 inverse;
    Mat4 additionalTransform;
    // The body's placement relative to the node, kept by the body-transform pass.
    float bodyRotationOffset = 0.0f;
    float bodyOffsetX = 0.0f;
    float bodyOffsetY = 0.0f;
    float bodyStartScaleX = 1.0f;
    float bodyStartScaleY = 1.0f;
    bool bodyTransformDirty = true;
    // The node's level in its tree and the tree's root, noted at every few levels for the walks up
    // that find them: they stand while the stamp is the current one.
    int treeLevel = 0;
    uint64_t treeLevelStamp = 0;
    const Node* treeRoot = nullptr;
    std::function<void()> onEnterCallback;
    std::function<void()> onExitCallback;
    std::function<void()> onEnterTransitionDidFinishCallback;
    std::function<void()> onExitTransitionDidStartCallback;
};

struct NodeWalks {
    // The walks a node's class may have code of its own for.
    enum Walk : uint8_t {
        kEnter,
        kEnterTransitionDidFinish,
        kExitTransitionDidStart,
        kExit,
        kCleanup,
        kVisit,
        kDisplayedOpacity,
        kDisplayedColor,
        kCameraMask,
        kUpdateTransform,
        kWalkCount
    };
    // Whose code a node runs for a walk.
    enum class Code : uint8_t { node, protectedNode, own };
    static Code codeFor(const Node* node, Walk walk);
    // codeFor's answer for the visit, inline: it is asked once a node a frame, once the visit has
    // made sure that it knows the two classes' code.
    static inline Code visitCodeFor(const Node* node);
    static void prepareVisitCodes()
    {
        if (__builtin_expect(!s_nodeVisit, 0)) readVisitCodes();
    }

    // A lifecycle walk on `root` as its code (Node's or ProtectedNode's) takes it, past the offer to
    // script that the code makes first, and on everything below it, in the order the nested calls
    // would make.
    static void lifecycle(Node* root, Walk walk, Code rootCode = Code::node);
    // A lifecycle operation of Node's (or ProtectedNode's) own: the offer to script its code makes,
    // then the walk.
    static void offerThenWalk(Node* node, Walk walk, Code code);

    // Whether the native stack has room for one more call nested in a walk; once it has not, a walk
    // leaves out what lies below (one log line, the first time), rather than overflowing it.
    static bool stackHasRoom();

private:
    // The visit's code of the two classes, read once from their tables.
    static const void* s_nodeVisit;
    static const void* s_protectedNodeVisit;
    static void readVisitCodes();
};

inline NodeWalks::Code NodeWalks::visitCodeFor(const Node* node)
{
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    const void* code = reinterpret_cast<const void*>(
        const_cast<Node*>(node)->*static_cast<void (Node::*)(Renderer*, const Mat4&, uint32_t)>(&Node::visit));
#pragma GCC diagnostic pop
    if (code == s_nodeVisit) return Code::node;
    if (code == s_protectedNodeVisit) return Code::protectedNode;
    return Code::own;
#else
    return codeFor(node, kVisit);
#endif
}

} // namespace vexel
