#include "tests/fuzz/script/ApiFamilies.h"

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "tests/fuzz/script/FuzzRandom.h"

namespace vexel_fuzz {

namespace {

using Form = std::vector<std::string>;

struct Callable {
    std::string name;
    int length = 0;
    std::vector<Form> forms; // empty when nothing tells the kinds: `length` arguments of any kind
    std::string result = "-";
};

struct Class {
    std::string path;
    std::string parent;
    char flag = 'p'; // n a node class, r another bound class, p a class of script
    int parentIndex = -1;
    std::vector<Callable> methods;
    std::vector<Callable> statics;
    std::vector<Form> constructors;
    std::vector<int> family; // itself and every class below it
    std::vector<const Callable*> all; // its methods and those of its parents, the nearest first
};

struct Owner {
    std::string path;
    std::vector<Callable> functions;
};

struct Table {
    std::vector<Class> classes;
    std::map<std::string, int> index;
    std::vector<Owner> owners;
};

std::unique_ptr<Table> s_table;

// What would end the run rather than test the engine: the script engine restarted or its scripts
// dropped, the director ended or stepped from inside itself, the view replaced, another program
// opened, the file system's paths and delegate (which outlive a program) changed.
const std::set<std::string> kDenied = {
    "globalThis.__restartVM", "globalThis.__cleanScript", "vx.Director#end", "vx.Director#restart",
    "vx.Director#mainLoop", "vx.Director#drawScene", "vx.Director#setOpenGLView", "vx.Application#openURL",
    "vx.FileUtils#setWritablePath", "vx.FileUtils#setDefaultResourceRootPath", "vx.FileUtils#setSearchPaths",
    "vx.FileUtils.setDelegate", "vx.FileUtils#purgeCachedEntries", "vx.FileUtils#loadFilenameLookup",
};

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

Form parseForm(const std::string& text)
{
    return text == "-" ? Form{} : split(text, ',');
}

struct Kinds {
    std::string result;
    std::vector<Form> forms;
};

struct Manual {
    std::string wrapper;
    Kinds kinds;
};

std::string shortName(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

std::string lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The kinds of a hand-written function of `owner` named `name`: the registration whose wrapper
// names the owner, or the only one of that name.
const Kinds* manualKinds(const std::multimap<std::string, Manual>& manual, const std::string& owner, const std::string& name)
{
    const auto range = manual.equal_range(name);
    const std::string part = lower(shortName(owner));
    const Kinds* only = nullptr;
    int count = 0;
    for (auto it = range.first; it != range.second; ++it) {
        ++count;
        only = &it->second.kinds;
        if (lower(it->second.wrapper).find(part) != std::string::npos) return &it->second.kinds;
    }
    return count == 1 ? only : nullptr;
}

Callable makeCallable(const std::string& name, int length, const Kinds* kinds)
{
    Callable c;
    c.name = name;
    c.length = length;
    if (kinds) {
        c.forms = kinds->forms;
        c.result = kinds->result;
    }
    return c;
}

bool isA(const Table& table, int cls, int ancestor)
{
    for (int at = cls, guard = 0; at >= 0 && guard < 64; at = table.classes[static_cast<size_t>(at)].parentIndex, ++guard) {
        if (at == ancestor) return true;
    }
    return false;
}

} // namespace

bool loadApi(const std::string& registered, const std::string& kindsText, std::string* error)
{
    std::map<std::string, Kinds> kinds; // "M path name", "S path name", "F owner name", "N path"
    std::multimap<std::string, Manual> manual;
    {
        std::istringstream lines(kindsText);
        std::string line;
        while (std::getline(lines, line)) {
            const std::vector<std::string> w = words(line);
            if (w.size() < 2) continue;
            if (w[0] == "H" && w.size() >= 5) {
                Manual m{w[2], {w[3], {parseForm(w[4])}}};
                manual.emplace(w[1], m);
            } else if ((w[0] == "M" || w[0] == "S" || w[0] == "F" || w[0] == "N") && w.size() >= 5) {
                Kinds k{w[3], {}};
                for (size_t i = 4; i < w.size(); ++i) k.forms.push_back(parseForm(w[i]));
                kinds[w[0] + " " + w[1] + (w[0] == "N" ? "" : " " + w[2])] = k;
            }
        }
    }
    auto table = std::make_unique<Table>();
    std::istringstream lines(registered);
    std::string line;
    Owner* owner = nullptr;
    while (std::getline(lines, line)) {
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        if (w[0] == "C" && w.size() >= 4) {
            Class c;
            c.path = w[1];
            c.parent = w[2] == "-" ? "" : w[2];
            c.flag = w[3][0];
            const auto found = kinds.find("N " + c.path);
            if (found != kinds.end()) c.constructors = found->second.forms;
            table->index[c.path] = static_cast<int>(table->classes.size());
            table->classes.push_back(c);
        } else if ((w[0] == "M" || w[0] == "S") && w.size() >= 4) {
            const auto at = table->index.find(w[1]);
            if (at == table->index.end()) continue;
            Class& c = table->classes[static_cast<size_t>(at->second)];
            if (kDenied.count(c.path + (w[0] == "M" ? "#" : ".") + w[2])) continue;
            const auto found = kinds.find(w[0] + " " + w[1] + " " + w[2]);
            const Kinds* k = found != kinds.end() ? &found->second : manualKinds(manual, c.path, w[2]);
            (w[0] == "M" ? c.methods : c.statics).push_back(makeCallable(w[2], std::atoi(w[3].c_str()), k));
        } else if (w[0] == "O" && w.size() >= 2) {
            table->owners.push_back(Owner{w[1], {}});
            owner = &table->owners.back();
        } else if (w[0] == "F" && w.size() >= 4 && owner && owner->path == w[1]) {
            if (kDenied.count(w[1] + "." + w[2])) continue;
            const auto found = kinds.find("F " + w[1] + " " + w[2]);
            const Kinds* k = found != kinds.end() ? &found->second : manualKinds(manual, w[1], w[2]);
            owner->functions.push_back(makeCallable(w[2], std::atoi(w[3].c_str()), k));
        }
    }
    if (table->classes.empty()) {
        *error = "the table of registered classes is empty";
        return false;
    }
    for (Class& c : table->classes) {
        const auto parent = table->index.find(c.parent);
        c.parentIndex = parent == table->index.end() ? -1 : parent->second;
    }
    for (size_t i = 0; i < table->classes.size(); ++i) {
        Class& c = table->classes[i];
        std::set<std::string> names;
        for (int at = static_cast<int>(i), guard = 0; at >= 0 && guard < 64;
             at = table->classes[static_cast<size_t>(at)].parentIndex, ++guard) {
            for (const Callable& m : table->classes[static_cast<size_t>(at)].methods) {
                if (names.insert(m.name).second) c.all.push_back(&m);
            }
        }
        for (size_t j = 0; j < table->classes.size(); ++j) {
            if (isA(*table, static_cast<int>(j), static_cast<int>(i))) c.family.push_back(static_cast<int>(j));
        }
    }
    s_table = std::move(table);
    return true;
}

namespace {

// Arguments the prelude and the corpus pass, by method name and position ("bufferData#0"): the
// values that reach past a binding's first checks (a bound target, a valid usage), which random
// values of the kind seldom are.
std::map<std::string, std::vector<std::string>> s_examples;

// The arguments of the call whose "(" is at `open`, split at their top-level commas; false when it
// does not close on the line.
bool callArguments(const std::string& text, size_t open, std::vector<std::string>* out)
{
    int depth = 0;
    std::string current;
    char quoteChar = 0;
    for (size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') return false;
        if (quoteChar) {
            current += c;
            if (c == '\\' && i + 1 < text.size()) current += text[++i];
            else if (c == quoteChar) quoteChar = 0;
            continue;
        }
        if (c == '\'' || c == '"') quoteChar = c;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            if (depth == 0) {
                if (!current.empty()) out->push_back(current);
                return true;
            }
            --depth;
        }
        if (c == ',' && depth == 0) {
            out->push_back(current);
            current.clear();
            continue;
        }
        if (!(current.empty() && c == ' ')) current += c;
    }
    return false;
}

} // namespace

void loadExamples(const std::string& text)
{
    static const std::regex call("(?:([A-Za-z_$][A-Za-z0-9_$]*)\\.)?([A-Za-z_$][A-Za-z0-9_$]*)\\(");
    static const std::regex plain("^([-+0-9.xXa-fA-F ]+|[A-Za-z_$][A-Za-z0-9_$.]*|'[^'\\\\]*'|\\{[^{}()]*\\}|\\[[^\\[\\]()]*\\])$");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        std::vector<std::string> args;
        const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
        if (!callArguments(text, open, &args)) continue;
        for (size_t i = 0; i < args.size(); ++i) {
            std::string value = args[i];
            while (!value.empty() && value.back() == ' ') value.pop_back();
            // Literals and constants only: names of the program that wrote them mean nothing here.
            if (value.empty() || value.size() > 80 || !std::regex_match(value, plain) || value.rfind("o[", 0) == 0) continue;
            if (std::isalpha(static_cast<unsigned char>(value[0])) && value.find('.') == std::string::npos && value != "true" &&
                value != "false" && value != "null" && value != "NaN" && value != "Infinity")
                continue;
            // By the method's name, and by its owner's name and its own ("PUParticleSystem3D.create#0").
            for (const std::string& key : {(*it)[2].str() + "#" + std::to_string(i),
                                           (*it)[1].matched ? (*it)[1].str() + "." + (*it)[2].str() + "#" + std::to_string(i) : std::string()}) {
                if (key.empty()) continue;
                std::vector<std::string>& known = s_examples[key];
                if (std::find(known.begin(), known.end(), value) == known.end() && known.size() < 16) known.push_back(value);
            }
        }
    }
}

