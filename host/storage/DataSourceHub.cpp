/*
 * Keeps data sources under their identifiers and runs save, close or delete over all of them. The
 * bulk operations share Walk, which visits a snapshot of the sources and reports failures together
 * at the end.
 */
#include "host/storage/DataSourceHub.h"

#include <exception>

namespace Modules::Tessel::Storage {

void DataSourceHub::Add(DataSourcePtr dataSource) {
    if (dataSource == nullptr) {
        throw Engine::ArgumentNullException("dataSource");
    }
    // Read before the pointer is moved; the order in which call arguments are evaluated is not
    // fixed.
    const std::string identifier = dataSource->Identifier();
    dataSources.Add(identifier, std::move(dataSource));
}

bool DataSourceHub::Contains(const IDataSource& dataSource) const {
    DataSourcePtr found;
    // Compares the object itself, so another source with the same identifier does not count, and
    // Remove leaves that one in place.
    return dataSources.TryGetValue(dataSource.Identifier(), found) && found.get() == &dataSource;
}

bool DataSourceHub::Remove(const IDataSource& dataSource) {
    return Contains(dataSource) && dataSources.Remove(dataSource.Identifier());
}

DataSourcePtr DataSourceHub::GetDataSource(const std::string& identifier) const {
    DataSourcePtr found;
    // The result is ignored: found starts as null, which is the answer for an unknown identifier.
    // The index operator throws instead.
    dataSources.TryGetValue(identifier, found);
    return found;
}

DataSourcePtr DataSourceHub::operator[](const std::string& identifier) const {
    DataSourcePtr found;
    if (!dataSources.TryGetValue(identifier, found)) {
        throw Engine::KeyNotFoundException("The given key '" + identifier + "' was not present in the dictionary.");
    }
    return found;
}

std::vector<DataSourcePtr> DataSourceHub::Sources() const {
    std::vector<DataSourcePtr> sources;
    for (const auto& [identifier, source] : dataSources) {
        sources.push_back(source);
    }
    return sources;
}

void DataSourceHub::CopyTo(std::vector<DataSourcePtr>& array, size_t arrayIndex) const {
    const std::vector<DataSourcePtr> sources = Sources();
    // The index is checked first because the unsigned subtraction would wrap. With 5 slots, index
    // 3 and 3 sources, 5 - 3 = 2 is too few and it throws.
    if (arrayIndex > array.size() || array.size() - arrayIndex < sources.size()) {
        throw Engine::ArgumentException(
            "Destination array is not long enough to copy all the items in the collection. Check array index and "
            "length.",
            "array");
    }
    std::copy(sources.begin(), sources.end(), array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
}

template <class Operation>
void DataSourceHub::Walk(const char* name, Operation operation) {
    std::vector<std::exception_ptr> errors;
    // A copy: a source's operation may change the hub.
    for (const DataSourcePtr& source : Sources()) {
        try {
            operation(*source);
        } catch (...) {
            // One failing source does not stop the rest; its exception is kept for the aggregate.
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty()) {
        throw Engine::AggregateException(std::move(errors),
                                         std::string("One or more exceptions occurred in method '") + name + "'.");
    }
}

void DataSourceHub::SaveAll() {
    // Only exceptions are collected; a false result from Save goes unnoticed.
    Walk("SaveAll", [](IDataSource& source) { source.Save(); });
}

void DataSourceHub::CloseAll(bool save) {
    // Takes nothing out of the hub itself, so closed sources can still be found.
    Walk("CloseAll", [save](IDataSource& source) { source.Close(save); });
}

void DataSourceHub::DeleteAll() {
    Walk("DeleteAll", [](IDataSource& source) { source.Delete(); });
}

}  // namespace Modules::Tessel::Storage
