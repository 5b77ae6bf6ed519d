// Editor UI files built from the input as trees rather than mutated as bytes: widgets nested deep
// (past the readers' depth limit), wide, naming other files (the file itself, files outside the
// game, devices) as their images and sprite sheets. The first byte chooses the form (bit 0: the
// older binary form, written plain); in the binary form later bytes also let a "children" array
// share the children of another one, so that a small file stands for an enormous tree. The tree
// is read and its UI actions played a little, then everything is let go.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzSupport.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/ui/VXWidget.h"

namespace {

// The input's bytes in order; zero once they are used up.
struct Bytes {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t next() { return at < size ? data[at++] : 0; }
    bool done() const { return at >= size; }
};

// A JSON value of the generated tree: objects keep their members in order.
struct Value {
    enum Kind { STRING, NUMBER, OBJECT, ARRAY } kind = OBJECT;
    std::string text;
    std::vector<std::string> keys;
    std::vector<Value> values; // members of an object, elements of an array

    static Value string(const std::string& text) { return {STRING, text, {}, {}}; }
    static Value number(int n) { return {NUMBER, std::to_string(n), {}, {}}; }
    Value& add(const std::string& key, Value value)
    {
        keys.push_back(key);
        values.push_back(std::move(value));
        return values.back();
    }
};

const char* const kClasses[] = {"Panel", "Button", "ImageView", "Text", "ListView", "PageView", "ScrollView",
                                "CheckBox", "Slider", "LoadingBar", "TextField", "Gizmo"};
const char* const kNames[] = {"ui.json", "ui.vsb", "../ui.json", "/dev/zero", "a/../../b.png", "", "red.png",
                              "/etc/hostname", "sheet.plist"};
constexpr size_t kNameCount = sizeof(kNames) / sizeof(kNames[0]);
// Chains reach past the readers' depth limit; the total keeps one run's tree small.
constexpr int kMostChain = 320;
constexpr int kMostWidgets = 2000;

Value widget(Bytes& in, int depth, int& budget)
{
    Value node;
    node.add("classname", Value::string(kClasses[in.next() % (sizeof(kClasses) / sizeof(kClasses[0]))]));
    Value& options = node.add("options", Value());
    options.add("name", Value::string("w" + std::to_string(budget)));
    Value& file = options.add("fileNameData", Value());
    file.add("path", Value::string(kNames[in.next() % kNameCount]));
    file.add("resourceType", Value::number(in.next() % 3));
    Value& children = node.add("children", Value{Value::ARRAY, "", {}, {}});
    const uint8_t shape = in.next();
    if (shape & 0x80) {
        // A chain: one child a level, many levels deep.
        const int levels = std::min(kMostChain, (shape & 0x7f) * 3);
        Value* at = &children;
        for (int i = 0; i < levels && budget > 0; ++i, --budget) {
            at->values.push_back(Value());
            Value& inner = at->values.back();
            inner.add("classname", Value::string("Panel"));
            at = &inner.add("children", Value{Value::ARRAY, "", {}, {}});
        }
        return node;
    }
    const int count = shape % 8;
    for (int i = 0; i < count && budget > 0 && !in.done() && depth < 64; ++i) {
        --budget;
        children.values.push_back(widget(in, depth + 1, budget));
    }
    return node;
}

void appendJson(std::string& out, const Value& value)
{
    switch (value.kind) {
    case Value::STRING: out += '"' + value.text + '"'; return;
    case Value::NUMBER: out += value.text; return;
    case Value::ARRAY:
        out += '[';
        for (size_t i = 0; i < value.values.size(); ++i) {
            if (i) out += ',';
            appendJson(out, value.values[i]);
        }
        out += ']';
        return;
    case Value::OBJECT:
        out += '{';
        for (size_t i = 0; i < value.values.size(); ++i) {
            if (i) out += ',';
            out += '"' + value.keys[i] + "\":";
            appendJson(out, value.values[i]);
        }
        out += '}';
        return;
    }
}

// The older binary form, stored plain: every object has a class descriptor of its own whose
// attributes are its members, and a node's children are consecutive records placed after it.
class BinaryWriter {
public:
    std::vector<uint8_t> write(const Value& root, Bytes& in)
    {
        text("");
        nodes.push_back({-1, -1, 0, text(""), 0});
        fillElement(0, root);
        shareChildren(in);
        std::vector<uint8_t> body;
        for (const Class& c : classes) put(body, {c.attributeCount, c.name, c.attributes});
        const uint32_t attributeTable = static_cast<uint32_t>(body.size());
        for (const Attribute& a : attributes) {
            body.push_back(static_cast<uint8_t>(a.letter));
            body.insert(body.end(), 3, 0);
            put(body, {a.name});
        }
        const uint32_t nodeTable = static_cast<uint32_t>(body.size());
        for (const Node& n : nodes) {
            uint8_t record[16] = {};
            std::memcpy(record, &n.cls, 2);
            std::memcpy(record + 2, &n.attribute, 2);
            record[4] = n.count;
            std::memcpy(record + 8, &n.value, 4);
            std::memcpy(record + 12, &n.children, 4);
            body.insert(body.end(), record, record + 16);
        }
        const uint32_t stringPool = static_cast<uint32_t>(body.size());
        body.insert(body.end(), pool.begin(), pool.end());
        std::vector<uint8_t> file(64, 0);
        put(file, {static_cast<uint32_t>(body.size()), 0, 0, attributeTable, nodeTable, stringPool});
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }

private:
    struct Class {
        uint32_t name, attributes, attributeCount;
    };
    struct Attribute {
        char letter;
        uint32_t name;
    };
    struct Node {
        int16_t cls, attribute;
        uint8_t count;
        uint32_t value, children;
    };

