#pragma once
// The application object: what the game does when it has launched, when it
// goes to the background and when it comes back.

#include "engine/Application.h"

#include <optional>

class AppDelegate final : public engine::Application {
  public:
    // `startLevel` opens that level's board straight away instead of the map.
    explicit AppDelegate(std::optional<int> startLevel = std::nullopt);

    engine::ContextAttributes contextAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    void applyTextureKey();
    void addServiceScriptCommands();
    std::optional<int> startLevel_;
};
