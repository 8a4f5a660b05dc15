#pragma once
// A fresh, headless engine for every test: an empty save folder, the built
// game assets behind an overlay folder the test can write fixtures into, a
// manual clock, a seeded random source, silent recorded audio and recorded
// outside services.

#include "RecordingServices.h"
#include "engine/Geometry.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace engine {
class Label;
class Node;
} // namespace engine

// Where a label's glyphs are drawn in the window: the middle of its ink.
engine::Vec2 inkCentreInWindow(const engine::Label& label);
// The first label under `node` (the node itself included) that reads `text`; null when none.
const engine::Label* labelReading(const engine::Node& node, const std::string& text);

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A file that shadows the built asset of the same name for this test.
    void writeAsset(const std::string& name, const std::string& content);
    // A file in the save folder, as an earlier run would have left it.
    void writeSave(const std::string& name, const std::string& content);
    std::string readSave(const std::string& name) const;
    bool saveExists(const std::string& name) const;

    // Runs whole frames of 1/60 s, moving the clock with them.
    void runFrames(int count);
    void runSeconds(double seconds);
    // A store or shop takes no touch that begins in its first 0.3 s; 20 frames
    // let a test's taps through, as a player's next deliberate tap would be.
    void waitOutOpeningGrace() { runFrames(20); }
    void touchDown(engine::Vec2 at);
    void touchMove(engine::Vec2 at);
    void touchUp(engine::Vec2 at);
    // down, a frame, up, a frame: what a quick tap looks like.
    void tap(engine::Vec2 at);
    void pressBack();
    // Taps OK on the message box open over the scene; false when none is open.
    bool tapMessageBoxOk();

    const std::string& assetOverlay() const { return overlay_; }
    const std::string& saveFolder() const { return writable_; }
    RecordingServices& recorded() { return *services_; }

    // The moment the manual clock starts at in every test.
    static constexpr std::time_t kStart = 1767225600;

  private:
    std::string root_;
    std::string overlay_;
    std::string writable_;
    RecordingServices* services_ = nullptr;
};
