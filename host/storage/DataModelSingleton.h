#pragma once

#include <memory>

#include "framework/FrameworkState.h"
#include "host/apphost/AppHost.h"
#include "host/storage/DataModel.h"
#include "host/storage/DataSourceHub.h"
#include "host/storage/IStorageService.h"

namespace Modules::Tessel::Storage {

// A process-wide model of type T (which derives from DataModelSingleton<T>), loaded through the attached
// host's storage service: by default a BSON file T.dat in the Roaming folder with T_bak.dat as the
// previous version, saved whenever the app is paused. Needs an attached host.
template <class T>
class DataModelSingleton : public DataModel {
public:
    static std::shared_ptr<T> Instance() {
        if (Slot()) {
            return Slot();
        }
        const std::string identifier = DataSourceUtilities::GetIdentifierFromType<T>();
        const std::shared_ptr<IStorageService> service = AppHost::Instance()->StorageService();
        std::shared_ptr<IDataSourceOf<T>> source = DataSourceHubExtensions::GetDataSource<T>(*service->DataSources(), identifier);
        if (source == nullptr) {
            source = service->DataSourceFactory()->template CreateDefaultDataSource<T>(identifier);
            service->DataSources()->Add(source);
        }
        source->Load();
        Slot() = source->TypedDataModel();
        return Slot();
    }

    // Removes the source from the attached host's hub, saves and unloads the model; the next Instance
    // makes a new source and loads again.
    void Close() override {
        // Held here: once out of the hub, nothing else may keep the source alive for its save.
        if (const auto source = DataSource()) {
            AppHost::Instance()->StorageService()->DataSources()->Remove(*source);
            source->Close(true);
        }
        Slot().reset();
    }

    // Forgets the instance without saving, as a new process has none. The framework's reset runs it for
    // every model type that has been used (PerTypeState).
    static void ResetInstance() { Slot().reset(); }

private:
    static std::shared_ptr<T>& Slot() {
        static std::shared_ptr<T> instance;
        static const bool added = (Modules::General::PerTypeState::AddReset(&ResetInstance), true);
        static_cast<void>(added);
        return instance;
    }
};

}  // namespace Modules::Tessel::Storage
