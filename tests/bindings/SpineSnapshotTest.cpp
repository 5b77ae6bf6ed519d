// Snapshots of the Spine runtime's records, as scripts receive them: bare objects of copied fields
// with linked records converted the same way, checked from script in the real host.
#include <jsapi.h>
#include <js/PropertyAndElement.h>

#include <string>

#include "tests/bindings/BindingScriptTest.h"
#include "vexel/editor-support/spine/VXSpine.h"
#include "vexel/scripting/js-bindings/manual/spine/jsb_vexel_spine_snapshots.h"

namespace vexel_test {

class SpineSnapshotTest : public BindingScriptTest {
protected:
    // Puts the snapshot into the global "snap" and runs the checks (which throw on a failure).
    bool check(JS::Value snapshot, const std::string& checks)
    {
        JSContext* context = cx();
        JS::RootedObject global(context, ScriptingCore::getInstance()->getGlobalObject());
        JSAutoRealm realm(context, global);
        JS::RootedValue value(context, snapshot);
        if (!JS_SetProperty(context, global, "snap", value)) return false;
        const bool ok = eval("(function () { function ok(c, what) { if (!c) throw new Error(what); }\n" + checks + "\n})();");
        if (!ok)
            for (const std::string& line : logLines()) std::printf("%s\n", line.c_str());
        return ok;
    }

