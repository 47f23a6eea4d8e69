#pragma once

// Registers the types of the play-games bridge: its settings asset and the settings contract.
void RegisterGpgsTypes();
