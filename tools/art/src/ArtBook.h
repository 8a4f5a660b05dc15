#pragma once

#include "Shapes.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

// How one asset is drawn: its name in the game's asset folder, its size in
// pixels, and the function that paints it onto a cleared, transparent canvas.
struct AssetArt {
    std::string name;
    int width = 0;
    int height = 0;
    std::function<void(cairo_t*, const Box&)> draw;
};

// Every drawable asset, in the order the families add them.
class ArtBook {
  public:
    void add(std::string name, int width, int height, std::function<void(cairo_t*, const Box&)> draw);
    const std::vector<AssetArt>& all() const { return assets_; }
    const AssetArt* find(const std::string& name) const;

  private:
    std::vector<AssetArt> assets_;
};

// A level button's place on the world map, in map units: x from 0 to 100
// across, y from 0 at the bottom of the first picture to 1200 at the top.
struct MapSpot {
    double x = 0;
    double y = 0;
};

// One function per family of assets.
void addBoardArt(ArtBook& book);
void addTreatArt(ArtBook& book);
void addCharacterArt(ArtBook& book);
void addButtonArt(ArtBook& book);
void addPopupArt(ArtBook& book);
void addSceneryArt(ArtBook& book);
void addEffectArt(ArtBook& book);
void addWorldMapArt(ArtBook& book, const std::vector<MapSpot>& levels);

// The whole book, every family in it.
ArtBook makeArtBook(const std::vector<MapSpot>& levels);

} // namespace art
