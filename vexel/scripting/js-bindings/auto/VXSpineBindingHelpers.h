#pragma once

// Native calls of the Spine tables that are more than one engine call: each is named in its table
// row as "@function" and receives the native of `this` first (the context first for a row whose
// result is a script value). Runtime records reach scripts only as snapshots.

#include <cstddef>
#include <functional>
#include <new>
#include <string>

#include "vexel/editor-support/spine/VXSkeletonAnimation.h"
#include "vexel/editor-support/spine/VXSkeletonRenderer.h"
#include "vexel/scripting/js-bindings/manual/spine/jsb_vexel_spine_snapshots.h"

// The event argument of a script event listener: its snapshot.
inline JS::Value callbackArg(JSContext* cx, spEvent* event)
{
    return spEvent_to_jsval(cx, event);
}

inline spine::SkeletonRenderer* newSkeletonRenderer()
{
    return new (std::nothrow) spine::SkeletonRenderer();
}

inline spine::SkeletonRenderer* newSkeletonRendererScaled(const std::string& file, const std::string& atlas,
                                                          double scale)
{
    return new (std::nothrow) spine::SkeletonRenderer(file, atlas, static_cast<float>(scale));
}

inline spine::SkeletonRenderer* newSkeletonRendererFrom(const std::string& file, const std::string& atlas)
{
    return newSkeletonRendererScaled(file, atlas, 1.0);
}

inline spine::SkeletonAnimation* newSkeletonAnimation()
{
    return new (std::nothrow) spine::SkeletonAnimation();
}

inline spine::SkeletonAnimation* newSkeletonAnimationScaled(const std::string& file, const std::string& atlas,
                                                            double scale)
{
    return new (std::nothrow) spine::SkeletonAnimation(file, atlas, static_cast<float>(scale));
}

inline spine::SkeletonAnimation* newSkeletonAnimationFrom(const std::string& file, const std::string& atlas)
{
    return newSkeletonAnimationScaled(file, atlas, 1.0);
}

// An animation node's state refers to the skeleton data a new file replaces: it is made again for
// the new data, so no track plays on records that are gone.
inline void skeletonInitWithFile(spine::SkeletonRenderer* node, const std::string& file, const std::string& atlas,
                                 float scale = 1.0f)
{
    node->initWithFile(file, atlas, scale);
    if (auto* animation = dynamic_cast<spine::SkeletonAnimation*>(node)) animation->initialize();
}

// Skeleton data records, track entries and event records have no script form: the rows that take
// one never get this far (that argument never converts).
inline void skeletonInitWithData(spine::SkeletonRenderer*, std::nullptr_t, bool) {}
inline void trackListener(spine::SkeletonAnimation*, std::nullptr_t, const std::function<void(int)>&) {}
inline void stateEvent(spine::SkeletonAnimation*, int, int, std::nullptr_t, int) {}

inline JS::Value skeletonSnapshot(JSContext* cx, spine::SkeletonRenderer* node)
{
    return spSkeleton_to_jsval(cx, node->getSkeleton());
}

inline JS::Value stateSnapshot(JSContext* cx, spine::SkeletonAnimation* node)
{
    return spAnimationState_to_jsval(cx, node->getState());
}
