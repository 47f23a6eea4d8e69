/*
 * Keeps one process-wide set of type records and answers lookups by type identity, by name or by
 * an object's run-time type. A registration gets a blank record from Begin, has it filled in by
 * the caller and makes it findable through Publish, which also works out its ancestors and then
 * runs the step that registers its collection and array types. Built-in types are entered before
 * the first registration or lookup proceeds. A reader-writer lock guards the tables and the change
 * of a record to complete. Bases must be published before the types that name them, because their
 * ancestor lists are copied.
 */
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/core/TypeNameHelper.h"

namespace Engine {
namespace {

// Records in byId are also in order, while byNameAddress may hold several addresses for one
// record. Generic parameters live in their own map only.
struct Registry {
    std::shared_mutex mutex;
    // Records are never freed, so pointers handed out stay valid for the whole process.
    std::deque<TypeInfo*> order;
    std::unordered_map<std::type_index, TypeInfo*> byId;
    // The same records by the address of the type's name, which hashes without reading the name. Types
    // are registered again and again (each library's registration runs the ones below it) and looked up
    // all the time; hashing their mangled names was most of the cost. A type whose name is found at
    // another address (a second copy of its type_info) simply misses here and is found in byId.
    std::unordered_map<const char*, TypeInfo*> byNameAddress;
    // The first type published under a name keeps it; a later one with the same name is found by
    // identity only.
    std::unordered_map<std::string, TypeInfo*> byFullName;
    std::unordered_map<std::string, TypeInfo*> genericParameters;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry();  // intentionally immortal: lookups may run at exit
    return *registry;
}

// Generic parameters are not C++ types; their records share this identity, which no lookup by type
// reaches (they are found by name).
struct GenericParameterTag {};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

std::once_flag builtInsOnce;

}  // namespace

// Must be called before the registry lock is taken: the first call takes that lock itself, and the
// mutex is not recursive. Threads arriving meanwhile wait until the built-ins are in place.
void TypeRegistry::EnsureBuiltIns() {
    std::call_once(builtInsOnce, RegisterBuiltIns);
}

// The lookup happens on each call, so a parameter type registered after the constructor is still
// found. An index out of range throws std::out_of_range.
const TypeInfo* ConstructorInfo::ParameterType(size_t i) const {
    return TypeRegistry::Find(parameterIds.at(i));
}

std::string ConstructorInfo::Signature() const {
    std::string text = "Void .ctor(";
    for (size_t i = 0; i < parameterIds.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += TypeNameHelper::GetTypeDisplayName(parameterIds[i]);
    }
    return text + ")";
}

std::string TypeInfo::AssemblyQualifiedName() const {
    return assembly_.empty() ? fullName_ : fullName_ + ", " + assembly_;
}

bool TypeInfo::IsAssignableFrom(const TypeInfo& other) const {
    if (&other == this) {
        return true;
    }
    // Types need not name Object as a base, so it can be absent from their ancestors; the flag set
    // at registration answers instead.
    if (id_ == typeid(Object)) {
        return other.isObject_;
    }
    // The list is already transitive, so one scan covers indirect bases. Comparing pointers is
    // enough because a type has a single record.
    return std::find(other.ancestors_.begin(), other.ancestors_.end(), this) != other.ancestors_.end();
}

bool TypeInfo::IsInstanceOfType(const Object* object) const {
    const TypeInfo* actual = TypeRegistry::Of(object);
    return actual != nullptr && IsAssignableFrom(*actual);
}

// Only registered constructors count: a type that is default-constructible in C++ but never
// registered that constructor yields nullptr.
std::shared_ptr<Object> TypeInfo::CreateInstance() const {
    for (const auto& ctor : constructors_) {
        if (ctor.ParameterCount() == 0) {
            return ctor.invoke({});
        }
    }
    return nullptr;
}

std::shared_ptr<Object> TypeInfo::MakeArray(const std::vector<std::shared_ptr<Object>>& items) const {
    return makeArray_ ? makeArray_(items) : nullptr;
}

// Searches from this type towards its bases, so a derived field hides a base field of the same
// name. AllFields still lists both.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t != nullptr; t = t->baseType_) {
        for (const auto& field : t->fields_) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t != nullptr; t = t->baseType_) {
        chain.push_back(t);
    }
    std::vector<const FieldInfo*> result;
    // The chain was collected from derived to base; walking it backwards puts base fields first.
    // For C derived from B derived from A, the result is A's fields, then B's, then C's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const auto& field : (*it)->fields_) {
            result.push_back(&field);
        }
    }
    return result;
}

