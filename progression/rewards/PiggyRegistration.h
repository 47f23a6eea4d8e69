#pragma once

// The piggy bank's boxes. Registers the rewards' types first.
void RegisterPiggyTypes();
