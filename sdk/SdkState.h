#pragma once

namespace Sdk {

// Returns the SDK stand-ins to a fresh start, then the engine below them (Engine::ResetState): each
// stand-in first delivers what its thread still holds, the engine then tears its scenes down, and the
// stand-ins (the Java VM, attribution, mediation, product analytics, social, notifications and play
// games) forget their scripts, listeners, desktop behaviour, the desktop activity's alarm and kill, and
// their journal records; work their callbacks handed to the main thread meanwhile is dropped. The
// journal's file, which the host opened, stays open. Main thread, between frames only.
void ResetState();

}  // namespace Sdk
