#include "vexel/editor-support/spine/VXSpineAtlas.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/editor-support/spine/VXSpineExtension.h"
#include "vexel/editor-support/spine/VXSpineVexel.h"
#include "vexel/platform/VXFileUtils.h"

namespace {
const char* const formatNames[] = {"Alpha", "Intensity", "LuminanceAlpha", "RGB565", "RGBA4444", "RGB888", "RGBA8888"};
const char* const filterNames[] = {"Nearest", "Linear", "MipMap", "MipMapNearestNearest", "MipMapLinearNearest",
    "MipMapNearestLinear", "MipMapLinearLinear"};

// A piece of the atlas text, not terminated.
struct Span {
    const char* begin = nullptr;
    const char* end = nullptr;
    size_t length() const { return static_cast<size_t>(end - begin); }
    bool empty() const { return begin == end; }
    std::string text() const { return std::string(begin, end); }
};

bool isTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

Span trim(Span span)
{
    while (span.begin < span.end && isTrimmed(*span.begin)) ++span.begin;
    while (span.end > span.begin && isTrimmed(span.end[-1])) --span.end;
    return span;
}

// Whether the span, over its own length, equals the start of name.
bool beginsName(const Span& span, const char* name)
{
    return std::strlen(name) >= span.length() && std::strncmp(span.begin, name, span.length()) == 0;
}

// A base-10 integer from the start of the span (0 without digits), saturated to the int range.
int toInt(const Span& span)
{
    const char* p = span.begin;
    bool negative = false;
    if (p < span.end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    long long value = 0;
    for (; p < span.end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The index of the last name whose start the value equals, -1 when none.
template <size_t N>
int indexOf(const char* const (&names)[N], const Span& value)
{
    for (int i = static_cast<int>(N) - 1; i >= 0; --i)
        if (beginsName(value, names[i])) return i;
    return -1;
}

// Walks the text line by line.
class LineReader {
public:
    LineReader(const char* text, int length) : _position(text), _end(text + (length > 0 ? length : 0)) {}

    bool readLine(Span* line)
    {
        if (_position >= _end) return false;
        line->begin = _position;
        while (_position < _end && *_position != '\n') ++_position;
        line->end = _position;
        if (_position < _end) ++_position;
        *line = trim(*line);
        return true;
    }

    // The trimmed text after the first ':' of the next line.
    bool readValue(Span* value)
    {
        Span line;
        if (!readLine(&line)) return false;
        const char* colon = static_cast<const char*>(std::memchr(line.begin, ':', line.length()));
        if (!colon) return false;
        *value = trim(Span{colon + 1, line.end});
        return true;
    }

    // Up to four trimmed values after the first ':', split at the first three commas; 0 when the
    // next line has no ':' or there is none.
    int readTuple(Span values[4])
    {
        Span line;
        if (!readLine(&line)) return 0;
        const char* colon = static_cast<const char*>(std::memchr(line.begin, ':', line.length()));
        if (!colon) return 0;
        const char* start = colon + 1;
        int count = 0;
        for (; count < 3; ++count) {
            const char* comma = static_cast<const char*>(std::memchr(start, ',', static_cast<size_t>(line.end - start)));
            if (!comma) break;
            values[count] = trim(Span{start, comma});
            start = comma + 1;
        }
        values[count++] = trim(Span{start, line.end});
        for (int i = count; i < 4; ++i) values[i] = Span{line.end, line.end};
        return count;
    }

private:
    const char* _position;
    const char* _end;
};

int* fourInts(const Span values[4])
{
    int* ints = SP_NEW_ARRAY(int, 4);
    if (ints)
        for (int i = 0; i < 4; ++i) ints[i] = toInt(values[i]);
    return ints;
}

// The page image's path, or empty when its name would lead outside the game's folders.
std::string pagePath(const char* directory, const Span& name)
{
    std::string prefix = directory ? directory : "";
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
    return vexel::FileUtils::getInstance()->confineReference(prefix, name.text());
}

// The page's lines after its name; the image path goes to `path`, loaded once the whole text is read.
bool readPage(LineReader& reader, spAtlasPage* page, const char* directory, const Span& name, std::string& path)
{
    Span tuple[4];
    int count = reader.readTuple(tuple);
    if (count == 0) return false;
    if (count == 2) {
        page->width = toInt(tuple[0]);
        page->height = toInt(tuple[1]);
        if (reader.readTuple(tuple) == 0) return false;
    }
    page->format = static_cast<spAtlasFormat>(indexOf(formatNames, tuple[0]));
    if (reader.readTuple(tuple) == 0) return false;
    page->minFilter = static_cast<spAtlasFilter>(indexOf(filterNames, tuple[0]));
    page->magFilter = static_cast<spAtlasFilter>(indexOf(filterNames, tuple[1]));
    Span wrap;
    if (!reader.readValue(&wrap)) return false;
    if (!beginsName(wrap, "none")) {
        page->uWrap = !wrap.empty() && wrap.begin[0] == 'y' ? SP_ATLAS_CLAMPTOEDGE : SP_ATLAS_REPEAT;
        page->vWrap = !wrap.empty() && wrap.begin[0] == 'x' ? SP_ATLAS_CLAMPTOEDGE : SP_ATLAS_REPEAT;
    }
    path = pagePath(directory, name);
    if (path.empty()) {
        vexel::log("Spine: the atlas page \"%s\" lies outside the game's folders", page->name);
        return false;
    }
    return true;
}

// Loads the page's image, which gives the page its size.
bool loadPage(spAtlasPage* page, const std::string& path)
{
    spAtlasPage_createTexture(page, path.c_str());
    // Texture coordinates divide by the page size: a page without its image is no page.
    if (!page->rendererObject || page->width <= 0 || page->height <= 0) {
        vexel::log("Spine: the atlas page image %s could not be loaded", path.c_str());
        return false;
    }
    return true;
}

// The region's rectangle in its page's texture coordinates.
void setRegionUVs(spAtlasRegion* region)
{
    const spAtlasPage* page = region->page;
    float pageWidth = static_cast<float>(page->width), pageHeight = static_cast<float>(page->height);
    region->u = region->x / pageWidth;
    region->v = region->y / pageHeight;
    float packedWidth = static_cast<float>(region->rotate ? region->height : region->width);
    float packedHeight = static_cast<float>(region->rotate ? region->width : region->height);
    region->u2 = (region->x + packedWidth) / pageWidth;
    region->v2 = (region->y + packedHeight) / pageHeight;
}

bool readRegion(LineReader& reader, spAtlasRegion* region)
{
    Span value, tuple[4];
    if (!reader.readValue(&value)) return false;
    region->rotate = beginsName(value, "true") ? 1 : 0;
    if (reader.readTuple(tuple) != 2) return false;
    region->x = toInt(tuple[0]);
    region->y = toInt(tuple[1]);
    if (reader.readTuple(tuple) != 2) return false;
    region->width = toInt(tuple[0]);
    region->height = toInt(tuple[1]);

    int count = reader.readTuple(tuple);
    if (count == 0) return false;
    if (count == 4) {
        region->splits = fourInts(tuple);
        count = reader.readTuple(tuple);
        if (count == 0) return false;
        if (count == 4) {
            region->pads = fourInts(tuple);
            if (reader.readTuple(tuple) == 0) return false;
        }
    }
    region->originalWidth = toInt(tuple[0]);
    region->originalHeight = toInt(tuple[1]);
    if (reader.readTuple(tuple) == 0) return false;
    region->offsetX = toInt(tuple[0]);
    region->offsetY = toInt(tuple[1]);
    if (!reader.readValue(&value)) return false;
    region->index = toInt(value);
    return true;
}

// Every attachment of a skeleton asks for its region by name: an index, grown as regions are added
// to the list, keeps each look-up from walking every region.
struct RegionIndex {
    std::unordered_map<std::string_view, spAtlasRegion*> byName; // the first of each name
    const spAtlasRegion* head = nullptr; // the list's first region when it was indexed
    spAtlasRegion* last = nullptr; // the last region indexed
};

char* copySpan(const Span& span)
{
    char* copy = static_cast<char*>(spMalloc(span.length() + 1, __FILE__, __LINE__));
    if (!copy) return nullptr;
    std::memcpy(copy, span.begin, span.length());
    copy[span.length()] = '\0';
    return copy;
}
} // namespace

spAtlasPage* spAtlasPage_create(spAtlas* atlas, const char* name)
{
    spAtlasPage* self = SP_NEW(spAtlasPage);
    if (!self) return nullptr;
    self->atlas = atlas;
    self->name = spCopyString(name ? name : "");
    return self;
}

void spAtlasPage_dispose(spAtlasPage* self)
{
    if (!self) return;
    spAtlasPage_disposeTexture(self);
    spFree(const_cast<char*>(self->name));
    spFree(self);
}

spAtlasRegion* spAtlasRegion_create()
{
    return SP_NEW(spAtlasRegion);
}

void spAtlasRegion_dispose(spAtlasRegion* self)
{
    if (!self) return;
    spFree(const_cast<char*>(self->name));
    spFree(self->splits);
    spFree(self->pads);
    spFree(self);
}

spAtlas* spAtlas_create(const char* text, int length, const char* directory, void* rendererObject)
{
    if (!text) return nullptr;
    spAtlas* self = SP_NEW(spAtlas);
    if (!self) return nullptr;
    self->rendererObject = rendererObject;
    LineReader reader(text, length);
    spAtlasPage* page = nullptr;
    spAtlasPage* lastPage = nullptr;
    spAtlasRegion* lastRegion = nullptr;
    // The page images are loaded once the whole text is read and its counts are known to be within
    // their limits.
    std::vector<std::pair<spAtlasPage*, std::string>> images;
    long long regions = 0;
    auto refuse = [self]() {
        spAtlas_dispose(self);
        return nullptr;
    };
    Span line;
    while (reader.readLine(&line)) {
        if (line.empty()) {
            page = nullptr;
            continue;
        }
        if (!page) {
            if (!vexel::limits::withinLimit("Spine atlas", "pages", static_cast<long long>(images.size()) + 1,
                                            vexel::limits::kMaxAtlasPages))
                return refuse();
            char* name = copySpan(line);
            page = spAtlasPage_create(self, name);
            spFree(name);
            if (!page) break;
            if (lastPage) lastPage->next = page;
            else self->pages = page;
            lastPage = page;
            std::string path;
            if (!readPage(reader, page, directory, line, path)) return refuse();
            images.emplace_back(page, std::move(path));
            continue;
        }
        if (!vexel::limits::withinLimit("Spine atlas", "regions", ++regions, vexel::limits::kMaxAtlasRegions)) return refuse();
        spAtlasRegion* region = spAtlasRegion_create();
        if (!region) break;
        region->name = copySpan(line);
        region->page = page;
        if (lastRegion) lastRegion->next = region;
        else self->regions = region;
        lastRegion = region;
        if (!readRegion(reader, region)) return refuse();
    }
    for (const auto& [imagePage, path] : images)
        if (!loadPage(imagePage, path)) return refuse();
    for (spAtlasRegion* region = self->regions; region; region = region->next) setRegionUVs(region);
    return self;
}

spAtlas* spAtlas_createFromFile(const char* path, void* rendererObject)
{
    int length = 0;
    char* text = spUtil_readFile(path, &length);
    if (!text) return nullptr;
    // The directory is what comes before the last '/' or '\'; a leading separator is kept alone.
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* separator = slash > backslash ? slash : backslash;
    std::string directory;
    if (separator == path) directory.assign(path, 1);
    else if (separator) directory.assign(path, static_cast<size_t>(separator - path));
    spAtlas* atlas = spAtlas_create(text, length, directory.c_str(), rendererObject);
    spFree(text);
    return atlas;
}

void spAtlas_dispose(spAtlas* self)
{
    if (!self) return;
    delete static_cast<RegionIndex*>(self->regionIndex);
    self->regionIndex = nullptr;
    for (spAtlasPage* page = self->pages; page;) {
        spAtlasPage* next = page->next;
        spAtlasPage_dispose(page);
        page = next;
    }
    for (spAtlasRegion* region = self->regions; region;) {
        spAtlasRegion* next = region->next;
        spAtlasRegion_dispose(region);
        region = next;
    }
    spFree(self);
}

spAtlasRegion* spAtlas_findRegion(const spAtlas* self, const char* name)
{
    if (!name) return nullptr;
    auto* index = static_cast<RegionIndex*>(self->regionIndex);
    if (!index) {
        index = new (std::nothrow) RegionIndex();
        const_cast<spAtlas*>(self)->regionIndex = index;
    }
    if (index) {
        try {
            if (index->head != self->regions) {
                index->byName.clear();
                index->head = self->regions;
                index->last = nullptr;
            }
            for (spAtlasRegion* region = index->last ? index->last->next : self->regions; region; region = region->next) {
                if (region->name) index->byName.emplace(region->name, region);
                index->last = region;
            }
            auto found = index->byName.find(name);
            return found == index->byName.end() ? nullptr : found->second;
        } catch (const std::bad_alloc&) {
            delete index;
            const_cast<spAtlas*>(self)->regionIndex = nullptr;
        }
    }
    for (spAtlasRegion* region = self->regions; region; region = region->next)
        if (region->name && std::strcmp(region->name, name) == 0) return region;
    return nullptr;
}
