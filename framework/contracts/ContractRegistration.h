#pragma once

namespace Modules {

// Registers the framework's service contracts (advertising, sound, analytics, privacy, statistics, the
// system popup, A/B tests, event sampling) with the engine's type registry, so that the services that
// implement them and the registrations that name them find them. Calling it again changes nothing.
void RegisterContractTypes();

}  // namespace Modules
