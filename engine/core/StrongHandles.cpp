/*
 * Maps integer handles to shared pointers in one table behind one mutex. Alloc stores an owner
 * under the next number, Target copies it out, and Free and Reset give it up. The mutex is not
 * recursive, so code running under it must not call these methods again.
 */
#include "engine/core/StrongHandles.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/Exceptions.h"

namespace Engine {

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<std::intptr_t, std::shared_ptr<Object>> targets;
    std::intptr_t last = 0;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

std::intptr_t StrongHandles::Alloc(std::shared_ptr<Object> target) {
    if (!target) {
        throw ArgumentNullException("target");
    }
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    // Incrementing first makes the first handle 1, which keeps 0 out of use.
    const std::intptr_t handle = ++table.last;
    table.targets.emplace(handle, std::move(target));
    return handle;
}

std::shared_ptr<Object> StrongHandles::Target(std::intptr_t handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto found = table.targets.find(handle);
    // The copy is made under the lock and shares ownership, so the object survives a Free on
    // another thread.
    return found != table.targets.end() ? found->second : nullptr;
}

bool StrongHandles::IsHeld(std::intptr_t handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    return table.targets.contains(handle);
}

bool StrongHandles::Free(std::intptr_t handle) {
    std::shared_ptr<Object> released;
    Table& table = TheTable();
    {
        std::lock_guard lock(table.mutex);
        const auto found = table.targets.find(handle);
        if (found == table.targets.end()) {
            return false;
        }
        released = std::move(found->second);
        table.targets.erase(found);
    }
    // The object may go with its last owner here, outside the lock, in case its destructor reaches
    // the table.
    return true;
}

size_t StrongHandles::Count() {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    return table.targets.size();
}

void StrongHandles::Reset() {
    // Declared before the lock, so it is destroyed after the unlock and object destructors can use
    // the table. The counter is kept: after handles 1 to 3, the next is 4.
    std::unordered_map<std::intptr_t, std::shared_ptr<Object>> released;
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    released.swap(table.targets);
}

}  // namespace Engine
