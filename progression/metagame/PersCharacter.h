#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "shell/content/LevelAsset.h"

// A character of the sweet shop: the client (a boy or a girl, in two looks each) or the barman, with the
// delivery boxes the barman carries in. The models and boxes are child objects switched on and off; one
// animator plays the reactions.
class PersCharacter : public Engine::Behaviour {
public:
    enum class Model : int32_t { None = 0, Boy = 1, Girl = 2, Barman = 3, Boy2 = 4, Girl2 = 5 };

    // Shows exactly the model object of `model` (None hides all five).
    void SwitchModel(Model model);
    // The first shown of boy, boy 2, girl, girl 2; Barman when none of them is.
    Model GetCurrentModel() const;
    // Boy, Boy2, Girl, Girl2, Barman, and round again.
    void SwitchModelUsingAll();

    // Fires the trigger; plays soundName once when withSound and soundName is not empty.
    void StartAnimation(const std::string& animationTrigger, bool withSound, const std::string& soundName);
    void StartApplause(bool withSound);
    void StartCry(bool withSound);
    void StartUpgrade(bool withSound);
    // The delivery trigger on the character and on the box's own animator, with the box of that kind
    // shown (none for None and SoapBox); the common box takes the body and tape colours.
    void StartDelivering(LevelAsset::DeliveredObjectType type, Engine::Color color1, Engine::Color color2);

    // The character's animator: the first one among its children, found on first use.
    Engine::Ref<Engine::Animator> Animator();

    std::string BARMAN_DELIVERING_ANIMATION_TRIGGER = "Delivery";
    std::string APPLAUSE_ANIMATION_TRIGGER = "Applause";
    std::string UPGRADE_ANIMATION_TRIGGER = "Upgrade1";
    std::string CRY_ANIMATION_TRIGGER = "Cry";

    Model modelOnStart = Model::None;
    Engine::Ref<Engine::GameObject> modelBoy;
    Engine::Ref<Engine::GameObject> modelBoy2;
    Engine::Ref<Engine::GameObject> modelGirl;
    Engine::Ref<Engine::GameObject> modelGirl2;
    Engine::Ref<Engine::GameObject> modelBarman;
    Engine::Ref<Engine::GameObject> modelBox;
    Engine::Ref<Engine::GameObject> modelBoxCommon;
    Engine::Ref<Engine::GameObject> modelBoxPlastic;
    Engine::Ref<Engine::GameObject> modelBoxMetall;
    Engine::Ref<Engine::GameObject> modelBoxFastfood;
    Engine::Ref<Engine::Animator> animator;

    // The material colour of the common box's body and tape.
    static constexpr const char* BoxColorProperty = "_MainColor";

protected:
    void Start() override;
};
