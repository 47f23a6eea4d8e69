#pragma once

#include <cstdint>
#include <memory>

namespace Modules::Tessel::Ioc {

enum class ServiceContainerMode : int32_t { RuntimeMultiThread = 0 };

// How a container behaves; read by the container whenever it builds a service, so set it up
// before handing it over.
class ServiceContainerOptions {
public:
    ServiceContainerMode Mode() const { return mode_; }
    void SetMode(ServiceContainerMode value) { mode_ = value; }

    // When set, disposable transient services are tracked by the scope that built them.
    bool CaptureDisposableTransientServices() const { return captureDisposableTransientServices_; }
    void SetCaptureDisposableTransientServices(bool value) { captureDisposableTransientServices_ = value; }

    // When set, a constructor parameter that no service satisfies receives none.
    bool AllowToInjectDefaults() const { return allowToInjectDefaults_; }
    void SetAllowToInjectDefaults(bool value) { allowToInjectDefaults_ = value; }

    // One shared instance with the defaults.
    static const std::shared_ptr<ServiceContainerOptions>& Default();

private:
    ServiceContainerMode mode_ = ServiceContainerMode::RuntimeMultiThread;
    bool captureDisposableTransientServices_ = false;
    bool allowToInjectDefaults_ = false;
};

}  // namespace Modules::Tessel::Ioc
