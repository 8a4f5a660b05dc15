/*
 * Builds store offers from constant tables whose entries are not amounts but the balance lines
 * under which the database is asked for them. A getter checks its index, has the row's numbers
 * read from the database and gives the caller a new handle. No offer is kept here, so the balance
 * is read again at each call.
 */
#include "economy/StoreOffers.h"

#include "player/BalanceLines.h"
#include "player/Database.h"

#include <array>

namespace {
// Balance lines of an offer's numbers.
struct PackLines {
    int price;    // -1: the video offer, priced 0
    int received; // what it gives
};
// The row's place in the table is the index callers pass, so moving a row changes which offer they
// get. The -1 in row 0 is a mark and not a balance line; packNumbers tests for it before it looks
// a price up.
constexpr std::array<PackLines, 4> kLifeLines{{{-1, Balance::VideoLives},
                                               {Balance::LifePack1Price, Balance::LifePack1Lives},
                                               {Balance::LifePack2Price, Balance::LifePack2Lives},
                                               {Balance::LifePack3Price, Balance::LifePack3Lives}}};
constexpr std::array<PackLines, 4> kGoldLines{{{-1, Balance::VideoGold},
                                               {Balance::GoldPack1Price, Balance::GoldPack1Gold},
                                               {Balance::GoldPack2Price, Balance::GoldPack2Gold},
                                               {Balance::GoldPack3Price, Balance::GoldPack3Gold}}};
constexpr std::array<PackLines, 4> kDiamondLines{
    {{-1, Balance::VideoDiamonds},
     {Balance::DiamondPack1Price, Balance::DiamondPack1Diamonds},
     {Balance::DiamondPack2Price, Balance::DiamondPack2Diamonds},
     {Balance::DiamondPack3Price, Balance::DiamondPack3Diamonds}}};
// Runs beside kDiamondLines: one index picks both the numbers and the product, so the two must
// keep the same length and order.
const std::array<const char*, 4> kDiamondProducts{"", "Small gems", "Medium gems", "Greate gems"};

// Unlike in PackLines, a price here must be a real balance line: getComboPack looks it up without
// testing for a negative.
struct ComboLines {
    const char* product;
    int price, lives, coins, diamonds;
};
constexpr std::array<ComboLines, 2> kComboLines{{
    {"combo1", Balance::Combo1Price, Balance::Combo1Lives, Balance::Combo1Gold, Balance::Combo1Diamonds},
    {"combo2", Balance::Combo2Price, Balance::Combo2Lives, Balance::Combo2Gold, Balance::Combo2Diamonds},
}};

// The sign is tested before the cast, so a negative index is never turned into a huge unsigned
// one. With a count of 4, index 3 passes while 4 and -1 do not.
bool inRange(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// The offer's numbers from the balance values: what it gives, then its price.
std::pair<int, int> packNumbers(const PackLines& lines) {
    const Database* db = Database::getInstance();
    // The pair holds what is received first and the price second, the reverse of the fields in
    // PackLines; the getters unpack it in this order. Row 0 of kLifeLines gives the VideoLives
    // balance and a price of 0, with no look-up for the price.
    return {db->balance(lines.received), lines.price < 0 ? 0 : db->balance(lines.price)};
}
} // namespace

std::unique_ptr<StoreItemLifeHandle> getLifePack(int index) {
    if (!inRange(index, kLifeLines.size())) {
        return nullptr;
    }
    auto [received, price] = packNumbers(kLifeLines[static_cast<std::size_t>(index)]);
    return std::make_unique<StoreItemLifeHandle>(received, price);
}

std::unique_ptr<StoreItemGoldHandle> getGoldPack(int index) {
    if (!inRange(index, kGoldLines.size())) {
        return nullptr;
    }
    auto [received, price] = packNumbers(kGoldLines[static_cast<std::size_t>(index)]);
    return std::make_unique<StoreItemGoldHandle>(received, price);
}

std::unique_ptr<StoreItemDiamondHandle> getDiamondPack(int index) {
    if (!inRange(index, kDiamondLines.size())) {
        return nullptr;
    }
    auto i = static_cast<std::size_t>(index);
    auto [received, price] = packNumbers(kDiamondLines[i]);
    return std::make_unique<StoreItemDiamondHandle>(received, price, kDiamondProducts[i]);
}

std::unique_ptr<StoreItemComboHandle> getComboPack(int index) {
    if (!inRange(index, kComboLines.size())) {
        return nullptr;
    }
    const ComboLines& lines = kComboLines[static_cast<std::size_t>(index)];
    const Database* db = Database::getInstance();
    // ComboLines names the price first, but here it goes fourth, after lives, coins and diamonds.
    // All four are plain ints, so a swapped pair would still compile.
    return std::make_unique<StoreItemComboHandle>(db->balance(lines.lives), db->balance(lines.coins),
                                                  db->balance(lines.diamonds), db->balance(lines.price),
                                                  lines.product);
}
