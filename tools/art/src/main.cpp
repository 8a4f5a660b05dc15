// candytrail-art: draws every image of the game into the runtime asset
// folder, and review sheets of them.
#include "ArtBook.h"
#include "LevelPositions.h"
#include "Manifest.h"
#include "PageIcons.h"
#include "Preview.h"
#include "Sheets.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>

namespace fs = std::filesystem;

namespace {

// The book must draw exactly the manifest's names; anything else is a fault
// of this program, found before any file is written.
bool matchesManifest(const art::ArtBook& book) {
    const auto names = art::manifestNames();
    // Sets leave the order and any repeats of names out of the comparison.
    const std::set<std::string> listed(names.begin(), names.end());
    std::set<std::string> drawn;
    for (const auto& asset : book.all())
        drawn.insert(asset.name);
    // Both loops run to their end, so one run reports every mismatch: an image renamed only in the
    // book gives two lines, its old name without a drawing and its new name missing from the
    // manifest.
    bool ok = true;
    for (const auto& name : listed)
        if (!drawn.count(name)) {
            std::cerr << "candytrail-art: no drawing for " << name << " from the manifest\n";
            ok = false;
        }
    for (const auto& name : drawn)
        if (!listed.count(name)) {
            std::cerr << "candytrail-art: " << name << " is drawn but missing from the manifest\n";
            ok = false;
        }
    return ok;
}

std::vector<art::MapSpot> levelPositions(const std::string& file) {
    if (!file.empty() && fs::exists(file))
        return art::readLevelPositions(file);
    // An empty name means --levels was not given, and the default road is taken silently. A named
    // file that does not exist only earns this warning; the exit code stays unaffected.
    if (!file.empty())
        std::cerr << "candytrail-art: " << file << " not found; drawing the default road\n";
    return art::defaultLevelPositions();
}

void writeAll(const art::ArtBook& book, const fs::path& out) {
    for (const auto& asset : book.all()) {
        const fs::path file = out / asset.name;
        // An asset name may hold folders of its own, so the parent is made for each image; a
        // folder that already exists is left as it is.
        fs::create_directories(file.parent_path());
        art::render(asset).write(file);
    }
    std::cout << "candytrail-art: " << book.all().size() << " images written to " << out.string() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the images of Candy Trail."};
    std::string out, sheet, mapSheet, levels, previews, pageIcons;
    app.add_option("--out", out, "Write every image under its asset name into this folder");
    app.add_option("--sheet", sheet, "Write a contact sheet of every image to this PNG file");
    app.add_option("--map-sheet", mapSheet, "Write the world map stacked with the level places marked");
    app.add_option("--previews", previews, "Write mock-ups of the game's screens into this folder");
    app.add_option("--page-icons", pageIcons, "Write the web page's app icons into this folder");
    app.add_option("--levels", levels, "The level places file (x<TAB>y per line) the road runs through");
    // The macro returns from main by itself on --help or a bad option.
    CLI11_PARSE(app, argc, argv);

    // --levels only steers the drawing, so given alone it still ends here with the help text and
    // code 2.
    if (out.empty() && sheet.empty() && mapSheet.empty() && previews.empty() && pageIcons.empty()) {
        std::cerr << app.help();
        return 2;
    }
    try {
        // The book, the map sheet and the previews share these spots, so marked places and drawn
        // road come from the same positions.
        const auto spots = levelPositions(levels);
        const art::ArtBook book = art::makeArtBook(spots);
        if (!matchesManifest(book))
            return 1;
        // The outputs are independent and can be combined in one run. An exception in one skips
        // those after it, while files already written stay.
        if (!out.empty())
            writeAll(book, out);
        if (!sheet.empty())
            art::writeContactSheet(book, sheet);
        if (!mapSheet.empty())
            art::writeMapSheet(book, spots, mapSheet);
        if (!previews.empty())
            art::writePreviews(book, spots, previews);
        if (!pageIcons.empty())
            art::writePageIcons(book, pageIcons);
    } catch (const std::exception& e) {
        std::cerr << "candytrail-art: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
