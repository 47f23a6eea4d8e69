#pragma once

#include "engine/core/Action.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "shell/vorn/BehaviourBase.h"

// The speech bubble over the sweet shop that invites the player to open a full piggy bank. A show request
// waits showingDelay seconds, then places the bubble over the piggy marker of the metagame scene.
class MetagamePiggyBubble : public Vorn::BehaviourBase {
public:
    // Requests a show; a pending request keeps its timer.
    void Show(Engine::Action<> clicked);
    // Places the bubble over the piggy marker and shows it now; without a marker the request is dropped.
    void Show();
    void Hide();
    void Button_OnClick();

    bool IsShowing() const;
    void SetIsShowing(bool value);

    Engine::Ref<Engine::Transform> contentRoot;
    Engine::Ref<Engine::Button> button;
    float showingDelay = 2.0f;
    Engine::Action<> onClicked;
    float timer = 0.0f;
    bool isShowRequired = false;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::EventToken clickToken;
};