std::optional<int64_t> TypeInfo::EnumValue(std::string_view name) const {
    for (const auto& [memberName, value] : enumValues_) {
        if (memberName == name) {
            return value;
        }
    }
    return std::nullopt;
}

// When several names share a value, the one registered first is returned. Values are matched
// whole, so a combination of flags has a name only if it was registered itself.
std::optional<std::string> TypeInfo::EnumName(int64_t value) const {
    for (const auto& [memberName, memberValue] : enumValues_) {
        if (memberValue == value) {
            return memberName;
        }
    }
    return std::nullopt;
}

// Returns an incomplete record that lookups report as nullptr until Publish. A nullptr result
// means the type already has a record, possibly one still being filled in.
TypeInfo* TypeRegistry::Begin(std::type_index id) {
    EnsureBuiltIns();
    Registry& registry = TheRegistry();
    {
        std::shared_lock lock(registry.mutex);
        // Repeated registrations usually end here, under the shared lock.
        if (registry.byNameAddress.count(id.name()) != 0) {
            return nullptr;
        }
    }
    std::unique_lock lock(registry.mutex);
    // Checked again under the exclusive lock: another thread may have added the type between the
    // two locks, or it may be known under another name address.
    if (const auto found = registry.byId.find(id); found != registry.byId.end()) {
        registry.byNameAddress.emplace(id.name(), found->second);
        return nullptr;
    }
    auto* info = new TypeInfo(id);
    registry.byId.emplace(id, info);
    registry.byNameAddress.emplace(id.name(), info);
    registry.order.push_back(info);
    return info;
}

void TypeRegistry::FillNames(TypeInfo& info, std::string ns, std::string name, std::string assembly,
                             const TypeInfo* declaring) {
    info.namespace_ = std::move(ns);
    info.name_ = std::move(name);
    info.assembly_ = std::move(assembly);
    info.declaringType_ = declaring;
    if (declaring != nullptr) {
        info.fullName_ = declaring->FullName() + "+" + info.name_;
    } else {
        info.fullName_ = info.namespace_.empty() ? info.name_ : info.namespace_ + "." + info.name_;
    }
}

void TypeRegistry::Publish(TypeInfo* info) {
    // Moved out of the record and run after the lock is released, because it goes back through
    // Find, Begin and Publish, which take the same lock. It also needs this record to be complete
    // already.
    std::function<void()> registerCollections;
    {
        Registry& registry = TheRegistry();
        std::unique_lock lock(registry.mutex);
        std::vector<const TypeInfo*> ancestors;
        auto add = [&ancestors](const TypeInfo* t) {
            if (std::find(ancestors.begin(), ancestors.end(), t) == ancestors.end()) {
                ancestors.push_back(t);
            }
        };
        std::vector<const TypeInfo*> direct = info->interfaces_;
        if (info->baseType_ != nullptr) {
            direct.insert(direct.begin(), info->baseType_);
        }
        // Each direct base carries its full ancestor list, so one level of copying is enough.
        // IReadOnlyList`1 has direct bases {c, e} and c has {e}: c and e are added, and the
        // repeated e is dropped.
        for (const TypeInfo* base : direct) {
            add(base);
            for (const TypeInfo* ancestor : base->ancestors_) {
                add(ancestor);
            }
        }
        info->ancestors_ = std::move(ancestors);
        info->complete_ = true;
        // Only plain (non-generic) names are looked up by text; constructed generics share a full
        // name with their definition and are found by identity instead.
        if (info->genericArguments_.empty() && !info->isGenericParameter_ && info->arrayRank_ == 0) {
            registry.byFullName.emplace(info->fullName_, info);
        }
        registerCollections = std::move(info->registerCollections_);
    }
    if (registerCollections) {
        registerCollections();
    }
}

