/*
 * Hands one book to every asset family in turn; add appends and refuses a repeated name, so the
 * list keeps the order of these calls.
 */
#include "ArtBook.h"

#include <stdexcept>

namespace art {

void ArtBook::add(std::string name, int width, int height, std::function<void(cairo_t*, const Box&)> draw) {
    if (find(name))
        throw std::logic_error("asset drawn twice: " + name);
    assets_.push_back({std::move(name), width, height, std::move(draw)});
}

// Points into the vector, so a later add may leave the result dangling.
const AssetArt* ArtBook::find(const std::string& name) const {
    for (const auto& asset : assets_)
        if (asset.name == name)
            return &asset;
    return nullptr;
}

ArtBook makeArtBook(const std::vector<MapSpot>& levels) {
    ArtBook book;
    addBoardArt(book);
    addTreatArt(book);
    addCharacterArt(book);
    addButtonArt(book);
    addPopupArt(book);
    addSceneryArt(book);
    addEffectArt(book);
    addWorldMapArt(book, levels);
    return book;
}

} // namespace art
