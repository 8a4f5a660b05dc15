// An automation script: parsed, then run on the started game (the map from a
// new player's start-up) with the game's own commands, the outside services'
// reports. Frames are capped, and a shot or dump may only name a file in the
// save folder.
#include "FuzzWorld.h"

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/Script.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

constexpr int kMostFramesPerInput = 120;

class CappedFrames final : public engine::ScriptHost {
  public:
    explicit CappedFrames(AppDelegate& app) : app_(app) {}
    void runFrames(int count) override {
        const int run = std::min(count, kMostFramesPerInput - used_);
        used_ += run;
        fuzz::runFrames(run);
    }
    void enterBackground() override { app_.applicationDidEnterBackground(); }
    void enterForeground() override { app_.applicationWillEnterForeground(); }

  private:
    AppDelegate& app_;
    int used_ = 0;
};

// The script as read, with every picture and dump sent to one file in the
// save folder, whatever name it gave.
std::optional<engine::Script> keptInItsFolder(const engine::Script& script) {
    std::string text;
    for (const engine::ScriptLine& line : script.lines()) {
        text += line.command;
        if (line.command == "shot" || line.command == "dump") {
            text += " " + fuzz::saveFolder() + (line.command == "shot" ? "shot.png" : "dump.json");
        } else {
            for (const auto& argument : line.arguments) {
                text += " " + argument;
            }
        }
        text += "\n";
    }
    std::string error;
    return engine::Script::parse(text, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    std::string error;
    auto script = engine::Script::parse(fuzz::text(data, size), error);
    if (!script) {
        return 0;
    }
    auto runnable = keptInItsFolder(*script);
    if (!runnable) {
        std::abort(); // what parsed once must parse again
    }
    AppDelegate app;
    app.applicationDidFinishLaunching();
    CappedFrames host(app);
    (void)runnable->run(host, app.scriptCommands());
    return 0;
}
