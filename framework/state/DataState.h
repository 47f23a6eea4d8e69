#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "framework/state/BoxedValue.h"

namespace Modules::General {

// An in-memory tree of named values addressed by dotted paths ("a.b.c"), with change listeners on exact
// paths. Every segment of a path but the last names a node, the last names a value at that node; empty
// segments are names too ("a..b" has three segments). A value keeps its own type: reading it, or setting
// it, as another type throws InvalidCastException. Main thread only.
class DataState {
public:
    // One node: its values and its child nodes, each by name. A value and a child may share a name.
    class StateLeaf : public std::enable_shared_from_this<StateLeaf> {
    public:
        // False, with the default value of T, when the path holds no value.
        template <class T>
        bool TryGet(std::string_view valueName, T& value) const {
            value = T{};
            const BoxedValue* found = Find(valueName);
            if (found == nullptr) {
                return false;
            }
            value = found->Unbox<T>();
            return true;
        }

        // The value, or the default value of T when the path holds none.
        template <class T>
        T Get(std::string_view valueName) const {
            T value{};
            TryGet(valueName, value);
            return value;
        }

        // Stores the value at the path, replacing a value of any type, and makes the missing nodes on the
        // way.
        template <class T>
        void Set(std::string_view valueName, const T& value) {
            Put(valueName, BoxedValue::Box(value));
        }

        // Removes the value at the path together with the child node of the same name; nothing when the path
        // holds no value.
        void Remove(std::string_view valueName);

        std::shared_ptr<StateLeaf> GetLeaf(std::string_view leafName) const;
        // Adopts the leaf under the name unless a child of that name exists.
        void AddLeaf(std::string leafName, std::shared_ptr<StateLeaf> leaf);
        void SetParent(std::weak_ptr<StateLeaf> parent);

        // The value at the path, or nullptr.
        const BoxedValue* Find(std::string_view valueName) const;
        void Put(std::string_view valueName, BoxedValue value);

    private:
        // The node that holds the path's last segment (set into `last`), or nullptr when a node on the way
        // is missing.
        StateLeaf* Walk(std::string_view valueName, std::string_view& last);
        const StateLeaf* Walk(std::string_view valueName, std::string_view& last) const;

        std::map<std::string, BoxedValue, std::less<>> values;
        std::map<std::string, std::shared_ptr<StateLeaf>, std::less<>> leaves;
        std::weak_ptr<StateLeaf> parent;
    };

    // Told the old and the new value, boxed, on every set of its exact path.
    class StateListener {
    public:
        using Callback = Engine::Action<const BoxedValue&, const BoxedValue&>;

        StateListener(std::string groupName, std::string valueName, Callback callback)
            : updateCallback(std::move(callback)),
              groupName(std::move(groupName)),
              listenValue(std::move(valueName)) {}

        const Callback& UpdateCallback() const { return updateCallback; }
        const std::string& GroupName() const { return groupName; }
        // The full path listened to.
        const std::string& ListenValue() const { return listenValue; }

    private:
        Callback updateCallback;
        std::string groupName;
        std::string listenValue;
    };

    static constexpr std::string_view DefaultGroup = "default";

    DataState() = default;

    template <class T>
    T Get(std::string_view valueName) const {
        return leaf->Get<T>(valueName);
    }
    template <class T>
    bool TryGet(std::string_view valueName, T& value) const {
        return leaf->TryGet(valueName, value);
    }
    // Stores the value and then tells the path's listeners, in the order added, the old value (the default
    // value of T when there was none) and the new one, also when they are equal. Listeners of parent or child
    // paths are not told. A value of another type at the path throws before anything changes.
    template <class T>
    void Set(std::string_view valueName, const T& value) {
        SetValue(valueName, BoxedValue::Box(value), BoxedValue::Type::Of<T>());
    }
    // Tells no listener.
    void Remove(std::string_view valueName) { leaf->Remove(valueName); }

    // The listener joins the current group.
    void AddListener(std::string valueName, StateListener::Callback callback);
    // Removes the first listener added for the path.
    void RemoveListener(std::string_view valueName);
    // The listeners of the path, in the order added, copied.
    std::vector<StateListener> GetListeners(std::string_view valueName) const;
    // Listeners added from now on join the group.
    void Listen(std::string groupName) { currentGroup = std::move(groupName); }
    // Removes every listener of the group; the current group stays.
    void Stop(std::string_view groupName);

    // Set and TryGet for a type known at run time.
    bool TryGetValue(std::string_view valueName, const BoxedValue::Type& type, BoxedValue& value) const;
    void SetValue(std::string_view valueName, const BoxedValue& value, const BoxedValue::Type& type);

private:
    std::vector<StateListener> listeners;
    std::shared_ptr<StateLeaf> leaf = std::make_shared<StateLeaf>();
    std::string currentGroup{DefaultGroup};
};

}  // namespace Modules::General
