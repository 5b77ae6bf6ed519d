#pragma once

#include <string>
#include <vector>

namespace vexel {

class Ref;

// A list of pending releases. The pool does not retain what it holds: each entry stands for one
// release that the next clear performs. Engine thread only.
class AutoreleasePool {
public:
    // Pushes itself onto the pool manager's stack, becoming the current pool.
    explicit AutoreleasePool(const std::string& name);
    // Clears, then pops itself off the stack.
    ~AutoreleasePool();

    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every entry once, in insertion order. Objects autoreleased while this runs land in
    // the pool's fresh list and wait for the next clear.
    void clear();

    bool contains(const Ref* object) const;
    size_t size() const { return _managedObjects.size(); }
    const std::string& getName() const { return _name; }

private:
    std::string _name;
    std::vector<Ref*> _managedObjects;
};

// The stack of autorelease pools; its top is the current pool. Created on first use together with
// the first pool, "vexel autorelease pool".
class PoolManager {
public:
    static PoolManager* getInstance();
    static void destroyInstance();

    AutoreleasePool* getCurrentPool() const;
    bool isObjectInPools(const Ref* object) const;

    // Only the pool constructor and destructor call these.
    void push(AutoreleasePool* pool);
    void pop();

    size_t getPoolCount() const { return _releasePoolStack.size(); }

private:
    PoolManager();
    ~PoolManager();

    std::vector<AutoreleasePool*> _releasePoolStack;
};

} // namespace vexel
