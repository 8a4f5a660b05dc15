#pragma once
// A bridge to a second video service that lives on the app's Java side: two
// static methods of the main activity. Nothing in the game calls it yet; on
// the desktop there is no Java side, so both look-ups fail.

class UnityAdsWrapper {
  public:
    // Whether the service has a video ready; false when the method is missing.
    static bool canShow();
    // Shows a video; a missing method says so in a message box.
    static void show();
};

bool canShowJni();
void showJni();
