/*
 * Build runs first, so AddService receives a description that is already complete.
 */
#include "framework/ioc/FluentDescriptorBase.h"

namespace Modules::Tessel::Ioc {

void FluentDescriptorBase::Apply() {
    Build();
    container.AddService(*this);
}

}  // namespace Modules::Tessel::Ioc
