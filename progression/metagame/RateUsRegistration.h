#pragma once

// The rate prompt's types: its settings, service, popup and host box. Registers the rewards' tweens first.
void RegisterRateUsTypes();
