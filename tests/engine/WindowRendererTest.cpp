// Which renderer a desktop window gets: an OpenGL drawn by the processor is
// told from a graphics card's, and SDL_RENDER_DRIVER and the browser keep
// SDL's own choice.

#include "engine/WindowRenderer.h"

#include <gtest/gtest.h>

using namespace engine;

// Runs two fixed tables through plain functions: isSoftwareOpenGl judges a renderer by its name
// alone, and planRenderer turns three flags into a plan. The tests share no state, so their order
// does not matter.
TEST(WindowRenderer, AnOpenGlDrawnByTheProcessorIsToldFromAGraphicsCards) {
    // The word LLVM or Mesa alone must not decide: the AMD row holds LLVM and the Intel row Mesa,
    // yet both expect false. An empty name counts as not software.
    const std::pair<const char*, bool> renderers[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"SWRAST", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& [name, software] : renderers) {
        EXPECT_EQ(isSoftwareOpenGl(name), software) << name;
    }
}

TEST(WindowRenderer, TheDriverNamedByThePlayerAndTheBrowserKeepSdlsChoice) {
    struct Case {
        bool named, device, browser;
        RendererPlan plan;
    };
    // With a device present, the browser flag alone moves the plan from AcceleratedUnlessSoftGl to
    // AsSdlChooses; a named driver does so with or without a device.
    const Case cases[] = {
        {true, false, false, RendererPlan::AsSdlChooses},
        {true, true, false, RendererPlan::AsSdlChooses},
        {false, true, true, RendererPlan::AsSdlChooses},
        {false, false, false, RendererPlan::Software},
        {false, true, false, RendererPlan::AcceleratedUnlessSoftGl},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(planRenderer(c.named, c.device, c.browser), c.plan)
            << "named " << c.named << ", device " << c.device << ", browser " << c.browser;
    }
}
