#pragma once

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"

namespace Modules::General::HelperClasses {

// One-shot callbacks kept by key until the key is called. Main thread only.
template <class T>
class CallbackCache {
public:
    using Callback = Engine::Action<T>;

    // Adds the callback to the key's list, unless the same callback (by identity) is already in it.
    void AddCallback(const std::string& key, Callback callback) {
        auto& list = callbacks[key];
        if (std::find(list.begin(), list.end(), callback) == list.end()) {
            list.push_back(std::move(callback));
        }
    }

    // Runs the key's callbacks in order with `arg`, then forgets the key: true when it had a list.
    // A callback that throws stops the calls and the key stays registered. The list is walked as it was
    // when the call began, so a callback that adds to it cannot invalidate the walk.
    bool Call(const std::string& key, const T& arg) {
        const auto found = callbacks.find(key);
        if (found == callbacks.end()) {
            return false;
        }
        const std::vector<Callback> list = found->second;
        for (const Callback& callback : list) {
            callback(arg);
        }
        callbacks.erase(key);
        return true;
    }

    [[nodiscard]] bool DoesCallersExist(const std::string& key) const { return callbacks.contains(key); }

    void RemoveAll(const std::string& key) { callbacks.erase(key); }

private:
    std::unordered_map<std::string, std::vector<Callback>> callbacks;
};

}  // namespace Modules::General::HelperClasses
