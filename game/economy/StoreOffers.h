#pragma once
// The store's offers, made from the balance values when asked: index 0 is
// paid by watching a video (not for combos), 1 to 3 are the packs. An index
// out of range gives no offer. The caller owns what it gets.

#include "economy/StoreItemComboHandle.h"
#include "economy/StoreItemDiamondHandle.h"
#include "economy/StoreItemGoldHandle.h"
#include "economy/StoreItemLifeHandle.h"

#include <memory>

std::unique_ptr<StoreItemLifeHandle> getLifePack(int index);
std::unique_ptr<StoreItemGoldHandle> getGoldPack(int index);
std::unique_ptr<StoreItemDiamondHandle> getDiamondPack(int index);
// Indices 0 and 1.
std::unique_ptr<StoreItemComboHandle> getComboPack(int index);
