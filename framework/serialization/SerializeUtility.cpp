/*
 * Searches a type's registered fields by walking from the type up through its bases, and keeps a
 * process-wide table of attributes attached to those fields. Markers are filed under the type that
 * declares the field, so the search for marked fields asks the table again at each level of the
 * chain. A mutex guards the table, since it is shared by all callers.
 */
#include "framework/serialization/SerializeUtility.h"

#include <mutex>
#include <unordered_map>

#include "framework/extensions/ObjectExtension.h"

namespace Modules::General {

namespace {

struct FieldMarker {
    std::string field;
    std::shared_ptr<const Engine::Attribute> attribute;
};

// Keyed by the address of the type record, so marking and searching must use the same record for a
// type.
struct MarkerTable {
    std::mutex mutex;
    std::unordered_map<const Engine::TypeInfo*, std::vector<FieldMarker>> markers;
};

MarkerTable& Markers() {
    static MarkerTable table;
    return table;
}

// The predicate runs with the table locked, so it must not add markers or start another search;
// the mutex is not recursive.
bool IsMarked(const Engine::TypeInfo& type, const std::string& field,
              const std::function<bool(const Engine::Attribute&)>& matches) {
    MarkerTable& table = Markers();
    const std::scoped_lock lock(table.mutex);
    const auto found = table.markers.find(&type);
    if (found == table.markers.end()) {
        return false;
    }
    for (const FieldMarker& marker : found->second) {
        if (marker.field == field && matches(*marker.attribute)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Neither the field name nor duplicates are checked. A name the type does not declare is stored
// but never matched, because searches start from the declared fields.
void SerializeUtility::AddMarker(const Engine::TypeInfo& type, std::string fieldName,
                                 std::shared_ptr<const Engine::Attribute> attribute) {
    MarkerTable& table = Markers();
    const std::scoped_lock lock(table.mutex);
    table.markers[&type].push_back(FieldMarker{std::move(fieldName), std::move(attribute)});
}

const Engine::FieldInfo* SerializeUtility::GetDeepField(const Engine::TypeInfo& type, std::string_view name) {
    for (const Engine::TypeInfo* declaring = &type; declaring != nullptr; declaring = declaring->BaseType()) {
        for (const Engine::FieldInfo& field : declaring->DeclaredFields()) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

// A field name used at two levels appears twice, the derived type's entry first.
std::vector<const Engine::FieldInfo*> SerializeUtility::GetDeepFields(const Engine::TypeInfo& type) {
    std::vector<const Engine::FieldInfo*> fields;
    for (const Engine::TypeInfo* declaring = &type; declaring != nullptr; declaring = declaring->BaseType()) {
        for (const Engine::FieldInfo& field : declaring->DeclaredFields()) {
            fields.push_back(&field);
        }
    }
    return fields;
}

Engine::OrderedMap<std::string, nlohmann::json> SerializeUtility::FindMarkedFields(
    const Engine::Object* obj, const std::function<bool(const Engine::Attribute&)>& matches) {
    Engine::OrderedMap<std::string, nlohmann::json> found;
    const Engine::TypeInfo* type = ObjectExtension::IsNull(obj) ? nullptr : Engine::TypeRegistry::Of(obj);
    if (type == nullptr) {
        return found;
    }
    for (const Engine::TypeInfo* declaring = type; declaring != nullptr; declaring = declaring->BaseType()) {
        for (const Engine::FieldInfo& field : declaring->DeclaredFields()) {
            // Going from derived to base, the first marked field of a name wins. An unmarked field
            // in the derived type does not hide a marked one of the same name in a base, as only
            // marked fields enter the map.
            if (!found.ContainsKey(field.name) && IsMarked(*declaring, field.name, matches)) {
                // IsMarked has released the table's lock by now, so the field's write function
                // runs without it.
                found.emplace(field.name, field.write(obj));
            }
        }
    }
    return found;
}

}  // namespace Modules::General
