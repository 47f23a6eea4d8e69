#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"

namespace Modules::Tessel::Ioc {

// The services that a lookup by abstraction found once and that stay the same until the container's
// registrations change: singletons already built and ready instances. Read from any thread without a
// lock, so that concurrent lookups of a built singleton do not wait on each other; written after a
// lookup that went through the container's locks.
//
// Every abstraction keeps one slot, claimed the first time it is published. An entry is never changed
// once published and lives as long as the table, so a reader never meets a freed one; a change of the
// registrations makes every entry stale at once (Invalidate), and a stale entry is replaced by the next
// lookup that resolves that abstraction again. Entries hold their services weakly: what keeps a service
// alive is its scope or its registration, as without the table.
class ResolvedSingletons {
public:
    ResolvedSingletons() = default;
    ResolvedSingletons(const ResolvedSingletons&) = delete;
    ResolvedSingletons& operator=(const ResolvedSingletons&) = delete;

    // The service published for `type` under the current registrations, else none.
    std::shared_ptr<Engine::Object> Find(const Engine::TypeInfo& type) const {
        const Entry* entry = Current(type);
        return entry != nullptr ? entry->service.lock() : nullptr;
    }

    // As Find, as the T that `type` stands for; none also when the service is not a T. The cast is made
    // once per entry, so that a lookup does not walk the service's bases each time.
    template <class T>
    std::shared_ptr<T> FindAs(const Engine::TypeInfo& type) const {
        const Entry* entry = Current(type);
        if (entry == nullptr) {
            return nullptr;
        }
        std::shared_ptr<Engine::Object> service = entry->service.lock();
        if (service == nullptr) {
            return nullptr;
        }
        void* typed = entry->typed.load(std::memory_order_acquire);
        if (typed == nullptr) {
            T* cast = dynamic_cast<T*>(service.get());
            if (cast == nullptr) {
                return nullptr;
            }
            entry->typed.store(cast, std::memory_order_release);
            typed = cast;
        }
        return std::shared_ptr<T>(std::move(service), static_cast<T*>(typed));
    }

    // The registrations' version, read before a lookup whose answer may be published.
    uint64_t Version() const { return version_.load(std::memory_order_acquire); }

    // Keeps `service` as the answer for `type`, unless the registrations changed since `seen`.
    void Publish(const Engine::TypeInfo& type, uint64_t seen, const std::shared_ptr<Engine::Object>& service);

    // The registrations changed: no entry published so far is an answer any more.
    void Invalidate() { version_.fetch_add(1, std::memory_order_acq_rel); }

private:
    struct Entry {
        const Engine::TypeInfo* type;
        uint64_t version;
        std::weak_ptr<Engine::Object> service;
        // The service as the type it is kept under, once a typed lookup cast it.
        mutable std::atomic<void*> typed{nullptr};
    };

    // The entry of `type` published under the current registrations, else nullptr.
    const Entry* Current(const Engine::TypeInfo& type) const {
        const size_t start = Slot(type);
        for (size_t probe = 0; probe < kProbes; ++probe) {
            const Entry* entry = slots_[(start + probe) & (kSlots - 1)].load(std::memory_order_acquire);
            if (entry == nullptr) {
                return nullptr;
            }
            if (entry->type == &type) {
                return entry->version == version_.load(std::memory_order_acquire) ? entry : nullptr;
            }
        }
        return nullptr;
    }

    static constexpr size_t kSlots = 1024;
    static constexpr size_t kProbes = 16;
    // Entries kept at most; beyond it lookups simply take the locked path. Bounds what a container whose
    // registrations change again and again keeps of its stale entries.
    static constexpr size_t kMaxEntries = 8192;

    static size_t Slot(const Engine::TypeInfo& type) {
        // Records are allocated apart from each other; the low bits are alignment.
        const auto address = reinterpret_cast<uintptr_t>(&type);
        return static_cast<size_t>((address >> 4) ^ (address >> 14));
    }

    std::array<std::atomic<const Entry*>, kSlots> slots_{};
    std::atomic<uint64_t> version_{0};
    // Guards the publishing; a leaf lock, never held while another one is taken.
    std::mutex publishLock_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace Modules::Tessel::Ioc
