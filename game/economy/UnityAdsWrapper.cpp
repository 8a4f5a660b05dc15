/*
 * Passes two requests on to static methods of the app's Java main activity: whether a video can be
 * shown, and to show it. The method is looked up again at each call, and a failed look-up ends the
 * call there.
 */
#include "economy/UnityAdsWrapper.h"

#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"

namespace {
const char* const kMainActivity = "org/candytrail/MainActivity";
const char* const kLogTag = "UnityAdsJni";
} // namespace

bool UnityAdsWrapper::canShow() {
    return canShowJni();
}

void UnityAdsWrapper::show() {
    showJni();
}

bool canShowJni() {
    // The signature must fit the call below: Z is a boolean result, V in showJni is none.
    auto method = engine::JavaBridge::findStaticMethod(kMainActivity, "canShowUnityAds", "()Z");
    if (!method) {
        engine::logDebug(kLogTag, "Failed to find static method of canShowUnityAds");
        return false;
    }
    return engine::JavaBridge::callBooleanMethod(*method);
}

void showJni() {
    auto method = engine::JavaBridge::findStaticMethod(kMainActivity, "showUnityAds", "()V");
    if (!method) {
        engine::showMessageBox("fail show", "unity");
        engine::logDebug(kLogTag, "Failed to find static method of showUnityAds");
        return;
    }
    engine::JavaBridge::callVoidMethod(*method);
}
