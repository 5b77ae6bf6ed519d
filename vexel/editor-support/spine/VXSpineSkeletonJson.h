#pragma once

struct spAtlas;
struct spAttachmentLoader;
struct spSkeletonData;

// Reads Spine skeleton JSON into setup records. Lengths read from the file are multiplied by scale.
struct spSkeletonJson {
    float scale;
    spAttachmentLoader* attachmentLoader;
    const char* error; // the last failure, at most 255 characters
    int ownsLoader;
};

// Makes attachments through an atlas loader over the atlas, which the reader owns.
spSkeletonJson* spSkeletonJson_create(spAtlas* atlas);
void spSkeletonJson_dispose(spSkeletonJson* self);

// Null with error set when the file cannot be read or is refused. A file whose animations fail
// in part still gives its data, with the error of the last failure set.
spSkeletonData* spSkeletonJson_readSkeletonDataFile(spSkeletonJson* self, const char* path);
spSkeletonData* spSkeletonJson_readSkeletonData(spSkeletonJson* self, const char* json);