    JS::Value inRealm(JS::Value (*convert)(JSContext*, const void*), const void* record)
    {
        JSContext* context = cx();
        JS::RootedObject global(context, ScriptingCore::getInstance()->getGlobalObject());
        JSAutoRealm realm(context, global);
        return convert(context, record);
    }
};

template <typename R, JS::Value (*F)(JSContext*, const R*)>
JS::Value convertAs(JSContext* cx, const void* record)
{
    return F(cx, static_cast<const R*>(record));
}

TEST_F(SpineSnapshotTest, BonesCarryTheirParentChainUpToTheRoot)
{
    spBoneData* rootData = spBoneData_create("root", nullptr);
    spBoneData* armData = spBoneData_create("arm", rootData);
    spBoneData* handData = spBoneData_create("hand", armData);
    handData->length = 12;
    handData->inheritScale = 1;
    spBone* root = spBone_create(rootData, nullptr, nullptr);
    spBone* arm = spBone_create(armData, nullptr, root);
    spBone* hand = spBone_create(handData, nullptr, arm);
    hand->x = 3;
    hand->worldRotation = 45;
    // A bone named "root" never gets a parent snapshot, even with a parent record.
    spBone* oddRoot = spBone_create(rootData, nullptr, arm);

    EXPECT_TRUE(check(inRealm(convertAs<spBone, spBone_to_jsval>, hand),
                      "ok(Object.getPrototypeOf(snap) === null, 'a bare object');"
                      "ok(Object.keys(snap).join() === 'data,parent,x,y,rotation,scaleX,scaleY,m00,m01,worldX,m10,m11,"
                      "worldY,worldRotation,worldScaleX,worldScaleY', Object.keys(snap).join());"
                      "ok(snap.x === 3 && snap.worldRotation === 45, 'fields');"
                      "ok(snap.data.name === 'hand' && snap.data.length === 12 && snap.data.inheritScale === 1, 'data');"
                      "ok(snap.data.parent.name === 'arm' && snap.data.parent.parent.name === 'root', 'data chain');"
                      "ok(snap.data.parent.parent.parent === undefined, 'the root data has none');"
                      "ok(snap.parent.data.name === 'arm' && snap.parent.parent.data.name === 'root', 'bone chain');"
                      "ok(snap.parent.parent.parent === undefined, 'the root bone has none');"
                      "var d = Object.getOwnPropertyDescriptor(snap, 'x');"
                      "ok(d.enumerable && !d.configurable && d.writable, 'enumerable and permanent');"
                      "snap.x = 5;"));
    EXPECT_EQ(hand->x, 3) << "writing to a snapshot moves nothing";
    EXPECT_TRUE(check(inRealm(convertAs<spBone, spBone_to_jsval>, oddRoot), "ok(snap.parent === undefined, 'root');"));
    for (spBone* bone : {oddRoot, hand, arm, root}) spBone_dispose(bone);
    for (spBoneData* data : {handData, armData, rootData}) spBoneData_dispose(data);
}

TEST_F(SpineSnapshotTest, EventsSlotsAndAttachments)
{
    spEventData* data = spEventData_create("step");
    data->intValue = 7;
    spEvent* event = spEvent_create(data);
    event->floatValue = 0.5f;
    EXPECT_TRUE(check(inRealm(convertAs<spEvent, spEvent_to_jsval>, event),
                      "ok(snap.data.name === 'step' && snap.data.intValue === 7, 'event data');"
                      "ok(snap.data.stringValue === null && snap.stringValue === null, 'no string: null');"
                      "ok(snap.floatValue === 0.5, 'this firing');"));
    spBoneData* boneData = spBoneData_create("root", nullptr);
    spBone* bone = spBone_create(boneData, nullptr, nullptr);
    spSlotData* slotData = spSlotData_create("body", boneData);
    spSlot* slot = spSlot_create(slotData, bone);
    EXPECT_TRUE(check(inRealm(convertAs<spSlot, spSlot_to_jsval>, slot),
                      "ok(snap.attachment === null, 'a slot that shows nothing');"
                      "ok(snap.data.name === 'body' && snap.data.attachmentName === null, 'slot data');"
                      "ok(snap.data.boneData.name === 'root' && snap.bone.data.name === 'root', 'its bone');"
                      "ok(snap.data.blendMode === 0 && snap.a === 1, 'colour and blend');"));
    spRegionAttachment* region = spRegionAttachment_create("face");
    EXPECT_TRUE(check(inRealm(convertAs<spAttachment, spAttachment_to_jsval>, region),
                      "ok(snap.name === 'face' && snap.type === 0, 'a region');"));
    region->dispose(region);
    spSlot_dispose(slot);
    spSlotData_dispose(slotData);
    spBone_dispose(bone);
    spBoneData_dispose(boneData);
    spEvent_dispose(event);
    spEventData_dispose(data);
}

TEST_F(SpineSnapshotTest, AnimationsShowTheirFirstTimelineAndEntriesStopOnLoops)
{
    spAnimation* walk = spAnimation_create("walk", 3);
    walk->timelines[0] = spRotateTimeline_create(2);
    walk->timelines[1] = spTranslateTimeline_create(2);
    walk->timelines[2] = spScaleTimeline_create(2);
    walk->duration = 2;
    EXPECT_TRUE(check(inRealm(convertAs<spAnimation, spAnimation_to_jsval>, walk),
                      "ok(snap.timelineCount === 3 && snap.name === 'walk' && snap.duration === 2, 'animation');"
                      "ok(snap.timelines.type === 1 && !Array.isArray(snap.timelines), 'the first timeline only');"));
    spAnimation* still = spAnimation_create("still", 0);
    EXPECT_TRUE(check(inRealm(convertAs<spAnimation, spAnimation_to_jsval>, still),
                      "ok(snap.timelines === undefined, 'no timeline');"));

    spSkeletonData* skeletonData = spSkeletonData_create();
    spAnimationStateData* stateData = spAnimationStateData_create(skeletonData);
    spAnimationState* state = spAnimationState_create(stateData);
    spTrackEntry* playing = spTrackEntry_create(state);
    spTrackEntry* queued = spTrackEntry_create(state);
    playing->animation = walk;
    queued->animation = still;
    queued->delay = 1.5f;
    playing->next = queued;
    // Mixing in, the queued entry's previous one names it again as next: a loop.
    queued->previous = playing;
    EXPECT_TRUE(check(inRealm(convertAs<spTrackEntry, spTrackEntry_to_jsval>, playing),
                      "ok(snap.animation.name === 'walk' && snap.previous === undefined, 'the playing entry');"
                      "ok(snap.next.animation.name === 'still' && snap.next.delay === 1.5, 'the queued entry');"
                      "ok(snap.next.previous === undefined, 'a link back ends the walk');"
                      "ok(Object.keys(snap).join() === 'delay,time,lastTime,endTime,timeScale,mixTime,mixDuration,"
                      "animation,next,previous', Object.keys(snap).join());"));
    EXPECT_TRUE(check(inRealm(convertAs<spAnimationState, spAnimationState_to_jsval>, state),
                      "ok(snap.timeScale === 1 && snap.trackCount === 0, 'state');"));
    playing->next = nullptr;
    queued->previous = nullptr;
    spTrackEntry_dispose(queued);
    spTrackEntry_dispose(playing);
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
    spSkeletonData_dispose(skeletonData);
    spAnimation_dispose(still);
    spAnimation_dispose(walk);
}

} // namespace vexel_test
