#pragma once
// A fresh headless engine for each engine test: an offscreen 440 x 660 view,
// a temporary folder for files, a manual clock and a seeded random source.

#include "engine/Director.h"
#include "engine/Layer.h"

#include <gtest/gtest.h>

#include <string>

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void runFrames(int count);
    // A scene made the running scene at once.
    engine::Ptr<engine::Scene> startScene();
    void writeFile(const std::string& relativePath, const std::string& content) const;
    std::string folder() const { return folder_; }

  private:
    std::string folder_;
};
