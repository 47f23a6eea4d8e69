#pragma once

// Registers the configuration and balance assets (GlobalConfig, BalanceData, LevelBalanceData) and
// their records with the type registry. Idempotent.
void RegisterConfigTypes();
