#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/StaticInterfaces.h"

void RegisterLocalizationTypes();

// One label of a Localizator: its key and the label that shows it (text, else richText).
struct LocalizationLabel {
    std::string key;
    Engine::Ref<Engine::Text> text;
    // A label that shows rich-text markup.
    Engine::Ref<Engine::Text> richText;

    // Sets the label to the key's translation.
    void Localize() const;
};

// One label of a LocalizatorRichText.
struct LocalizationLabelRichText {
    std::string key;
    Engine::Ref<Engine::Text> text;

    [[nodiscard]] const std::string& Key() const { return key; }
    [[nodiscard]] const Engine::Ref<Engine::Text>& Text() const { return text; }

    // Sets the label to the key's translation; a missing label is an error in the log.
    void Localize() const;
};

// The labels of one screen: translates them when it starts and again whenever the language changes,
// while it is subscribed to the localization service.
class Localizator : public Vorn::BehaviourBase, public Vorn::ISubscriber {
public:
    Localizator() = default;

    [[nodiscard]] std::string Description() const override { return description; }
    void SetDescription(std::string value) override { description = std::move(value); }
    // Translates again on TranslateAll.
    void Reaction(int32_t message, const Vorn::Parameters& parameters) override;

    // Localizes every label in order.
    void Translate();

    [[nodiscard]] const std::vector<LocalizationLabel>& Labels() const { return labels; }
    void SetLabels(std::vector<LocalizationLabel> value) { labels = std::move(value); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend void ::RegisterLocalizationTypes();

    std::vector<LocalizationLabel> labels;
    std::string description;
};

// The same for rich-text labels; when it starts it first reports labels that are missing or that an
// earlier label of it already claimed.
class LocalizatorRichText : public Vorn::BehaviourBase, public Vorn::ISubscriber {
public:
    LocalizatorRichText() = default;

    [[nodiscard]] std::string Description() const override { return description; }
    void SetDescription(std::string value) override { description = std::move(value); }
    void Reaction(int32_t message, const Vorn::Parameters& parameters) override;

    void Translate();

    [[nodiscard]] const std::vector<LocalizationLabelRichText>& Labels() const { return labels; }
    void SetLabels(std::vector<LocalizationLabelRichText> value) { labels = std::move(value); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend void ::RegisterLocalizationTypes();

    std::vector<LocalizationLabelRichText> labels;
    std::string description;
    // The labels this object already claimed.
    std::vector<Engine::Ref<Engine::Text>> tranlated;
};
