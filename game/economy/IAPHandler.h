#pragma once
// The game's listener for the purchase service. Of the service's reports
// only a successful purchase does anything here: the first one ever grants
// the achievement for a first purchase.

#include "services/Services.h"

class IAPHandler : public PurchaseListener {
  public:
    void onSuccess(const std::string& product) override;

  protected:
    IAPHandler() = default;
};
