#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/TypeInfo.h"
#include "host/storage/DataModel.h"
#include "host/storage/DataSourceUtilities.h"
#include "host/storage/IDataSource.h"

namespace Modules::Tessel::Storage {

// The loading and saving common to every source of models of type T (a DataModel with a parameterless
// constructor). The store itself is the subclass's: LoadDataModel gives the stored object or none, and
// SaveDataModel writes one.
template <class T>
class DataSource : public virtual IDataSourceOf<T>, protected DataSourceSerialization {
public:
    const std::string& Identifier() const override { return identifier_; }
    std::shared_ptr<Storage::DataModel> DataModel() const override { return model_; }
    std::shared_ptr<T> TypedDataModel() const override { return model_; }
    const Engine::TypeInfo& DataModelType() const override { return Engine::TypeRegistry::Require<T>(); }
    bool IsLoaded() const override { return model_ != nullptr; }

    // Reads the stored model, or makes a fresh one when nothing readable is stored; nothing when loaded.
    void Load() override {
        if (model_) {
            return;
        }
        std::shared_ptr<T> model = DataSourceUtilities::ConvertToDataModel<T>(LoadDataModel());
        if (!model) {
            model = std::make_shared<T>();
        }
        model->OnAfterLoad();
        model->SetDataSource(std::dynamic_pointer_cast<IDataSource>(this->weak_from_this().lock()));
        model_ = std::move(model);
    }

    bool Save() override {
        if (!model_) {
            return false;
        }
        model_->OnBeforeSave();
        return SaveDataModel(*model_);
    }

    // Saves first when asked (its result is not looked at), then unloads. The model keeps its link.
    void Close(bool save) override {
        if (!model_) {
            return;
        }
        if (save) {
            Save();
        }
        model_.reset();
    }

protected:
    // An empty identifier becomes T's simple name.
    explicit DataSource(std::string identifier)
        : identifier_(identifier.empty() ? DataSourceUtilities::GetIdentifierFromType<T>() : std::move(identifier)) {}

    virtual std::shared_ptr<Engine::Object> LoadDataModel() = 0;
    virtual bool SaveDataModel(const T& dataModel) = 0;

    // A stored object as a detached model: converted, its OnAfterLoad run, no source link.
    std::shared_ptr<T> Detached(const std::shared_ptr<Engine::Object>& data) {
        std::shared_ptr<T> model = DataSourceUtilities::ConvertToDataModel<T>(data);
        if (model) {
            model->OnAfterLoad();
        }
        return model;
    }

private:
    std::string identifier_;
    std::shared_ptr<T> model_;
};

}  // namespace Modules::Tessel::Storage
