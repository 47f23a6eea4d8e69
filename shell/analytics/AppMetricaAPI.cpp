/*
 * Connects the engine's life cycle to one product-analytics client shared by the whole process.
 * The first component created claims the static flag, survives scene loads and activates the
 * client with its settings; Start then resumes the session. Pauses, events, buffer flushes and
 * logged exceptions all go through Instance, which creates the client on demand under a lock.
 */
#include "shell/analytics/AppMetricaAPI.h"

#include "engine/runtime/Application.h"
#include "engine/scene/Objects.h"
#include "shell/storage/JsonHelper.h"

namespace Vorn {

using Sdk::ProductAnalytics::IProductAnalyticsClient;
using Sdk::ProductAnalytics::ProductAnalyticsSdk;

bool AppMetricaAPI::s_isInitialized = false;
std::shared_ptr<IProductAnalyticsClient> AppMetricaAPI::s_metrica;
std::mutex AppMetricaAPI::s_syncRoot;

std::shared_ptr<IProductAnalyticsClient> AppMetricaAPI::Instance() {
    // The lock is taken on every call: a shared pointer cannot be read while another thread sets it.
    std::lock_guard lock(s_syncRoot);
    // If the Android factory returns null, the next check falls back to the dummy client as well.
    if (s_metrica == nullptr && Engine::Application::platform() == Engine::RuntimePlatform::Android) {
        s_metrica = ProductAnalyticsSdk::CreateAndroidClient();
    }
    if (s_metrica == nullptr) {
        s_metrica = ProductAnalyticsSdk::CreateDummyClient();
    }
    return s_metrica;
}

void AppMetricaAPI::ResetStatics() {
    std::lock_guard lock(s_syncRoot);
    s_isInitialized = false;
    s_metrica.reset();
}

void AppMetricaAPI::OnCreate() {
    AnalyticsBase::OnCreate();
    // A later copy removes its whole game object, not just this component, and leaves the running
    // client's configuration alone.
    if (s_isInitialized) {
        Engine::Destroy(gameObject());
        return;
    }
    s_isInitialized = true;
    Engine::DontDestroyOnLoad(gameObject());
    SetupMetrica();
}

void AppMetricaAPI::SetupMetrica() {
    Sdk::ProductAnalytics::ActivationConfig config;
    config.apiKey = ApiKey.value_or("");
    config.sessionTimeout = SessionTimeoutSec;
    config.logs = Logs;
    config.handleFirstActivationAsUpdate = HandleFirstActivationAsUpdate;
    config.statisticsSending = StatisticsSending;
    config.locationTracking = LocationTracking;
    config.revenueAutoTracking = RevenueAutoTrackingEnabled;
    Instance()->ActivateWithConfiguration(config);
}

void AppMetricaAPI::Start() {
    Instance()->ResumeSession();
}

void AppMetricaAPI::OnEnable() {
    // The stored token guards against subscribing twice, which would report each exception twice.
    // The handler is static, so the subscription holds no pointer to this component.
    if (ExceptionsReporting && !logSubscription) {
        logSubscription =
            Engine::Application::logMessageReceived().Add(&AppMetricaAPI::Application_LogMessageReceived);
    }
}

void AppMetricaAPI::OnDisable() {
    if (logSubscription) {
        Engine::Application::logMessageReceived().Remove(*logSubscription);
        // Clearing the token lets the next OnEnable subscribe again.
        logSubscription.reset();
    }
}

void AppMetricaAPI::Application_LogMessageReceived(const std::string& condition,
                                                   const std::string& stackTrace, Engine::LogType type) {
    if (type == Engine::LogType::Exception) {
        Instance()->ReportError(condition, stackTrace);
    }
}

void AppMetricaAPI::OnApplicationPause(bool paused) {
    // Repeated notices are dropped: true, true, false gives one pause and one resume. The state
    // starts as false, so an initial false does nothing, and Start has its own resume.
    if (paused == _actualPauseStatus) {
        return;
    }
    _actualPauseStatus = paused;
    if (paused) {
        Instance()->PauseSession();
    } else {
        Instance()->ResumeSession();
    }
}

void AppMetricaAPI::SendEvent(const std::string& eventName, Dictionary& data) {
    Instance()->ReportEvent(eventName, JsonHelper::ToToken(data));
}

// Ad revenue is ignored here even if this kind is added to the hub's ad list.
void AppMetricaAPI::SendADS(const std::string&, Dictionary&) {}

void AppMetricaAPI::SendBuffer() {
    Instance()->SendEventsBuffer();
}

}  // namespace Vorn
