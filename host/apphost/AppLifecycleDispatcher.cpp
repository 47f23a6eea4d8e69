/*
 * Keeps a list of handler descriptors and walks it in either direction. Add and Remove change the
 * list at once when idle and queue the change while a pass runs; Pass sorts, takes a snapshot,
 * hands it to the visitor and then applies what was queued. Sorting is lazy: a change only clears
 * isSorted, and the next pass puts the list in order. Handlers and descriptors are matched by
 * address, not by value.
 */
#include "host/apphost/AppLifecycleDispatcher.h"

#include <algorithm>

namespace Modules::Tessel {

// A negative result puts x first. Layers 2 and 1 give -1 whatever the orders are; within one
// layer, orders -5 and 3 give -1 as well. Comparing instead of subtracting keeps extreme orders
// from overflowing.
int AppLifecycleHandlerDescriptorComparer::Compare(const IAppLifecycleHandlerDescriptor& x,
                                                   const IAppLifecycleHandlerDescriptor& y) {
    if (x.Layer() != y.Layer()) {
        return x.Layer() > y.Layer() ? -1 : 1;
    }
    if (x.Order() != y.Order()) {
        return x.Order() < y.Order() ? -1 : 1;
    }
    return 0;
}

// Does not look at isInProgress, so the end of a pass can call it while that flag is still set.
// The descriptor's handler must not be null, since it is dereferenced here; Add checks that
// beforehand.
void AppLifecycleDispatcher::Apply(DescriptorPtr descriptor) {
    if (descriptor == nullptr || Contains(*descriptor->Handler())) {
        return;
    }
    descriptors.push_back(std::move(descriptor));
    isSorted = false;
}

// Matches the descriptor object itself: another descriptor made for the same handler, even with
// equal layer and order, removes nothing.
void AppLifecycleDispatcher::Unapply(const IAppLifecycleHandlerDescriptor& descriptor) {
    const auto found = std::find_if(descriptors.begin(), descriptors.end(),
                                    [&](const auto& d) { return d.get() == &descriptor; });
    if (found != descriptors.end()) {
        descriptors.erase(found);
        isSorted = false;
    }
}

void AppLifecycleDispatcher::Add(DescriptorPtr descriptor) {
    if (descriptor == nullptr || descriptor->Handler() == nullptr) {
        return;
    }
    // The duplicate check waits too. Apply makes it when the pass ends, so of two queued
    // descriptors for one new handler only the first is kept.
    if (isInProgress) {
        descriptorsToAdd.push_back(std::move(descriptor));
        return;
    }
    Apply(std::move(descriptor));
}

void AppLifecycleDispatcher::Remove(const DescriptorPtr& descriptor) {
    if (descriptor == nullptr) {
        return;
    }
    if (isInProgress) {
        descriptorsToRemove.push_back(descriptor);
        return;
    }
    Unapply(*descriptor);
}

void AppLifecycleDispatcher::Remove(const IAppLifecycleHandler& handler) {
    // The local pointer keeps the descriptor alive while the list's own pointer to it is erased.
    if (DescriptorPtr descriptor = TryGetDescriptor(handler)) {
        Remove(descriptor);
    }
}

bool AppLifecycleDispatcher::Contains(const IAppLifecycleHandlerDescriptor& descriptor) const {
    return std::any_of(descriptors.begin(), descriptors.end(), [&](const auto& d) { return d.get() == &descriptor; });
}

bool AppLifecycleDispatcher::Contains(const IAppLifecycleHandler& handler) const {
    return TryGetDescriptor(handler) != nullptr;
}

// Searches the applied list alone: during a pass a queued addition is not found yet, and a queued
// removal still is.
DescriptorPtr AppLifecycleDispatcher::TryGetDescriptor(const IAppLifecycleHandler& handler) const {
    const auto found = std::find_if(descriptors.begin(), descriptors.end(),
                                    [&](const auto& d) { return d->Handler().get() == &handler; });
    return found != descriptors.end() ? *found : nullptr;
}

template <class Visit>
void AppLifecycleDispatcher::Pass(const Action& action, Visit visit) {
    if (!action) {
        return;
    }
    isInProgress = true;
    if (!isSorted) {
        // The stable sort leaves descriptors with equal layer and order in the sequence they were
        // applied; a backward pass meets them the other way round.
        std::stable_sort(descriptors.begin(), descriptors.end(), [](const auto& a, const auto& b) {
            return AppLifecycleHandlerDescriptorComparer::Compare(*a, *b) < 0;
        });
        isSorted = true;
    }
    // The deferred changes are applied however the pass ends.
    struct End {
        AppLifecycleDispatcher& self;
        ~End() {
            auto removals = std::move(self.descriptorsToRemove);
            auto additions = std::move(self.descriptorsToAdd);
            self.descriptorsToRemove.clear();
            self.descriptorsToAdd.clear();
            // Removals go first so that an applied handler removed and then added again in one
            // pass gets past Apply's duplicate check, and takes the layer and order of its new
            // descriptor.
            for (const auto& descriptor : removals) {
                self.Unapply(*descriptor);
            }
            for (auto& descriptor : additions) {
                self.Apply(std::move(descriptor));
            }
            self.isInProgress = false;
        }
    } end{*this};
    // The handlers are held for the pass, whatever they do to the list.
    const std::vector<DescriptorPtr> snapshot = descriptors;
    visit(snapshot);
}

void AppLifecycleDispatcher::EnumerateForward(const Action& action) {
    Pass(action, [&](const std::vector<DescriptorPtr>& list) {
        for (const auto& descriptor : list) {
            action(*descriptor->Handler());
        }
    });
}

void AppLifecycleDispatcher::EnumerateBackward(const Action& action) {
    Pass(action, [&](const std::vector<DescriptorPtr>& list) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            action(*(*it)->Handler());
        }
    });
}

void AppLifecycleDispatcher::EnumerateBackwardSafely(const Action& action, std::vector<std::exception_ptr>& exceptions) {
    Pass(action, [&](const std::vector<DescriptorPtr>& list) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            // The try sits inside the loop so that one failure costs one call. With A, B, C in
            // forward order and B failing, C, B and A are all called and one error is appended.
            try {
                action(*(*it)->Handler());
            } catch (...) {
                exceptions.push_back(std::current_exception());
            }
        }
    });
}

DescriptorPtr AppLifecycleDispatcherExtensions::Add(IAppLifecycleDispatcher& dispatcher,
                                                    std::shared_ptr<IAppLifecycleHandler> handler, AppHostLayer layer,
                                                    int32_t order) {
    // The pointer is kept and returned because removal by descriptor needs this very object. It is
    // returned even when the dispatcher ignored it, as for a handler already applied, so a result
    // is no proof that it was added.
    auto descriptor = std::make_shared<AppLifecycleHandlerDescriptor>(std::move(handler), layer, order);
    dispatcher.Add(descriptor);
    return descriptor;
}

DescriptorPtr AppLifecycleDispatcherExtensions::Add(IAppLifecycleDispatcher& dispatcher,
                                                    std::shared_ptr<IAppLifecycleHandler> handler, int32_t order) {
    return Add(dispatcher, std::move(handler), AppHostLayer::Application, order);
}

}  // namespace Modules::Tessel
