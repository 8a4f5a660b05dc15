#pragma once
// A picture of the running scene as JSON, for automated checks:
// {"window":[W,H],"scene":NODE,"messages":[...],"audio":{...}}, where each
// NODE gives its class, name, z-order, world position and box, visibility,
// opacity, colour, image, text and children.

#include <string>

namespace engine {

class Node;

// The dump of the running scene; the effects listed are those played since
// the previous dump (the log is emptied).
std::string sceneDumpJson();
bool writeSceneDump(const std::string& path);
// One node and its children, as the "scene" entry shows it.
std::string nodeDumpJson(Node& node);

} // namespace engine
