#pragma once

#include <cstdint>

namespace Engine::Detail {

// Counts the changes of the objects' parent links (an object made, moved to another parent or taken out
// of its tree). What is worked out from an object's ancestors can be kept while the count stays the same.
// Main thread only, as the scene.
uint64_t HierarchyChanges();
void NoteHierarchyChange();

}  // namespace Engine::Detail
