#pragma once

// A small writer of ".vxbi" documents for the tests: fields are written in file order into the body,
// cached strings are numbered as they first appear, and `document` puts the header and the string
// cache in front.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vexel_test {

class VXBWriter {
public:
    using Bytes = std::vector<uint8_t>;

    explicit VXBWriter(bool jsControlled = false) : _jsControlled(jsControlled) {}

    // The Elias gamma code of v, least significant bit of each byte first, ending on a byte boundary.
    static Bytes gamma(uint64_t v)
    {
        int n = 0;
        while ((v >> (n + 1)) != 0) ++n;
        std::vector<int> bits(static_cast<size_t>(n), 0);
        bits.push_back(1);
        for (int i = n - 1; i >= 0; --i) bits.push_back(static_cast<int>((v >> i) & 1));
        Bytes out((bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i]) out[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
        return out;
    }
    static Bytes unsignedInt(uint32_t value) { return gamma(static_cast<uint64_t>(value) + 1); }
    static Bytes signedInt(int value)
    {
        return gamma(value >= 0 ? 2ull * static_cast<uint64_t>(value) + 1 : 2ull * static_cast<uint64_t>(-static_cast<int64_t>(value)));
    }

    void raw(const Bytes& bytes) { _body.insert(_body.end(), bytes.begin(), bytes.end()); }
    void uint(uint32_t value) { raw(unsignedInt(value)); }
    void sint(int value) { raw(signedInt(value)); }
    void byte(uint8_t value) { _body.push_back(value); }
    // Always the four-byte form, so that every value survives exactly.
    void real(float value)
    {
        byte(5);
        uint8_t bits[4];
        std::memcpy(bits, &value, 4);
        raw(Bytes(bits, bits + 4));
    }
    void str(const std::string& text) { uint(cacheOnly(text)); }
    // Puts the text in the string cache without writing anything into the body; its index.
    uint32_t cacheOnly(const std::string& text)
    {
        auto found = _cache.find(text);
        if (found == _cache.end()) {
            found = _cache.emplace(text, static_cast<uint32_t>(_strings.size())).first;
            _strings.push_back(text);
        }
        return found->second;
    }

    // A sequence without sound keyframes; `callbacks` are (time, name, target type).
    struct Callback {
        float time;
        std::string name;
        int targetType;
    };
    void sequence(float duration, const std::string& name, int id, int chainedId,
                  const std::vector<Callback>& callbacks = {})
    {
        real(duration);
        str(name);
        uint(static_cast<uint32_t>(id));
        sint(chainedId);
        uint(static_cast<uint32_t>(callbacks.size()));
        for (const Callback& callback : callbacks) {
            real(callback.time);
            str(callback.name);
            uint(static_cast<uint32_t>(callback.targetType));
        }
        uint(0);
    }

    // The start of a node record, up to its animated properties.
    void node(const std::string& className, int memberTarget = 0, const std::string& memberName = "")
    {
        str(className);
        if (_jsControlled) str("");
        uint(static_cast<uint32_t>(memberTarget));
        if (memberTarget != 0) str(memberName);
    }
    // The head of one property: type, name and platform byte; its value follows.
    void property(int type, const std::string& name, uint8_t platform = 0)
    {
        uint(static_cast<uint32_t>(type));
        str(name);
        byte(platform);
    }
    // One linear keyframe of a two-float value (position, scale, skew).
    void pairKeyframe(float time, float x, float y, int easing = 1)
    {
        real(time);
        uint(static_cast<uint32_t>(easing));
        if (easing >= 2 && easing <= 7) real(1);
        real(x);
        real(y);
    }

    Bytes document(uint32_t version = 5) const
    {
        Bytes out = {'i', 'b', 'x', 'v'};
        append(out, unsignedInt(version));
        out.push_back(_jsControlled ? 1 : 0);
        append(out, unsignedInt(static_cast<uint32_t>(_strings.size())));
        for (const std::string& text : _strings) {
            out.push_back(static_cast<uint8_t>(text.size() >> 8));
            out.push_back(static_cast<uint8_t>(text.size() & 0xff));
            out.insert(out.end(), text.begin(), text.end());
        }
        append(out, _body);
        return out;
    }

private:
    static void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

    bool _jsControlled;
    Bytes _body;
    std::vector<std::string> _strings;
    std::map<std::string, uint32_t> _cache;
};

} // namespace vexel_test
