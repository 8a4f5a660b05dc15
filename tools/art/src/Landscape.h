#pragma once

#include "Color.h"
#include "Shapes.h"

// Pieces of candy land shared by the play background and the world map.
namespace art::landscape {

void cloud(cairo_t* cr, double cx, double cy, double w, double alpha = 0.9);
// A lollipop tree standing with its foot at (x, y); `h` is its whole height.
void lollipopTree(cairo_t* cr, double x, double y, double h, const Color& tone);
// A round gumdrop bush sitting at (x, y).
void gumdropBush(cairo_t* cr, double x, double y, double w, const Color& tone);
void candyCane(cairo_t* cr, double x, double y, double h);
void flower(cairo_t* cr, double cx, double cy, double r, const Color& petals);
// A cupcake cottage standing at (x, y).
void cupcakeHouse(cairo_t* cr, double x, double y, double w, const Color& icing);

} // namespace art::landscape
