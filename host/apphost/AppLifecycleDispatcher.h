#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "host/apphost/AppHostPluginsHub.h"

namespace Modules::Tessel {

class IAppLifecycleHandler : public virtual Engine::Object {
public:
    virtual void OnAppLaunch() = 0;
    virtual void OnAppResume() = 0;
    virtual void OnAppPause() = 0;
    virtual void OnAppQuit() = 0;
};

class IAppLifecycleHandlerDescriptor {
public:
    virtual ~IAppLifecycleHandlerDescriptor() = default;
    virtual const std::shared_ptr<IAppLifecycleHandler>& Handler() const = 0;
    virtual AppHostLayer Layer() const = 0;
    virtual int32_t Order() const = 0;
};

class AppLifecycleHandlerDescriptor final : public IAppLifecycleHandlerDescriptor {
public:
    AppLifecycleHandlerDescriptor(std::shared_ptr<IAppLifecycleHandler> handler, AppHostLayer layer, int32_t order)
        : handler_(std::move(handler)), layer_(layer), order_(order) {}
    const std::shared_ptr<IAppLifecycleHandler>& Handler() const override { return handler_; }
    AppHostLayer Layer() const override { return layer_; }
    int32_t Order() const override { return order_; }

private:
    std::shared_ptr<IAppLifecycleHandler> handler_;
    AppHostLayer layer_;
    int32_t order_;
};

// Forward order: higher layers first, then lower orders first.
class AppLifecycleHandlerDescriptorComparer {
public:
    static int Compare(const IAppLifecycleHandlerDescriptor& x, const IAppLifecycleHandlerDescriptor& y);
};

using DescriptorPtr = std::shared_ptr<IAppLifecycleHandlerDescriptor>;

class IAppLifecycleDispatcher : public virtual Engine::Object {
public:
    virtual int32_t Count() const = 0;
    virtual void Add(DescriptorPtr descriptor) = 0;
    virtual void Remove(const DescriptorPtr& descriptor) = 0;
    virtual void Remove(const IAppLifecycleHandler& handler) = 0;
    virtual bool Contains(const IAppLifecycleHandlerDescriptor& descriptor) const = 0;
    virtual bool Contains(const IAppLifecycleHandler& handler) const = 0;
    // The first applied descriptor of the handler, or none.
    virtual DescriptorPtr TryGetDescriptor(const IAppLifecycleHandler& handler) const = 0;
};

// The host's lifecycle handlers, called forward (launch, resume) or backward (pause, quit). Changes asked
// for during a pass are held back until it ends, so a pass visits exactly the handlers applied when it
// began; a pass that a handler's error stops still ends properly and applies them. Main thread only.
class AppLifecycleDispatcher final : public virtual IAppLifecycleDispatcher {
public:
    using Action = std::function<void(IAppLifecycleHandler&)>;

    int32_t Count() const override { return static_cast<int32_t>(descriptors.size()); }
    // A second descriptor for a handler already applied is ignored.
    void Add(DescriptorPtr descriptor) override;
    void Remove(const DescriptorPtr& descriptor) override;
    void Remove(const IAppLifecycleHandler& handler) override;
    bool Contains(const IAppLifecycleHandlerDescriptor& descriptor) const override;
    bool Contains(const IAppLifecycleHandler& handler) const override;
    DescriptorPtr TryGetDescriptor(const IAppLifecycleHandler& handler) const override;

    // A handler's error ends the pass and reaches the caller.
    void EnumerateForward(const Action& action);
    void EnumerateBackward(const Action& action);
    // Every handler is called; each error is appended to `exceptions` and the pass goes on.
    void EnumerateBackwardSafely(const Action& action, std::vector<std::exception_ptr>& exceptions);

private:
    template <class Visit>
    void Pass(const Action& action, Visit visit);
    void Apply(DescriptorPtr descriptor);
    void Unapply(const IAppLifecycleHandlerDescriptor& descriptor);

    std::vector<DescriptorPtr> descriptors;
    std::vector<DescriptorPtr> descriptorsToAdd;
    std::vector<DescriptorPtr> descriptorsToRemove;
    bool isSorted = false;
    bool isInProgress = false;
};

// Makes a descriptor (layer Application and order 0 unless given), adds it and returns it.
class AppLifecycleDispatcherExtensions {
public:
    static DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher, std::shared_ptr<IAppLifecycleHandler> handler,
                             AppHostLayer layer = AppHostLayer::Application, int32_t order = 0);
    static DescriptorPtr Add(IAppLifecycleDispatcher& dispatcher, std::shared_ptr<IAppLifecycleHandler> handler,
                             int32_t order);
};

}  // namespace Modules::Tessel
