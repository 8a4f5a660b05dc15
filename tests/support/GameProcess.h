#pragma once
// Runs the built game as a separate process, the way outside checks drive it:
// headless, with an automation script, in a fresh save folder.

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

struct GameRun {
    int exitStatus = -1;
    std::string errorOutput; // what the game printed on standard error
    std::string folder;      // the run's folder: the script, dumps, shots and "save/"
};

// Writes `script` into a new folder and runs `candytrail --headless --script`
// on it with that folder's "save/" as the writable directory. `extraArguments`
// go on the command line too. Paths in the script are relative to the folder.
GameRun runGameScript(const std::string& script, const std::vector<std::string>& extraArguments = {});
// The same, starting from a save: each file (by its name in the writable
// directory, like "database.txt" or "Map/level.txt") is written first.
GameRun runGameScriptFromSave(const std::map<std::string, std::string>& saveFiles, const std::string& script,
                              const std::vector<std::string>& extraArguments = {});
// Runs the game again in the same folder (the saves of the earlier run stay).
GameRun runGameScriptAgain(const GameRun& earlier, const std::string& script,
                           const std::vector<std::string>& extraArguments = {});

nlohmann::json readJsonFile(const std::string& path);
std::string readTextFile(const std::string& path);
// The lines of a text, without their line ends.
std::vector<std::string> textLines(const std::string& text);

// Every node of a dump, depth first.
std::vector<const nlohmann::json*> allNodes(const nlohmann::json& node);
// The first node of a type (or with a name) anywhere under `node`; null when none.
const nlohmann::json* findNodeOfType(const nlohmann::json& node, const std::string& type);
const nlohmann::json* findNodeNamed(const nlohmann::json& node, const std::string& name);
// The first node under `under` that shows the image; null when none.
const nlohmann::json* withImage(const nlohmann::json& under, const std::string& image);
// The centre of a node's box in whole pixels, as "X Y" for a script's tap.
std::string centreOf(const nlohmann::json& node);
