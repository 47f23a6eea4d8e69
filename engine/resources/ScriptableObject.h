#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

// Base of configuration assets: a registered type whose registered fields are read from its
// resource file (engine/resources/Resources.h) or copied by Instantiate.
// Object is a virtual base so that an asset may also implement service interfaces, which derive
// virtually from Object.
class ScriptableObject : public virtual Object {
public:
    ScriptableObject() = default;

    // A new instance with its code defaults, as if it had been read from an empty file.
    template <class T>
    static std::shared_ptr<T> CreateInstance() {
        auto instance = std::make_shared<T>();
        instance->OnAfterLoad();
        return instance;
    }

    // Runs once the fields have been read (from a file or a copy): the place to build what is
    // derived from them.
    virtual void OnAfterLoad() {}
};

}  // namespace Engine
