#pragma once
// The screens a level in play opens: its result popup, its pause popup and
// the item shops. Every screen that starts a level hands the play layer this.

#include "board/PlayLayerOpener.h"

#include <memory>

std::shared_ptr<PlayLayerOpener> playLayerScreens();
