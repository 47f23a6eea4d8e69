/*
 * Stores accessors for properties, fields and methods in one process-wide map and finds them again
 * by type, kind, name and whether they are static. Registration fills the map; the class's
 * templates look an accessor up, then call it or wrap it in a callable. One mutex guards the map
 * but is released before an accessor runs, so an accessor may itself use this class.
 */
#include "host/misc/ReflectionHelper.h"

#include <mutex>

namespace Modules::Tessel::Reflection {

namespace {

struct Key {
    std::type_index type;
    // An int because the Kind enum is private to ReflectionHelper. As part of the key, it lets a
    // field and a property of one type share a name.
    int kind;
    std::string name;
    bool isStatic;
    bool operator<(const Key& other) const {
        return std::tie(type, kind, name, isStatic) < std::tie(other.type, other.kind, other.name, other.isStatic);
    }
};

}  // namespace

struct Table {
    std::mutex mutex;
    // Accessor is private as well, so entries are held as void; the shared pointer still remembers
    // how to delete the real type.
    std::map<Key, std::shared_ptr<const void>> members;
};

namespace {

Table& Members() {
    static Table table;
    return table;
}

}  // namespace

#define REFLECTION_KEY(kind) Key{type, static_cast<int>(kind), std::move(name), isStatic}

void ReflectionHelper::RegisterProperty(std::type_index type, std::string name, bool isStatic,
                                        std::function<std::any(Engine::Object*)> get,
                                        std::function<void(Engine::Object*, const std::any&)> set) {
    auto accessor = std::make_shared<Accessor>(Accessor{std::move(get), std::move(set), {}, Visibility::Public});
    // The accessor is built before locking to keep the lock short. Registering the same key again
    // replaces the earlier entry.
    std::lock_guard lock(Members().mutex);
    Members().members[REFLECTION_KEY(Kind::Property)] = std::move(accessor);
}

void ReflectionHelper::RegisterField(std::type_index type, std::string name, bool isStatic,
                                     std::function<std::any(Engine::Object*)> get,
                                     std::function<void(Engine::Object*, const std::any&)> set) {
    auto accessor = std::make_shared<Accessor>(Accessor{std::move(get), std::move(set), {}, Visibility::Public});
    std::lock_guard lock(Members().mutex);
    Members().members[REFLECTION_KEY(Kind::Field)] = std::move(accessor);
}

void ReflectionHelper::RegisterMethod(std::type_index type, std::string name, bool isStatic, Visibility visibility,
                                      std::any method) {
    auto accessor = std::make_shared<Accessor>(Accessor{{}, {}, std::move(method), visibility});
    std::lock_guard lock(Members().mutex);
    Members().members[REFLECTION_KEY(Kind::Method)] = std::move(accessor);
}

#undef REFLECTION_KEY

void ReflectionHelper::Clear() {
    std::lock_guard lock(Members().mutex);
    Members().members.clear();
}

const ReflectionHelper::Accessor* ReflectionHelper::Find(Kind kind, std::optional<std::type_index> type,
                                                         const Engine::Object* obj, const std::string& name,
                                                         Visibility visibility) {
    if (!type) {
        return nullptr;
    }
    std::lock_guard lock(Members().mutex);
    // No object means a static member is wanted, so an instance member asked for without its
    // object is not found.
    const auto found = Members().members.find(Key{*type, static_cast<int>(kind), name, obj == nullptr});
    if (found == Members().members.end()) {
        return nullptr;
    }
    // Registered members are never removed while the process uses them, only by Clear in tests.
    const auto* accessor = static_cast<const Accessor*>(found->second.get());
    // Visibility works as bits: a NonPublic member (2) asked for as Public (1) gives 0 and is
    // hidden, while Any (3) gives 2 and finds it.
    if ((static_cast<int>(accessor->visibility) & static_cast<int>(visibility)) == 0) {
        return nullptr;
    }
    return accessor;
}

}  // namespace Modules::Tessel::Reflection
