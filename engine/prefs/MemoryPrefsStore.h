#pragma once

#include <cstddef>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace Engine {

// The preferences store for tests: nothing touches the disk; every flush is recorded as the image it left,
// and Restart() drops unflushed writes the way a killed process would.
class MemoryPrefsStore final : public PrefsStore {
public:
    MemoryPrefsStore() = default;

    const std::vector<PrefsImage>& Flushes() const { return flushes; }
    size_t FlushCount() const { return flushes.size(); }

    // Returns to the last flushed image (empty before the first flush).
    void Restart();

protected:
    bool Flush(const PrefsImage& image, const PrefsChanges& changes) override;

private:
    std::vector<PrefsImage> flushes;
};

}  // namespace Engine
