/*
 * Chooses the short or long company name block, and converts a label's own text to the Hindi
 * font's codes when it starts.
 */
#include "ads_analytics/consent/HindiBlockController.h"

#include "ads_analytics/consent/UnicodeToKruti.h"
#include "engine/ui/RichText.h"

void HindiBlockController::SetCompanyName(const std::string& companyName) {
    // Counts characters, not bytes: five Devanagari letters take 15 UTF-8 bytes but stay below 12.
    const bool isLong = Engine::RichText::DecodeUtf8(companyName).size() >= kLongNameLength;
    const Engine::Ref<Engine::GameObject>& block = isLong ? longCompanyNameBlock : shortCompanyNameBlock;
    const Engine::Ref<Engine::Text>& label = isLong ? longCompanyNameTextView : shortCompanyNameTextView;
    if (block) {
        block->SetActive(true);
    }
    if (label) {
        label->SetText(companyName);
    }
}

void hindiGlyph::Start() {
    if (hindiText) {
        hindiText->SetText(UnicodeToKruti::Convert(hindiText->text()));
    }
}
