#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/OrderedMap.h"
#include "host/storage/DataSourceUtilities.h"
#include "host/storage/IDataSource.h"

namespace Modules::Tessel::Storage {

using DataSourcePtr = std::shared_ptr<IDataSource>;

// The process's data sources by identifier, in the order they were added.
class IDataSourceHub : public virtual Engine::Object {
public:
    virtual int32_t Count() const = 0;
    bool IsReadOnly() const { return false; }
    // A second source under an identifier already present is ArgumentException.
    virtual void Add(DataSourcePtr dataSource) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const std::string& identifier) const = 0;
    // Whether this very source is the one under its identifier.
    virtual bool Contains(const IDataSource& dataSource) const = 0;
    virtual bool Remove(const std::string& identifier) = 0;
    virtual bool Remove(const IDataSource& dataSource) = 0;
    virtual DataSourcePtr GetDataSource(const std::string& identifier) const = 0;
    // KeyNotFoundException when absent.
    virtual DataSourcePtr operator[](const std::string& identifier) const = 0;
    virtual std::vector<DataSourcePtr> Sources() const = 0;
    // Every source is visited; the errors come together afterwards in one AggregateException.
    virtual void SaveAll() = 0;
    virtual void CloseAll(bool save) = 0;
    virtual void DeleteAll() = 0;
};

class DataSourceHub final : public virtual IDataSourceHub {
public:
    int32_t Count() const override { return static_cast<int32_t>(dataSources.Count()); }
    void Add(DataSourcePtr dataSource) override;
    void Clear() override { dataSources.Clear(); }
    bool Contains(const std::string& identifier) const override { return dataSources.ContainsKey(identifier); }
    bool Contains(const IDataSource& dataSource) const override;
    bool Remove(const std::string& identifier) override { return dataSources.Remove(identifier); }
    bool Remove(const IDataSource& dataSource) override;
    DataSourcePtr GetDataSource(const std::string& identifier) const override;
    DataSourcePtr operator[](const std::string& identifier) const override;
    std::vector<DataSourcePtr> Sources() const override;
    // The sources in the hub's order into `array` from `arrayIndex` on; it must have room.
    void CopyTo(std::vector<DataSourcePtr>& array, size_t arrayIndex) const;
    void SaveAll() override;
    void CloseAll(bool save) override;
    void DeleteAll() override;

private:
    template <class Operation>
    void Walk(const char* name, Operation operation);

    Engine::OrderedMap<std::string, DataSourcePtr> dataSources;
};

class DataSourceHubExtensions {
public:
    // None when absent; InvalidCastException when the source is not one of T.
    template <class T>
    static std::shared_ptr<IDataSourceOf<T>> GetDataSource(const IDataSourceHub& collection,
                                                           const std::string& identifier) {
        const DataSourcePtr source = collection.GetDataSource(identifier);
        if (source == nullptr) {
            return nullptr;
        }
        if (auto typed = std::dynamic_pointer_cast<IDataSourceOf<T>>(source)) {
            return typed;
        }
        throw Engine::InvalidCastException("Unable to reinterpret a data source of type " +
                                           DataSourceUtilities::TypeNameOf(*source) + " as data source of type " +
                                           Engine::TypeRegistry::Require<T>().FullName());
    }
    template <class T>
    static std::shared_ptr<IDataSourceOf<T>> GetDataSource(const IDataSourceHub& collection) {
        return GetDataSource<T>(collection, DataSourceUtilities::GetIdentifierFromType<T>());
    }
};

}  // namespace Modules::Tessel::Storage
