/*
 * Reports game events and ad revenue to the social SDK, which it initialises on creation. Init
 * runs again on each return from pause, and once the SDK is ready it only signals activation. Both
 * send methods check readiness first.
 */
#include "shell/analytics/FacebookAPI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/debug/CustomDebug.h"
#include "sdk/social/SocialSdk.h"
#include "shell/storage/JsonHelper.h"

namespace Vorn {

using Sdk::Social::SocialSdk;

void FacebookAPI::OnCreate() {
    AnalyticsBase::OnCreate();
    Init();
}

void FacebookAPI::Init() {
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
        return;
    }
    tryToInit = true;
    // The SDK may answer after this component is gone; activation still happens then, and only the
    // flag update is skipped.
    const std::weak_ptr<Engine::Object> self = weak_from_this();
    SocialSdk::Init([self] {
        SocialSdk::ActivateApp();
        if (const auto alive = std::dynamic_pointer_cast<FacebookAPI>(self.lock())) {
            alive->tryToInit = false;
        }
    });
}

void FacebookAPI::OnApplicationPause(bool paused) {
    if (!paused) {
        Init();
    }
}

void FacebookAPI::SendEvent(const std::string& eventName, Dictionary& data) {
    Engine::Log::Info(name() + " try to send event: " + eventName);
    // An event arriving before the SDK is ready is not queued; it only starts initialisation.
    if (!SocialSdk::IsInitialized()) {
        Init();
        return;
    }
    SocialSdk::LogAppEvent(eventName, std::nullopt, JsonHelper::ToToken(data));
}

void FacebookAPI::SendADS(const std::string&, Dictionary& data) {
    Modules::General::CustomDebug::Log("SendADS Facebook");
    if (!SocialSdk::IsInitialized()) {
        return;
    }
    const Boxed* value = data.Find("value");
    const bool isNumber =
        value != nullptr && (value->kind() == Boxed::Kind::Integer || value->kind() == Boxed::Kind::Floating);
    // The reported value is at least 0.01: 0.004 or a missing or non-numeric "value" becomes 0.01,
    // while 0.25 stays 0.25.
    const double revenue = std::max(isNumber ? *value->NumberValue() : 0.0, 0.01);
    SocialSdk::LogAppEvent("ad_revenue_max", static_cast<float>(revenue), JsonHelper::ToToken(data));
}

}  // namespace Vorn
