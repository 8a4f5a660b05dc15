#pragma once
// The program around the game: it sets up files, clock, random source, sound
// and the view for the chosen backend (a desktop window, a page's canvas in a
// browser build, or headless with an offscreen frame and a fixed frame step),
// tells the game when it has launched and when it goes to the background and
// comes back, and runs the frame loop until the game ends.

#include "engine/Geometry.h"
#include "engine/Script.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>

namespace engine {

struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

struct RunOptions {
    bool headless = false;
    std::optional<Size> windowSize; // overrides the size the game asks for
    std::string scriptPath;         // drive the run with an automation script
    bool pacedScript = false;       // in a window, a script's frames keep the game's own pace
    std::optional<std::uint32_t> seed;
    std::string assetsDir;
    std::string writableDir;
};

class Application {
  public:
    Application();
    virtual ~Application();

    static Application* getInstance();

    virtual ContextAttributes contextAttributes() const { return {}; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // A script command of the game's own (for example a service report).
    void addScriptCommand(const std::string& name, Script::Command command);
    const std::map<std::string, Script::Command>& scriptCommands() const { return scriptCommands_; }

    // Runs until the game ends or the script is over; returns the exit status.
    int run(const RunOptions& options);
    const RunOptions& options() const { return options_; }
    // The fixed start of the clock under a script, so runs repeat exactly.
    static constexpr std::time_t kScriptEpoch = 1767225600; // 2026-01-01 00:00 UTC

  private:
    int runWindowLoop();
    int runScript();

    RunOptions options_;
    std::map<std::string, Script::Command> scriptCommands_;
};

} // namespace engine
