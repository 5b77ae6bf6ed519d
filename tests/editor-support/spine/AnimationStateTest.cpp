#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/editor-support/spine/SpineFixture.h"

using namespace spine_test;

namespace {
const char* const typeNames[] = {"start", "end", "complete", "event"};

// What the listeners heard, in order: "entry start 0 walk" for the entry's listener, "state start 0
// walk" for the state's; the name is that of the track's current entry, "-" when it is empty.
std::vector<std::string> journal;
// Run by the state's listener after it has written its line.
std::function<void(spAnimationState*, int, spEventType)> reaction;

std::string describe(const char* who, spAnimationState* state, int trackIndex, spEventType type, spEvent* event, int loopCount)
{
    spTrackEntry* current = spAnimationState_getCurrent(state, trackIndex);
    std::string line = std::string(who) + " " + typeNames[type] + " " + std::to_string(trackIndex) + " "
        + (current ? current->animation->name : "-");
    if (type == SP_ANIMATION_COMPLETE) line += " x" + std::to_string(loopCount);
    if (event) line += " #" + std::to_string(event->intValue);
    return line;
}

void stateListener(spAnimationState* state, int trackIndex, spEventType type, spEvent* event, int loopCount)
{
    journal.push_back(describe("state", state, trackIndex, type, event, loopCount));
    if (reaction) reaction(state, trackIndex, type);
}

void entryListener(spAnimationState* state, int trackIndex, spEventType type, spEvent* event, int loopCount)
{
    journal.push_back(describe("entry", state, trackIndex, type, event, loopCount));
}

// Animations that rotate the root bone: "a" to 90 degrees, "b" to 0, "c" to 45 (one second each,
// "c" half a second), "short" keyed at 0 only, "empty" without timelines; "a" fires an event at 0.5.
struct Stage {
    Stage()
    {
        journal.clear();
        reaction = nullptr;
        builder.addBone("root");
        spEventData* beat = builder.addEvent("beat");
        a = builder.addAnimation("a", {rotateTimeline(0, {{0, 90}, {1, 90}}), eventTimeline(beat, {0.5f})}, 1);
        b = builder.addAnimation("b", {rotateTimeline(0, {{0, 0}, {1, 0}})}, 1);
        c = builder.addAnimation("c", {rotateTimeline(0, {{0, 45}, {0.5f, 45}})}, 0.5f);
        empty = builder.addAnimation("empty", {}, 0);
        mixes = spAnimationStateData_create(builder.data());
        state = spAnimationState_create(mixes);
        state->listener = stateListener;
        skeleton = spSkeleton_create(builder.data());
    }
    ~Stage()
    {
        reaction = nullptr;
        spSkeleton_dispose(skeleton);
        spAnimationState_dispose(state);
        spAnimationStateData_dispose(mixes);
    }

    void frame(float delta)
    {
        spAnimationState_update(state, delta);
        spSkeleton_setToSetupPose(skeleton);
        spAnimationState_apply(state, skeleton);
    }
    float rotation() const { return skeleton->bones[0]->rotation; }

    SkeletonDataBuilder builder;
    spAnimation* a;
    spAnimation* b;
    spAnimation* c;
    spAnimation* empty;
    spAnimationStateData* mixes;
    spAnimationState* state;
    spSkeleton* skeleton;
};

using Lines = std::vector<std::string>;
} // namespace

TEST(SpineAnimationState, MixDurationsPairAnimations)
{
    Stage stage;
    EXPECT_EQ(spAnimationStateData_getMix(stage.mixes, stage.a, stage.b), 0);
    stage.mixes->defaultMix = 0.1f;
    spAnimationStateData_setMixByName(stage.mixes, "a", "b", 0.2f);
    spAnimationStateData_setMixByName(stage.mixes, "a", "b", 0.3f);
    spAnimationStateData_setMixByName(stage.mixes, "a", "nothing", 0.4f);
    spAnimationStateData_setMix(stage.mixes, stage.b, stage.a, 0.5f);
    EXPECT_FLOAT_EQ(spAnimationStateData_getMix(stage.mixes, stage.a, stage.b), 0.3f);
    EXPECT_FLOAT_EQ(spAnimationStateData_getMix(stage.mixes, stage.b, stage.a), 0.5f);
    EXPECT_FLOAT_EQ(spAnimationStateData_getMix(stage.mixes, stage.a, stage.c), 0.1f);
}

