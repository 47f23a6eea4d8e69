/*
 * Binds each gameplay setting to a preference key spelled like its member; changing a key string
 * loses the stored value.
 */
#include "shell/env/GameplayRules.h"

GameplayRules::GameplayRules()
    : CreamSkin("CreamSkin", "WhiteStar"),
      CameraView("CameraView", "0"),
      CreamForm("CreamForm", "Straight"),
      ScorePerTickNormalGame("ScorePerTickNormalGame", 1),
      ScorePerTickFastGame("ScorePerTickFastGame", 3),
      FastGame("FastGame", false),
      FeverNumbers("FeverNumbers", true),
      Keys("Keys", true),
      Effects("Effects", true) {}
