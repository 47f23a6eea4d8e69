/*
 * Gives empty defaults, so that a derived class overrides only what it supports.
 */
#include "shell/analytics/AnalyticsBase.h"

namespace Vorn {

void AnalyticsBase::SendEvent(const std::string&, Dictionary&) {}

void AnalyticsBase::SendADS(const std::string&, Dictionary&) {}

void AnalyticsBase::SendBuffer() {}

}  // namespace Vorn
