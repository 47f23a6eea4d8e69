#include "app/creamline/ScriptedPlayer.h"

#include "ads_analytics/consent/GDPRWindowController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

namespace Creamline {

void ScriptedPlayer::Poll() {
    if (consent_ != ConsentAnswer::Accept) {
        return;
    }
    const auto popup = Engine::FindObjectOfType<GDPRWindowController>();
    if (!popup || !popup->_acceptButton || !popup->_acceptButton->gameObject().activeInHierarchy()) {
        return;
    }
    out_ << "consent popup: accepted\n";
    popup->_acceptButton->Press();
}

}  // namespace Creamline
