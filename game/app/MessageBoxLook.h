#pragma once
// The engine's message boxes in the game's own look: the popups' panel and
// title plate, the yellow button and the popups' font.

void registerMessageBoxLook();
