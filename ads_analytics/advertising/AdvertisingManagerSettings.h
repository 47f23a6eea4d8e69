/*
 * Carries the ad module's configuration from whoever fills it to whoever reads it through the
 * IAdvertisingManagerSettings contract. Each setter takes its argument by value and moves it into
 * the field, replacing the earlier value without merging or checking. The getters return copies,
 * so a later set does not reach a reader that already took its value. Nothing here locks, so
 * filling has to finish before another thread reads.
 */
#pragma once

#include <memory>
#include <vector>

#include "ads_analytics/advertising/AdAvailabilityParameter.h"
#include "ads_analytics/advertising/AdContractData.h"
#include "ads_analytics/advertising/AdPlacementSpec.h"
#include "framework/contracts/IAdvertisingManagerSettings.h"

namespace Modules::General::Abstraction {

// The settings record the start-up object fills and registers before the start-up queue runs.
class AdvertisingManagerSettings : public virtual IAdvertisingManagerSettings {
public:
    // The vector is the caller's own copy, but its pointers still refer to the same services the
    // record holds.
    [[nodiscard]] std::vector<std::shared_ptr<IAdvertisingService>> AdServices() const override {
        return adServices_;
    }
    void SetAdServices(std::vector<std::shared_ptr<IAdvertisingService>> value) override {
        adServices_ = std::move(value);
    }
    [[nodiscard]] std::shared_ptr<IAdvertisingNecessaryInfo> AdvertisingInfo() const override {
        return advertisingInfo_;
    }
    void SetAdvertisingInfo(std::shared_ptr<IAdvertisingNecessaryInfo> value) override {
        advertisingInfo_ = std::move(value);
    }
    [[nodiscard]] std::vector<std::shared_ptr<IAdvertisingAbTestData>> AbTestData() const override {
        return abTestData_;
    }
    void SetAbTestData(std::vector<std::shared_ptr<IAdvertisingAbTestData>> value) override {
        abTestData_ = std::move(value);
    }
    [[nodiscard]] Parameters AdAvailabilityParameters() const override { return adAvailabilityParameters_; }
    void SetAdAvailabilityParameters(Parameters value) override {
        adAvailabilityParameters_ = std::move(value);
    }
    [[nodiscard]] Placements AdvertisingPlacements() const override { return advertisingPlacements_; }
    void SetAdvertisingPlacements(Placements value) override { advertisingPlacements_ = std::move(value); }

private:
    std::vector<std::shared_ptr<IAdvertisingService>> adServices_;
    // Stays null until SetAdvertisingInfo is called with an object.
    std::shared_ptr<IAdvertisingNecessaryInfo> advertisingInfo_;
    std::vector<std::shared_ptr<IAdvertisingAbTestData>> abTestData_;
    Parameters adAvailabilityParameters_;
    Placements advertisingPlacements_;
};

}  // namespace Modules::General::Abstraction
