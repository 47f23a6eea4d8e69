/*
 * Creates the shared defaults on the first call; the function-local static initializes once, even
 * with concurrent callers.
 */
#include "framework/ioc/ServiceContainerOptions.h"

namespace Modules::Tessel::Ioc {

const std::shared_ptr<ServiceContainerOptions>& ServiceContainerOptions::Default() {
    static const std::shared_ptr<ServiceContainerOptions> options =
        std::make_shared<ServiceContainerOptions>();
    return options;
}

}  // namespace Modules::Tessel::Ioc
