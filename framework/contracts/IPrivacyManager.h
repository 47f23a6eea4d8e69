#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// The privacy manager: the terms-and-privacy link and whether the player's personal data was deleted.
class IPrivacyManager : public virtual Engine::Object {
public:
    virtual bool IsPrivacyButtonAvailable() = 0;
    virtual bool WasPersonalDataDeleted() = 0;
    virtual void SetWasPersonalDataDeleted(bool value) = 0;
    // Answers (found, link).
    virtual void GetTermsAndPolicyURI(Engine::Action<bool, std::string> callback) = 0;
};

}  // namespace Modules::General::Abstraction
