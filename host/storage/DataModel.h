#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace Modules::Tessel::Storage {

class IDataSource;

// Base of the game's stored models: plain classes with registered fields and a parameterless constructor.
// A model links back to the source that loaded it (without owning it) for its own Save and Close.
class DataModel : public virtual Engine::Object {
public:
    ~DataModel() override = default;

    // Called after the model was read or created, and before it is written.
    virtual void OnAfterLoad() {}
    virtual void OnBeforeSave() {}
    // The source's Close(true): save, then unload. Nothing without a source.
    virtual void Close();

    // The source's Save(); false without a source.
    bool Save();

    // The source that loaded the model; none when it has none or the source is gone.
    std::shared_ptr<IDataSource> DataSource() const;
    void SetDataSource(const std::shared_ptr<IDataSource>& source);

private:
    std::weak_ptr<Engine::Object> dataSource_;
};

}  // namespace Modules::Tessel::Storage