TEST(SpineAnimationState, SettingAnAnimationEndsTheOldAndMixesItOut)
{
    Stage stage;
    spAnimationStateData_setMixByName(stage.mixes, "a", "b", 0.2f);
    spTrackEntry* first = spAnimationState_setAnimation(stage.state, 0, stage.a, 1);
    first->listener = entryListener;
    stage.frame(0.1f);
    first->timeScale = 2;
    spTrackEntry* second = spAnimationState_setAnimation(stage.state, 0, stage.b, 1);
    EXPECT_EQ(journal, (Lines{"state start 0 a", "entry end 0 -", "state end 0 -", "state start 0 b"}));
    ASSERT_EQ(second->previous, first);
    EXPECT_FLOAT_EQ(second->mixDuration, 0.2f);

    // The mix advances with the old entry's time scale: half done after 0.05 s.
    stage.frame(0.05f);
    EXPECT_FLOAT_EQ(second->mixTime, 0.1f);
    EXPECT_NEAR(stage.rotation(), 90 * 0.5f, 1e-3);
    EXPECT_EQ(second->previous, first);
    stage.frame(0.05f);
    EXPECT_EQ(second->previous, nullptr) << "mixed out once the mix is done";
    EXPECT_NEAR(stage.rotation(), 0, 1e-3);
}