bool apiLoaded()
{
    return s_table != nullptr;
}

void apiSize(int* classes, int* callables)
{
    *classes = 0;
    *callables = 0;
    if (!s_table) return;
    *classes = static_cast<int>(s_table->classes.size());
    for (const Class& c : s_table->classes) *callables += static_cast<int>(c.methods.size() + c.statics.size());
    for (const Owner& o : s_table->owners) *callables += static_cast<int>(o.functions.size());
}

namespace {

// ---- values ------------------------------------------------------------------------------------

const std::vector<const char*> kNumbers = {"0", "1", "2", "3", "0.5", "16", "-1", "8", "0.25", "100", "1 / 60", "4"};
// The hostile numbers: not numbers, infinities, the edges of 32-bit integers signed and unsigned,
// the first integer a double cannot hold, counts that cost a second or a gigabyte, and zeros.
const std::vector<const char*> kHostileNumbers = {
    "NaN", "Infinity", "-Infinity", "-0", "2147483647", "2147483648", "2147483649", "-2147483648", "-2147483649",
    "4294967295", "4294967296", "4294967297", "-4294967296", "9007199254740993", "1e8", "1e300", "-1e300", "65535",
    "65536", "4194304", "16777217", "33554432", "1e-300", "5e-324", "2147483647.5"};
const std::vector<const char*> kCounts = {"65536", "65537", "1048576", "4194304", "16777216", "33554432", "1e8",
                                          "2147483647", "2147483648", "4294967295", "4294967296", "1e300",
                                          "Infinity", "NaN", "-1"};
// The files of the fuzz host's fixtures, and names that are not there.
const std::vector<const char*> kFiles = {
    "'red.png'", "'green.png'", "'hero.png'", "'sheet.plist'", "'hero.json'", "'hero.atlas'", "'hero_armature.json'",
    "'actions.json'", "'tri.obj'", "'wave.v3t'", "'scripts/fire.pu'", "'scripts/lightning.pu'", "'scripts/sparks.pu'",
    "'scripts/storm.pu'", "'scripts/swarm.pu'", "'materials/fire.material'", "'beep.wav'", "'mesh.bin'",
    "'height17.png'", "'missing.png'", "'Arial'", "'hero'", "'walk'", "'arm'", "'a'"};
const std::vector<const char*> kHostileStrings = {
    "''", "'a\\0b'", "'\\0'", "'red.png\\0.x'", "'x'.repeat(70000)", "'\\uD800'", "'\\u00e9\\u4e2d\\uD83D\\uDE00'",
    "'../../x'", "'%s%n%x'", "'a'.repeat(1 << 20)", "String.fromCharCode(0, 1, 2, 0xFFFF)", "'__proto__'",
    "'constructor'", "'\\n\\r\\t'"};
const std::vector<const char*> kEnums = {"0x8892", "0x8893", "0x88E4", "0x88E8", "0x88E0", "0x1406", "0x1401",
                                         "0x1403", "0x1405", "0x0004", "0x0000", "0x0001", "0x0DE1", "0x8513",
                                         "0x84C0", "0x1908", "0x1907", "0x8D40", "0x8D41", "0x8CE0", "0x8D00",
                                         "0x0C11", "0x0BE2", "0x0B71", "0x8B31", "0x8B30", "0x2601", "0x2800"};
const std::vector<const char*> kViews = {"new Uint8Array(64)", "new Float32Array(16)", "new Uint16Array(6)",
                                         "new Int32Array(4)", "new Uint8Array(4)", "new Float32Array([0, 0, 1, 1, 0, 1])"};
const std::vector<const char*> kHostileViews = {"new Uint8Array(0)", "dead(new Uint8Array(64))", "dead(new Float32Array(16))",
                                                "new Uint8Array(new ArrayBuffer(64), 60, 4)", "new DataView(new ArrayBuffer(16))",
                                                "[1, 2, 3]", "new Float64Array(8)", "new Uint8Array(1 << 22)", "null",
                                                "new Uint8ClampedArray(3)", "{length: 4294967295}"};

// Values of the value types the conversions know ("#" a number, "$" a string).
const std::map<std::string, std::string> kNamed = {
    {"Vec2", "{x: #, y: #}"},
    {"Vec3", "{x: #, y: #, z: #}"},
    {"Vec4", "{x: #, y: #, z: #, w: #}"},
    {"Quaternion", "{x: #, y: #, z: #, w: #}"},
    {"Size", "{width: #, height: #}"},
    {"Rect", "{x: #, y: #, width: #, height: #}"},
    {"Color3B", "{r: #, g: #, b: #}"},
    {"Color4B", "{r: #, g: #, b: #, a: #}"},
    {"Color4F", "{r: #, g: #, b: #, a: #}"},
    {"Mat4", "[#, 0, 0, 0, 0, #, 0, 0, 0, 0, #, 0, #, #, #, 1]"},
    {"AffineTransform", "{a: #, b: 0, c: 0, d: #, tx: #, ty: #}"},
    {"BlendFunc", "{src: #, dst: #}"},
    {"cpBB", "{l: #, b: #, r: #, t: #}"},
    {"ValueMap", "{a: #, b: $}"},
    {"ValueVector", "[#, $]"},
    {"Value", "#"},
    {"StringVector", "[$, $]"},
    {"Vec3List", "[{x: #, y: #, z: #}, {x: #, y: 0, z: 0}, {x: 0, y: #, z: 0}]"},
    {"Vec2List", "[{x: #, y: #}, {x: #, y: 0}, {x: 0, y: #}]"},
    {"IntVector", "[#, #]"},
    {"StringMap", "{a: $}"},
    {"ValueMapIntKey", "{1: $}"},
    {"Ray", "{origin: {x: #, y: #, z: #}, direction: {x: 0, y: -1, z: 0}}"},
    {"TerrainData", "{heightMap: 'height17.png', alphaMap: '', chunkSize: {width: #, height: #}, mapHeight: #, mapScale: #}"},
    {"Physics3DRigidBodyDes",
     "{mass: #, shape: jsb.Physics3DShape.createBox({x: 1, y: 1, z: 1}), originalTransform: [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, #, #, 0, 1]}"},
    {"NavMeshAgentParam", "{radius: #, height: #, maxSpeed: #, maxAcceleration: #}"},
    {"FontDefinition", "{fontName: $, fontSize: #}"},
    {"TTFConfig", "{fontFilePath: $, fontSize: #}"},
    {"Acceleration", "{x: #, y: #, z: #, timestamp: #}"},
    {"AnimationInfo", "{name: $, startIndex: #, endIndex: #}"},
    {"OBB", "{center: {x: #, y: #, z: #}, xAxis: {x: 1, y: 0, z: 0}, yAxis: {x: 0, y: 1, z: 0}, zAxis: {x: 0, y: 0, z: 1}, extents: {x: #, y: #, z: #}}"},
};

const std::vector<std::string> kAnyKinds = {"num", "int", "str", "bool", "named:Vec2", "named:Size", "named:Rect",
                                            "named:Color4F", "obj:", "fn", "view", "named:ValueMap", "named:Vec3",
                                            "named:Physics3DRigidBodyDes", "named:TerrainData"};

std::string quote(const std::string& text)
{
    return "'" + text + "'";
}

// The patterns are compiled once: the families ask thousands of times a program.
bool matches(const std::string& text, const char* pattern)
{
    static std::map<const char*, std::regex> compiled;
    auto found = compiled.find(pattern);
    if (found == compiled.end()) found = compiled.emplace(pattern, std::regex(pattern, std::regex::optimize)).first;
    return std::regex_search(text, found->second);
}

class FamilyWriter {
public:
    FamilyWriter(uint64_t seed, FamilyOutput* out) : _random(seed), _out(out), _table(*s_table) {}

