/*
 * Holds the string keys by which sounds and music are asked for. A key given to SoundManager is
 * matched exactly, case included, against the names of the template links, so a changed literal
 * here needs the same change in the asset name. A key that matches no link is logged as an error
 * and plays nothing. The views point at string literals, which live as long as the program, so
 * they can be kept and passed freely.
 */
#pragma once

#include <string_view>

// The keys of every sound and music the game plays, as the sound lists name their templates (spellings
// included).
struct AudioKeys {
    // The grouping serves the calling code only: SoundManager takes the category from the
    // container that lists the template, not from the struct here.
    struct UI {
        // The constant and its text differ here; the lookup sees only the text.
        static constexpr std::string_view Click = "ClickButtons";
        static constexpr std::string_view UnlockedNewObject = "UnlockedNewObject";
        static constexpr std::string_view Win = "Win";
        static constexpr std::string_view Applause = "Applause";
        static constexpr std::string_view ChestOpen = "ChestOpen";
        static constexpr std::string_view Coins = "Coins";
        static constexpr std::string_view DessertUnlock = "DessertUnlock";
        static constexpr std::string_view PopupCloud = "PopupCloud";
        static constexpr std::string_view Star01 = "Star01";
        static constexpr std::string_view Star02 = "Star02";
        static constexpr std::string_view Star03 = "Star03";
        static constexpr std::string_view UpgradeDevice = "UpgradeDevice";
        // Resolves to the template named without the digit.
        static constexpr std::string_view Unlocked2 = "Unlocked";
        // The odd spelling is part of the key and must stay equal to the template's name.
        static constexpr std::string_view ShopRespanwObjects = "ShopRespanwObjects";
        static constexpr std::string_view ConfettiDrop = "ConfettiDrop";
        static constexpr std::string_view BarUpgrade = "BarUpgrade";
        static constexpr std::string_view Whoosh = "Whoosh";
        static constexpr std::string_view StarMini1 = "StarMini1";
        static constexpr std::string_view StarMini2 = "StarMini2";
        static constexpr std::string_view StarMini3 = "StarMini3";
        static constexpr std::string_view CardsDisappear = "CardsDisappear";
        static constexpr std::string_view CardsFlip = "CardsFlip";
        static constexpr std::string_view CardsRespawn = "CardsRespawn";
        static constexpr std::string_view CardsShuffle = "CardsShuffle";
        static constexpr std::string_view CardsWin = "CardsWin";
    };

    struct Gameplay {
        static constexpr std::string_view CreamLoop = "CreamLoop";
        // The text is longer than the constant's name, so search the assets by the text.
        static constexpr std::string_view Fireworks = "FireworksLevelComplete";
        static constexpr std::string_view Block = "Block";
        static constexpr std::string_view Box = "Box";
        static constexpr std::string_view BoxPlastic = "BoxPlastic";
        static constexpr std::string_view BoxGold = "BoxGold";
        static constexpr std::string_view BoxBurger = "BoxBurger";
        static constexpr std::string_view KeyCollect = "KeyCollect";
        static constexpr std::string_view BreakStick = "BreakStick";
        static constexpr std::string_view FeverMode_intrigue = "FeverMode_intrigue";
        static constexpr std::string_view FeverMode_on = "FeverMode_on";
        static constexpr std::string_view FeverMode_off = "FeverMode_off";
    };

    struct Music {
        static constexpr std::string_view MusicMetagame = "music01";
        static constexpr std::string_view MusicGameplay = "musicIngame";
    };
};
