/*
 * Keeps the text of label groups in step with the current language. A group subscribes to the
 * localization service when it starts, translates its labels once, and does so again on each
 * TranslateAll message until it is destroyed. The group classes share the subscription helpers and
 * differ in their labels: the rich-text group reports missing and repeated ones.
 */
#include "shell/localization/Localizator.h"

#include <algorithm>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "shell/vorn/ExtensionsBase.h"
#include "shell/vorn/ILocalization.h"
#include "shell/vorn/StaticType.h"

namespace {

// The localization service's sender side, which label groups subscribe to; none without a service.
std::shared_ptr<Vorn::ISender> LocalizationSender() {
    // The service is fetched on each call and cast to its sender side. The result is null when
    // that cast fails, and subscribing or unsubscribing then does nothing.
    return std::dynamic_pointer_cast<Vorn::ISender>(Vorn::BehaviourBase::Localizator());
}

void Subscribe(Vorn::ISubscriber* subscriber) {
    if (const auto sender = LocalizationSender()) {
        sender->AddSubscriber(Engine::Ref<Vorn::ISubscriber>(Engine::RefTo(subscriber)));
    }
}

void Unsubscribe(Vorn::ISubscriber* subscriber) {
    if (const auto sender = LocalizationSender()) {
        sender->RemoveSubscriber(Engine::Ref<Vorn::ISubscriber>(Engine::RefTo(subscriber)));
    }
}

bool IsTranslateAll(int32_t message) {
    return message == static_cast<int32_t>(Vorn::Message::TranslateAll);
}

}  // namespace

// The plain label wins: when both are set, richText is left untouched. With neither set, nothing
// happens and nothing is logged.
void LocalizationLabel::Localize() const {
    if (Engine::Text* label = text.Get()) {
        label->SetText(Vorn::ExtensionsBase::Translate(key));
    } else if (Engine::Text* rich = richText.Get()) {
        rich->SetText(Vorn::ExtensionsBase::Translate(key));
    }
}

void LocalizationLabelRichText::Localize() const {
    if (Engine::Text* label = text.Get()) {
        label->SetText(Vorn::ExtensionsBase::Translate(key));
    } else {
        Engine::Log::Error(Engine::Format::Compose("Text field for key '{0}' was not found!", key));
    }
}

void Localizator::Start() {
    // Translating right after subscribing gives the labels their first text without waiting for a
    // message.
    Subscribe(this);
    Translate();
}

void Localizator::OnDestroy() {
    Unsubscribe(this);
}

void Localizator::Translate() {
    for (const LocalizationLabel& label : labels) {
        label.Localize();
    }
}

void Localizator::Reaction(int32_t message, const Vorn::Parameters&) {
    if (IsTranslateAll(message)) {
        Translate();
    }
}

// The checks only report; they remove nothing from labels. For labels A, none, A the loop logs one
// missing and one repeated label. Translate then sets A twice, so the later key's text stays, and
// the missing label is logged again by its own Localize.
void LocalizatorRichText::Start() {
    for (const LocalizationLabelRichText& label : labels) {
        if (!label.text) {
            Engine::Log::Error(Engine::Format::Compose("Label {0} is null!!!", name()));
        } else if (std::find(tranlated.begin(), tranlated.end(), label.text) != tranlated.end()) {
            Engine::Log::Error(Engine::Format::Compose("Label {0} is already localized!!! on object {1}",
                                                       label.text->gameObject().name(), name()));
        } else {
            tranlated.push_back(label.text);
        }
    }
    Subscribe(this);
    Translate();
}

void LocalizatorRichText::OnDestroy() {
    Unsubscribe(this);
}

void LocalizatorRichText::Translate() {
    for (const LocalizationLabelRichText& label : labels) {
        label.Localize();
    }
}

void LocalizatorRichText::Reaction(int32_t message, const Vorn::Parameters&) {
    if (IsTranslateAll(message)) {
        Translate();
    }
}
