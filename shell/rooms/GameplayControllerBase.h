#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "shell/content/LevelAsset.h"

// What the application shell knows of a level's controller: it builds the chosen level, and the class
// keeps the level's process-wide pause flag, which the shell's settings panel and start-up code write
// as well as the level. The controller itself belongs to the gameplay.
class GameplayControllerBase : public Engine::Behaviour {
public:
    // Something that pauses the level for a while and afterwards gives back what it paused.
    enum class Suspension : int32_t { Background = 0, Ad = 1 };

    // Builds the level from its asset; called once per entry by the gameplay room.
    virtual void CreateScene(const Engine::Ref<LevelAsset>& levelAsset) = 0;

    static bool IsGameplayActive() { return isGameplayActive; }
    // Keeps the old value in previousGameplayActiveValue, then stores the new one. Every call counts as a
    // writer's decision, which a running suspension then leaves alone.
    static void SetIsGameplayActive(bool value);

    // Pauses the level for the suspension and remembers what it paused; a second begin of the same
    // suspension changes nothing. Main thread only.
    static void BeginSuspension(Suspension suspension);
    // Gives back the value held when the suspension began, unless a writer set the flag meanwhile; nothing
    // when the suspension is not running. Main thread only.
    static void EndSuspension(Suspension suspension);
    static bool IsSuspended(Suspension suspension);

    // The flag and its suspensions as at start.
    static void ResetPauseFlag();

    static inline bool previousGameplayActiveValue = false;

private:
    struct SuspensionRecord {
        bool running = false;
        bool savedValue = false;
        uint64_t writesAtBegin = 0;
        uint64_t order = 0;
    };
    static SuspensionRecord& Record(Suspension suspension);
    // Stores the value as the setter does, without counting a writer's decision.
    static void Store(bool value);

    // False until a level is created.
    static inline bool isGameplayActive = false;
    static inline uint64_t writes = 0;
    static inline uint64_t begins = 0;
    static SuspensionRecord background;
    static SuspensionRecord ad;
};