    Random& random() { return _random; }
    void line(const std::string& text) { *_out->body << text << "\n"; }
    void statement(const std::string& text) { line("T(() => " + text + ");"); }

    // ---- choosing from the table

    const Class& cls(int index) const { return _table.classes[static_cast<size_t>(index)]; }
    int classCount() const { return static_cast<int>(_table.classes.size()); }
    int indexOf(const std::string& path) const
    {
        const auto found = _table.index.find(path);
        return found == _table.index.end() ? -1 : found->second;
    }
    bool isNode(int index) const { return index >= 0 && cls(index).flag == 'n'; }
    bool bound(int index) const { return index >= 0 && cls(index).flag != 'p'; }

    std::vector<int> classesWhere(const std::function<bool(const Class&)>& test) const
    {
        std::vector<int> found;
        for (int i = 0; i < classCount(); ++i) {
            if (test(cls(i))) found.push_back(i);
        }
        return found;
    }

    // ---- values of kinds: `hostility` is the percentage of hostile ones

    std::string number(int hostility)
    {
        return _random.chance(hostility) ? _random.pick(kHostileNumbers) : _random.pick(kNumbers);
    }

    std::string named(const std::string& type, int hostility)
    {
        const auto found = kNamed.find(type);
        const std::string pattern = found == kNamed.end() ? "{}" : found->second;
        std::string out;
        for (char c : pattern) {
            if (c == '#') out += number(hostility / 2);
            else if (c == '$') out += _random.chance(hostility) ? _random.pick(kHostileStrings) : _random.pick(kFiles);
            else out += c;
        }
        return out;
    }

    std::string pickOf(const std::string& path) { return "pick(" + quote(path) + ", " + std::to_string(_random.below(8)) + ")"; }

    // An expression of the kind (see apikinds.py); `receiver` names the call's receiver, for the
    // values that are the receiver itself.
    std::string value(std::string kind, int hostility, const std::string& receiver = "")
    {
        if (!kind.empty() && kind.back() == '?') kind.pop_back();
        // The delegate a family hands in, for what may take one.
        if (!_delegate.empty() && (kind == "any" || kind == "fn" || kind.rfind("obj", 0) == 0) && _random.chance(50))
            return _delegate;
        if (kind == "any") kind = _random.pick(kAnyKinds);
        const bool bad = _random.chance(hostility);
        if (kind == "num" || kind == "int" || kind == "uint") return number(hostility);
        if (kind == "bool") return bad ? _random.pick(std::vector<const char*>{"0", "'x'", "NaN", "{}", "null"}) : _random.chance(50) ? "true" : "false";
        if (kind == "str") return bad ? _random.pick(kHostileStrings) : _random.pick(kFiles);
        if (kind == "enum") return bad ? number(100) : _random.pick(kEnums);
        if (kind == "view") return bad ? _random.pick(kHostileViews) : _random.pick(kViews);
        if (kind == "floats" || kind == "ints") {
            if (bad) return _random.pick(std::vector<const char*>{"[]", "[NaN, Infinity, -0]", "dead(new Float32Array(16))",
                                                                  "{length: 4294967295}", "new Proxy([1, 2], {})", "'1,2'"});
            return _random.pick(std::vector<const char*>{"[1, 0, 0, 1]", "new Float32Array(16)", "new Int32Array([1, 2, 3, 4])",
                                                         "[0.5, 0.5, 0.5, 1]"});
        }
        if (kind.rfind("obj", 0) == 0) {
            const std::string path = kind.substr(kind.find(':') + 1);
            if (bad) {
                std::vector<std::string> options = {"null", pickOf(""), "{}", "vx.Node.create()", "new Proxy(" + pickOf(path) + ", {})"};
                if (!receiver.empty()) options.push_back(receiver);
                return _random.pick(options);
            }
            if (!receiver.empty() && _random.chance(8)) return receiver;
            // What a maker takes is made when the program holds none.
            const int index = indexOf(path);
            if (_makeDepth > 0 && _makeDepth < 3 && index >= 0) return "(" + pickOf(path) + " || " + make(index) + ")";
            return pickOf(path);
        }
        if (kind.rfind("vec:", 0) == 0) {
            const std::string path = kind.substr(4);
            if (bad) return _random.pick(std::vector<std::string>{"[]", "[null]", "[" + pickOf("") + "]", "[" + pickOf(path) + ", 7]"});
            return _random.chance(50) ? "[" + pickOf(path) + "]" : "[" + pickOf(path) + ", " + pickOf(path) + "]";
        }
        if (kind.rfind("handle:", 0) == 0) {
            if (bad) return _random.pick(std::vector<const char*>{"0", "null", "{}", "4294967295"});
            return "hd(" + pickOf(kind.substr(7)) + ")";
        }
        if (kind.rfind("named:", 0) == 0) return named(kind.substr(6), hostility);
        if (kind == "fn") {
            if (bad) return _random.pick(std::vector<const char*>{"null", "{}", "'f'", "function () { throw 1; }"});
            return _random.chance(60) ? callback() : "function () { return true; }";
        }
        return number(hostility);
    }