// Registers the three interfaces and then the array, each listing the ones before it. These
// records carry no follow-up step of their own, so publishing them does not recurse.
void TypeRegistry::RegisterCollections(const TypeInfo& element, std::type_index enumerable,
                                       std::type_index collection, std::type_index list,
                                       std::type_index array) {
    const std::string ns = "System.Collections.Generic";
    auto make = [&](std::type_index id, std::string name, CollectionKind kind,
                    std::vector<const TypeInfo*> bases) -> const TypeInfo* {
        TypeInfo* info = Begin(id);
        // Already registered: the existing record is used, so the later interfaces can still refer
        // to it.
        if (info == nullptr) {
            return Find(id);
        }
        FillNames(*info, ns, std::move(name), "", nullptr);
        info->genericArguments_ = {&element};
        info->elementType_ = &element;
        info->collection_ = kind;
        info->isInterface_ = true;
        info->isAbstract_ = true;
        info->isObject_ = true;
        info->interfaces_ = std::move(bases);
        Publish(info);
        return info;
    };
    // The order matters: Publish copies the ancestors of the bases, so each interface must be
    // published before the next one names it.
    const TypeInfo* e = make(enumerable, "IEnumerable`1", CollectionKind::Enumerable, {});
    const TypeInfo* c = make(collection, "IReadOnlyCollection`1", CollectionKind::ReadOnlyCollection, {e});
    const TypeInfo* l = make(list, "IReadOnlyList`1", CollectionKind::ReadOnlyList, {c, e});
    {
        std::unique_lock lock(TheRegistry().mutex);
        // The element's own record, owned by the registry: it learns its collections once.
        auto& collections = const_cast<TypeInfo&>(element).collections_;
        // CollectionOf reads slot kind - 1, so this order must match CollectionKind: Enumerable is
        // 1 and goes to slot 0, ReadOnlyList is 3 and goes to slot 2.
        collections = {e, c, l};
    }

    TypeInfo* info = Begin(array);
    if (info == nullptr) {
        return;
    }
    FillNames(*info, element.Namespace(), element.Name() + "[]", element.Assembly(), nullptr);
    // A rank above 0 also keeps the array out of the lookup by full name in Publish.
    info->arrayRank_ = 1;
    info->elementType_ = &element;
    info->isObject_ = true;
    info->interfaces_ = {l, c, e};
    Publish(info);
}

const TypeInfo* TypeRegistry::Find(std::type_index id) {
    EnsureBuiltIns();
    Registry& registry = TheRegistry();
    {
        std::shared_lock lock(registry.mutex);
        // A hit settles the answer either way: a record still being filled in counts as not
        // registered.
        if (const auto known = registry.byNameAddress.find(id.name()); known != registry.byNameAddress.end()) {
            return known->second->complete_ ? known->second : nullptr;
        }
        const auto it = registry.byId.find(id);
        if (it == registry.byId.end()) {
            return nullptr;
        }
        if (!it->second->complete_) {
            return nullptr;
        }
    }
    // Found by its name: its name's address is remembered for the next lookups.
    std::unique_lock lock(registry.mutex);
    // The shared lock cannot be upgraded, so it was released and the record is fetched again.
    // Records are never removed, so at() finds it.
    TypeInfo* info = registry.byId.at(id);
    registry.byNameAddress.emplace(id.name(), info);
    return info;
}

const TypeInfo& TypeRegistry::RequireId(std::type_index id) {
    if (const TypeInfo* info = Find(id)) {
        return *info;
    }
    throw InvalidOperationException("The type '" + TypeNameHelper::GetTypeDisplayName(id) +
                                    "' is not registered.");
}

