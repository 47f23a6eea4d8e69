#pragma once

// Registers the types of the typed storage: serializers, data sources, storages and the storage service.
void RegisterStorageTypes();
