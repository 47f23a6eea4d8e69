/*
 * Describes the storage classes to the engine's TypeRegistry, each with a namespace, a name and an
 * assembly string, plus its base, interfaces and parameterless constructor where declared. The
 * serializers come first, then the data sources and services. Within each group, a base or
 * interface that is registered here comes before the types that refer to it.
 */
#include "host/storage/StorageRegistration.h"

#include "engine/core/TypeInfo.h"
#include "host/storage/BsonDataSerializer.h"
#include "host/storage/DataModel.h"
#include "host/storage/StorageServicePlugin.h"
#include "host/storage/IDataSource.h"
#include "host/storage/JsonDataSerializer.h"

void RegisterStorageTypes() {
    using Engine::TypeRegistry;
    // The registered names are literals, so renaming a C++ class or namespace doesn't change them.
    const char* assembly = "Modules.Tessel";
    {
        using namespace Modules::Tessel::Serialization;
        const char* ns = "Modules.Tessel.Serialization";
        TypeRegistry::Register<ISerializer>(ns, "ISerializer", assembly).AsInterface();
        TypeRegistry::Register<IStreamSerializer>(ns, "IStreamSerializer", assembly)
            .Interface<ISerializer>()
            .AsInterface();
        TypeRegistry::Register<IStringSerializer>(ns, "IStringSerializer", assembly)
            .Interface<ISerializer>()
            .AsInterface();
        // No constructor is declared: the C++ one is protected, and the class serves only as the
        // base of the two serializers below.
        TypeRegistry::Register<JsonDataSerializerBase>(ns, "JsonDataSerializerBase", assembly)
            .Interface<ISerializer>();
        TypeRegistry::Register<BsonDataSerializer>(ns, "BsonDataSerializer", assembly)
            .Base<JsonDataSerializerBase>()
            .Interface<IStreamSerializer>()
            .Interface<IStringSerializer>()
            .Constructor<>();
        // An instance made through Constructor<>() passes no settings, so it works with those of
        // CreateDefaultSettings.
        TypeRegistry::Register<JsonDataSerializer>(ns, "JsonDataSerializer", assembly)
            .Base<JsonDataSerializerBase>()
            .Interface<IStreamSerializer>()
            .Interface<IStringSerializer>()
            .Constructor<>();
    }
    {
        using namespace Modules::Tessel::Storage;
        const char* ns = "Modules.Tessel.Storage";
        // Without a declared constructor, a bare DataModel can't be the target of
        // JsonSerializer::FromJson, which throws InvalidOperationException for such a type.
        TypeRegistry::Register<DataModel>(ns, "DataModel", assembly);
        TypeRegistry::Register<IDataSource>(ns, "IDataSource", assembly).AsInterface();
        TypeRegistry::Register<IDataSourceHub>(ns, "IDataSourceHub", assembly).AsInterface();
        TypeRegistry::Register<DataSourceHub>(ns, "DataSourceHub", assembly).Interface<IDataSourceHub>().Constructor<>();
        TypeRegistry::Register<DataSourceFactory>(ns, "DataSourceFactory", assembly).Constructor<>();
        TypeRegistry::Register<IStorageService>(ns, "IStorageService", assembly).AsInterface();
        // Abstract in C++, as GetScopeLocation is left to the subclasses, hence no constructor.
        // Its interfaces are listed once here, and the two services below name only this base.
        TypeRegistry::Register<StorageServiceBase>(ns, "StorageServiceBase", assembly)
            .Interface<IStorageService>()
            .Interface<Modules::Tessel::IAppLifecycleHandler>();
        // Both services are registered whatever the platform; the choice between them isn't made
        // here.
        TypeRegistry::Register<StorageServiceAndroid>(ns, "StorageServiceAndroid", assembly)
            .Base<StorageServiceBase>()
            .Constructor<>();
        TypeRegistry::Register<StorageServiceGeneric>(ns, "StorageServiceGeneric", assembly)
            .Base<StorageServiceBase>()
            .Constructor<>();
        TypeRegistry::Register<StorageServicePlugin>(ns, "StorageServicePlugin", assembly)
            .Interface<Modules::Tessel::IAppHostPlugin>();
    }
}
