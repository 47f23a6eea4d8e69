#include "engine/scene/HierarchyChanges.h"

namespace Engine::Detail {
namespace {

// Only ever grows, so that nothing kept from before a change, or from before a fresh start, matches it.
uint64_t changes = 0;

}  // namespace

uint64_t HierarchyChanges() {
    return changes;
}

void NoteHierarchyChange() {
    ++changes;
}

}  // namespace Engine::Detail
