/*
 * Stores lookup results for readers that take no lock: writers queue on one mutex, fill a new
 * entry, then expose it with one atomic store.
 */
#include "framework/ioc/ResolvedSingletons.h"

namespace Modules::Tessel::Ioc {

void ResolvedSingletons::Publish(const Engine::TypeInfo& type, uint64_t seen,
                                 const std::shared_ptr<Engine::Object>& service) {
    if (service == nullptr) {
        return;
    }
    std::lock_guard lock(publishLock_);
    // The lookup ran before this lock was taken; if the version has moved since, its answer may be
    // outdated and is dropped.
    if (version_.load(std::memory_order_acquire) != seen || entries_.size() >= kMaxEntries) {
        return;
    }
    const size_t start = Slot(type);
    for (size_t probe = 0; probe < kProbes; ++probe) {
        std::atomic<const Entry*>& slot = slots_[(start + probe) & (kSlots - 1)];
        const Entry* current = slot.load(std::memory_order_acquire);
        // Another type owns this slot, so the next is tried; after kProbes such slots nothing is
        // stored.
        if (current != nullptr && current->type != &type) {
            continue;
        }
        if (current != nullptr && current->version == seen && !current->service.expired()) {
            return;
        }
        auto entry = std::make_unique<Entry>();
        entry->type = &type;
        entry->version = seen;
        entry->service = service;
        entries_.push_back(std::move(entry));
        // Release pairs with the acquire in Current, so a reader sees the fields filled.
        slot.store(entries_.back().get(), std::memory_order_release);
        return;
    }
}

}  // namespace Modules::Tessel::Ioc
