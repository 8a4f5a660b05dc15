// candytrail [--assets DIR] [--writable DIR] [--window WxH] [--level N] [--seed N]
//            [--headless] [--script FILE] [--paced] [--purchase success|fail|cancel]

#include "app/AppDelegate.h"
#include "services/DesktopServices.h"

#include <CLI/CLI.hpp>

#include "engine/SaveFiles.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <regex>

#ifndef CANDYTRAIL_ASSET_DIR
#define CANDYTRAIL_ASSET_DIR "assets"
#endif

namespace {
// Wider than any screen; a larger number is a typing slip, not a window.
constexpr int kLargestWindowSide = 16384;

std::optional<int> parseSide(const std::string& digits) {
    int side = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), side);
    if (error != std::errc() || end != digits.data() + digits.size() || side < 1 ||
        side > kLargestWindowSide) {
        return std::nullopt;
    }
    return side;
}

// "WxH" as a size, or nothing when it is not two sides in range.
std::optional<engine::Size> parseWindowSize(const std::string& text) {
    std::smatch sides;
    if (!std::regex_match(text, sides, std::regex(R"((\d+)x(\d+))"))) {
        return std::nullopt;
    }
    auto width = parseSide(sides[1]), height = parseSide(sides[2]);
    if (!width || !height) {
        return std::nullopt;
    }
    return engine::Size(static_cast<float>(*width), static_cast<float>(*height));
}

// The kill tests' seam: CANDYTRAIL_KILL_AT_SAVE_STEP=N kills the game just
// before the N-th step of writing its saves, so that a test can stop it at
// every step of an event in turn and check what the next start finds.
void killAtSaveStepWhenAsked() {
    const char* text = std::getenv("CANDYTRAIL_KILL_AT_SAVE_STEP");
    long step = text ? std::strtol(text, nullptr, 10) : 0;
    if (step <= 0) {
        return;
    }
    engine::onEverySaveStep([step, count = 0L]() mutable {
        if (++count == step) {
            std::raise(SIGKILL);
        }
    });
}
} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Candy Trail: draw one path from the boy through every candy to the girl."};
    engine::RunOptions options;
    options.assetsDir = CANDYTRAIL_ASSET_DIR;
    std::string window;
    std::optional<int> level;
    std::optional<std::uint32_t> seed;
    std::string purchase = "success";
    cli.add_option("--assets", options.assetsDir, "folder of the game's assets")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--writable", options.writableDir, "folder for saves (default: the user's data folder)");
    cli.add_option("--window", window, "window size as WxH (default 440x660)");
    cli.add_option("--level", level, "start straight in this level")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cli.add_option("--seed", seed, "seed of the random source (default 1 under --script)");
    cli.add_flag("--headless", options.headless, "run without a window");
    cli.add_option("--script", options.scriptPath, "drive the game with an automation script")
        ->check(CLI::ExistingFile);
    cli.add_flag("--paced", options.pacedScript, "in a window, run a script at the game's own pace");
    cli.add_option("--purchase", purchase, "how purchases end on the desktop")
        ->check(CLI::IsMember({"success", "fail", "cancel"}));
    CLI11_PARSE(cli, argc, argv);

    if (!window.empty()) {
        auto size = parseWindowSize(window);
        if (!size) {
            std::fprintf(stderr, "--window: expected WxH, like 440x660, each from 1 to %d\n",
                         kLargestWindowSide);
            return 2;
        }
        options.windowSize = *size;
    }
    options.seed = seed;

    DesktopServices::Options serviceOptions;
    serviceOptions.answerByItself = options.scriptPath.empty();
    serviceOptions.purchaseOutcome = purchase == "fail"     ? PurchaseOutcome::Fail
                                     : purchase == "cancel" ? PurchaseOutcome::Cancel
                                                            : PurchaseOutcome::Success;
    setServices(std::make_unique<DesktopServices>(serviceOptions));
    killAtSaveStepWhenAsked();

    // In a browser run() never returns: the page goes on calling the frame
    // loop, and `app` and the services stay alive with it.
    AppDelegate app(level);
    int status = app.run(options);
    setServices(nullptr);
    return status;
}
