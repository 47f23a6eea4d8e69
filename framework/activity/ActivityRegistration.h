#pragma once

namespace Modules {

// Registers the activity services' start-up service, SystemPopupService (order -300, published as
// ISystemPopupService), with the engine's type registry. Calling it again changes nothing.
void RegisterActivityTypes();

}  // namespace Modules
