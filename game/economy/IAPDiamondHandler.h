#pragma once
// The listener set when a diamond pack is bought with real money: on a
// successful purchase it credits the diamonds of the pack that the service
// reports as bought. Every other report is ignored.

#include "economy/IAPHandler.h"

#include <optional>
#include <string>
#include <vector>

class IAPDiamondHandler : public IAPHandler {
  public:
    // `diamondsToCredit`: the diamonds of the pack this listener was set for.
    explicit IAPDiamondHandler(int diamonds) : diamondsToCredit(diamonds) {}

    void onSuccess(const std::string& product) override;
    void onFailure(const std::string& product, const std::string& message) override;
    void onCanceled(const std::string& product) override;
    void onRestored(const std::string& product) override;
    void onProductRequestSuccess(const std::vector<std::string>& products) override;
    void onProductRequestFailure(const std::string& message) override;
    void onRestoreComplete(bool ok, const std::string& message) override;

    int getDiamondsToCredit() const { return diamondsToCredit; }

  private:
    int diamondsToCredit;
};

// The diamonds of the pack sold under a product name; none for a name that no offer sells.
std::optional<int> diamondsOfProduct(const std::string& product);
