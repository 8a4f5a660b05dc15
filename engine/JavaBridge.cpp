/*
 * A bridge with nothing behind it: arguments are ignored, look-ups return nullopt, boolean calls
 * false, and void calls do nothing.
 */
#include "engine/JavaBridge.h"

namespace engine {

std::optional<JavaStaticMethod> JavaBridge::findStaticMethod(const std::string&, const std::string&,
                                                             const std::string&) {
    return std::nullopt;
}

bool JavaBridge::callBooleanMethod(const JavaStaticMethod&) {
    return false;
}

void JavaBridge::callVoidMethod(const JavaStaticMethod&) {}

} // namespace engine