    static void put(std::vector<uint8_t>& out, std::initializer_list<uint32_t> words)
    {
        for (uint32_t word : words)
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
    }

    uint32_t text(const std::string& s)
    {
        for (size_t i = 0; i < strings.size(); ++i)
            if (strings[i] == s) return offsets[i];
        strings.push_back(s);
        offsets.push_back(static_cast<uint32_t>(pool.size()));
        pool.insert(pool.end(), s.begin(), s.end());
        pool.push_back(0);
        return offsets.back();
    }

    static char letterOf(const Value& v)
    {
        switch (v.kind) {
        case Value::STRING: return 'S';
        case Value::NUMBER: return 'T';
        case Value::OBJECT: return 'Q';
        case Value::ARRAY: return 'R';
        }
        return 'N';
    }

    // Places `count` empty records after every record so far; the first one's index.
    size_t placeChildren(size_t parent, size_t count)
    {
        const size_t first = nodes.size();
        nodes[parent].count = static_cast<uint8_t>(count);
        nodes[parent].children = static_cast<uint32_t>(first * 16);
        for (size_t i = 0; i < count; ++i) nodes.push_back({-1, -1, 0, text(""), 0});
        return first;
    }

    int16_t fillObject(size_t index, const Value& object)
    {
        const auto cls = static_cast<int16_t>(classes.size());
        classes.push_back({text(""), static_cast<uint32_t>(attributes.size() * 8),
                           static_cast<uint32_t>(object.keys.size())});
        for (size_t i = 0; i < object.keys.size(); ++i) attributes.push_back({letterOf(object.values[i]), text(object.keys[i])});
        const size_t first = placeChildren(index, std::min<size_t>(object.values.size(), 255));
        for (size_t i = 0; i < nodes[index].count; ++i) {
            const Value& member = object.values[i];
            nodes[first + i].cls = cls;
            nodes[first + i].attribute = static_cast<int16_t>(i);
            if (member.kind == Value::STRING || member.kind == Value::NUMBER) {
                nodes[first + i].value = text(member.text);
            } else if (member.kind == Value::OBJECT) {
                fillObject(first + i, member);
            } else {
                fillArray(first + i, member);
            }
        }
        return cls;
    }

    void fillArray(size_t index, const Value& array)
    {
        arrays.push_back(index);
        const size_t first = placeChildren(index, std::min<size_t>(array.values.size(), 255));
        for (size_t i = 0; i < nodes[index].count; ++i) fillElement(first + i, array.values[i]);
    }

    void fillElement(size_t index, const Value& value)
    {
        if (value.kind == Value::OBJECT) {
            nodes[index].cls = fillObject(index, value);
            nodes[index].attribute = -1;
        } else if (value.kind == Value::ARRAY) {
            fillArray(index, value);
        } else {
            nodes[index].cls = -1;
            nodes[index].attribute = 0;
            nodes[index].count = value.kind == Value::STRING ? 5 : 6;
            nodes[index].value = text(value.text);
            nodes[index].children = text("");
        }
    }

    // Lets arrays take the children of an array placed later, as often as the input says: the
    // tree the reader walks then holds those children many times over.
    void shareChildren(Bytes& in)
    {
        for (size_t array : arrays) {
            const uint8_t choice = in.next();
            if (!(choice & 1)) continue;
            for (size_t k = 0; k < arrays.size(); ++k) {
                const Node& other = nodes[arrays[(k + choice) % arrays.size()]];
                if (other.count > 0 && other.children > array * 16) {
                    nodes[array].count = other.count;
                    nodes[array].children = other.children;
                    break;
                }
            }
        }
    }

    std::vector<Class> classes;
    std::vector<Attribute> attributes;
    std::vector<Node> nodes;
    std::vector<size_t> arrays;
    std::vector<uint8_t> pool;
    std::vector<std::string> strings;
    std::vector<uint32_t> offsets;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vexel_fuzz::warmFontLookup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in{data, size};
    const bool binary = in.next() & 1;
    Value root;
    root.add("version", Value::string("1.6.0.0"));
    Value& textures = root.add("textures", Value{Value::ARRAY, "", {}, {}});
    for (int i = in.next() % 4; i > 0; --i) textures.values.push_back(Value::string(kNames[in.next() % kNameCount]));
    int budget = kMostWidgets;
    root.add("widgetTree", widget(in, 0, budget));

    std::string path;
    if (binary) {
        const std::vector<uint8_t> file = BinaryWriter().write(root, in);
        path = vexel_fuzz::writeInputFile(file.data(), file.size(), "ui.vsb");
    } else {
        std::string text;
        appendJson(text, root);
        path = vexel_fuzz::writeInputFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(), "ui.json");
    }
    vexelstudio::GUIReader* reader = vexelstudio::GUIReader::getInstance();
    vexel::ui::Widget* widgetRoot = binary ? reader->createWidgetFromBinaryFile(path) : reader->createWidgetFromJsonFile(path);
    if (widgetRoot) widgetRoot->retain();
    vexel::Scheduler* scheduler = vexel::Director::getInstance()->getScheduler();
    for (float dt : {0.0f, 0.25f}) scheduler->update(dt);
    if (widgetRoot) widgetRoot->release();
    vexelstudio::ActionManagerEx::destroyInstance();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
