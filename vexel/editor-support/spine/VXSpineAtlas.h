#pragma once

// A Spine texture atlas: page images and the named rectangles (regions) on them, read from the
// Spine atlas text format.
enum spAtlasFormat {
    SP_ATLAS_UNKNOWN_FORMAT = -1,
    SP_ATLAS_ALPHA,
    SP_ATLAS_INTENSITY,
    SP_ATLAS_LUMINANCE_ALPHA,
    SP_ATLAS_RGB565,
    SP_ATLAS_RGBA4444,
    SP_ATLAS_RGB888,
    SP_ATLAS_RGBA8888
};

enum spAtlasFilter {
    SP_ATLAS_UNKNOWN_FILTER = -1,
    SP_ATLAS_NEAREST,
    SP_ATLAS_LINEAR,
    SP_ATLAS_MIPMAP,
    SP_ATLAS_MIPMAP_NEAREST_NEAREST,
    SP_ATLAS_MIPMAP_LINEAR_NEAREST,
    SP_ATLAS_MIPMAP_NEAREST_LINEAR,
    SP_ATLAS_MIPMAP_LINEAR_LINEAR
};

enum spAtlasWrap { SP_ATLAS_WRAP_NONE = 0, SP_ATLAS_CLAMPTOEDGE = 1, SP_ATLAS_REPEAT = 2 };

struct spAtlas;

struct spAtlasPage {
    spAtlas* atlas;
    const char* name; // image file name as the atlas writes it
    spAtlasFormat format;
    spAtlasFilter minFilter, magFilter;
    spAtlasWrap uWrap, vWrap;
    void* rendererObject; // the page texture, retained
    int width, height; // pixels
    spAtlasPage* next;
};

struct spAtlasRegion {
    const char* name;
    int x, y, width, height; // packed rectangle on the page, pixels
    float u, v, u2, v2;
    int offsetX, offsetY;
    int originalWidth, originalHeight;
    int index;
    int rotate;
    int* splits; // 4 ints or null
    int* pads; // 4 ints or null
    spAtlasPage* page;
    spAtlasRegion* next;
};

struct spAtlas {
    spAtlasPage* pages;
    spAtlasRegion* regions;
    void* rendererObject;
    void* regionIndex; // private: the first region of each name, made as regions are looked up
};

spAtlasPage* spAtlasPage_create(spAtlas* atlas, const char* name);
void spAtlasPage_dispose(spAtlasPage* self);
spAtlasRegion* spAtlasRegion_create();
void spAtlasRegion_dispose(spAtlasRegion* self);

// Null when the file cannot be read or does not parse, or a page image cannot be loaded.
spAtlas* spAtlas_createFromFile(const char* path, void* rendererObject);
// Page images are looked up in directory. The text needs no terminator.
spAtlas* spAtlas_create(const char* text, int length, const char* directory, void* rendererObject);
void spAtlas_dispose(spAtlas* self);
spAtlasRegion* spAtlas_findRegion(const spAtlas* self, const char* name);
