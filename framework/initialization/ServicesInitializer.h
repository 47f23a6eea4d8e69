#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/initialization/IInitializable.h"
#include "framework/initialization/InitializationStatus.h"
#include "framework/initialization/ObservableCollection.h"
#include "framework/scheduler/IScheduler.h"

namespace Modules::General::ServicesInitialization {

// The base of the managers that drive a set of back-ends: it starts them one after another (a back-end
// that asks for it starts on a worker, and the next one waits for that start to return), keeps the books
// of which are starting and which are available under one lock, and reports one combined status on the
// main thread, at the scheduler pass after the last back-end reported. Back-ends may report from any
// thread. An initializer must be owned by a std::shared_ptr, and Initialize runs on the main thread.
class ServicesInitializer : public virtual Engine::Object {
public:
    ServicesInitializer();

    // The combined report: Failed once any back-end ever failed, else Success; None for an empty start.
    Engine::Event<InitializationStatus> OnInitialized;

    // Books every given back-end that is not already starting, then starts them in turn.
    void Initialize(const std::vector<std::shared_ptr<IInitializable>>& services);

protected:
    // Run on the main thread around the combined report (only the first for an empty start).
    virtual void BeforeInitializationCallback(InitializationStatus initializationStatus);
    virtual void AfterInitializationCallback(InitializationStatus initializationStatus);
    // Run under serviceInitializationLock, on the reporting thread, on every change of availableServices.
    virtual void AvailableServices_OnCollectionChanged(
        const ObservableCollection<IInitializable>& sender,
        const NotifyCollectionChangedEventArgs<IInitializable>& change);

    // Back-ends that finished with any status but Failed, in order of finishing; read it under the lock.
    ObservableCollection<IInitializable> availableServices;
    // Re-entrant, so that the change hook may take it again.
    std::recursive_mutex serviceInitializationLock;

private:
    using StartList = std::vector<std::shared_ptr<IInitializable>>;

    std::shared_ptr<ServicesInitializer> Self();
    // Starts the back-ends of the list from `index` on; returns when one goes to a worker, whose
    // continuation on the main thread goes on with the next.
    void StartFrom(std::shared_ptr<const StartList> startList, size_t index, bool isConsentAvailable);
    void Start(const std::shared_ptr<IInitializable>& service, bool isConsentAvailable);
    // The report of a back-end whose start threw: logged, then a Failed report.
    void ReportStartError(const std::shared_ptr<IInitializable>& service, const std::string& taskNumber,
                          const std::exception_ptr& error);
    void ServiceInitializedHandler(std::shared_ptr<IInitializable> service, InitializationStatus status);
    void ReportInitialized(InitializationStatus status);

    std::vector<std::shared_ptr<IInitializable>> initializingServices;  // guarded by the lock
    bool isAnyServiceInitializationFailed = false;                      // guarded by the lock
    std::shared_ptr<IScheduler> scheduler;                              // guarded by the lock
};

}  // namespace Modules::General::ServicesInitialization
