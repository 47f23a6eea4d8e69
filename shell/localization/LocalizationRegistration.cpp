/*
 * Describes the localization types to the type registry, tying each registered field name to a
 * member pointer. The records come before the classes that hold lists of them, and the interface
 * before the service that implements it. Working data that the classes derive at run time is not
 * registered.
 */
#include "shell/localization/LocalizationRegistration.h"

#include "engine/core/TypeInfo.h"
#include "shell/localization/Localization.h"
#include "shell/localization/Localizator.h"
#include "shell/localization/LocalizedItem.h"
#include "shell/vorn/ILocalization.h"
#include "shell/vorn/VornRegistration.h"

namespace {

constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

// Localization, Localizator and LocalizatorRichText declare this function a friend, since the
// member pointers below name their private fields.
void RegisterLocalizationTypes() {
    using Engine::TypeRegistry;

    // Comes first because the registrations below name Vorn types as bases and interfaces.
    RegisterVornTypes();

    TypeRegistry::Register<ILocalization>("", "ILocalization", kGameAssembly).AsInterface();
    TypeRegistry::Register<TranslatedValue>("", "TranslatedValue", kGameAssembly)
        .Field("language", &TranslatedValue::language)
        .Field("value", &TranslatedValue::value);
    // The map of translations by language is left out, as LocalizedItem rebuilds it from values.
    TypeRegistry::Register<LocalizedItem>("", "LocalizedItem", kGameAssembly)
        .Field("key", &LocalizedItem::key)
        .Field("values", &LocalizedItem::values);
    // The key index and the lookup table are left out; both are built from items.
    TypeRegistry::Register<Localization>("", "Localization", kGameAssembly)
        .Base<Vorn::StaticBehaviour>()
        .Interface<ILocalization>()
        .Constructor<>()
        .Field("language", &Localization::language)
        .Field("editorLanguage", &Localization::editorLanguage)
        .Field("items", &Localization::items)
        .Field("displayLanguages", &Localization::displayLanguages)
        .Field("availableLanguages", &Localization::availableLanguages)
        .Field("width", &Localization::width)
        .Field("countOnPage", &Localization::countOnPage);
    TypeRegistry::Register<LocalizationLabel>("", "LocalizationLabel", kGameAssembly)
        .Field("key", &LocalizationLabel::key)
        .Field("text", &LocalizationLabel::text)
        .Field("richText", &LocalizationLabel::richText);
    TypeRegistry::Register<LocalizationLabelRichText>("", "LocalizationLabelRichText", kGameAssembly)
        .Field("key", &LocalizationLabelRichText::key)
        .Field("text", &LocalizationLabelRichText::text);
    // The registered name "Description" differs in case from the member it is bound to, so
    // renaming the member must not change the string.
    TypeRegistry::Register<Localizator>("", "Localizator", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Interface<Vorn::ISubscriber>()
        .Constructor<>()
        .Field("labels", &Localizator::labels)
        .Field("Description", &Localizator::description);
    // The list of claimed labels is left out, because Start fills it.
    TypeRegistry::Register<LocalizatorRichText>("", "LocalizatorRichText", kGameAssembly)
        .Base<Vorn::BehaviourBase>()
        .Interface<Vorn::ISubscriber>()
        .Constructor<>()
        .Field("labels", &LocalizatorRichText::labels)
        .Field("Description", &LocalizatorRichText::description);
}
