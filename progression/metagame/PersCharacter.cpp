/*
 * Switches a character between its models and plays its reactions. The active flags of the model
 * objects are the only record of which model is current: SwitchModel writes them and
 * GetCurrentModel reads them back, so toggling those objects elsewhere changes the answer. The
 * reactions go through StartAnimation, which finds the animator on demand and plays a sound only
 * if the environment offers one. A delivery also animates the box and chooses which of its
 * variants is visible.
 */
#include "progression/metagame/PersCharacter.h"

#include "engine/rendering/Renderer.h"
#include "shell/env/Env.h"
#include "shell/sound/AudioKeys.h"
#include "shell/sound/SoundHelper.h"

namespace {

// An unassigned object is skipped, so a character may have only some of the models or boxes set.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

bool Shown(const Engine::Ref<Engine::GameObject>& object) {
    return object && object->activeSelf();
}

}  // namespace

void PersCharacter::Start() {
    // None here leaves the objects as they were set up; passing it to SwitchModel would hide them
    // all.
    if (modelOnStart != Model::None) {
        SwitchModel(modelOnStart);
    }
}

void PersCharacter::SwitchModel(Model model) {
    Show(modelBoy, model == Model::Boy);
    Show(modelBoy2, model == Model::Boy2);
    Show(modelGirl, model == Model::Girl);
    Show(modelGirl2, model == Model::Girl2);
    Show(modelBarman, model == Model::Barman);
}

PersCharacter::Model PersCharacter::GetCurrentModel() const {
    if (Shown(modelBoy)) {
        return Model::Boy;
    }
    if (Shown(modelBoy2)) {
        return Model::Boy2;
    }
    if (Shown(modelGirl)) {
        return Model::Girl;
    }
    if (Shown(modelGirl2)) {
        return Model::Girl2;
    }
    // Barman is also the answer when nothing is shown, so after SwitchModel(None) the next
    // SwitchModelUsingAll shows Boy.
    return Model::Barman;
}

void PersCharacter::SwitchModelUsingAll() {
    switch (GetCurrentModel()) {
        case Model::Boy:
            SwitchModel(Model::Boy2);
            break;
        case Model::Boy2:
            SwitchModel(Model::Girl);
            break;
        case Model::Girl:
            SwitchModel(Model::Girl2);
            break;
        case Model::Girl2:
            SwitchModel(Model::Barman);
            break;
        // Reached for Barman, the end of the cycle, and wraps round to Boy.
        default:
            SwitchModel(Model::Boy);
            break;
    }
}

Engine::Ref<Engine::Animator> PersCharacter::Animator() {
    // The result is kept in the field; a search that found nothing is repeated on the next call.
    if (!animator) {
        animator = GetComponentInChildren<Engine::Animator>();
    }
    return animator;
}

void PersCharacter::StartAnimation(const std::string& animationTrigger, bool withSound,
                                   const std::string& soundName) {
    // The animation and the sound are independent: a missing animator does not silence the sound,
    // and a missing sound service does not stop the trigger.
    if (const auto own = Animator()) {
        own->SetTrigger(animationTrigger);
    }
    if (withSound && !soundName.empty()) {
        if (const std::shared_ptr<Env>& env = Env::Instance(); env && env->Sound()) {
            env->Sound()->PlaySound(soundName, false);
        }
    }
}

void PersCharacter::StartApplause(bool withSound) {
    StartAnimation(APPLAUSE_ANIMATION_TRIGGER, withSound, std::string(AudioKeys::UI::Applause));
}

void PersCharacter::StartCry(bool withSound) {
    StartAnimation(CRY_ANIMATION_TRIGGER, withSound, "");
}

void PersCharacter::StartUpgrade(bool withSound) {
    StartAnimation(UPGRADE_ANIMATION_TRIGGER, withSound, "");
}

void PersCharacter::StartDelivering(LevelAsset::DeliveredObjectType type, Engine::Color color1,
                                    Engine::Color color2) {
    using Type = LevelAsset::DeliveredObjectType;
    StartAnimation(BARMAN_DELIVERING_ANIMATION_TRIGGER, false, "");
    if (modelBox) {
        if (const auto boxAnimator = modelBox->GetComponent<Engine::Animator>()) {
            boxAnimator->SetTrigger(BARMAN_DELIVERING_ANIMATION_TRIGGER);
        }
    }
    // Every variant is set on each delivery, so the box left from the previous one is hidden as
    // the new one appears.
    Show(modelBoxCommon, type == Type::CommonBox);
    Show(modelBoxPlastic, type == Type::PlasticBox);
    Show(modelBoxMetall, type == Type::MetallicBox);
    Show(modelBoxFastfood, type == Type::FastFoodBox);
    // The two colours apply to the common box alone; for other kinds they are ignored.
    if (type != Type::CommonBox || !modelBoxCommon) {
        return;
    }
    // The common box's renderer carries the body's material, then the tape's.
    if (const auto renderer = modelBoxCommon->GetComponentInChildren<Engine::MeshRenderer>(true)) {
        // The vector is local, but its pointers lead to the material objects themselves, so the
        // colours outlast it. The size checks let a renderer with a single material take just the
        // body colour.
        const std::vector<std::shared_ptr<Engine::Material>> materials = renderer->materials();
        if (!materials.empty() && materials[0]) {
            materials[0]->SetColor(BoxColorProperty, color1);
        }
        if (materials.size() > 1 && materials[1]) {
            materials[1]->SetColor(BoxColorProperty, color2);
        }
    }
}
