/*
 * Gives the shared spellings of three kinds of names: availability parameters, failure reasons and
 * predefined placements. The parameter and placement names serve as text keys in the maps of the
 * parameter library and the placements controller, where a lookup succeeds only on an exact match.
 * Code that registers an entry and code that asks for it should therefore both use the constant.
 */
#pragma once

namespace Modules::Advertising {

// The names of the availability parameters.
struct AdAvailabilityParameterType {
    // Has the same text as DefaultPlacement, but the two do not clash: this one is looked up among
    // a module's parameters, the other among its placements.
    static constexpr const char* DefaultParameter = "Default";
    static constexpr const char* PersonalDataNotDeleted = "PersonalDataNotDeleted";
    static constexpr const char* DelayBetweenInterstitials = "DelayBetweenInterstitials";
    // The spelling of the value is part of the key, so changing it must go together with any place
    // that writes the text out by hand.
    static constexpr const char* MinLevelForIntestitialShowing = "MinLevelForIntestitialShowing";
    static constexpr const char* GalleryOpenInterstitialAvailable = "GalleryOpenInterstitialAvailable";
    static constexpr const char* GalleryCloseInterstitialAvailable = "GalleryCloseInterstitialAvailable";
    static constexpr const char* SettingsOpenInterstitialAvailable = "SettingsOpenInterstitialAvailable";
    static constexpr const char* SettingsCloseInterstitialAvailable = "SettingsCloseInterstitialAvailable";
    static constexpr const char* AfterBackgroundInterstitialAvailable =
        "AfterBackgroundInterstitialAvailable";
    // A separate key from InactivityInterstitialAvailable; a placement that needs both checks has
    // to list both.
    static constexpr const char* CanShowInactivityInterstitial = "CanShowInactivityInterstitial";
    static constexpr const char* BeforeResultInterstitialAvailable = "BeforeResultInterstitialAvailable";
    static constexpr const char* AfterResultInterstitialAvailable = "AfterResultInterstitialAvailable";
    static constexpr const char* InGameRestartInterstitialAvailable = "InGameRestartInterstitialAvailable";
    static constexpr const char* NineChestInterstitialAvailable = "NineChestInterstitialAvailable";
    static constexpr const char* InactivityInterstitialAvailable = "InactivityInterstitialAvailable";
    static constexpr const char* InterstitialBetweenLevelSegmentsAvailable =
        "InterstitialBetweenLevelSegmentsAvailable";
    static constexpr const char* DelayBetweenInactivityInterstitials = "DelayBetweenInactivityInterstitials";
    static constexpr const char* CrossPromoAbTestDataExist = "CrossPromoAbTestDataExist";
    static constexpr const char* UpdateCrossPromoDailyData = "UpdateCrossPromoDailyData";
    static constexpr const char* CrossPromoPresentationOffset = "CrossPromoPresentationOffset";
    static constexpr const char* CrossPromoDailyLimit = "CrossPromoDailyLimit";
    static constexpr const char* DefaultCrossPromoAvailability = "DefaultCrossPromoAvailability";
    static constexpr const char* MinLevelForBannerShowing = "MinLevelForBannerShowing";
};

// The reasons reported with an availability check that fails.
struct AdAvailabilityErrorType {
    // These are plain pointers to text: compare them as strings, since == between two const char*
    // values compares addresses.
    static constexpr const char* NoAdAvailable = "NoAdAvailable";
    static constexpr const char* AdIsShowing = "AdIsShowing";
    static constexpr const char* NoAdServiceAvailable = "NoAdServiceAvailable";
    static constexpr const char* NoInternet = "NoInternet";
};

}  // namespace Modules::Advertising

namespace Modules::General::Abstraction {

// The names of the predefined placements.
struct AdPlacementType {
    static constexpr const char* GalleryOpen = "GalleryOpen";
    static constexpr const char* GalleryClose = "GalleryClose";
    static constexpr const char* SettingsOpen = "SettingsOpen";
    static constexpr const char* SettingsClose = "SettingsClose";
    static constexpr const char* Background = "Background";
    static constexpr const char* Inactivity = "Inactivity";
    static constexpr const char* BeforeResult = "BeforeResult";
    static constexpr const char* AfterResult = "AfterResult";
    static constexpr const char* InGameRestart = "InGameRestart";
    // The one placement here whose text differs in wording from its constant; a lookup for
    // "NineChests" would not find it.
    static constexpr const char* NineChests = "9ChestInterstitial";
    static constexpr const char* NextLevelSegment = "NextLevelSegment";
    // The fallback key: when a module has no placement of the requested name, the controller
    // builds one from the placement registered under this name, and refuses the request if that is
    // absent too.
    static constexpr const char* DefaultPlacement = "Default";
    // Only the exact text "Default" acts as the fallback, so this placement is used just when it
    // is asked for by its full name.
    static constexpr const char* DefaultPlacementWithoutTimeAndMinLevelLimit =
        "Default_WithoutTimeAndMinLevelLimit";
    static constexpr const char* DefaultCrossPromoPlacement = "DefaultCrossPromo";
};

}  // namespace Modules::General::Abstraction
