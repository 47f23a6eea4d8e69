#pragma once

// The class-wide pause flag of the level's per-frame controller, read by the level loop.
class GameplayController {
public:
    static bool IsGameplayActive() { return isGameplayActive; }
    // Keeps the old value in previousGameplayActiveValue, then stores the new one.
    static void SetIsGameplayActive(bool value) {
        previousGameplayActiveValue = isGameplayActive;
        isGameplayActive = value;
    }

    static inline bool previousGameplayActiveValue = false;

private:
    // False until a level is created.
    static inline bool isGameplayActive = false;
};
