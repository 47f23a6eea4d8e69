/*
 * Describes the ad tuning asset, the A/B data and the player facts to the type registry, all under
 * one assembly name. The ad module's own registration runs first. Each entry ties a type to its
 * text name, its base or interfaces and a default constructor, and the tuning asset also lists its
 * fields by name.
 */
#include "shell/advertising/AdvertisingRegistration.h"

#include "ads_analytics/advertising/AdContractData.h"
#include "ads_analytics/advertising/AdvertisingRegistration.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "shell/advertising/AdsData.h"
#include "shell/advertising/AdvertisingAbTestData.h"
#include "shell/advertising/AdvertisingNecessaryInfo.h"

void RegisterAdvertisingTypes() {
    using Engine::TypeRegistry;
    using namespace Modules::General::Abstraction;
    constexpr const char* assembly = "Assembly-CSharp";
    // The qualification matters: the unqualified name would find this very function and recurse
    // without end.
    Modules::RegisterAdvertisingTypes();

    // Each string is paired by hand with a member pointer, and the compiler cannot tell whether
    // the two match. A member added to AdsData stays unknown to the registry until it gets a line
    // here.
    TypeRegistry::Register<AdsData>("", "AdsData", assembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("minLevelForInterstitialShowing", &AdsData::minLevelForInterstitialShowing)
        .Field("minLevelForBannerShowing", &AdsData::minLevelForBannerShowing)
        .Field("delayBetweenInterstitials", &AdsData::delayBetweenInterstitials)
        .Field("isNeedShowInterstitialAfterResult", &AdsData::isNeedShowInterstitialAfterResult)
        .Field("isNeedShowInterstitialBeforeResult", &AdsData::isNeedShowInterstitialBeforeResult)
        .Field("isNeedShowInterstitialAfterBackground", &AdsData::isNeedShowInterstitialAfterBackground)
        .Field("isNeedShowInactivityInterstitial", &AdsData::isNeedShowInactivityInterstitial)
        .Field("delayBetweenInactivityInterstitials", &AdsData::delayBetweenInactivityInterstitials)
        .Field("isNeedShowSettingsOpenInterstitials", &AdsData::isNeedShowSettingsOpenInterstitials)
        .Field("isNeedShowSettingsCloseInterstitials", &AdsData::isNeedShowSettingsCloseInterstitials)
        .Field("isNeedShowGalleryOpenInterstitials", &AdsData::isNeedShowGalleryOpenInterstitials)
        .Field("isNeedShowGalleryCloseInterstitials", &AdsData::isNeedShowGalleryCloseInterstitials)
        .Field("isNeedShowInGameRestartInterstitial", &AdsData::isNeedShowInGameRestartInterstitial)
        .Field("isNeedShow9ChestInterstitial", &AdsData::isNeedShow9ChestInterstitial)
        .Field("isNeedShowInterstitialAfterSegment", &AdsData::isNeedShowInterstitialAfterSegment);
    TypeRegistry::Register<AdvertisingAbTestData>("", "AdvertisingAbTestData", assembly)
        .Interface<Modules::Advertising::IInGameAdvertisingAbTestData>()
        .Interface<IAbTestRewardSettingsData>()
        .Constructor<>();
    // Construction alone subscribes to nothing; an instance raises its events only after
    // InitListeners has been called on it.
    TypeRegistry::Register<Code::Advertising::AdvertisingNecessaryInfo>("Code.Advertising",
                                                                        "AdvertisingNecessaryInfo", assembly)
        .Interface<IAdvertisingNecessaryInfo>()
        .Constructor<>();
}