    // The arguments of a call of `c`: each a variable of the statement (a0...), some of them values
    // whose conversion runs a destructive step (of the kinds in `steps`) on the receiver or another
    // argument. Answers the declarations; `names` takes "a0, a1...".
    std::string arguments(const Callable& c, int hostility, int converting, const std::string& receiver,
                          const std::vector<int>& steps, std::string* names, bool keepCount = false, const std::string& owner = "",
                          int formIndex = -1)
    {
        Form form;
        if (formIndex >= 0 && formIndex < static_cast<int>(c.forms.size())) form = c.forms[static_cast<size_t>(formIndex)];
        else if (!c.forms.empty()) form = _random.pick(c.forms);
        // Nothing tells the kinds: as many of any kind as declared, or fewer (a declared length
        // counts every argument a hand-written function may take).
        else form.assign(static_cast<size_t>(std::max(0, c.length - _random.below(c.length + 1) / 2)), "any");
        size_t count = form.size();
        // Optional arguments left out, now and then; a wrong count, now and then.
        while (count > 0 && form[count - 1].back() == '?' && _random.chance(30)) --count;
        if (!keepCount && _random.chance(4)) count = count + 1;
        if (!keepCount && count > 0 && _random.chance(3)) count = count - 1;
        std::string declarations;
        names->clear();
        std::vector<std::string> values;
        for (size_t i = 0; i < count; ++i) {
            const std::string kind = i < form.size() ? form[i] : "any";
            // What the prelude and the corpus pass here, often for enumerations, now and then otherwise.
            const auto own = owner.empty() ? s_examples.end() : s_examples.find(owner + "." + c.name + "#" + std::to_string(i));
            const auto example = s_examples.find(c.name + "#" + std::to_string(i));
            if (own != s_examples.end() && _random.chance(60)) values.push_back(_random.pick(own->second));
            else if (example != s_examples.end() && _random.chance(kind == "enum" ? 70 : 20)) values.push_back(_random.pick(example->second));
            else values.push_back(value(kind, hostility, receiver));
        }
        for (size_t i = 0; i < count; ++i) {
            const std::string name = "a" + std::to_string(i);
            std::string v = values[i];
            if (!steps.empty() && _random.chance(converting)) {
                const int step = _random.pick(steps);
                std::string victim = "null";
                if (step == 3) {
                    // The detach of a view another argument hands in.
                    for (size_t j = 0; j < count; ++j) {
                        if (j != i && (values[j].find("Array(") != std::string::npos)) victim = "() => a" + std::to_string(j);
                    }
                } else if (step != 0) {
                    std::vector<std::string> victims;
                    if (!receiver.empty()) victims.push_back("() => " + receiver);
                    for (size_t j = 0; j < count; ++j) {
                        if (j != i) victims.push_back("() => a" + std::to_string(j));
                    }
                    if (!victims.empty()) victim = _random.pick(victims);
                }
                v = "hostile(" + std::to_string(step) + ", " + v + ", " + victim + ", " + std::to_string(_random.below(3)) + ")";
            }
            declarations += "var " + name + " = " + v + "; ";
            *names += (i ? ", " : "") + name;
        }
        return declarations;
    }

    // A callback of destructive steps on its first argument or a pooled object (prelude: CBF).
    std::string callback()
    {
        std::string steps;
        const int count = 1 + _random.below(2);
        for (int i = 0; i < count; ++i) steps += (i ? ", " : "") + std::to_string(_random.below(3));
        return "CBF([" + steps + "], " + std::to_string(_random.below(8)) + ")";
    }

    // ---- makers

    // Expressions that make an object of the class (or of a class below it): its statics that make
    // objects, a singleton's getter, or its constructor.
    // Each with its rank: 0 a static that takes arguments (a file, a size: what makes a working
    // object), 1 one without, 2 a constructor with arguments, 3 a bare constructor (an object whose
    // init has not run).
    std::vector<std::pair<int, std::string>> makers(int index, int hostility = 0)
    {
        struct Nesting {
            int& depth;
            explicit Nesting(int& d) : depth(d) { ++depth; }
            ~Nesting() { --depth; }
        } nesting(_makeDepth);
        std::vector<std::pair<int, std::string>> found;
        const Class& base = cls(index);
        std::vector<int> family = base.family;
        // Classes below the one asked for are made half the time, and always when it has no static
        // of its own to make it (an abstract base: a body, a shape, an action).
        const bool abstract = makingStatics(index).empty();
        for (int member : family) {
            const Class& c = cls(member);
            if (member != index && !abstract && !_random.chance(50)) continue;
            for (const Callable* sp : makingStatics(member)) {
                const Callable& s = *sp;
                if (s.result.rfind("obj:", 0) == 0 && !isAnyOf(indexOf(s.result.substr(4)), family)) continue;
                // One maker for each form of the static.
                for (size_t f = 0; f < std::max<size_t>(s.forms.size(), 1); ++f) {
                    std::string names;
                    const std::string declarations = arguments(s, hostility, 0, "", {}, &names, true, shortName(c.path), static_cast<int>(f));
                    found.push_back({names.empty() ? 1 : 0, "(() => { " + declarations + "return " + c.path + "." + s.name + "(" + names + "); })()"});
                }
            }
            if (c.flag != 'p' || c.constructors.size() > 0 || c.methods.size() > 0) {
                Callable ctor;
                ctor.forms = c.constructors;
                if (ctor.forms.empty()) ctor.forms.push_back({});
                std::string names;
                const std::string declarations = arguments(ctor, hostility, 0, "", {}, &names, true, shortName(c.path));
                found.push_back({names.empty() ? 3 : 2, "(() => { " + declarations + "return new " + c.path + "(" + names + "); })()"});
            }
        }
        return found;
    }

    // The statics of a class that make an object: named so, or answering one (of any class: the
    // caller keeps those of the class it asked for).
    const std::vector<const Callable*>& makingStatics(int index)
    {
        static std::map<std::pair<const Table*, int>, std::vector<const Callable*>> made;
        auto found = made.find({&_table, index});
        if (found != made.end()) return found->second;
        std::vector<const Callable*>& list = made[{&_table, index}];
        for (const Callable& s : cls(index).statics) {
            if (s.result.rfind("obj:", 0) == 0 || matches(s.name, "^(create|new|getInstance|shared|_create)")) list.push_back(&s);
        }
        return list;
    }

