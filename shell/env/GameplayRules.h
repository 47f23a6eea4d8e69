#pragma once

#include "engine/core/Object.h"
#include "shell/storage/Storable.h"

// Preference-backed gameplay settings, each read from the store when the object is made. Setting a cell's
// value stores it at once (without flushing the store).
class GameplayRules : public Engine::Object {
public:
    GameplayRules();

    // The equipped cream skin.
    Vorn::StorableString CreamSkin;
    Vorn::StorableString CameraView;
    Vorn::StorableString CreamForm;
    Vorn::StorableInt ScorePerTickNormalGame;
    Vorn::StorableInt ScorePerTickFastGame;
    Vorn::StorableBool FastGame;
    Vorn::StorableBool FeverNumbers;
    Vorn::StorableBool Keys;
    Vorn::StorableBool Effects;
};
