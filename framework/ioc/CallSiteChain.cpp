/*
 * Keeps the set of types now being built, each with the number of its turn, so that a repeated
 * type can be reported together with the path that led back to it.
 */
#include "framework/ioc/CallSiteChain.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "framework/ioc/TypeNameHelper.h"

namespace Modules::Tessel::Ioc {

void CallSiteChain::Add(const Engine::TypeInfo& type) {
    if (services.count(&type) != 0) {
        std::vector<std::pair<int32_t, const Engine::TypeInfo*>> path;
        for (const auto& [service, number] : services) {
            path.emplace_back(number, service);
        }
        // The map has no order, so the numbers restore it: A needing B needing A prints A, B, A.
        std::sort(path.begin(), path.end());
        const std::string name = TypeNameHelper::GetTypeDisplayName(type);
        std::string message = "A circular dependency was detected for the service of type '" + name + "'.\n";
        for (const auto& [number, service] : path) {
            message += TypeNameHelper::GetTypeDisplayName(*service) + " ->\n";
        }
        throw Engine::InvalidOperationException(message + name);
    }
    // Numbers are not reused after a removal; gaps do no harm to the sort.
    services.emplace(&type, order++);
}

void CallSiteChain::Remove(const Engine::TypeInfo& type) {
    services.erase(&type);
}

}  // namespace Modules::Tessel::Ioc
