#pragma once

struct spAnimation;
struct spSkeletonData;
struct spMixFrom;

// Cross-fade durations between pairs of animations, in seconds.
struct spAnimationStateData {
    spSkeletonData* skeletonData; // not owned
    float defaultMix;
    spMixFrom* mixes; // private
};

spAnimationStateData* spAnimationStateData_create(spSkeletonData* skeletonData);
void spAnimationStateData_dispose(spAnimationStateData* self);
void spAnimationStateData_setMixByName(spAnimationStateData* self, const char* fromName, const char* toName, float duration);
void spAnimationStateData_setMix(spAnimationStateData* self, spAnimation* from, spAnimation* to, float duration);
// defaultMix when the pair has no duration of its own.
float spAnimationStateData_getMix(const spAnimationStateData* self, const spAnimation* from, const spAnimation* to);
