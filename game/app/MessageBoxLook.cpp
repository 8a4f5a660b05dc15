/*
 * Fills the engine's message box look with the images and the font in a single call.
 */
#include "app/MessageBoxLook.h"

#include "engine/MessageBox.h"
#include "widgets/ScreenImages.h"

void registerMessageBoxLook() {
    engine::setMessageBoxLook({
        .frameImage = "images/popup.png",
        .fontFile = kMarkerFelt,
        .titlePlateImage = "images/popup_title.png",
        .buttonImage = "images/button.png",
    });
}
