/*
 * Ties the sweet shop scene to the metagame room: Awake credits pending rewards and announces the
 * controller to the room, then Start builds the interior and sets the characters' reaction and the
 * client's model. Both need the Env instance; without it the main scene is loaded instead. The
 * room's context carries the last level's result, while the model choice persists in PlayerPrefs,
 * where UpdateChar and SwitchPers flip the same key.
 */
#include "progression/metagame/MetagameController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/SceneManager.h"
#include "progression/rewards/LevelRewardKeeper.h"
#include "shell/env/Env.h"
#include "shell/rooms/MetagameRoom.h"
#include "shell/rooms/MetagameRoomContext.h"
#include "shell/rooms/RoomManager.h"

void MetagameController::Awake() {
    const std::shared_ptr<Env>& env = Env::Instance();
    if (!env) {
        // The scene was opened on its own: the game starts from its main scene.
        Engine::Log::Info("Project started with this scene. Main scene loading =>");
        Engine::SceneManager::LoadScene("Main", Engine::LoadSceneMode::Single);
        return;
    }
    // Rewards of a level whose complete box a kill of the game cut short reach the inventory before the
    // sweet shop shows the coins and stars.
    LevelRewardKeeper::CreditPending();
    if (const std::shared_ptr<MetagameRoom> room = env->Rooms() ? env->Rooms()->MetagameRoom() : nullptr) {
        room->OnMetagameLoaded(Engine::RefTo<Engine::Behaviour>(this));
    }
}

void MetagameController::Start() {
    // Awake has already asked for the main scene in this case, so there is nothing to build.
    if (!Env::Instance()) {
        return;
    }
    if (roomConstructor) {
        roomConstructor->Construct();
    }
    UpdateChar();
}

std::shared_ptr<MetagameRoomContext> MetagameController::Context() {
    const std::shared_ptr<Env>& env = Env::Instance();
    const std::shared_ptr<MetagameRoom> room = env && env->Rooms() ? env->Rooms()->MetagameRoom() : nullptr;
    return room ? room->Context() : nullptr;
}

void MetagameController::UpdateChar() {
    using Result = MetagameRoomContext::GameplaySessionResult;
    const std::shared_ptr<MetagameRoomContext> context = Context();
    // Without a room or a context the result is None, and neither character reacts.
    const Result result = context ? context->GameplayResult() : Result::None;
    if (result == Result::Completed || result == Result::CompletedExtraLevel) {
        if (Pers) {
            Pers->StartApplause(true);
        }
        if (Barman) {
            // The context needs no test here: a completed result can only have come from one.
            Barman->StartDelivering(context->TypeOfDeliveredObject(), context->DeliveredObjectColor1(),
                                    context->DeliveredObjectColor2());
        }
    } else if (result == Result::Failed && Pers) {
        Pers->StartCry(false);
    }

    int32_t model = Engine::PlayerPrefs::GetInt(MODEL_PREFS_KEY, 0);
    if (context && context->LastItemReceived()) {
        // With the stored values 0 and 1 the subtraction swaps them: 0 becomes 1, the girl, and 1
        // becomes 0, the boy. The result is saved at once, so each call made while
        // LastItemReceived holds flips it again.
        model = 1 - model;
        Engine::PlayerPrefs::SetInt(MODEL_PREFS_KEY, model);
    }
    if (Pers) {
        Pers->SwitchModel(model != 0 ? PersCharacter::Model::Girl : PersCharacter::Model::Boy);
    }
}

void MetagameController::UpInteriorToCurrentGrade(Engine::Action<> onFinish) {
    if (roomConstructor) {
        roomConstructor->UpToGrade(std::move(onFinish), true);
    } else if (onFinish) {
        // With no constructor there are no slots to wait for, so the caller gets its callback
        // right away.
        onFinish();
    }
    if (Pers) {
        Pers->StartUpgrade(true);
    }
    if (Barman) {
        Barman->StartUpgrade(false);
    }
}

void MetagameController::SwitchPers() {
    const int32_t model = Engine::PlayerPrefs::GetInt(MODEL_PREFS_KEY, 0);
    Engine::PlayerPrefs::SetInt(MODEL_PREFS_KEY, 1 - model);
    if (Pers) {
        // The local still holds the value from before the flip, hence the reversed test: if it was
        // 1, then 0 has been saved and the boy is shown.
        Pers->SwitchModel(model == 1 ? PersCharacter::Model::Boy : PersCharacter::Model::Girl);
    }
}

int32_t MetagameController::GetMaxBarUpgradeLevel() const {
    return roomConstructor ? roomConstructor->GetMaxGradeLevel() : 0;
}
