#pragma once

// What the Spine runtime asks of the engine: page textures and whole files.
struct spAtlasPage;

// Loads the page image through the texture cache and keeps it; the page takes the texture's
// pixel size. Leaves the page without a texture when the image cannot be loaded.
void spAtlasPage_createTexture(spAtlasPage* self, const char* path);
void spAtlasPage_disposeTexture(spAtlasPage* self);

// The file's bytes followed by a zero byte (not counted in length), in a runtime allocation the
// caller releases; null for a missing, unreadable or empty file, and with a log line for one larger
// than limits::kMaxSkeletonFileBytes, which is not read.
char* spUtil_readFile(const char* path, int* length);
