#pragma once
// Debug lines for the developer, tagged by where they come from, the way a
// phone's log shows them: "D/Tag: text" on standard error.

#include <string>

namespace engine {

void logDebug(const std::string& tag, const std::string& text);

} // namespace engine
