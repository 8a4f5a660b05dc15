#pragma once
// The 45 lines of "balance.txt" (B0 to B44), named once: code asks the record
// for `balance(Balance::UndoPrice)`, never for a line number. The table below
// gives each line what it means and the values it may hold; reading the file
// checks every line against it.

#include <array>
#include <climits>

struct Balance {
    enum Line : int {
        LeastKind1Gold, // each kind-1 candy gives a random amount in [least, most]
        MostKind1Gold,
        Kind2Gold,
        Kind3Gold,
        Kind4Gold,
        Kind5DiamondsFirstPlay, // kind 5 and 6 give diamonds on a level's first play,
        Kind6DiamondsFirstPlay,
        Kind5GoldReplay, // and gold when it is played again
        Kind6GoldReplay,
        FirstWinGold,
        VideoGold,
        GoldPack1Price,
        GoldPack1Gold,
        GoldPack2Price,
        GoldPack2Gold,
        GoldPack3Price,
        GoldPack3Gold,
        VideoDiamonds,
        DiamondPack1Price, // "Small gems"
        DiamondPack1Diamonds,
        DiamondPack2Price, // "Medium gems"
        DiamondPack2Diamonds,
        DiamondPack3Price, // "Greate gems"
        DiamondPack3Diamonds,
        VideoLives,
        LifePack1Price,
        LifePack1Lives,
        LifePack2Price,
        LifePack2Lives,
        LifePack3Price,
        LifePack3Lives,
        Combo1Price,
        Combo1Lives,
        Combo1Gold,
        Combo1Diamonds,
        Combo2Price,
        Combo2Lives,
        Combo2Gold,
        Combo2Diamonds,
        UndoPrice, // in gold
        MostUndos,
        ResetPrice, // in gold
        MostResets,
        HammerPrice, // in diamonds
        MostHammers,
        LineCount
    };
};

// What one line holds and the values it may take. Every line is a price, an
// amount or a limit: one below 0 would pay the player for buying.
struct BalanceRange {
    Balance::Line line;
    int least;
    int most;
};

inline constexpr std::array<BalanceRange, Balance::LineCount> kBalanceRanges{{
    {Balance::LeastKind1Gold, 0, INT_MAX},
    {Balance::MostKind1Gold, 0, INT_MAX},
    {Balance::Kind2Gold, 0, INT_MAX},
    {Balance::Kind3Gold, 0, INT_MAX},
    {Balance::Kind4Gold, 0, INT_MAX},
    {Balance::Kind5DiamondsFirstPlay, 0, INT_MAX},
    {Balance::Kind6DiamondsFirstPlay, 0, INT_MAX},
    {Balance::Kind5GoldReplay, 0, INT_MAX},
    {Balance::Kind6GoldReplay, 0, INT_MAX},
    {Balance::FirstWinGold, 0, INT_MAX},
    {Balance::VideoGold, 0, INT_MAX},
    {Balance::GoldPack1Price, 0, INT_MAX},
    {Balance::GoldPack1Gold, 0, INT_MAX},
    {Balance::GoldPack2Price, 0, INT_MAX},
    {Balance::GoldPack2Gold, 0, INT_MAX},
    {Balance::GoldPack3Price, 0, INT_MAX},
    {Balance::GoldPack3Gold, 0, INT_MAX},
    {Balance::VideoDiamonds, 0, INT_MAX},
    {Balance::DiamondPack1Price, 0, INT_MAX},
    {Balance::DiamondPack1Diamonds, 0, INT_MAX},
    {Balance::DiamondPack2Price, 0, INT_MAX},
    {Balance::DiamondPack2Diamonds, 0, INT_MAX},
    {Balance::DiamondPack3Price, 0, INT_MAX},
    {Balance::DiamondPack3Diamonds, 0, INT_MAX},
    {Balance::VideoLives, 0, INT_MAX},
    {Balance::LifePack1Price, 0, INT_MAX},
    {Balance::LifePack1Lives, 0, INT_MAX},
    {Balance::LifePack2Price, 0, INT_MAX},
    {Balance::LifePack2Lives, 0, INT_MAX},
    {Balance::LifePack3Price, 0, INT_MAX},
    {Balance::LifePack3Lives, 0, INT_MAX},
    {Balance::Combo1Price, 0, INT_MAX},
    {Balance::Combo1Lives, 0, INT_MAX},
    {Balance::Combo1Gold, 0, INT_MAX},
    {Balance::Combo1Diamonds, 0, INT_MAX},
    {Balance::Combo2Price, 0, INT_MAX},
    {Balance::Combo2Lives, 0, INT_MAX},
    {Balance::Combo2Gold, 0, INT_MAX},
    {Balance::Combo2Diamonds, 0, INT_MAX},
    {Balance::UndoPrice, 0, INT_MAX},
    {Balance::MostUndos, 0, INT_MAX},
    {Balance::ResetPrice, 0, INT_MAX},
    {Balance::MostResets, 0, INT_MAX},
    {Balance::HammerPrice, 0, INT_MAX},
    {Balance::MostHammers, 0, INT_MAX},
}};

// The table is in line order, so a line's range is kBalanceRanges[line].
constexpr bool balanceRangesInLineOrder() {
    for (int line = 0; line < Balance::LineCount; ++line) {
        if (kBalanceRanges[static_cast<std::size_t>(line)].line != line) {
            return false;
        }
    }
    return true;
}
static_assert(balanceRangesInLineOrder(), "kBalanceRanges must list the lines in order");
// The lines that other files of the game's data refer to by number.
static_assert(Balance::FirstWinGold == 9 && Balance::VideoGold == 10 && Balance::VideoDiamonds == 17 &&
                  Balance::VideoLives == 24 && Balance::Combo1Price == 31 && Balance::Combo2Price == 35 &&
                  Balance::UndoPrice == 39 && Balance::MostHammers == 44 && Balance::LineCount == 45,
              "the names must keep the lines of balance.txt");
