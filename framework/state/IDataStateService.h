#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "framework/state/BoxedValue.h"
#include "framework/state/DataState.h"
#include "framework/state/StateStoreForm.h"

namespace Modules::General {

// What the state service needs of a value type known only at run time: how to read it from a box, and
// its stored form.
struct StateValueType {
    const BoxedValue::Type& value;
    BoxedValue (*read)(std::string_view key, const BoxedValue& defaultValue);
    void (*write)(std::string_view key, const BoxedValue& value);

    template <class T>
    static const StateValueType& Of() {
        static const StateValueType type{
            BoxedValue::Type::Of<T>(),
            [](std::string_view key, const BoxedValue& defaultValue) {
                return BoxedValue::Box(StateStoreForm<T>::Read(key, defaultValue.Unbox<T>()));
            },
            [](std::string_view key, const BoxedValue& value) {
                StateStoreForm<T>::Write(key, value.Unbox<T>());
            }};
        return type;
    }
};

// A state tree whose values may be mirrored into the preferences store under their full path.
class IDataStateService : public virtual Engine::Object {
public:
    // The value in the tree; a path not yet in the tree is first read from the store (the default when the
    // store has nothing) and put into the tree.
    template <class T>
    T Get(std::string_view path, const T& defaultValue) {
        return GetValue(path, BoxedValue::Box(defaultValue), StateValueType::Of<T>()).template Unbox<T>();
    }
    // The tree only; the store is not consulted.
    template <class T>
    bool TryGet(std::string_view path, T& value) {
        BoxedValue boxed;
        const bool found = TryGetValue(path, BoxedValue::Type::Of<T>(), boxed);
        value = found ? boxed.Unbox<T>() : T{};
        return found;
    }
    // With writeToPrefs the stored form is written first (without a flush); then the tree is set, which
    // tells the path's listeners.
    template <class T>
    void Set(std::string_view path, const T& value, bool writeToPrefs) {
        SetValue(path, BoxedValue::Box(value), writeToPrefs, StateValueType::Of<T>());
    }

    // Deletes the store key (without a flush) and the tree's value; no listener is told.
    virtual void Remove(std::string_view path) = 0;
    virtual void AddListener(std::string valueName, DataState::StateListener::Callback callback) = 0;
    virtual void RemoveListener(std::string_view valueName) = 0;

protected:
    virtual BoxedValue GetValue(std::string_view path, const BoxedValue& defaultValue,
                                const StateValueType& type) = 0;
    virtual bool TryGetValue(std::string_view path, const BoxedValue::Type& type, BoxedValue& value) = 0;
    virtual void SetValue(std::string_view path, const BoxedValue& value, bool writeToPrefs,
                          const StateValueType& type) = 0;
};

}  // namespace Modules::General
