#pragma once

#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// The A/B data that decides whether the application may run for this player; the A/B-test service fills
// it.
class RemoteAvailabilityAbTestData : public Engine::Object {
public:
    RemoteAvailabilityAbTestData() = default;

    [[nodiscard]] bool IsApplicationEnabled() const { return isApplicationEnabled; }
    void SetIsApplicationEnabled(bool value) { isApplicationEnabled = value; }

private:
    bool isApplicationEnabled = true;
};

}  // namespace Modules::General::Abstraction
