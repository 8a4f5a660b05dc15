#pragma once
// What the play layer asks of the screens around it. The play layer sits
// below the screens and the shops, so it does not make them itself: the
// screen that opens a level hands it one of these, and the play layer keeps
// it (shared) for as long as it lives. Each call adds its popup to the
// running scene under the popup's usual child name.

#include "player/ItemTable.h"

class PlayLayerOpener {
  public:
    virtual ~PlayLayerOpener() = default;

    // The level has ended: its result popup, with what the level earned.
    virtual void showResult(int level, int stars, int seconds, int coins, int diamonds) = 0;
    // The player paused the level.
    virtual void showPause(int level) = 0;
    // The player needs more of an item: its shop, whose closing resumes the
    // play layer. False, with nothing shown, when no shop can be made.
    virtual bool openItemShop(ShopItem item, int level) = 0;
};
