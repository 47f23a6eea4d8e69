/*
 * Copies the whole image on each flush, ignoring the change set, so Restart can reload it.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace Engine {

void MemoryPrefsStore::Restart() {
    Reset(flushes.empty() ? PrefsImage{} : flushes.back());
}

bool MemoryPrefsStore::Flush(const PrefsImage& image, const PrefsChanges&) {
    flushes.push_back(image);
    return true;
}

}  // namespace Engine
