#pragma once

#include "shell/ShellState.h"

// Returns the gameplay library's process-wide state to a fresh start, after the shell's (ResetShellState
// with the same scope, which also takes the objects down first): the background colours of the scene
// visual and the cached index strips of the cream meshes. Main thread, between frames only.
void ResetGameplayState(ResetScope scope = ResetScope::Process);
