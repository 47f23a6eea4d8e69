#pragma once

#include <stop_token>

namespace Modules::General {

// The framework's name for the standard cancellation source; it adds nothing to it.
class EngineCancellationTokenSource : public std::stop_source {
public:
    using std::stop_source::stop_source;
};

}  // namespace Modules::General
