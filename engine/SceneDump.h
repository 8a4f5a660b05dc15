#pragma once
// A picture of the running scene as JSON, for automated checks:
// {"window":[W,H],"scene":NODE,"messages":[...],"messageBox":BOX,"audio":{...}},
// where each NODE gives its class, name, z-order, world position and box,
// visibility, opacity, colour, image, text and children, and BOX is the
// message box open over the scene (its child name, title, text, the centre of
// its OK button and how many boxes wait behind it) or null.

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
