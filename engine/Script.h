#pragma once
// Automation scripts: one command per line, "#" starts a comment. They drive
// the game through the same frame loop and input path as a player:
//   wait N | down X Y | move X Y | up X Y | tap X Y | back | clock +S
//   background | foreground | shot FILE.png | dump FILE.json | quit
// plus the commands the game adds (the outside services' reports).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> arguments;
};

// What a script asks of the program that runs it.
class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    virtual void runFrames(int count) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // The script is about to run this line.
    virtual void atLine(const ScriptLine&) {}
};

class Script {
  public:
    // A command of the game's own: gets the arguments, returns an error or nothing.
    using Command = std::function<std::optional<std::string>(const std::vector<std::string>&)>;

    // Reads a script file; nothing (with `error` set) when it cannot be read or parsed.
    static std::optional<Script> load(const std::string& path, std::string& error);
    static std::optional<Script> parse(const std::string& text, std::string& error);

    // Runs the whole script. Returns the reason it failed, or nothing.
    std::optional<std::string> run(ScriptHost& host,
                                   const std::map<std::string, Command>& gameCommands) const;

    const std::vector<ScriptLine>& lines() const { return lines_; }

  private:
    std::vector<ScriptLine> lines_;
};

} // namespace engine
