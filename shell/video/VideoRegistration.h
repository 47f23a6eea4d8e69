#pragma once

// Registers the video buttons, the video bubble, the ad-button loader, the video request controller, the
// interstitial warning window and the game's privacy manager, after the UI and the game's ad manager.
// Idempotent.
void RegisterVideoTypes();
