/*
 * Passes a model's save and close on to its source, through a weak link locked on each call.
 */
#include "host/storage/DataModel.h"

#include "host/storage/IDataSource.h"

namespace Modules::Tessel::Storage {

void DataModel::Close() {
    if (const auto source = DataSource()) {
        source->Close(true);
    }
}

bool DataModel::Save() {
    const auto source = DataSource();
    return source != nullptr && source->Save();
}

std::shared_ptr<IDataSource> DataModel::DataSource() const {
    // The link is stored as a plain Engine::Object, hence the cast.
    return std::dynamic_pointer_cast<IDataSource>(dataSource_.lock());
}

void DataModel::SetDataSource(const std::shared_ptr<IDataSource>& source) {
    dataSource_ = source;
}

}  // namespace Modules::Tessel::Storage