const TypeInfo* TypeRegistry::Of(const Object* object) {
    if (object == nullptr) {
        return nullptr;
    }
    // Looks up the most derived type only: an object of an unregistered class gives nullptr even
    // when its base is registered.
    return Find(typeid(*object));
}

const TypeInfo* TypeRegistry::FindByFullName(std::string_view fullName) {
    EnsureBuiltIns();
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    auto it = registry.byFullName.find(std::string(Trim(fullName)));
    return it != registry.byFullName.end() ? it->second : nullptr;
}

const TypeInfo* TypeRegistry::FindByAssemblyQualifiedName(std::string_view name) {
    // For "Ns.Type, Game, Extra" the type name is "Ns.Type" and the assembly is the text up to the
    // next comma, trimmed to "Game". Without a comma, substr takes the whole text and no assembly
    // is compared.
    const size_t comma = name.find(',');
    const TypeInfo* info = FindByFullName(name.substr(0, comma));
    if (info == nullptr || comma == std::string_view::npos) {
        return info;
    }
    std::string_view rest = name.substr(comma + 1);
    const std::string_view assembly = Trim(rest.substr(0, rest.find(',')));
    return assembly == info->Assembly() ? info : nullptr;
}

const TypeInfo* TypeRegistry::GenericParameter(const std::string& name) {
    EnsureBuiltIns();
    Registry& registry = TheRegistry();
    // Exclusive from the start, since a miss inserts. Two generic definitions that both use "T"
    // share one record.
    std::unique_lock lock(registry.mutex);
    auto it = registry.genericParameters.find(name);
    if (it != registry.genericParameters.end()) {
        return it->second;
    }
    auto* info = new TypeInfo(typeid(GenericParameterTag));
    info->name_ = name;
    info->fullName_ = name;
    info->isGenericParameter_ = true;
    info->complete_ = true;
    registry.genericParameters.emplace(name, info);
    return info;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    EnsureBuiltIns();
    Registry& registry = TheRegistry();
    std::shared_lock lock(registry.mutex);
    std::vector<const TypeInfo*> result;
    for (TypeInfo* info : registry.order) {
        // Skips records between Begin and Publish, whose bases and names may not be set yet.
        if (info->complete_) {
            result.push_back(info);
        }
    }
    return result;
}

void TypeRegistry::RegisterBuiltIns() {
    // Runs inside EnsureBuiltIns' once-call, so it fills the tables directly instead of going
    // through Begin and Publish, which would wait on that same once-call.
    Registry& registry = TheRegistry();
    auto add = [&registry](std::type_index id, const char* name) {
        auto* info = new TypeInfo(id);
        FillNames(*info, "System", name, "", nullptr);
        info->complete_ = true;
        registry.byId.emplace(id, info);
        registry.byNameAddress.emplace(id.name(), info);
        registry.byFullName.emplace(info->fullName_, info);
        registry.order.push_back(info);
    };
    // Held across the whole fill, because add writes the tables without locking.
    std::unique_lock lock(registry.mutex);
    add(typeid(bool), "Boolean");
    add(typeid(uint8_t), "Byte");
    add(typeid(char), "Char");
    add(typeid(double), "Double");
    add(typeid(float), "Single");
    add(typeid(int32_t), "Int32");
    add(typeid(int64_t), "Int64");
    add(typeid(int8_t), "SByte");
    add(typeid(int16_t), "Int16");
    add(typeid(std::string), "String");
    add(typeid(uint32_t), "UInt32");
    add(typeid(uint64_t), "UInt64");
    add(typeid(uint16_t), "UInt16");
    add(typeid(void), "Void");
    add(typeid(Object), "Object");
    // Marks Object itself as an object type, the only built-in that is one.
    registry.byId.at(typeid(Object))->isObject_ = true;
}

}  // namespace Engine
