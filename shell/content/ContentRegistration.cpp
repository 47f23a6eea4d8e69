/*
 * Describes the content types to the type registry: an entry ties a C++ class or enum to a
 * registered name and, where it has them, to its base, its default constructor and its named
 * members or values. RegisterContentTypes is the way in; it runs the config types first, then the
 * assets and behaviours, then the catalogue records. No state is kept here between calls, since
 * everything goes into the registry. Members missing from an entry, such as timers, callbacks and
 * cached samples, are not described to the registry by this code.
 */
#include "shell/content/ContentRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "shell/configs/ConfigRegistration.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/ContentItem.h"
#include "shell/content/ContentItemsGroup.h"
#include "shell/content/ContentItemsLibrary.h"
#include "shell/content/CreamSkinAsset.h"
#include "shell/content/InteriorObjectAsset.h"
#include "shell/content/InteriorUpgradeAnimation.h"
#include "shell/content/LevelAsset.h"
#include "shell/content/Shape.h"

namespace {

// Passed with each top-level Register call below; nested types name their owning class instead.
constexpr const char* kGameAssembly = "Assembly-CSharp";

using Engine::TypeRegistry;

// The strings and the member pointers are independent: the compiler checks the pointers, but a
// misspelt string still compiles. Renaming a C++ member therefore leaves its registered name as it
// was until the string is changed too.
void RegisterContentAssets() {
    // The common fields are listed once, on the base. The asset entries below name ContentAsset as
    // their Base and list just the members they add, so a new shared field belongs here and not in
    // each of them.
    TypeRegistry::Register<ContentAsset>("", "ContentAsset", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("Icon", &ContentAsset::Icon)
        .Field("AlternativeIcon", &ContentAsset::AlternativeIcon)
        .Field("AlternativeIcon2", &ContentAsset::AlternativeIcon2)
        .Field("Name", &ContentAsset::Name)
        .Field("SubCategory", &ContentAsset::SubCategory)
        .Field("CannotBeReceived", &ContentAsset::CannotBeReceived)
        .Field("PriceOverride", &ContentAsset::PriceOverride);
    // Values are listed by hand. A kind added to the C++ enum stays without a registered name
    // until a line is added here.
    TypeRegistry::RegisterNested<ContentAsset::AssetType, ContentAsset>("AssetType")
        .Value("None", ContentAsset::AssetType::None)
        .Value("Level", ContentAsset::AssetType::Level)
        .Value("Valve", ContentAsset::AssetType::Valve)
        .Value("CreamSkin", ContentAsset::AssetType::CreamSkin)
        .Value("Shape", ContentAsset::AssetType::Shape)
        .Value("Confiture", ContentAsset::AssetType::Confiture)
        .Value("InteriorObject", ContentAsset::AssetType::InteriorObject);
    // ValveAsset and ConfitureAsset register no fields of their own, but each still needs an entry
    // to have its own name, base and constructor.
    TypeRegistry::Register<ValveAsset>("", "ValveAsset", kGameAssembly).Base<ContentAsset>().Constructor<>();
    TypeRegistry::Register<ConfitureAsset>("", "ConfitureAsset", kGameAssembly)
        .Base<ContentAsset>()
        .Constructor<>();
    // The amplitude samples and their count are left out because PrecalculateAmps derives them
    // from AmplitudeCurve on demand.
    TypeRegistry::Register<CreamSkinAsset>("", "CreamSkinAsset", kGameAssembly)
        .Base<ContentAsset>()
        .Constructor<>()
        .Field("Material", &CreamSkinAsset::Material)
        .Field("SkinMeshGenerator", &CreamSkinAsset::SkinMeshGenerator)
        .Field("MeshTwistingAngle", &CreamSkinAsset::MeshTwistingAngle)
        .Field("TextureTwistingAngle", &CreamSkinAsset::TextureTwistingAngle)
        .Field("TextureLengthScale", &CreamSkinAsset::TextureLengthScale)
        .Field("TextureWidthScale", &CreamSkinAsset::TextureWidthScale)
        .Field("AmplitudeCurve", &CreamSkinAsset::AmplitudeCurve)
        .Field("FXColor", &CreamSkinAsset::FXColor);
    // The collected colliders, the caption references and the animation counters are left out:
    // they are state of a living shape. The leading underscore does not mark that difference, as
    // _animator is registered while _animTime is not.
    TypeRegistry::Register<Shape>("", "Shape", kGameAssembly)
        .Base<ContentAsset>()
        .Constructor<>()
        .Field("HasSet", &Shape::HasSet)
        .Field("LengthSize", &Shape::LengthSize)
        .Field("IsFinalShape", &Shape::IsFinalShape)
        .Field("selfType", &Shape::selfType)
        .Field("FinalShape", &Shape::FinalShape)
        .Field("_animator", &Shape::_animator)
        .Field("CreamSpawnPoint", &Shape::CreamSpawnPoint);
    // None and Shape are two names for the value 0, so both names lead to the same value, and the
    // number 0 alone cannot tell which name was meant.
    TypeRegistry::RegisterNested<Shape::Type, Shape>("Type")
        .Value("None", Shape::Type::None)
        .Value("Shape", Shape::Type::Shape)
        .Value("Obstacle", Shape::Type::Obstacle)
        .Value("FinalObject", Shape::Type::FinalObject)
        .Value("FeverModeStartPlate", Shape::Type::FeverModeStartPlate);
    TypeRegistry::Register<InteriorObjectAsset>("", "InteriorObjectAsset", kGameAssembly)
        .Base<ContentAsset>()
        .Constructor<>()
        .Field("FX", &InteriorObjectAsset::FX)
        .Field("PreviewModel", &InteriorObjectAsset::PreviewModel);
    // Only the pivot and the two curves are described. The animation lengths and their reciprocals
    // are computed from the curves in Awake, and the state, timer and callback belong to a running
    // animation.
    TypeRegistry::Register<InteriorUpgradeAnimation>("", "InteriorUpgradeAnimation", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("pivot", &InteriorUpgradeAnimation::pivot)
        .Field("CreatingScaleCurve", &InteriorUpgradeAnimation::CreatingScaleCurve)
        .Field("DestroyScaleCurve", &InteriorUpgradeAnimation::DestroyScaleCurve);
    // A plain record with neither Base nor Constructor in its entry; LevelAsset holds a vector of
    // these by value in ColorSchemes.
    TypeRegistry::Register<ColorScheme>("", "ColorScheme", kGameAssembly)
        .Field("BackgroundBright", &ColorScheme::BackgroundBright)
        .Field("BackgroundDark", &ColorScheme::BackgroundDark);
    // Some defaults carry meaning: OverrideCoinsReward starts at -1, which stands for the room
    // config's reward, whereas 0 is not negative and so counts as an override. Empty override
    // names likewise select the player's own valve or skin.
    TypeRegistry::Register<LevelAsset>("", "LevelAsset", kGameAssembly)
        .Base<ContentAsset>()
        .Constructor<>()
        .Field("levelBalanceData", &LevelAsset::levelBalanceData)
        .Field("Generator", &LevelAsset::Generator)
        .Field("FinishAnimationObject", &LevelAsset::FinishAnimationObject)
        .Field("TypeOfDeliveredObject", &LevelAsset::TypeOfDeliveredObject)
        .Field("FinalJar", &LevelAsset::FinalJar)
        .Field("ValveAssetOverrideName", &LevelAsset::ValveAssetOverrideName)
        .Field("ColorSchemes", &LevelAsset::ColorSchemes)
        .Field("CreamSkinName", &LevelAsset::CreamSkinName)
        .Field("OverrideCoinsReward", &LevelAsset::OverrideCoinsReward)
        .Field("MinStarsCount", &LevelAsset::MinStarsCount)
        .Field("BaseUIColor", &LevelAsset::BaseUIColor);
    // Registered after its owner, although the owner's field TypeOfDeliveredObject already uses
    // this enum; the other nested types here follow their owners in the same way.
    TypeRegistry::RegisterNested<LevelAsset::DeliveredObjectType, LevelAsset>("DeliveredObjectType")
        .Value("None", LevelAsset::DeliveredObjectType::None)
        .Value("CommonBox", LevelAsset::DeliveredObjectType::CommonBox)
        .Value("PlasticBox", LevelAsset::DeliveredObjectType::PlasticBox)
        .Value("MetallicBox", LevelAsset::DeliveredObjectType::MetallicBox)
        .Value("SoapBox", LevelAsset::DeliveredObjectType::SoapBox)
        .Value("FastFoodBox", LevelAsset::DeliveredObjectType::FastFoodBox);
}

// Covers the records and scriptable objects that list and group content, as opposed to the assets
// themselves.
void RegisterCatalogue() {
    // Registered names keep the exact case of the members: this record has "name" and
    // "priceOverride" where ContentAsset has "Name" and "PriceOverride". The two sets are
    // separate, so a change to one does not carry over to the other.
    TypeRegistry::Register<ContentItemInfo>("", "ContentItemInfo", kGameAssembly)
        .Field("name", &ContentItemInfo::name)
        .Field("cannotBeReceived", &ContentItemInfo::cannotBeReceived)
        .Field("priceOverride", &ContentItemInfo::priceOverride)
        .Field("assetType", &ContentItemInfo::assetType)
        .Field("tags", &ContentItemInfo::tags)
        .Field("order", &ContentItemInfo::order)
        .Field("subCategory", &ContentItemInfo::subCategory);
    TypeRegistry::Register<ContentItem>("", "ContentItem", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("info", &ContentItem::info)
        .Field("asset", &ContentItem::asset);
    // Uses the same three icon names as ContentAsset, but as members of a separate object; neither
    // entry inherits them from the other.
    TypeRegistry::Register<ContentItemIconRef>("", "ContentItemIconRef", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("Icon", &ContentItemIconRef::Icon)
        .Field("AlternativeIcon", &ContentItemIconRef::AlternativeIcon)
        .Field("AlternativeIcon2", &ContentItemIconRef::AlternativeIcon2);
    TypeRegistry::Register<ContentItemsLibrary>("", "ContentItemsLibrary", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("elements", &ContentItemsLibrary::elements);
    using CollectionElement = ContentItemsLibrary::ContentItemsCollectionElement;
    // The element is a plain record without Base or Constructor, registered under the library that
    // owns it.
    TypeRegistry::RegisterNested<CollectionElement, ContentItemsLibrary>("ContentItemsCollectionElement")
        .Field("RelativePath", &CollectionElement::RelativePath)
        .Field("Info", &CollectionElement::Info);
    TypeRegistry::Register<ContentItemsGroup>("", "ContentItemsGroup", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("groupName", &ContentItemsGroup::groupName)
        .Field("icon", &ContentItemsGroup::icon)
        .Field("elements", &ContentItemsGroup::elements);
    TypeRegistry::RegisterNested<ContentItemsGroup::Element, ContentItemsGroup>("Element")
        .Field("tag", &ContentItemsGroup::Element::tag)
        .Field("subgroup", &ContentItemsGroup::Element::subgroup);
    TypeRegistry::Register<ContentSource>("", "ContentSource", kGameAssembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("targetDirectory", &ContentSource::targetDirectory);
}

}  // namespace

void RegisterContentTypes() {
    // Content fields refer to config types, for example LevelAsset's reference to
    // LevelBalanceData, so the config types are registered ahead of the content.
    RegisterConfigTypes();
    RegisterContentAssets();
    RegisterCatalogue();
}
