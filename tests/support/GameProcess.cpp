/*
 * Runs the built game through the shell and gives tests its exit status, its error output and
 * lookups in its JSON dumps. The public run functions differ in the folder they pass to `runIn`: a
 * new one, a new one filled with saves, or that of an earlier run. The node lookups walk the list
 * from `allNodes`, so the first match in depth-first order wins.
 */
#include "GameProcess.h"

#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <gtest/gtest.h>

#ifndef CANDYTRAIL_BINARY
#error "CANDYTRAIL_BINARY must name the built game"
#endif

namespace fs = std::filesystem;

namespace {
// Single quotes cannot be escaped inside single quotes, so each one closes the string, adds an
// escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

GameRun runIn(const std::string& folder, const std::string& script, const std::vector<std::string>& extra) {
    GameRun run;
    run.folder = folder;
    {
        // The inner block closes the file, so the script is fully written before the game starts.
        std::ofstream out(folder + "/script.txt");
        out << script;
    }
    // Changing folder first makes the script, "save" and stderr.txt relative to the run, so the
    // binary and asset paths must also hold from there.
    std::string command = "cd " + quoted(folder) + " && " + quoted(CANDYTRAIL_BINARY) +
                          " --headless --script script.txt --writable save --assets " +
                          quoted(CANDYTRAIL_ASSET_DIR);
    for (const auto& argument : extra) {
        command += " " + quoted(argument);
    }
    command += " 2> stderr.txt";
    int status = std::system(command.c_str());
    // The wait status is not the exit code itself. A game killed by a signal usually arrives
    // through the shell as 128 plus the signal, such as 139 for a segmentation fault; -1 means the
    // shell itself did not exit normally.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errorOutput = readTextFile(folder + "/stderr.txt");
    return run;
}
} // namespace

namespace {
// CANDYTRAIL_KEEP_RUNS=DIR keeps every run in DIR under the test's name and
// the run's number within the test, so that two builds' runs can be compared
// (scripts/compare-runs.sh); otherwise each run gets a new temporary folder.
std::string keptRunFolder(const std::string& root) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    for (char& c : name) {
        // Names of parameterised tests contain slashes, which would otherwise create nested
        // folders.
        c = c == '/' ? '_' : c;
    }
    // Counts from 1 in each process, so a repeated test run meets its old folders again; they are
    // removed below to keep stale dumps out.
    static std::map<std::string, int> runsOfTest;
    fs::path folder = fs::path(root) / name / std::to_string(++runsOfTest[name]);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

std::string newRunFolder() {
    if (const char* root = std::getenv("CANDYTRAIL_KEEP_RUNS"); root && *root) {
        return keptRunFolder(root);
    }
    return makeTempFolder("run");
}
} // namespace

GameRun runGameScript(const std::string& script, const std::vector<std::string>& extraArguments) {
    return runIn(newRunFolder(), script, extraArguments);
}

GameRun runGameScriptFromSave(const std::map<std::string, std::string>& saveFiles, const std::string& script,
                              const std::vector<std::string>& extraArguments) {
    std::string folder = newRunFolder();
    for (const auto& [name, content] : saveFiles) {
        fs::path path = fs::path(folder) / "save" / name;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so each save is complete before
        // the game runs.
        std::ofstream(path, std::ios::binary) << content;
    }
    return runIn(folder, script, extraArguments);
}

// The new script and error output overwrite the earlier ones; dumps stay unless the script writes
// them again.
GameRun runGameScriptAgain(const GameRun& earlier, const std::string& script,
                           const std::vector<std::string>& extra) {
    return runIn(earlier.folder, script, extra);
}

// A file that cannot be opened reads as empty text, with no error.
std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// Malformed text gives a discarded value instead of an exception, so callers should check the
// result, for instance with is_object().
nlohmann::json readJsonFile(const std::string& path) {
    return nlohmann::json::parse(readTextFile(path), nullptr, false);
}

// The pointers lead into the caller's document, which must outlive them and stay unchanged. Each
// parent comes before its children.
std::vector<const nlohmann::json*> allNodes(const nlohmann::json& node) {
    std::vector<const nlohmann::json*> nodes{&node};
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            auto below = allNodes(child);
            nodes.insert(nodes.end(), below.begin(), below.end());
        }
    }
    return nodes;
}

const nlohmann::json* findNodeOfType(const nlohmann::json& node, const std::string& type) {
    for (const auto* n : allNodes(node)) {
        if (n->value("type", "") == type) {
            return n;
        }
    }
    return nullptr;
}

const nlohmann::json* findNodeNamed(const nlohmann::json& node, const std::string& name) {
    for (const auto* n : allNodes(node)) {
        if (n->value("name", "") == name) {
            return n;
        }
    }
    return nullptr;
}

const nlohmann::json* withImage(const nlohmann::json& under, const std::string& image) {
    for (const auto* node : allNodes(under)) {
        // Fetched as JSON first because the image may be something other than a string, on which a
        // string default would throw.
        if (node->value("image", nlohmann::json()).is_string() && (*node)["image"] == image) {
            return node;
        }
    }
    return nullptr;
}

// The box holds left, top or bottom, right, and the other vertical edge. Fractions are cut off:
// 10, 20, 15, 40 gives "12 30".
std::string centreOf(const nlohmann::json& node) {
    const auto& box = node["box"];
    const double x = (box[0].get<double>() + box[2].get<double>()) / 2;
    const double y = (box[1].get<double>() + box[3].get<double>()) / 2;
    return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
}
