// candytrail-sound: synthesises the game's music and sound effects.
#include "Manifest.h"
#include "SoundBook.h"
#include "WavFile.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>

namespace fs = std::filesystem;

namespace {

std::vector<sound::SoundRecipe> allRecipes() {
    auto recipes = sound::effectRecipes();
    recipes.push_back(sound::musicRecipe());
    return recipes;
}

// Compares the names as sets, so order and repeats don't matter, and prints the differences in
// both directions before returning false.
bool matchesManifest(const std::vector<sound::SoundRecipe>& recipes) {
    const auto names = sound::manifestNames();
    const std::set<std::string> listed(names.begin(), names.end());
    std::set<std::string> made;
    for (const auto& r : recipes)
        made.insert(r.name);
    if (listed == made)
        return true;
    for (const auto& name : listed)
        if (!made.count(name))
            std::cerr << "candytrail-sound: no recipe for " << name << " from the manifest\n";
    for (const auto& name : made)
        if (!listed.count(name))
            std::cerr << "candytrail-sound: " << name << " is made but missing from the manifest\n";
    return false;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesises the music and sound effects of Candy Trail."};
    std::string out;
    app.add_option("--out", out, "Write every sound under its asset name into this folder")->required();
    // On a parse error or --help this macro returns from main with the parser's exit code.
    CLI11_PARSE(app, argc, argv);

    try {
        const auto recipes = allRecipes();
        // Checked before the loop, so a mismatch ends the run with no file written.
        if (!matchesManifest(recipes))
            return 1;
        for (const auto& recipe : recipes) {
            sound::Track track = recipe.make();
            // A loop is left unfaded, as a ramp to silence would put a dip at its seam.
            if (!track.looping())
                track.fadeOut(0.02);
            track.normalise(recipe.peak); // headroom below full scale: nothing clips
            const fs::path file = fs::path(out) / recipe.name;
            // Recipe names can hold a folder, as in Audio/nhac_nen.wav, which has to exist before
            // the file is opened for writing.
            fs::create_directories(file.parent_path());
            sound::writeWav(track, file);
            // The peak is read back after scaling: the music's 0.8 gives 20 * log10(0.8), shown as
            // -1.9 dBFS.
            std::printf("%-28s %6.2f s  peak %5.1f dBFS\n", recipe.name.c_str(), track.seconds(),
                        20.0 * std::log10(track.peak()));
        }
    } catch (const std::exception& e) {
        std::cerr << "candytrail-sound: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
