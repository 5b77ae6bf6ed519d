#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "vexel/core/VXRandom.h"
#include "vexel/core/VXRef.h"

namespace vexel {

// An ordered container of Ref-derived pointers over a standard vector. Every element held is
// retained once by the vector: inserting retains, removing releases. Null elements are refused.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    using reverse_iterator = typename std::vector<T>::reverse_iterator;
    using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

    Vector() = default;
    explicit Vector(ssize_t capacity) { reserve(capacity); }
    Vector(const Vector& other) : _data(other._data) { addRefForAllObjects(); }
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) {}
    ~Vector()
    {
        // Checked here rather than at class scope: a class may hold a Vector of its own kind while
        // it is still incomplete.
        static_assert(std::is_convertible<T, Ref*>::value, "Vector holds pointers to Ref-derived objects");
        clear();
    }

    Vector& operator=(const Vector& other)
    {
        if (this != &other) {
            clear();
            _data = other._data;
            addRefForAllObjects();
        }
        return *this;
    }

    Vector& operator=(Vector&& other) noexcept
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
    reverse_iterator rbegin() { return _data.rbegin(); }
    const_reverse_iterator rbegin() const { return _data.rbegin(); }
    reverse_iterator rend() { return _data.rend(); }
    const_reverse_iterator rend() const { return _data.rend(); }
    const_reverse_iterator crbegin() const { return _data.crbegin(); }
    const_reverse_iterator crend() const { return _data.crend(); }

    void reserve(ssize_t n)
    {
        if (n > 0) _data.reserve(static_cast<size_t>(n));
    }
    ssize_t capacity() const { return static_cast<ssize_t>(_data.capacity()); }
    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }
    ssize_t max_size() const { return static_cast<ssize_t>(_data.max_size()); }

    // Index of the first occurrence, -1 when absent.
    ssize_t getIndex(T object) const
    {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : static_cast<ssize_t>(it - _data.begin());
    }
    const_iterator find(T object) const { return std::find(_data.begin(), _data.end(), object); }
    iterator find(T object) { return std::find(_data.begin(), _data.end(), object); }

    // Element access answers null for an index outside the vector, and front/back for an empty one.
    T at(ssize_t index) const { return inRange(index) ? _data[static_cast<size_t>(index)] : nullptr; }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }
    T getRandomObject() const
    {
        if (_data.empty()) return nullptr;
        return _data[RandomHelper::randomInt<size_t>(0, _data.size() - 1)];
    }

    bool contains(T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }

    // Same elements in the same order.
    bool equals(const Vector& other) const { return _data == other._data; }

    void pushBack(T object)
    {
        if (!object) return;
        _data.push_back(object);
        object->retain();
    }
    void pushBack(const Vector& other)
    {
        for (T object : other._data) pushBack(object);
    }
    // Inserts before index; index == size() appends.
    void insert(ssize_t index, T object)
    {
        if (!object || index < 0 || index > size()) return;
        _data.insert(_data.begin() + index, object);
        object->retain();
    }

    void popBack()
    {
        if (_data.empty()) return;
        T last = _data.back();
        _data.pop_back();
        last->release();
    }

    // Removes the first occurrence, or every occurrence when removeAll is set, releasing once per
    // removal. An absent object changes nothing.
    void eraseObject(T object, bool removeAll = false)
    {
        if (removeAll) {
            for (auto it = _data.begin(); it != _data.end();) {
                if (*it == object) {
                    it = _data.erase(it);
                    object->release();
                } else {
                    ++it;
                }
            }
            return;
        }
        auto it = std::find(_data.begin(), _data.end(), object);
        if (it == _data.end()) return;
        _data.erase(it);
        object->release();
    }

    iterator erase(iterator position)
    {
        if (position == _data.end()) return position;
        T object = *position;
        iterator next = _data.erase(position);
        object->release();
        return next;
    }

    iterator erase(iterator first, iterator last)
    {
        for (iterator it = first; it != last; ++it) (*it)->release();
        return _data.erase(first, last);
    }

    iterator erase(ssize_t index)
    {
        if (!inRange(index)) return _data.end();
        return erase(_data.begin() + index);
    }

    // Releases every element, front to back, then empties the vector.
    void clear()
    {
        for (T object : _data) object->release();
        _data.clear();
    }

    void swap(T object1, T object2)
    {
        ssize_t index1 = getIndex(object1);
        ssize_t index2 = getIndex(object2);
        if (index1 < 0 || index2 < 0) return;
        std::swap(_data[static_cast<size_t>(index1)], _data[static_cast<size_t>(index2)]);
    }

    void swap(ssize_t index1, ssize_t index2)
    {
        if (!inRange(index1) || !inRange(index2)) return;
        std::swap(_data[static_cast<size_t>(index1)], _data[static_cast<size_t>(index2)]);
    }

    // Puts object at index, releasing what was there.
    void replace(ssize_t index, T object)
    {
        if (!object || !inRange(index)) return;
        T old = _data[static_cast<size_t>(index)];
        object->retain();
        _data[static_cast<size_t>(index)] = object;
        old->release();
    }

    void reverse() { std::reverse(_data.begin(), _data.end()); }
    void shrinkToFit() { _data.shrink_to_fit(); }

private:
    bool inRange(ssize_t index) const { return index >= 0 && index < size(); }
    void addRefForAllObjects()
    {
        for (T object : _data) object->retain();
    }

    std::vector<T> _data;
};

} // namespace vexel
