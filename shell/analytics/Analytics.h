#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/analytics/AnalyticsBase.h"

namespace Vorn {

// The game's analytics hub (kind Analytics): adds the global parameters to every event and passes it to
// its event back-ends; ad-revenue reports go to its ad back-ends. The back-ends are looked up once, when
// the hub starts (none on a Windows desktop player); one missing then stays missing.
class Analytics : public AnalyticsBase {
public:
    void SendEvent(const std::string& eventName, Dictionary& data) override;
    void SendADS(const std::string& eventName, Dictionary& data) override;
    void SendBuffer() override;
    using IAnalytics::SendADS;
    using IAnalytics::SendEvent;

    // The back-end registered under the kind (none logs "StaticType: {kind} is NULL!"), looked up once per
    // kind.
    std::shared_ptr<IAnalytics> GetAnalytics(Vorn::StaticType staticType);

    // The kinds of the event back-ends and of the ad-revenue back-ends.
    std::vector<Vorn::StaticType> eventsAnalitycs{Vorn::StaticType::AnalyticsAppMetrica};
    std::vector<Vorn::StaticType> adAnalitycs{Vorn::StaticType::AnalyticsFacebook};
    bool needLifeTime = true;
    // Log every event sent.
    bool debug = false;
    std::vector<std::shared_ptr<IAnalytics>> eventsAnalyticsInstances;
    std::vector<std::shared_ptr<IAnalytics>> adAnalyticsInstances;
    std::map<Vorn::StaticType, std::shared_ptr<IAnalytics>> dicts;

protected:
    void Start() override;

private:
    // Logs "Analytics {kind} is null" for the event back-end at that place.
    void LogMissing(size_t index) const;
};

}  // namespace Vorn