TEST(SpineAnimationState, ANewMixContinuesFromAnEarlyMixsSource)
{
    struct Case { float elapsed; const char* mixesFrom; };
    // B mixes in from A over 1 s; C is set after the elapsed time, with a mix from B.
    const Case cases[] = {{0.3f, "a"}, {0.6f, "b"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        Stage stage;
        spAnimationStateData_setMixByName(stage.mixes, "a", "b", 1);
        spAnimationStateData_setMixByName(stage.mixes, "b", "c", 0.5f);
        spAnimationState_setAnimation(stage.state, 0, stage.a, 1);
        stage.frame(0.1f);
        spAnimationState_setAnimation(stage.state, 0, stage.b, 1);
        stage.frame(c.elapsed);
        spTrackEntry* third = spAnimationState_setAnimation(stage.state, 0, stage.c, 1);
        ASSERT_NE(third->previous, nullptr);
        EXPECT_STREQ(third->previous->animation->name, c.mixesFrom);
        EXPECT_EQ(third->previous->previous, nullptr);
        stage.frame(0.25f);
        EXPECT_NE(third->previous, nullptr);
        stage.frame(0.25f);
        EXPECT_EQ(third->previous, nullptr);
        EXPECT_NEAR(stage.rotation(), 45, 1e-3);
    }
}

TEST(SpineAnimationState, QueuedEntriesStartWhenTheirDelayHasPassed)
{
    struct Case { float mix; float delay; float startsAt; };
    // Behind a one-second A, stepping 0.25 s a frame; B starts on the frame after A's applied time
    // reaches the delay.
    const Case cases[] = {{0, 0, 1.25f}, {0.25f, 0, 1.0f}, {0, 0.5f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mix " << c.mix << " delay " << c.delay);
        Stage stage;
        spAnimationStateData_setMixByName(stage.mixes, "a", "b", c.mix);
        spAnimationState_setAnimation(stage.state, 0, stage.a, 0);
        spTrackEntry* queued = spAnimationState_addAnimation(stage.state, 0, stage.b, 1, c.delay);
        EXPECT_FLOAT_EQ(queued->delay, c.delay > 0 ? c.delay : 1 - c.mix);
        float startedAt = -1;
        for (float time = 0.25f; time <= 2 && startedAt < 0; time += 0.25f) {
            stage.frame(0.25f);
            if (spAnimationState_getCurrent(stage.state, 0) == queued) startedAt = time;
        }
        EXPECT_FLOAT_EQ(startedAt, c.startsAt);
        EXPECT_EQ(journal.back(), "state start 0 b");
        EXPECT_EQ(journal[journal.size() - 2], "state end 0 -");
    }
}

TEST(SpineAnimationState, AddingToAnEmptyTrackPlaysAtOnceWithoutAStart)
{
    Stage stage;
    spTrackEntry* entry = spAnimationState_addAnimation(stage.state, 2, stage.b, 1, 0.5f);
    EXPECT_EQ(spAnimationState_getCurrent(stage.state, 2), entry);
    EXPECT_EQ(stage.state->trackCount, 3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(spAnimationState_getCurrent(stage.state, 7), nullptr);
    EXPECT_EQ(stage.state->trackCount, 3) << "looking past the tracks does not grow them";
}

TEST(SpineAnimationState, CompletionIsReportedWithTheLoopCount)
{
    struct Case { int loop; float lastTime, time; Lines heard; };
    const Case cases[] = {
        {1, 0.8f, 3.3f, {"state complete 0 a x3"}},
        {1, 0.2f, 2.7f, {"state event 0 a #0"}},
        {1, 0.6f, 0.9f, {}},
        {0, 0.4f, 1.5f, {"state event 0 a #0", "state complete 0 a x1"}},
        {0, 1.2f, 1.5f, {}}, // finished, waiting for a follower: nothing fires again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastTime << " to " << c.time << (c.loop ? " looping" : ""));
        Stage stage;
        spTrackEntry* entry = spAnimationState_setAnimation(stage.state, 0, stage.a, c.loop);
        journal.clear();
        entry->lastTime = c.lastTime;
        entry->time = c.time;
        spAnimationState_apply(stage.state, stage.skeleton);
        EXPECT_EQ(journal, c.heard);
        EXPECT_FLOAT_EQ(entry->lastTime, c.time);
    }
}

TEST(SpineAnimationState, AFinishedEntryWithoutFollowerCompletesOnceThenEnds)
{
    Stage stage;
    spAnimationState_setAnimation(stage.state, 0, stage.c, 0);
    for (int i = 0; i < 5; ++i) stage.frame(0.3f);
    EXPECT_EQ(journal, (Lines{"state start 0 c", "state complete 0 c x1", "state end 0 -"}));
    EXPECT_EQ(spAnimationState_getCurrent(stage.state, 0), nullptr);
}

TEST(SpineAnimationState, AnAnimationWithoutDurationCompletesWithoutLoops)
{
    Stage stage;
    spAnimationState_setAnimation(stage.state, 0, stage.empty, 0);
    spAnimationState_setAnimation(stage.state, 1, stage.empty, 1);
    stage.frame(0.5f);
    stage.frame(0.5f);
    EXPECT_EQ(journal, (Lines{"state start 0 empty", "state start 1 empty", "state complete 0 empty x0", "state end 0 -"}));
}

TEST(SpineAnimationState, EveryEventOfADenseTrackIsDelivered)
{
    Stage stage;
    std::vector<float> times;
    for (int i = 0; i < 300; ++i) times.push_back(i / 300.0f);
    spAnimation* dense = stage.builder.addAnimation("dense", {eventTimeline(stage.builder.data()->events[0], times)}, 1);
    spAnimationState_setAnimation(stage.state, 0, dense, 1);
    journal.clear();
    stage.frame(0.999f);
    ASSERT_EQ(journal.size(), 300u);
    EXPECT_EQ(journal.front(), "state event 0 dense #0");
    EXPECT_EQ(journal.back(), "state event 0 dense #299");
}

TEST(SpineAnimationState, ListenersThatChangeTheTrackStopItsProcessing)
{
    struct Case {
        const char* name;
        spEventType trigger;
        Lines heard;
        bool returnsEntry;
    };
    const Case cases[] = {
        {"cleared on start", SP_ANIMATION_START, {"entry start 0 a", "entry end 0 -", "state end 0 -"}, false},
        {"cleared on an event", SP_ANIMATION_EVENT, {"state event 0 a #0", "state end 0 -"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        spEventType trigger = c.trigger;
        reaction = [trigger](spAnimationState* state, int track, spEventType type) {
            if (type == trigger) spAnimationState_clearTrack(state, track);
        };
        // For the start case the entry's own listener clears the track, from the create hook.
        if (trigger == SP_ANIMATION_START) {
            reaction = nullptr;
            stage.state->createTrackEntry = [](spAnimationState* state) {
                spTrackEntry* entry = spTrackEntry_create(state);
                entry->listener = [](spAnimationState* s, int track, spEventType type, spEvent* event, int loops) {
                    entryListener(s, track, type, event, loops);
                    if (type == SP_ANIMATION_START) spAnimationState_clearTrack(s, track);
                };
                return entry;
            };
        }
        spTrackEntry* entry = spAnimationState_setAnimation(stage.state, 0, stage.a, 0);
        EXPECT_EQ(entry != nullptr, c.returnsEntry);
        if (trigger == SP_ANIMATION_EVENT) journal.clear();
        for (int i = 0; i < 4; ++i) stage.frame(0.4f);
        EXPECT_EQ(journal, c.heard);
    }
}

TEST(SpineAnimationState, WhatAnEndListenerSetsOnAClearedTrackStays)
{
    Stage stage;
    reaction = [&stage](spAnimationState* state, int track, spEventType type) {
        if (type == SP_ANIMATION_END && !spAnimationState_getCurrent(state, track))
            spAnimationState_setAnimation(state, track, stage.b, 1);
    };
    spAnimationState_setAnimation(stage.state, 0, stage.c, 0);
    for (int i = 0; i < 4; ++i) stage.frame(0.3f);
    ASSERT_NE(spAnimationState_getCurrent(stage.state, 0), nullptr);
    EXPECT_STREQ(spAnimationState_getCurrent(stage.state, 0)->animation->name, "b");
    EXPECT_EQ(journal, (Lines{"state start 0 c", "state complete 0 c x1", "state end 0 -", "state start 0 b"}));

    // Replacing the track: the entry being set wins over what the end listener sets.
    journal.clear();
    spTrackEntry* entry = spAnimationState_setAnimation(stage.state, 0, stage.a, 1);
    EXPECT_EQ(spAnimationState_getCurrent(stage.state, 0), entry);
    EXPECT_EQ(journal, (Lines{"state end 0 -", "state start 0 b", "state start 0 a"}));
    stage.frame(0.1f);
}

TEST(SpineAnimationState, ClearingTracksEndsEachInOrder)
{
    Stage stage;
    spAnimationState_setAnimation(stage.state, 1, stage.a, 1);
    spAnimationState_setAnimation(stage.state, 0, stage.b, 1);
    spAnimationState_addAnimation(stage.state, 0, stage.c, 1, 0);
    journal.clear();
    spAnimationState_clearTracks(stage.state);
    EXPECT_EQ(journal, (Lines{"state end 0 -", "state end 1 -"}));
    EXPECT_EQ(stage.state->trackCount, 0);
    EXPECT_NE(spAnimationState_setAnimation(stage.state, 1, stage.b, 1), nullptr);
    EXPECT_EQ(stage.state->trackCount, 2);
    EXPECT_EQ(spAnimationState_getCurrent(stage.state, 0), nullptr);
}

TEST(SpineAnimationState, TrackIndexesOutsideTheTracksAreRefused)
{
    Stage stage;
    for (int index : {-1, -100, static_cast<int>(SP_ANIMATION_STATE_MAX_TRACKS), 2147483647}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(spAnimationState_setAnimation(stage.state, index, stage.a, 1), nullptr);
        EXPECT_EQ(spAnimationState_addAnimation(stage.state, index, stage.a, 1, 0), nullptr);
        EXPECT_EQ(spAnimationState_getCurrent(stage.state, index), nullptr);
        spAnimationState_clearTrack(stage.state, index);
    }
    EXPECT_EQ(spAnimationState_setAnimation(stage.state, 0, nullptr, 1), nullptr);
    EXPECT_EQ(stage.state->trackCount, 0);
    EXPECT_TRUE(journal.empty());
}

TEST(SpineAnimationState, TimeScalesMultiplyTheDelta)
{
    Stage stage;
    stage.state->timeScale = 2;
    spTrackEntry* entry = spAnimationState_setAnimation(stage.state, 0, stage.a, 1);
    entry->timeScale = 0.25f;
    stage.frame(1);
    EXPECT_FLOAT_EQ(entry->time, 0.5f);
}

TEST(SpineAnimationState, AListenerRestartingItsAnimationOnStartRestartsOnceAFrame)
{
    // Delivered nested, each restart would raise the next start inside the listener, without end.
    Stage stage;
    int starts = 0;
    reaction = [&stage, &starts](spAnimationState* state, int track, spEventType type) {
        if (type != SP_ANIMATION_START) return;
        ++starts;
        spAnimationState_setAnimation(state, track, stage.a, 1);
    };
    spAnimationState_setAnimation(stage.state, 0, stage.a, 1);
    EXPECT_EQ(starts, 2) << "the first start, and the one it raised once its delivery is over";
    for (int i = 0; i < 3; ++i) stage.frame(0.1f);
    EXPECT_EQ(starts, 5);
    ASSERT_NE(spAnimationState_getCurrent(stage.state, 0), nullptr);
    EXPECT_EQ(spAnimationState_getCurrent(stage.state, 0)->animation, stage.a);
}
