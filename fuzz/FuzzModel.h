/*
 * Defines a sample model and the type information that lets serializers read and write it by field
 * name. Type builds that information on its first call and returns the same reference afterwards,
 * so a fuzz target can ask for it on every input without registering again.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/math/MathCodecs.h"
#include "engine/math/Vector2.h"
#include "host/HostRegistration.h"
#include "host/storage/DataModel.h"

// The model the storage fuzz targets read: one member of every kind the serializers map.
namespace FuzzModel {

struct Inner {
    int32_t count = 0;
    Engine::Color tint;
};

class Model : public Modules::Tessel::Storage::DataModel {
public:
    std::string name;
    int64_t big = 0;
    double ratio = 0;
    bool flag = false;
    // A newly built model starts with three elements here and none in tags, so it has both a
    // filled and an empty list.
    std::vector<int32_t> items{1, 2, 3};
    std::vector<std::string> tags;
    Engine::Color color;
    Engine::Color32 bytes;
    Engine::Vector2 offset;
    Inner inner;
};

inline const Engine::TypeInfo& Type() {
    static const Engine::TypeInfo& type = [] () -> const Engine::TypeInfo& {
        RegisterHostTypes();
        using Engine::TypeRegistry;
        // Inner is registered before Model, which has a field of that type.
        TypeRegistry::Register<Inner>("Fuzz", "Inner").Field("count", &Inner::count).Field("tint", &Inner::tint);
        // A member added to the class needs its own Field line here, or the type information will
        // not list it.
        TypeRegistry::Register<Model>("Fuzz", "Model")
            .Base<Modules::Tessel::Storage::DataModel>()
            .Constructor<>()
            .Field("name", &Model::name)
            .Field("big", &Model::big)
            .Field("ratio", &Model::ratio)
            .Field("flag", &Model::flag)
            .Field("items", &Model::items)
            .Field("tags", &Model::tags)
            .Field("color", &Model::color)
            .Field("bytes", &Model::bytes)
            .Field("offset", &Model::offset)
            .Field("inner", &Model::inner);
        return TypeRegistry::Require<Model>();
    }();
    return type;
}

}  // namespace FuzzModel
