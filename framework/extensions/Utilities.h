#pragma once

namespace Modules::General::Utilities {

// The namespace's own class; the helpers of the namespace are free of state and need no instance.
class Utilities {};

}  // namespace Modules::General::Utilities
