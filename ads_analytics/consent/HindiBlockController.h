#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

// The Hindi consent text of the popup, drawn in the Hindi font, with one block for a short company name
// and one for a long one.
class HindiBlockController : public Engine::Behaviour {
public:
    // Names of this many characters or more go into the long block.
    static constexpr size_t kLongNameLength = 12;

    Engine::Ref<Engine::GameObject> shortCompanyNameBlock;
    Engine::Ref<Engine::GameObject> longCompanyNameBlock;
    Engine::Ref<Engine::Text> shortCompanyNameTextView;
    Engine::Ref<Engine::Text> longCompanyNameTextView;

    // Shows the block that fits the name and puts the name into its label; the other block is left as it is.
    void SetCompanyName(const std::string& companyName);
};

// A label written in Devanagari that shows itself in the Hindi font's codes.
class hindiGlyph : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> hindiText;

protected:
    void Start() override;
};
