/*
 * Keeps one process-wide current culture behind a mutex and replaces the whole immutable record on
 * a change, never editing it.
 */
#include "engine/core/Culture.h"

#include <mutex>

namespace Engine {
namespace {

struct CurrentCulture {
    std::mutex mutex;
    std::shared_ptr<const Culture> culture = std::make_shared<const Culture>();
};

CurrentCulture& State() {
    static CurrentCulture state;
    return state;
}

std::shared_ptr<const Culture> Exchange(std::shared_ptr<const Culture> culture) {
    std::lock_guard lock(State().mutex);
    // After the swap the parameter holds the former record, which ScopedCulture keeps for its
    // destructor; nested scopes must therefore end in reverse order.
    State().culture.swap(culture);
    return culture;
}

}  // namespace

const Culture& Culture::Invariant() {
    static const Culture invariant;
    return invariant;
}

std::shared_ptr<const Culture> Culture::Current() {
    std::lock_guard lock(State().mutex);
    return State().culture;
}

void Culture::SetCurrent(Culture culture) {
    Exchange(std::make_shared<const Culture>(std::move(culture)));
}

ScopedCulture::ScopedCulture(Culture culture)
    : previous_(Exchange(std::make_shared<const Culture>(std::move(culture)))) {}

ScopedCulture::~ScopedCulture() {
    Exchange(std::move(previous_));
}

}  // namespace Engine
