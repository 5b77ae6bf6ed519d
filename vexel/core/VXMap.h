#pragma once

#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "vexel/core/VXRandom.h"
#include "vexel/core/VXRef.h"

namespace vexel {

// A hash map from keys to Ref-derived pointers over a standard unordered map. Every value held is
// retained once by the map: inserting retains, removing or replacing releases. Null values are
// refused.
template <class K, class V>
class Map {
public:
    using RefMap = std::unordered_map<K, V>;
    using iterator = typename RefMap::iterator;
    using const_iterator = typename RefMap::const_iterator;

    Map() = default;
    explicit Map(ssize_t capacity) { reserve(capacity); }
    Map(const Map& other) : _data(other._data) { addRefForAllObjects(); }
    Map(Map&& other) noexcept : _data(std::move(other._data)) {}
    ~Map()
    {
        // Checked here rather than at class scope: a class may hold a Map of its own kind while it
        // is still incomplete.
        static_assert(std::is_convertible<V, Ref*>::value, "Map holds pointers to Ref-derived objects");
        clear();
    }

    Map& operator=(const Map& other)
    {
        if (this != &other) {
            clear();
            _data = other._data;
            addRefForAllObjects();
        }
        return *this;
    }

    Map& operator=(Map&& other) noexcept
    {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
        }
        return *this;
    }

    iterator begin() { return _data.begin(); }
    const_iterator begin() const { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator end() const { return _data.end(); }
    const_iterator cbegin() const { return _data.cbegin(); }
    const_iterator cend() const { return _data.cend(); }

    void reserve(ssize_t capacity)
    {
        if (capacity > 0) _data.reserve(static_cast<size_t>(capacity));
    }
    ssize_t bucketCount() const { return static_cast<ssize_t>(_data.bucket_count()); }
    ssize_t bucketSize(ssize_t n) const { return static_cast<ssize_t>(_data.bucket_size(static_cast<size_t>(n))); }
    ssize_t bucket(const K& key) const { return static_cast<ssize_t>(_data.bucket(key)); }
    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }

    std::vector<K> keys() const
    {
        std::vector<K> result;
        result.reserve(_data.size());
        for (const auto& entry : _data) result.push_back(entry.first);
        return result;
    }

    // Every key under which object is stored.
    std::vector<K> keys(V object) const
    {
        std::vector<K> result;
        for (const auto& entry : _data) {
            if (entry.second == object) result.push_back(entry.first);
        }
        return result;
    }

    // The value under key, null when absent.
    V at(const K& key) const
    {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }

    iterator find(const K& key) { return _data.find(key); }
    const_iterator find(const K& key) const { return _data.find(key); }
    bool contains(const K& key) const { return _data.find(key) != _data.end(); }

    // Stores object under key, releasing a different object that was there.
    void insert(const K& key, V object)
    {
        if (!object) return;
        object->retain();
        auto it = _data.find(key);
        if (it != _data.end()) {
            V old = it->second;
            it->second = object;
            old->release();
            return;
        }
        _data.emplace(key, object);
    }

    iterator erase(const_iterator position)
    {
        if (position == _data.cend()) return _data.end();
        V object = position->second;
        iterator next = _data.erase(position);
        object->release();
        return next;
    }

    // Number of entries removed (0 or 1).
    size_t erase(const K& key)
    {
        auto it = _data.find(key);
        if (it == _data.end()) return 0;
        V object = it->second;
        _data.erase(it);
        object->release();
        return 1;
    }

    void erase(const std::vector<K>& keys)
    {
        for (const K& key : keys) erase(key);
    }

    // Releases every value, then empties the map.
    void clear()
    {
        for (auto& entry : _data) entry.second->release();
        _data.clear();
    }

    V getRandomObject() const
    {
        if (_data.empty()) return nullptr;
        auto it = _data.begin();
        std::advance(it, RandomHelper::randomInt<size_t>(0, _data.size() - 1));
        return it->second;
    }

private:
    void addRefForAllObjects()
    {
        for (auto& entry : _data) entry.second->retain();
    }

    RefMap _data;
};

} // namespace vexel
