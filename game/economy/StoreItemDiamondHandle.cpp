/*
 * Handles buying a diamond offer: the analytics event goes out first, then a price of 0 asks for a
 * reward video, and other prices start a purchase whose diamonds are credited later.
 */
#include "economy/StoreItemDiamondHandle.h"

#include "economy/IAPDiamondHandler.h"
#include "engine/MessageBox.h"
#include "services/Services.h"

#include <memory>

namespace {
constexpr int kVideoDiamondsKind = 3;
constexpr int kHeapFrom = 10000;
} // namespace

std::string StoreItemDiamondHandle::getItemReceive() {
    return amountReceived < kHeapFrom ? "images/diamond.png" : "images/diamonds.png";
}

void StoreItemDiamondHandle::Buy() {
    sendStoreEvent("Store - Diamond", productName);
    if (price == 0) {
        requestVideo(kVideoDiamondsKind);
        return;
    }
    // The listener credits the diamonds when the service reports the purchase.
    services().setPurchaseListener(std::make_shared<IAPDiamondHandler>(amountReceived));
    // The listener is set before this call, so it is already in place for the report.
    services().purchase(productName);
    engine::showMessageBox(productName, "store");
}
