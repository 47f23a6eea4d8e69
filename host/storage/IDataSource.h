#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Modules::Tessel::Storage {

class DataModel;

// One model of one type in one store: loaded (a fresh model when nothing readable is stored), saved back,
// deleted, closed.
class IDataSource : public virtual Engine::Object {
public:
    virtual const std::string& Identifier() const = 0;
    virtual std::shared_ptr<Storage::DataModel> DataModel() const = 0;
    virtual const Engine::TypeInfo& DataModelType() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsExists() = 0;
    virtual void Load() = 0;
    virtual bool Save() = 0;
    virtual void Delete() = 0;
    virtual void Close(bool save) = 0;
};

template <class T>
class IDataSourceOf : public virtual IDataSource {
public:
    virtual std::shared_ptr<T> TypedDataModel() const = 0;
};

}  // namespace Modules::Tessel::Storage