    bool isAnyOf(int index, const std::vector<int>& set) const { return std::find(set.begin(), set.end(), index) != set.end(); }

    // An expression that makes an object of the class: up to three makers, each tried when the one
    // before failed, the best ranked first (a quarter of the time in any order); "null" when none.
    std::string make(int index, int hostility = 0)
    {
        std::vector<std::pair<int, std::string>> options = makers(index, hostility);
        if (options.empty()) return "null";
        for (size_t a = options.size(); a > 1; --a) std::swap(options[a - 1], options[static_cast<size_t>(_random.below(static_cast<int>(a)))]);
        if (!_random.chance(25)) {
            std::stable_sort(options.begin(), options.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        }
        std::string out;
        for (size_t i = 0; i < 3 && i < options.size(); ++i) out += (out.empty() ? "" : " || ") + std::string("T(() => ") + options[i].second + ")";
        return "K(" + out + ")";
    }

    // Makes an object of the class into the pool, put in the running scene when it is a node.
    void makeInto(int index, bool place, int hostility = 0)
    {
        const std::string made = make(index, hostility);
        if (made == "null") return;
        if (place && isNode(index)) line("T(() => S.addChild(" + made + "));");
        else line(made + ";");
    }

    // Some of the object's init methods called with plain arguments, as a game sets up an object
    // it made with new.
    void prepare(int index, const std::string& receiver)
    {
        std::vector<const Callable*> inits;
        for (const Callable* m : cls(index).all) {
            if (matches(m->name, "^_?init")) inits.push_back(m);
        }
        if (inits.empty()) return;
        const int count = 1 + _random.below(2);
        for (int i = 0; i < count; ++i) {
            const Callable& m = *_random.pick(inits);
            std::string names;
            const std::string declarations = arguments(m, 0, 0, "r", {}, &names, true, shortName(cls(index).path));
            line("T(() => { var r = " + receiver + "; " + declarations + "return r." + m.name + "(" + names + "); });");
        }
    }

    // A call of a method of the class on a pooled object of it, or of one of its statics.
    void callOn(int index, const Callable& c, bool isStatic, int hostility, int converting, const std::vector<int>& steps)
    {
        std::string names;
        const std::string receiver = isStatic ? "" : "r";
        const std::string declarations = arguments(c, hostility, converting, receiver, steps, &names, false, shortName(cls(index).path));
        const std::string target = isStatic ? cls(index).path : "r";
        line("T(() => { " + (isStatic ? std::string() : "var r = " + pickOf(cls(index).path) + "; ") + declarations + "return K(" +
             target + "." + c.name + "(" + names + ")); });");
    }

    void callFunction(const Owner& owner, const Callable& c, int hostility, int converting, const std::vector<int>& steps)
    {
        std::string names;
        const std::string declarations = arguments(c, hostility, converting, "", steps, &names, false, shortName(owner.path));
        const std::string target = owner.path == "globalThis" ? c.name : owner.path + "." + c.name;
        line("T(() => { " + declarations + "return K(" + target + "(" + names + ")); });");
    }

    // Sets up GL for the "gl" calls: a buffer, a texture, a program bound.
    void glSetup()
    {
        line("T(() => glMess(0)); T(() => glMess(4)); T(() => glMess(2));");
    }

    Random _random;
    int _makeDepth = 0;
    std::string _delegate;
    FamilyOutput* _out;
    const Table& _table;
};

// ---- the families ------------------------------------------------------------------------------

// Calls of anything in the table with arguments of its kinds, hostile values among them.
void apiFamily(FamilyWriter& w)
{
    Random& r = w.random();
    std::vector<int> focus;
    const std::vector<int> boundClasses = w.classesWhere([](const Class& c) { return c.flag != 'p'; });
    const int classes = 1 + r.below(3);
    for (int i = 0; i < classes; ++i) focus.push_back(r.pick(boundClasses));
    const Owner* owner = r.chance(35) && !w._table.owners.empty() ? &r.pick(w._table.owners) : nullptr;
    if (owner && owner->path == "gl") w.glSetup();
    for (int c : focus) {
        const int copies = 1 + r.below(2);
        for (int i = 0; i < copies; ++i) w.makeInto(c, r.chance(70), 10);
        if (r.chance(30)) w.statement("harvest(" + w.pickOf(w.cls(c).path) + ")");
    }
    const int calls = 8 + r.below(24);
    const std::vector<int> steps = {0, 0, 1, 2, 3};
    for (int i = 0; i < calls; ++i) {
        const int roll = r.below(100);
        if (roll < 12) {
            w.line("__fz.tick(" + std::to_string(1 + r.below(3)) + ");");
            continue;
        }
        if (roll < 16) {
            w.line("__fz.gc();");
            continue;
        }
        if (owner && !owner->functions.empty() && roll < 40) {
            w.callFunction(*owner, r.pick(owner->functions), 25, 10, steps);
            continue;
        }
        const int c = r.pick(focus);
        const Class& k = w.cls(c);
        if ((r.chance(20) && !k.statics.empty()) || k.all.empty()) {
            if (!k.statics.empty()) w.callOn(c, r.pick(k.statics), true, 25, 10, steps);
            continue;
        }
        const Callable* m = r.pick(k.all);
        // Counting methods of the receiver are the usual ways to the engine's memory: asked often.
        w.callOn(c, *m, false, 25, 10, steps);
    }
    w.line("__fz.tick(2);");
}

// Calls that hand data (views, arrays, lists, strings) beside arguments whose conversion runs a
// collection, a free or a detach: a binding that takes a pointer into the data before it converts
// the rest reads what the step moved or freed.
void convertFamily(FamilyWriter& w)
{
    Random& r = w.random();
    static const std::regex data("^(view|floats|ints|vec:|named:(Vec3List|Vec2List|IntVector|StringVector|Mat4|ValueVector))");
    struct Candidate {
        const Owner* owner;
        int cls;
        const Callable* c;
        bool isStatic;
    };
    static const Table* madeFor = nullptr;
    static std::vector<Candidate> gl, others;
    if (madeFor != &w._table) {
        madeFor = &w._table;
        gl.clear();
        others.clear();
        for (const Owner& o : w._table.owners) {
            for (const Callable& c : o.functions) {
                for (const Form& f : c.forms) {
                    if (f.size() >= 2 && std::any_of(f.begin(), f.end(), [](const std::string& k) { return std::regex_search(k, data); })) {
                        (o.path == "gl" ? gl : others).push_back({&o, -1, &c, false});
                        break;
                    }
                }
            }
        }
        for (int i = 0; i < w.classCount(); ++i) {
            for (int pass = 0; pass < 2; ++pass) {
                for (const Callable& c : pass ? w.cls(i).statics : w.cls(i).methods) {
                    for (const Form& f : c.forms) {
                        if (f.size() + (pass ? 0 : 1) >= 2 &&
                            std::any_of(f.begin(), f.end(), [](const std::string& k) { return std::regex_search(k, data); })) {
                            others.push_back({nullptr, i, &c, pass == 1});
                            break;
                        }
                    }
                }
            }
        }
    }
    if (gl.empty() && others.empty()) return;
    if (!gl.empty()) w.glSetup();
    const int calls = 3 + r.below(8);
    std::vector<int> made;
    for (int i = 0; i < calls; ++i) {
        const bool useGl = !gl.empty() && (others.empty() || r.chance(50));
        const Candidate& k = useGl ? r.pick(gl) : r.pick(others);
        const std::vector<int> steps = {0, 0, 1, 3};
        if (k.owner) {
            w.callFunction(*k.owner, *k.c, 5, 60, steps);
        } else {
            if (!k.isStatic && std::find(made.begin(), made.end(), k.cls) == made.end()) {
                w.makeInto(k.cls, true);
                made.push_back(k.cls);
            }
            w.callOn(k.cls, *k.c, k.isStatic, 5, 60, steps);
        }
        if (r.chance(20)) w.line("__fz.tick(1);");
    }
}

// Node-valued properties that a draw or an update follows set to the node itself, an ancestor or a
// descendant, one at a time or along a chain of nodes of the same class.
void edgesFamily(FamilyWriter& w)
{
    Random& r = w.random();
    struct Edge {
        int cls;
        const Callable* m;
        int target;
    };
    static const Table* madeFor = nullptr;
    static std::vector<Edge> edges;
    if (madeFor != &w._table) {
        madeFor = &w._table;
        edges.clear();
        const int node = w.indexOf("vx.Node");
        for (int i = 0; i < w.classCount(); ++i) {
            if (!w.isNode(i)) continue;
            for (const Callable& m : w.cls(i).methods) {
                if (m.forms.empty()) {
                    // A hand-written setter of one argument of a class the table does not say.
                    if (m.length == 1 && matches(m.name, "^set[A-Z]") && node >= 0) edges.push_back({i, &m, node});
                    continue;
                }
                for (const Form& f : m.forms) {
                    if (f.empty() || f[0].rfind("obj", 0) != 0) continue;
                    const int target = w.indexOf(f[0].substr(f[0].find(':') + 1));
                    if (w.isNode(target)) {
                        // Setters are the edges besides the children's: drawn four times as often as
                        // the methods that add, remove or reorder children.
                        for (int k = 0; k < (matches(m.name, "^set[A-Z]") ? 4 : 1); ++k) edges.push_back({i, &m, target});
                        break;
                    }
                }
            }
        }
    }
    if (edges.empty()) return;
    const int count = 2 + r.below(4);
    for (int i = 0; i < count; ++i) {
        const Edge& e = r.pick(edges);
        const std::string mk = "() => " + w.make(e.target);
        const std::string receiver = w.make(e.cls);
        if (r.chance(45)) {
            // A chain of the receiver's class, each set to its child (or its parent).
            const int length = r.pick(std::vector<int>{4, 6, 8, 10, 12, 16});
            w.statement("edgeChain(() => " + receiver + ", " + quote(e.m->name) + ", " + std::to_string(length) + ", " +
                        std::to_string(r.chance(70) ? 2 : 1) + ")");
        } else {
            // Itself a quarter of the time, an ancestor a third, a child or a grandchild the rest.
            const int roll = r.below(100);
            const int relation = roll < 25 ? 0 : roll < 60 ? 1 : roll < 80 ? 2 : 3;
            w.statement("edge(" + receiver + ", " + quote(e.m->name) + ", " + mk + ", " + std::to_string(relation) + ")");
        }
        w.line("__fz.tick(" + std::to_string(1 + r.below(3)) + ");");
    }
}

// One object given to two owners: two scenes' 3D worlds, two parents, two lists. The owners come
// from their makers and from the getters of two scenes (the running one and another, each set up by
// some of its init methods).
void sharedFamily(FamilyWriter& w, FamilyOutput* out)
{
    Random& r = w.random();
    struct Share {
        int owner;
        const Callable* m;
        int item; // -1: an object of any class
    };
    static const Table* madeFor = nullptr;
    static std::vector<Share> shares;
    if (madeFor != &w._table) {
        madeFor = &w._table;
        shares.clear();
        std::set<std::string> seen;
        for (int i = 0; i < w.classCount(); ++i) {
            if (!w.bound(i)) continue;
            for (const Callable& m : w.cls(i).methods) {
                if (!matches(m.name, "^(add|set|push|insert|attach|append|register)[A-Z]")) continue;
                int item = -2;
                if (m.forms.empty() && m.length >= 1) item = -1;
                for (const Form& f : m.forms) {
                    if (!f.empty() && f[0].rfind("obj", 0) == 0) item = w.indexOf(f[0].substr(f[0].find(':') + 1));
                }
                // One entry for each method name and item class: addChild is not drawn for every node class.
                if (item == -2 || (item >= 0 && !w.bound(item))) continue;
                if (!seen.insert(m.name + " " + std::to_string(item)).second) continue;
                // Owners that are no nodes (worlds, meshes, managers, lists) three times as often: a
                // node has one parent, which addChild already keeps.
                for (int k = 0; k < (w.isNode(i) ? 1 : 3); ++k) shares.push_back({i, &m, item});
            }
        }
    }
    if (shares.empty()) return;
    w.line("var S2 = K(new vx.Scene());");
    for (const char* scene : {"S", "S2"}) {
        int mask = 0;
        for (int bit = 0; bit < 4; ++bit) mask |= r.chance(90) ? 1 << bit : 0;
        w.statement("inits(" + std::string(scene) + ", " + std::to_string(mask) + ")");
        w.statement("harvest(" + std::string(scene) + ")");
    }
    out->uses3D = true;
    const int count = 2 + r.below(3);
    for (int i = 0; i < count; ++i) {
        const Share& s = r.pick(shares);
        const Class& owner = w.cls(s.owner);
        for (int copy = 0; copy < 2; ++copy) w.makeInto(s.owner, w.isNode(s.owner) && r.chance(60));
        std::string item = "pick('', " + std::to_string(r.below(8)) + ")";
        if (s.item >= 0) {
            w.makeInto(s.item, false);
            item = w.pickOf(w.cls(s.item).path);
        }
        std::string drive;
        for (const Callable* m : owner.all) {
            if (matches(m->name, "^(step|update|simulate|stepSimulate|visit|tick)") && m->length <= 1)
                drive += std::string(drive.empty() ? "" : ", ") + quote(m->name);
        }
        w.statement("shared(" + quote(owner.path) + ", " + quote(s.m->name) + ", " + item + ", [" + drive + "])");
    }
    w.line("__fz.tick(2);");
}

// Trees thousands deep, built parent first or child first, put in the running scene before or
// after; and lists thousands long handed to what takes lists.
void deepFamily(FamilyWriter& w)
{
    Random& r = w.random();
    const int node = w.indexOf("vx.Node");
    std::vector<int> nodes = w.classesWhere([](const Class& c) { return c.flag == 'n'; });
    if (nodes.empty() || node < 0) return;
    const std::vector<int> depths = {1000, 4000, 16383, 16384, 16385, 20000, 50000};
    const int count = 1 + r.below(2);
    for (int i = 0; i < count; ++i) {
        const int c = r.chance(50) ? node : r.pick(nodes);
        // The class's own way of adding one of its kind below another, when it has one.
        std::string add = "addChild";
        for (const Callable* m : w.cls(c).all) {
            for (const Form& f : m->forms) {
                if (!f.empty() && f[0].rfind("obj", 0) == 0 && matches(m->name, "^add[A-Z]") &&
                    w.indexOf(f[0].substr(f[0].find(':') + 1)) == c && r.chance(50))
                    add = m->name;
            }
        }
        // Built parent first, each addition walks the ancestors: up to 20,000 deep, which costs a
        // minute in the sanitizer build where the walk is quadratic.
        const int order = r.below(2);
        int depth = r.pick(depths);
        if (order == 0 && depth > 20000) depth = 20000;
        w.statement("deep(() => " + w.make(c) + ", " + std::to_string(depth) + ", " + quote(add) + ", " + std::to_string(order) +
                    ", " + std::to_string(r.below(2)) + ", " + std::to_string(r.below(3)) + ")");
    }
    if (r.chance(40)) {
        // A list of thousands: each element made by the maker of the list's class.
        std::vector<std::pair<int, const Callable*>> lists;
        for (int i = 0; i < w.classCount(); ++i) {
            for (const Callable& s : w.cls(i).statics) {
                for (const Form& f : s.forms) {
                    if (f.size() == 1 && f[0].rfind("vec:", 0) == 0) lists.push_back({i, &s});
                }
            }
        }
        if (!lists.empty()) {
            const auto& l = r.pick(lists);
            const std::string element = l.second->forms[0][0].substr(4);
            const int e = w.indexOf(element);
            const std::string maker = e >= 0 ? w.make(e) : "null";
            const int length = r.pick(std::vector<int>{1000, 20000, 100000});
            w.statement("(function () { var list = [], one = " + maker + "; for (var i = 0; i < " + std::to_string(length) +
                        "; ++i) list.push(i % 2 ? one : " + maker + "); var made = K(" + w.cls(l.first).path + "." +
                        l.second->name + "(list)); if (made instanceof vx.Action) S.runAction(made); })()");
            w.line("__fz.tick(2);");
        }
    }
}

// Delegates and data sources (a proxy that answers every name) whose functions call back, on their
// sender, the method that led to them: a table view reloading from its own count.
void reentryFamily(FamilyWriter& w)
{
    Random& r = w.random();
    struct Setter {
        int cls;
        const Callable* m;
    };
    static const Table* madeFor = nullptr;
    static std::vector<Setter> setters;
    if (madeFor != &w._table) {
        madeFor = &w._table;
        setters.clear();
        for (int i = 0; i < w.classCount(); ++i) {
            if (!w.bound(i)) continue;
            for (const Callable& m : w.cls(i).methods) {
                if (!matches(m.name, "(Delegate|DataSource|Listener|Callback|Handler)$") || m.length > 2) continue;
                setters.push_back({i, &m});
                // Delegates and data sources are what the family is for.
                // (A data source answers counts the caller loops over: six times as often.)
                const int more = matches(m.name, "DataSource$") ? 5 : matches(m.name, "Delegate$") ? 2 : 0;
                for (int k = 0; k < more; ++k) setters.push_back({i, &m});
            }
        }
    }
    if (setters.empty()) return;
    const int count = 1 + r.below(2);
    for (int i = 0; i < count; ++i) {
        const Setter& s = r.pick(setters);
        const int depth = r.pick(std::vector<int>{1, 2, 4, 6, 8, 1000});
        const std::string f = r.chance(30) ? w.callback() : "null";
        const std::string name = "d" + std::to_string(i);
        w.line("var " + name + " = delegate(" + std::to_string(depth) + ", " + f + ");");
        // The receiver is made with the delegate for its arguments of any kind, now and then.
        w._delegate = name;
        w.line("var r" + std::to_string(i) + " = " + w.make(s.cls) + ";");
        const std::string receiver = "r" + std::to_string(i);
        if (r.chance(60)) w.prepare(s.cls, receiver);
        w._delegate.clear();
        w.line("REC = " + receiver + ";");
        std::string extra;
        for (int a = 1; a < s.m->length; ++a) extra += ", " + w.value(s.m->forms.empty() ? "any" : s.m->forms[0][static_cast<size_t>(std::min<int>(a, static_cast<int>(s.m->forms[0].size()) - 1))], 0);
        w.statement(receiver + "." + s.m->name + "(" + name + extra + ")");
        if (w.isNode(s.cls)) w.statement("S.addChild(" + receiver + ")");
        // Driven by every method of what was made that takes nothing and is no getter, init or
        // teardown, in an order of the seed.
        const std::string order = std::to_string(r.below(1 << 30));
        w.line("driveAll(" + receiver + ", " + order + ");");
        w.line("__fz.tick(2);");
        if (r.chance(50)) w.line("driveAll(" + receiver + ", " + order + ");");
    }
}

// Counts, quotas and sizes a script sets past what they take, on an object then set going.
void countsFamily(FamilyWriter& w)
{
    Random& r = w.random();
    struct Count {
        int cls;
        const Callable* m;
        size_t at;
    };
    static const Table* madeFor = nullptr;
    static std::vector<Count> counts;
    if (madeFor != &w._table) {
        madeFor = &w._table;
        counts.clear();
        static const std::regex named("(Quota|Total|Count|Max|Capacity|Number|Iteration|Segment|Rate|Size|Length|Limit|Particles|"
                                      "Amount|Level|Frames|Columns|Rows|Width|Height)", std::regex::icase);
        for (int i = 0; i < w.classCount(); ++i) {
            if (!w.bound(i)) continue;
            for (const Callable& m : w.cls(i).methods) {
                if (!std::regex_search(m.name, named) || !matches(m.name, "^(set|init|reserve|resize|increase|create)")) continue;
                // Counts of things made (quotas, totals, capacities) three times as often as sizes.
                const int weight = matches(m.name, "(Quota|Total|Capacity|Max|Count|Number|Particles|Iteration)") ? 3 : 1;
                for (const Form& f : m.forms) {
                    for (size_t a = 0; a < f.size(); ++a) {
                        if (f[a] == "int" || f[a] == "uint" || f[a] == "num" || f[a] == "int?" || f[a] == "uint?") {
                            for (int k = 0; k < weight; ++k) counts.push_back({i, &m, a});
                            a = f.size();
                        }
                    }
                    break;
                }
            }
        }
    }
    if (counts.empty()) return;
    const int count = 1 + r.below(3);
    for (int i = 0; i < count; ++i) {
        const Count& c = r.pick(counts);
        const int copies = 1 + r.below(3);
        for (int k = 0; k < copies; ++k) w.makeInto(c.cls, true);
        const Form& f = c.m->forms[0];
        std::string args;
        for (size_t a = 0; a < f.size(); ++a) {
            if (f[a].back() == '?' && a > c.at) break;
            args += (a ? ", " : "") + (a == c.at ? std::string(r.pick(kCounts)) : w.value(f[a], 0));
        }
        const std::string path = quote(w.cls(c.cls).path);
        std::string go;
        for (const Callable* m : w.cls(c.cls).all) {
            if (m->length == 0 && matches(m->name, "^(start|reset|play|run|update|resume|emit|fire|reload|refresh|layout|force)"))
                go += std::string(go.empty() ? "" : ", ") + quote(m->name);
        }
        // Set on every object of the class the program holds and on their parts of the class (a
        // system's techniques), which are then set going.
        w.line("everyOf(" + path + ", function (x) { x." + c.m->name + "(" + args + "); });");
        if (!go.empty()) w.line("everyOf(" + path + ", function (x) { drive(x, [" + go + "]); });");
        w.line("__fz.tick(" + std::to_string(1 + r.below(3)) + ");");
    }
}

// What the program stores and saves, read back: sys.localStorage key by key, files it writes, the
// saves of a render texture drawn in any order of its own calls.
void readbackFamily(FamilyWriter& w)
{
    Random& r = w.random();
    // Keys and values alike in their first characters: a store that cuts them makes two keys one.
    // (No unpaired surrogate: no text a store keeps, UTF-8 or UTF-16, can hold one.)
    const std::vector<const char*> texts = {"'a'", "'a\\0b'", "'a\\0c'", "'\\0'", "''", "'a\\0'", "'x\\0y'", "'k'", "'v'",
                                            "'\\u00e9'", "'a'.repeat(5000)", "'b\\u0000\\u0001'", "'a b'",
                                            "'%'", "'\\''", "'\\n'", "'ab'"};
    if (r.chance(70)) {
        const int ops = 3 + r.below(10);
        for (int i = 0; i < ops; ++i) {
            const int roll = r.below(100);
            if (roll < 70) w.line("store(" + std::string(r.pick(texts)) + ", " + r.pick(texts) + ");");
            else if (roll < 85) w.line("unstore(" + std::string(r.pick(texts)) + ");");
            else if (roll < 90) w.line("unstoreAll();");
            else if (roll < 95) w.line("checkStored();");
            else w.line("__fz.tick(1);");
        }
        w.line("checkStored();");
    }
    if (r.chance(40)) {
        const int files = 1 + r.below(3);
        for (int i = 0; i < files; ++i) w.line("fileCheck(" + std::string(r.pick(texts)) + ", 'rb" + std::to_string(r.below(3)) + ".txt');");
    }
    const int rt = w.indexOf("vx.RenderTexture");
    if (rt >= 0 && r.chance(50)) {
        w.line("var rt = " + w.make(rt) + ";");
        w.statement("S.addChild(rt)");
        std::vector<std::string> calls;
        for (const Callable* m : w.cls(rt).all) {
            if (m->length == 0 && !matches(m->name, "^(get|is|release|retain|autorelease|removeFromParent|cleanup|init|ctor|_)"))
                calls.push_back(m->name);
        }
        const int before = r.below(4);
        for (int i = 0; i < before && !calls.empty(); ++i) w.statement("rt." + r.pick(calls) + "()");
        if (r.chance(50)) w.line("__fz.tick(" + std::to_string(r.below(3)) + ");");
        w.line("saveCheck(rt, " + std::string(r.pick(std::vector<const char*>{"'ok.png'", "'ok.jpg'", "'sub/ok.png'", "'ok'"})) +
               ", " + std::to_string(r.below(2)) + ", 8);");
    }
}

// Requests, sockets and Socket.IO clients of the loopback peer, which answers valid, oversized, cut
// and hostile messages (peer.js), with callbacks that free and collect, and the program going on
// while the answers come in.
void peerFamily(FamilyWriter& w)
{
    Random& r = w.random();
    const std::vector<const char*> httpModes = {"valid", "empty", "big", "huge-length", "cut", "chunks", "headers",
                                                "redirect", "gzip", "slow", "nul"};
    const std::vector<const char*> wsModes = {"echo", "echo", "big", "big-frames", "cut", "hostile", "flood", "nul"};
    const std::vector<const char*> sioPorts = {"sio", "sio", "sio", "sio-empty", "sio-transports", "sio-heartbeat", "sio-sid"};
    const std::vector<const char*> namespaces = {"", "/valid", "/big", "/cut", "/hostile", "/flood"};
    const std::vector<const char*> messages = {"'a'", "''", "'a\\0b'", "'\\u00e9\\u4e2d\\uD83D\\uDE00'", "'x'.repeat(70000)",
                                               "new Uint8Array([0, 1, 2])", "new Uint8Array(0)", "new Float32Array(4)",
                                               "new Uint8Array(65536)"};
    const int count = 1 + r.below(3);
    for (int i = 0; i < count; ++i) {
        const std::string f = r.chance(50) ? w.callback() : "null";
        const std::string name = "c" + std::to_string(i);
        const int kind = r.below(3);
        if (kind == 0) {
            w.line("var " + name + " = T(() => netXhr('" + std::string(r.pick(httpModes)) + "', '" +
                   (r.chance(70) ? "GET" : "POST") + "', '" + r.pick(std::vector<const char*>{"", "text", "arraybuffer", "json"}) +
                   "', " + f + ", " + (r.chance(50) ? "null" : r.pick(messages)) + "));");
        } else if (kind == 1) {
            std::string list;
            const int sent = r.below(5);
            for (int m = 0; m < sent; ++m) list += (m ? ", " : "") + std::string(r.pick(messages));
            w.line("var " + name + " = T(() => netWs('" + std::string(r.pick(wsModes)) + "', [" + list + "], " + f + "));");
        } else {
            w.line("var " + name + " = T(() => netSio('" + std::string(r.pick(sioPorts)) + "', '" + r.pick(namespaces) + "', " + f + "));");
            if (r.chance(50)) w.statement(name + ".emit('echo', " + w.value("any", 20) + ")");
            if (r.chance(30)) w.statement(name + ".send(" + r.pick(messages) + ")");
        }
        w.line("pump(" + std::to_string(r.pick(std::vector<int>{100, 300, 600, 1000})) + ");");
        if (r.chance(30)) {
            const char* ends[] = {".close()", ".abort()", ".disconnect()", ".release()"};
            w.statement(name + ends[r.below(4)]);
        }
        if (r.chance(20)) w.line("__fz.gc();");
    }
    w.line("pump(" + std::to_string(r.pick(std::vector<int>{200, 800})) + ");");
}

} // namespace

void writeApiFamilies(uint64_t seed, FamilyOutput* out)
{
    if (!s_table || !out || !out->body) return;
    struct Family {
        const char* name;
        uint64_t salt;
        int percent;
    };
    static const Family families[] = {
        {"api", 0xa1, 30},     {"convert", 0xa2, 12}, {"edges", 0xa3, 20},   {"shared", 0xa4, 15},
        {"deep", 0xa5, 6},     {"reentry", 0xa6, 12}, {"counts", 0xa7, 12},  {"readback", 0xa8, 7},
        {"peer", 0xa9, 8},
    };
    for (const Family& f : families) {
        Random chooser(seed ^ (f.salt * 0x9e3779b97f4a7c15ull));
        if (chooser.below(100) >= f.percent) continue;
        FamilyWriter w(chooser.next(), out);
        out->families.push_back(f.name);
        *out->body << "// " << f.name << "\n";
        const std::string name = f.name;
        if (name == "api") apiFamily(w);
        else if (name == "convert") convertFamily(w);
        else if (name == "edges") edgesFamily(w);
        else if (name == "shared") sharedFamily(w, out);
        else if (name == "deep") deepFamily(w);
        else if (name == "reentry") reentryFamily(w);
        else if (name == "counts") countsFamily(w);
        else if (name == "readback") readbackFamily(w);
        else if (name == "peer") peerFamily(w);
    }
}

} // namespace vexel_fuzz
