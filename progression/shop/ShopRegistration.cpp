/*
 * Describes the shop's behaviours, with their nested enums and settings, to the engine's type
 * registry. Each entry ties a type name to a C++ type, and each field or enum entry ties a string
 * to a member pointer or a value. The strings are independent of the C++ identifiers, so renaming
 * a member leaves its registered name as it was. Gameplay types are registered first, and nested
 * types follow the type that owns them.
 */
#include "progression/shop/ShopRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "gameplay/GameplayRegistration.h"
#include "progression/shop/NewIconHelper.h"
#include "progression/shop/PagesHandler.h"
#include "progression/shop/ScrollRectHandler.h"
#include "progression/shop/ShopBox.h"
#include "progression/shop/ShopItem.h"
#include "progression/shop/ShopItemsGrid.h"
#include "progression/shop/ShopItemsScroll.h"
#include "progression/shop/ShopTabsHandler.h"

namespace {

// Unity's default assembly for project scripts; the top-level types below are registered under it.
constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

// A new shop behaviour, or a new field meant to be known by name, needs its own entry here;
// declaring it in the class does not add it.
void RegisterShopTypes() {
    using Engine::TypeRegistry;
    // Runs before the shop's own entries, so the gameplay types are in the registry by the time
    // these are added.
    RegisterGameplayTypes();

    // Covers the cell's visual parts and bounce settings. The item shown, the forced looks and the
    // event tokens are run-time state and stay out.
    TypeRegistry::Register<ShopItem>("", "ShopItem", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("background", &ShopItem::background)
        .Field("unknownItemIcon", &ShopItem::unknownItemIcon)
        .Field("itemIcon", &ShopItem::itemIcon)
        .Field("newIcon", &ShopItem::newIcon)
        .Field("selectedFrame", &ShopItem::selectedFrame)
        .Field("button", &ShopItem::button)
        .Field("highlightItemCurve", &ShopItem::highlightItemCurve)
        .Field("highlightTargetScale", &ShopItem::highlightTargetScale)
        .Field("highlightDuration", &ShopItem::highlightDuration);
    // Its one registered field is the list of types it listens for.
    TypeRegistry::Register<NewIconHelper>("", "NewIconHelper", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("listeningTypes", &NewIconHelper::listeningTypes);

    // The dot's image and the two state icons are registered here, while its state enum gets a
    // separate entry below.
    TypeRegistry::Register<PageDot>("", "PageDot", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("icon", &PageDot::icon)
        .Field("activeStateIcon", &PageDot::activeStateIcon)
        .Field("inactiveStateIcon", &PageDot::inactiveStateIcon);
    // Enum values are registered by name, each paired with its C++ constant, so reordering the
    // constants does not change what a name refers to.
    TypeRegistry::RegisterNested<PageDot::PageDotState, PageDot>("PageDotState")
        .Value("Inactive", PageDot::PageDotState::Inactive)
        .Value("Active", PageDot::PageDotState::Active);
    // Just the dot template is registered; the page count and starting page arrive through Init
    // when ShopItemsScroll builds its pages.
    TypeRegistry::Register<PagesHandler>("", "PagesHandler", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("pageDotTemplate", &PagesHandler::pageDotTemplate);
    // Has no fields to register. The begin and end drag interfaces are declared beside the base
    // class; the drag state this type reports is what holds back snapping in ShopItemsScroll.
    TypeRegistry::Register<ScrollRectHandler>("", "ScrollRectHandler", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Interface<Engine::IBeginDragHandler>()
        .Interface<Engine::IEndDragHandler>()
        .Constructor<>();

    // The cached itemsPerPage is left out because it is derived from columnsNum, rowsNum and
    // availableItems, which are registered.
    TypeRegistry::Register<ShopItemsGrid>("", "ShopItemsGrid", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("gridLayout", &ShopItemsGrid::gridLayout)
        .Field("columnsNum", &ShopItemsGrid::columnsNum)
        .Field("rowsNum", &ShopItemsGrid::rowsNum)
        .Field("minimalSpacing", &ShopItemsGrid::minimalSpacing)
        .Field("maximalSpacing", &ShopItemsGrid::maximalSpacing)
        .Field("availableItems", &ShopItemsGrid::availableItems)
        .Field("scaleCurve", &ShopItemsGrid::scaleCurve)
        .Field("scaleDuration", &ShopItemsGrid::scaleDuration)
        .Field("delayBetweenItems", &ShopItemsGrid::delayBetweenItems);
    // References come first, then the tuning values for borders, swipes, snapping and the reveal
    // scroll. The active and pooled grids are left out, since Init creates them from
    // shopGridTemplate, as are the drag and snap states.
    TypeRegistry::Register<ShopItemsScroll>("", "ShopItemsScroll", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("shopGridTemplate", &ShopItemsScroll::shopGridTemplate)
        .Field("pagesHandler", &ShopItemsScroll::pagesHandler)
        .Field("gridsLayout", &ShopItemsScroll::gridsLayout)
        .Field("gridRect", &ShopItemsScroll::gridRect)
        .Field("tabRect", &ShopItemsScroll::tabRect)
        .Field("scrollRect", &ShopItemsScroll::scrollRect)
        .Field("scrollRectHandler", &ShopItemsScroll::scrollRectHandler)
        .Field("touchBlocker", &ShopItemsScroll::touchBlocker)
        .Field("particleEffect", &ShopItemsScroll::particleEffect)
        .Field("nextItemOffset", &ShopItemsScroll::nextItemOffset)
        .Field("scrollMaxBorderOffset", &ShopItemsScroll::scrollMaxBorderOffset)
        .Field("maxSwipeTimeForPageChange", &ShopItemsScroll::maxSwipeTimeForPageChange)
        .Field("minSwipeDistanceToPageChange", &ShopItemsScroll::minSwipeDistanceToPageChange)
        .Field("snappingCurve", &ShopItemsScroll::snappingCurve)
        .Field("snappingCellTime", &ShopItemsScroll::snappingCellTime)
        .Field("maxSpeedForSnapping", &ShopItemsScroll::maxSpeedForSnapping)
        .Field("showItemScrollDuration", &ShopItemsScroll::showItemScrollDuration);

    using TabButton = ShopTabButtonHandler;
    // The alias only shortens the member pointers; the registered name remains the full class
    // name.
    TypeRegistry::Register<TabButton>("", "ShopTabButtonHandler", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("button", &TabButton::button)
        .Field("background", &TabButton::background)
        .Field("icon", &TabButton::icon)
        .Field("newAvailableIcon", &TabButton::newAvailableIcon)
        .Field("activeStateSettings", &TabButton::activeStateSettings)
        .Field("inactiveStateSettings", &TabButton::inactiveStateSettings);
    // Registered under the tab button as its owner, in the same way as the page dot's state.
    TypeRegistry::RegisterNested<TabButton::ShopTabButtonState, TabButton>("ShopTabButtonState")
        .Value("Inactive", TabButton::ShopTabButtonState::Inactive)
        .Value("Active", TabButton::ShopTabButtonState::Active);
    // A plain group of values: unlike the behaviours it declares neither a base nor a constructor
    // here.
    TypeRegistry::RegisterNested<TabButton::ShopTabButtonSettings, TabButton>("ShopTabButtonSettings")
        .Field("background", &TabButton::ShopTabButtonSettings::background)
        .Field("icon", &TabButton::ShopTabButtonSettings::icon)
        .Field("iconOffset", &TabButton::ShopTabButtonSettings::iconOffset)
        .Field("iconSize", &TabButton::ShopTabButtonSettings::iconSize);
    // The itemsScroll field links the tabs to the pages registered above, and tabsSettings has its
    // nested type described next.
    TypeRegistry::Register<ShopTabsHandler>("", "ShopTabsHandler", kGameAssembly)
        .Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("tabTitle", &ShopTabsHandler::tabTitle)
        .Field("itemsScroll", &ShopTabsHandler::itemsScroll)
        .Field("initialTabType", &ShopTabsHandler::initialTabType)
        .Field("tabsSettings", &ShopTabsHandler::tabsSettings)
        .Field("bannedOpenningTypes", &ShopTabsHandler::bannedOpenningTypes);
    // Joins an asset type, a tab button and a title in one nested entry.
    TypeRegistry::RegisterNested<ShopTabsHandler::ShopTabSettings, ShopTabsHandler>("ShopTabSettings")
        .Field("assetsType", &ShopTabsHandler::ShopTabSettings::assetsType)
        .Field("buttonHandler", &ShopTabsHandler::ShopTabSettings::buttonHandler)
        .Field("title", &ShopTabsHandler::ShopTabSettings::title);
    // Derives from UIMessageBox where the other classes here derive from Engine::Behaviour, so
    // that is the base named. The fields listed are the box's own, among them the tabs handler
    // through which it reaches the tabs.
    TypeRegistry::Register<ShopBox>("", "ShopBox", kGameAssembly)
        .Base<UIMessageBox>()
        .Constructor<>()
        .Field("closeButton", &ShopBox::closeButton)
        .Field("openNowButton", &ShopBox::openNowButton)
        .Field("shapeProgressRoot", &ShopBox::shapeProgressRoot)
        .Field("openNowPriceText", &ShopBox::openNowPriceText)
        .Field("watchAdButton", &ShopBox::watchAdButton)
        .Field("watchAdPrizeText", &ShopBox::watchAdPrizeText)
        .Field("tabsHandler", &ShopBox::tabsHandler)
        .Field("openNowButtonImage", &ShopBox::openNowButtonImage)
        .Field("openNowButtonSpriteOn", &ShopBox::openNowButtonSpriteOn)
        .Field("openNowButtonSpriteOff", &ShopBox::openNowButtonSpriteOff)
        .Field("eventSystem", &ShopBox::eventSystem);
}
