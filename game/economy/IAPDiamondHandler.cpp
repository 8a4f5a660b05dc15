#include "economy/IAPDiamondHandler.h"

#include "economy/StoreOffers.h"
#include "player/Database.h"
#include "util/Saturating.h"

#include <cstdio>

namespace {
constexpr int kFirstDiamondPack = 1; // offer 0 is the video
constexpr int kLastDiamondPack = 3;
} // namespace

std::optional<int> diamondsOfProduct(const std::string& product) {
    for (int index = kFirstDiamondPack; index <= kLastDiamondPack; ++index) {
        auto pack = getDiamondPack(index);
        if (pack && pack->getProductName() == product) {
            return pack->getReceive();
        }
    }
    return std::nullopt;
}

// The credit follows the product reported, not the pack this listener was
// set for: with two purchases in flight, each success pays its own pack.
void IAPDiamondHandler::onSuccess(const std::string& product) {
    IAPHandler::onSuccess(product);
    std::optional<int> diamonds = diamondsOfProduct(product);
    if (!diamonds) {
        std::fprintf(stderr, "purchase: no diamond pack is sold as \"%s\"; no diamonds credited\n",
                     product.c_str());
        return;
    }
    Database* db = Database::getInstance();
    db->setDiamond(saturatingAdd(db->getDiamond(), *diamonds));
}

void IAPDiamondHandler::onFailure(const std::string&, const std::string&) {}
void IAPDiamondHandler::onCanceled(const std::string&) {}
void IAPDiamondHandler::onRestored(const std::string&) {}
void IAPDiamondHandler::onProductRequestSuccess(const std::vector<std::string>&) {}
void IAPDiamondHandler::onProductRequestFailure(const std::string&) {}
void IAPDiamondHandler::onRestoreComplete(bool, const std::string&) {}
