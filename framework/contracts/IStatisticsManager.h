/*
 * Abstract get/set pairs for the player's settings, counters, currency and country; how values are
 * stored or limited is left to the implementing class. Of these values only the level has a change
 * event here, so code that shows keys, stars or currency has to read them again after a change.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Modules::General::Abstraction {

// The player's settings switches and progress counters, kept in the preferences store.
class IStatisticsManager : public virtual Engine::Object {
public:
    // Raised with the new level number when it changes.
    virtual Engine::Event<int32_t>& OnCurrentLevelChanged() = 0;

    virtual bool IsVibrationEnabled() const = 0;
    virtual void SetIsVibrationEnabled(bool value) = 0;
    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    virtual int32_t CurrentLevelNumber() const = 0;
    virtual void SetCurrentLevelNumber(int32_t value) = 0;
    virtual int32_t CurrentKeysCount() const = 0;
    virtual void SetCurrentKeysCount(int32_t value) = 0;
    virtual int32_t CurrentStarsCount() const = 0;
    virtual void SetCurrentStarsCount(int32_t value) = 0;
    virtual int32_t SoftCurrency() const = 0;
    virtual void SetSoftCurrency(int32_t value) = 0;
    virtual std::string CountryCode() const = 0;
    virtual void SetCountryCode(std::string value) = 0;
    // Unlike the values above, this one has no setter, so callers can query it but not change it.
    virtual bool IsLocatedInChina() const = 0;
};

}  // namespace Modules::General::Abstraction
