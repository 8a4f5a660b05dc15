/*
 * Composes mock screens of the game from the book's pictures, so that the art can be judged in
 * place. Each screen is drawn on its own Stage, which renders pictures on demand, caches them and
 * places them in y-up coordinates. The popup screens first draw the play screen or the map and
 * then lay dimming, panel and contents over it, so the order of calls is the stacking order.
 * Finally the saved screens are read back from disk and joined into one wide picture.
 */
#include "Preview.h"

#include "Image.h"
#include "Palette.h"
#include "Sheets.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace art {

namespace {

// The window's size in pixels, which is also the unit of the positions below; most measures are
// fractions of these two.
constexpr double W = 440, H = 660;
constexpr double pi = 3.14159265358979323846;

// A window of the game's size, with the game's geometry: y up from the
// bottom, sprites placed by their centres.
class Stage {
  public:
    // The book is kept by reference and must outlive the Stage.
    explicit Stage(const ArtBook& book) : book_(book), window_(static_cast<int>(W), static_cast<int>(H)) {}

    // Renders a picture at its first use and returns the cached one afterwards. The book must
    // contain `name`, as the result of find is dereferenced at once. The returned reference stays
    // valid while the Stage lives, because entries are never removed.
    const Image& image(const std::string& name) {
        auto it = cache_.find(name);
        if (it == cache_.end())
            it = cache_.emplace(name, std::make_unique<Image>(render(*book_.find(name)))).first;
        return *it->second;
    }
    // The picture's own size in pixels; callers divide a wanted size by it to get a scale.
    double w(const std::string& name) { return image(name).width(); }
    double h(const std::string& name) { return image(name).height(); }

    void sprite(const std::string& name, double x, double y, double sx, double sy, double degrees = 0,
                double opacity = 1, bool flipY = false) {
        const Image& img = image(name);
        cairo_t* cr = window_.context();
        cairo_save(cr);
        // Cairo applies the last transform first: the picture is centred on the origin, scaled,
        // turned and only then moved to its place. Scaling and turning therefore leave the centre
        // at (x, y). Positive degrees turn clockwise on the screen.
        cairo_translate(cr, x, H - y);
        cairo_rotate(cr, degrees * pi / 180);
        // A negative sx mirrors the picture left to right, as the lesson's bubble uses it.
        cairo_scale(cr, sx, flipY ? -sy : sy);
        cairo_translate(cr, -img.width() / 2.0, -img.height() / 2.0);
        cairo_set_source_surface(cr, img.surface(), 0, 0);
        // The filter belongs to the current source pattern, so it has to be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(cr, opacity);
        cairo_restore(cr);
    }
    // A sprite showing only the left `fraction` of its picture (the volume fill).
    void spriteLeftPart(const std::string& name, double fraction, double x, double y, double scale) {
        const Image& img = image(name);
        const double partW = img.width() * fraction;
        cairo_t* cr = window_.context();
        cairo_save(cr);
        // (x, y) is the centre of the visible part, not of the whole picture, so a caller that
        // changes the fraction must move x as well to keep the left end still.
        cairo_translate(cr, x - partW * scale / 2, H - y - img.height() * scale / 2);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, partW, img.height());
        cairo_clip(cr);
        cairo_set_source_surface(cr, img.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    // Uniform scale to a width.
    void fit(const std::string& name, double x, double y, double width, double degrees = 0) {
        // One factor serves both axes, so the height follows from the picture's proportions.
        const double s = width / w(name);
        sprite(name, x, y, s, s, degrees);
    }
    void text(const std::string& s, double x, double y, double size, const Color& c, double degrees = 0,
              double scaleY = 1, bool outline = false) {
        cairo_t* cr = window_.context();
        cairo_save(cr);
        cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        cairo_translate(cr, x, H - y);
        cairo_rotate(cr, degrees * pi / 180);
        cairo_scale(cr, 1, scaleY);
        // Centres the inked area rather than the advance box. With a width of 40 and an x bearing
        // of 2 the pen starts at -22, so the ink runs from -20 to 20; a height of 14 with a y
        // bearing of -14 puts the baseline 7 below the centre.
        cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
        cairo_text_path(cr, s.c_str());
        // The outline goes first and keeps the path, so the fill that follows covers its inner
        // half and leaves the letters at full weight.
        if (outline) {
            paint::set(cr, palette::ink);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke_preserve(cr);
        }
        paint::set(cr, c);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Covers the whole window, so it affects just what was drawn before; the colour's alpha sets
    // how much shows through.
    void dim(const Color& c) {
        paint::set(window_.context(), c);
        cairo_paint(window_.context());
    }
    void save(const std::filesystem::path& file) { window_.writePng(file); }

  private:
    const ArtBook& book_;
    Image window_;
    std::map<std::string, std::unique_ptr<Image>> cache_;
};

const Color popupText = Color::hex(0xfafaa0);

void drawPlayScreen(Stage& s) {
    // Cell contents: 0 an object, 1 a head, 2 a coin, 3 a block, 4 diamonds. As y points up, the
    // first row listed is the bottom row of the board.
    const int grid[5][5] = {
        {1, 0, 0, 2, 0}, {0, 3, 0, 0, 0}, {0, 0, 4, 3, 0}, {3, 0, 0, 0, 0}, {0, 0, 2, 0, 1}};
    const int R = 5, K = 5;
    s.sprite("images/BG.jpg", W / 2, H / 2, W / s.w("images/BG.jpg"), H / s.h("images/BG.jpg"));
    // The tighter direction sets the cell size: min(0.7 * 440 / 5, 0.6 * 660 / 5) = min(61.6,
    // 79.2) = 61.6.
    const double d = std::min(0.7 * W / K, 0.6 * H / R);
    bool first = true;
    int kind = 0;
    for (int r = 0; r < R; ++r)
        for (int c = 0; c < K; ++c) {
            // The board is centred on (W / 2, H / 1.8). Column 0 lies at 220 - 2 * 61.6 = 96.8,
            // column 2 exactly at 220.
            const double x = W / 2 + (c + 0.5 - K / 2.0) * d, y = H / 1.8 + (r + 0.5 - R / 2.0) * d;
            const int v = grid[r][c];
            // This alternates like a chessboard because K is odd; with an even K the columns would
            // all look alike.
            const std::string base = (r + c * K) % 2 ? "images/Normal2.png" : "images/Normal1.png";
            // Dividing by 160 makes a tile of 160 pixels fill its cell exactly. Blocks in even
            // rows are turned upside down.
            if (v == 3)
                s.sprite("images/block.png", x, y, d / 160, d / 160, 0, 1, r % 2 == 0);
            else
                s.sprite(base, x, y, d / 160, d / 160);
            std::string object;
            // The counter moves on with each plain cell, so the four objects take turns across the
            // board.
            if (v == 0)
                object = "images/object_" + std::to_string(kind++ % 4 + 1) + ".png";
            if (v == 2)
                object = "images/coin.png";
            if (v == 4)
                object = "images/diamonds.png";
            if (!object.empty())
                s.fit(object, x, y, 0.9 * d);
            if (v == 1) {
                // The first head met is the boy, at the bottom left; the other is the girl, at the
                // top right. The lesson screen relies on these two places.
                s.fit(first ? "images/head_boy.png" : "images/head_girl_1.png", x, y, d);
                first = false;
            }
        }
    // Frame.
    const double t = 0.075 * H;
    const double Tw = s.w("images/popup_top_gameplay.png"), Th = s.h("images/popup_top_gameplay.png");
    const double Lw = s.w("images/popup_left_gameplay.png"), Lh = s.h("images/popup_left_gameplay.png");
    // The top piece spans the board and both side pieces. Its width without the two sides is
    // scaled to the board's width, and the same factor serves the sides, so the corners meet.
    const double sx = d * K / (Tw - 2 * Lw), Lw2 = Lw * sx;
    // Half the frame's thickness above the board's upper edge: Th cancels out and leaves t / 2.
    const double topY = H / 1.8 + d * R / 2 + Th * t / Th / 2;
    s.sprite("images/popup_top_gameplay.png", W / 2, topY, sx, t / Th);
    s.sprite("images/popup_bottom_gameplay.png", W / 2, H / 1.8 - d * R / 2 - t / 2, sx, t / Th);
    s.sprite("images/popup_left_gameplay.png", W / 2 - d * K / 2 - Lw2 / 2, H / 1.8, sx, d * R / Lh);
    s.sprite("images/popup_right_gameplay.png", W / 2 + d * K / 2 + Lw2 / 2, H / 1.8, sx, d * R / Lh);
    // Time bar, 40% used.
    const double baseScale = 0.8 * Tw * sx / s.w("images/score_bar_base.png");
    const double bw = s.w("images/score_bar_base.png") * baseScale,
                 bh = s.h("images/score_bar_base.png") * baseScale;
    // The bar's lower edge rests on the middle line of the frame's top piece.
    const double by = topY + bh / 2;
    s.sprite("images/score_bar_base.png", W / 2, by, baseScale, baseScale);
    const double capW = s.w("images/score_bar_1.png") * baseScale;
    const double leftX = W / 2 - bw / 2 + capW / 2;
    // Only the middle piece is stretched across; the caps keep their shape. The three are placed
    // by half widths so that they touch, starting flush with the base's left end.
    const double midScale = 0.4 * baseScale, midW = s.w("images/score_bar_2.png") * midScale;
    s.sprite("images/score_bar_1.png", leftX, by, baseScale, baseScale);
    s.sprite("images/score_bar_2.png", leftX + capW / 2 + midW / 2, by, midScale, baseScale);
    s.sprite("images/score_bar_3.png", leftX + capW / 2 + midW + capW / 2, by, baseScale, baseScale);
    // The offsets count from the bar's centre, so the stars stand at one third, two thirds and the
    // right end. Their tops touch the bar's middle line.
    const double starH = s.h("images/star_score_bar.png") * baseScale;
    for (double f : {-1.0 / 6, 1.0 / 6, 0.5})
        s.sprite("images/star_score_bar.png", W / 2 + bw * f, by - starH / 2, baseScale, baseScale);
    // Mascot and ground.
    const double cs = W / 3 / s.w("images/anim/char1/0.png");
    // The mascot stands on the window's lower edge, a tenth of its width from the right side. The
    // ground strip is drawn after it and so passes in front.
    const double cw = W / 3, ch = s.h("images/anim/char1/0.png") * cs;
    s.sprite("images/anim/char1/0.png", W - 0.6 * cw, ch / 2, cs, cs);
    const double gs = W / s.w("images/BG_2.png");
    s.sprite("images/BG_2.png", W / 2, s.h("images/BG_2.png") * gs / 2, gs, gs);
    // Items.
    const double u = 0.1125 * H, b = 0.9 * u;
    const double bv = 1.2 * u / s.h("images/border_item.png"), bwid = s.w("images/border_item.png") * 2.5;
    // Places the tray by its right end at 3.3 u, about 245. The picture is 256 wide, so stretched
    // to 640 its centre falls near -75 and the left part is cut off by the window.
    s.sprite("images/border_item.png", 3.3 * u - bwid / 2, 0.75 * u, 2.5, bv);
    const char* items[] = {"images/item_hammer.png", "images/item_restart.png", "images/item_undo.png"};
    for (int i = 0; i < 3; ++i) {
        s.sprite(items[i], (0.5 + i) * u, 0.75 * u, b / 160, b / 160);
        // Each count is centred on the lower right corner of its item.
        s.text(std::to_string(3 - i), (0.5 + i) * u + b / 2, 0.75 * u - b / 2, b / 2, palette::white, 0, 1,
               true);
    }
    s.fit("images/button_small_base.png", 0.5 * u, H - 0.5 * u, 0.75 * b);
    // The straight quote, stretched to twice its height, reads as two upright bars.
    s.text("\"", 0.5 * u, H - 0.5 * u - b / 3, b, palette::white, 0, 2);
}

// The frame shared by the popups: backdrop, panel, title plate and title.
std::pair<double, double> drawPopupFrame(Stage& s, const std::string& title, bool closeButton) {
    // The backdrop picture is opaque; its opacity of 100 / 255 lets about 60 % of the screen below
    // show through, so that screen must already be drawn.
    s.sprite("gray.jpg", W / 2, H / 2, W / s.w("gray.jpg"), H / s.h("gray.jpg"), 0, 100.0 / 255);
    // The panel's drawn size, returned so that callers can place their contents by it. The 720 x
    // 740 picture gives P = 396 and Q = 407.
    const double P = 0.9 * W, Q = s.h("images/popup.png") * P / s.w("images/popup.png");
    s.fit("images/popup.png", W / 2, H / 2, P);
    // The panel's upper edge is at 0.5 Q, so a plate centred at 0.47 Q straddles it.
    s.fit("images/popup_title.png", W / 2, H / 2 + 0.47 * Q, 0.5 * P);
    const double u = W / 7;
    s.text(title, W / 2, H / 2 + 0.47 * Q, u / 1.5, popupText);
    if (closeButton) {
        s.fit("images/button_small_base.png", 6 * u, 2.3 * H / 3, u);
        // A plus sign turned by 45 degrees makes the closing cross.
        s.text("+", 6 * u - 0.15 * u + 0.15 * u, 2.3 * H / 3 - 0.15 * u + 0.15 * u, 1.5 * u, palette::white,
               45);
    }
    return {P, Q};
}

void drawVolumeBar(Stage& s, double P, double y, double volume, const std::string& knob) {
    const double sc = 0.6 * P / s.w("images/bar_1.png");
    s.sprite("images/bar_1.png", W / 2, y, sc, sc);
    const double tw = s.w("images/bar_full.png"), th = s.h("images/bar_full.png");
    // Shifts the visible part left by half of what is missing, which keeps its left end fixed. For
    // a fill 200 wide at volume 0.7 the centre moves 30 left, the part covers -100 to 40 around
    // the middle, and the knob sits at 40.
    const double fillX = W / 2 - (1 - volume) * 0.5 * tw * sc;
    s.spriteLeftPart("images/bar_full.png", volume, fillX, y, sc);
    s.fit(knob, fillX + tw * volume * sc / 2, y, 1.75 * th * sc);
}

void drawPausePopup(Stage& s) {
    drawPlayScreen(s);
    const auto [P, Q] = drawPopupFrame(s, "PAUSE", false);
    s.fit("images/replay_green.png", W / 2 - 0.25 * P, H / 2 - 0.4 * Q, 0.225 * P);
    s.fit("images/next_blue.png", W / 2, H / 2 - 0.45 * Q, 0.25 * P);
    s.fit("images/home_green.png", W / 2 + 0.25 * P, H / 2 - 0.4 * Q, 0.225 * P);
    drawVolumeBar(s, P, H / 2 + Q / 6, 0.7, "images/btn_music.png");
    drawVolumeBar(s, P, H / 2 - Q / 6, 0.3, "images/btn_sound.png");
}

void drawStars(Stage& s, double P, double Q, int earned, double nearY, double farY) {
    // Stars up to `earned` are filled, counted from the left. The outer two tilt outwards at
    // height nearY, the larger middle one stands at farY, both as fractions of Q above the panel's
    // centre.
    auto star = [&](int i) { return i <= earned ? "images/star.png" : "images/star_base.png"; };
    s.fit(star(1), W / 2 - 0.27 * P, H / 2 + nearY * Q, 0.2 * P, -15);
    s.fit(star(2), W / 2, H / 2 + farY * Q, 0.25 * P);
    s.fit(star(3), W / 2 + 0.27 * P, H / 2 + nearY * Q, 0.2 * P, 15);
}

void drawMapScreen(Stage& s, const std::vector<MapSpot>& levels) {
    // The map's parts are stacked from the bottom at full window width; whatever rises above H is
    // simply not visible.
    const double partScale = W / s.w("images/WM/part1.jpg"), partH = s.h("images/WM/part1.jpg") * partScale;
    for (int n = 1; n <= 8; ++n)
        s.fit("images/WM/part" + std::to_string(n) + ".jpg", W / 2, (n - 0.5) * partH, W);
    const double size = W / 9;
    for (std::size_t i = 0; i < levels.size() && i < 12; ++i) {
        // Map units are hundredths of the window's width on both axes, so y is scaled by W too.
        // The spot (57, 8) lands at (250.8, 35.2).
        const double x = levels[i].x * W / 100, y = levels[i].y * W / 100;
        // The first four levels show 3, 2, 1 and 3 stars. The fifth gets its own button look and
        // the girl's head, the rest a third look, so one picture shows all three.
        const int stars = i < 4 ? static_cast<int>(3 - i % 3) : 0;
        const std::string look = i < 4    ? "images/btn_lv.png"
                                 : i == 4 ? "images/btn_lv_2.png"
                                          : "images/btn_lv_3.png";
        s.fit(look, x, y, size);
        for (int k = 0; k < 3; ++k)
            s.fit(k < stars ? "images/star.png" : "images/star_base.png", x + (k - 1) * size / 3,
                  y - size / 3, 0.3 * size);
        s.text("level " + std::to_string(i + 1), x, y + size / 6, size / 3.5, palette::white, 0, 1, true);
        if (i == 4)
            s.fit("images/head_girl_1.png", x, y + size / 1.5, size);
    }
    const double u = W / 10;
    // Units differ: x, barW and innerW count in u, while y is already in pixels.
    struct Group {
        const char* icon;
        double x, y, barW, innerW;
        const char* text;
        bool plus;
    };
    const Group groups[] = {{"images/heart.png", 0.5, H - 0.5 * u, 3.3, 2.1, "5/10  04:59", true},
                            {"images/diamond.png", 4.5, H - 0.5 * u, 2.2, 1.0, "12", true},
                            {"images/coin.png", 7.5, H - 0.5 * u, 2.5, 1.3, "1250", true},
                            {"images/object_3.png", 0.5, H - 1.5 * u, 2.5, 1.3, "34", false},
                            {"images/object_2.png", 0.5, H - 2.5 * u, 2.5, 1.3, "27", false},
                            {"images/object_4.png", 0.5, H - 3.5 * u, 2.5, 1.3, "19", false}};
    for (const auto& g : groups) {
        // The bar starts at the icon's centre, and the icon is drawn over its left end. For the
        // heart, u = 44 gives a bar from 22 to 167.2.
        const double ix = g.x * u, barW = g.barW * u, barX = ix + barW / 2;
        // Both cases put the bar 0.085 u below the icon's centre, as the groups with a plus all
        // have y = H - 0.5 u.
        const double barY = g.plus ? H - 0.585 * u : g.y - 0.085 * u;
        s.sprite("images/pop_up_coin_base.png", barX, barY, barW / s.w("images/pop_up_coin_base.png"),
                 0.63 * u / s.h("images/pop_up_coin_base.png"));
        s.sprite("images/pop_up_coin.png", barX, barY, g.innerW * u / s.w("images/pop_up_coin.png"),
                 0.5 * u / s.h("images/pop_up_coin.png"));
        s.fit(g.icon, ix, g.y, 0.9 * u);
        s.text(g.text, barX, barY, u / 2.5, palette::white);
        if (g.plus)
            s.fit("images/plus.png", barX + barW / 2 - 0.63 * u / 2, barY, 0.63 * u);
    }
    // The three buttons stand 1.1 b apart, which leaves a gap of a tenth of their width.
    const double b = W / 6;
    s.fit("images/option_green.png", 0.6 * b, 0.6 * b, b);
    s.fit("images/achiev_green.png", 0.6 * b, 1.7 * b, b);
    s.fit("images/ranked_green.png", 0.6 * b, 2.8 * b, b);
}

void drawPreparePopup(Stage& s, const std::vector<MapSpot>& levels) {
    drawMapScreen(s, levels);
    const auto [P, Q] = drawPopupFrame(s, "Level 4", true);
    const double u = W / 7;
    drawStars(s, P, Q, 2, 1.0 / 7, 1.0 / 5);
    const double trayY = H / 2 - 0.15 * Q;
    s.fit("images/border_item_lv.png", W / 2, trayY, 0.7 * P);
    s.fit("images/item_undo.png", 2.5 * u, trayY, u);
    // An item in stock shows its count at the lower right; the next one shows a plus at its upper
    // right instead.
    s.text("x3", 2.5 * u + u / 2 + 0.3 * u, trayY - u / 2 + 0.25 * u, 0.5 * u, popupText);
    s.fit("images/item_restart.png", 4.5 * u, trayY, u);
    s.fit("images/plus.png", 4.5 * u + u / 2, trayY + u / 2, u / 2);
    s.fit("images/play_blue.png", W / 2, H / 2 - 0.45 * Q, 0.25 * P);
}

void drawResultPopup(Stage& s) {
    drawPlayScreen(s);
    s.dim(Color{0, 0, 0, 178.0 / 255});
    const double P = 0.9 * W, Q = s.h("images/popup.png") * P / s.w("images/popup.png");
    const double charScale = 0.5 * P / s.w("images/char_win.png"),
                 charH = s.h("images/char_win.png") * charScale;
    // The figure is drawn before the panel, and its foot lies at 0.45 Q, so the panel's top covers
    // the lowest 0.05 Q, about 20 pixels.
    s.sprite("images/char_win.png", W / 2, H / 2 + 0.45 * Q + charH / 2, charScale, charScale);
    s.fit("images/popup.png", W / 2, H / 2, P);
    drawStars(s, P, Q, 2, 0.19, 0.25);
    const double trayY = H / 2 - 0.15 * Q, B = 0.7 * P;
    s.fit("images/border_item_lv.png", W / 2, trayY, B);
    const double icon = 0.2 * P;
    s.fit("images/coin.png", W / 2 - 0.45 * B + icon / 2, trayY, icon);
    s.fit("images/diamond.png", W / 2 + 0.05 * B + icon / 2, trayY, icon);
    // Text is placed by its centre, so the longer "x115" needs a larger offset from its icon than
    // "x2".
    s.text("x115", W / 2 - 0.45 * B + icon + 25, trayY, W / 21, Color::hex(0xfafa3c));
    s.text("x2", W / 2 + 0.05 * B + icon + 15, trayY, W / 21, Color::hex(0xfafa3c));
    s.fit("images/next_blue.png", W / 2 + P / 7, H / 2 - 0.45 * Q, 0.25 * P);
    s.fit("images/home_green.png", W / 2 - P / 7, H / 2 - 0.45 * Q, 0.25 * P);
}

void drawShopPopup(Stage& s) {
    drawPlayScreen(s);
    drawPopupFrame(s, "Shop", true);
    const double u = W / 7, v = H / 3;
    s.fit("images/item_hammer.png", 2 * u, 1.5 * v, u);
    s.text("x0", 2 * u + u / 2 + 0.3 * u, 1.5 * v - u / 2 + 0.25 * u, 0.5 * u, popupText);
    s.fit("images/plus.png", 2.5 * u, 1.5 * v + u / 2, u / 2);
    s.text("Pick up an item.", 0.5 * W, v * 11 / 6, u / 3.5, popupText);
    // Two separate scales stretch the button to 2 u by 0.5 u. The diamond below is centred on its
    // right end.
    s.sprite("images/button.png", 4.5 * u, 1.5 * v, 2 * u / s.w("images/button.png"),
             0.5 * u / s.h("images/button.png"));
    s.fit("images/diamond.png", 4.5 * u + u, 1.5 * v, u / 1.3);
    s.text("5", 4.5 * u, 1.5 * v, u / 3, palette::ink);
}

// One store list with four rows of the lives store.
void drawStorePopup(Stage& s) {
    drawPlayScreen(s);
    const auto [P, Q] = drawPopupFrame(s, "Recharge", true);
    const double listW = 0.75 * P, listH = 0.7 * Q, listX = 0.5 * W - listW / 2, listY = H / 2.2 - listH / 2;
    // Four rows and five gaps fill the list's height exactly: 284.9 gives gaps of about 5.7 and a
    // pitch of about 64.1.
    const double w = 0.85 * listW, g = listH / 10 / 5, pitch = (listH - 5 * g) / 4;
    for (int i = 0; i < 4; ++i) {
        // Row 0 is the top one: y starts at the list's upper edge and goes down by one pitch and
        // one gap per row.
        const double x = listX + listW / 2, y = listY + listH - (i + 0.5) * pitch - (i + 1) * g;
        s.sprite("images/border_item_lv.png", x, y, w / s.w("images/border_item_lv.png"), 0.6);
        const double icon = 0.2 * w;
        s.fit("images/heart.png", x - w / 2 + icon / 2, y, icon);
        s.text(std::to_string(i + 1), x - (w - icon) / 4, y, 0.075 * w, palette::ink);
        s.fit("images/diamond.png", x + w / 2 - icon / 2, y, icon);
        if (i == 0) {
            s.fit("images/buttonVideo.png", x + w / 4, y, 0.45 * w);
        } else {
            s.sprite(i == 2 ? "images/button_.png" : "images/button.png", x + w / 4, y,
                     0.45 * w / s.w("images/button.png"), 0.15 * w / s.h("images/button.png"));
            s.text(std::to_string(i * 10), x + (w - icon) / 4, y, 0.075 * w, palette::ink);
        }
    }
}

// The first lesson: speech bubble above the item tray, circles on the heads
// and the hand pointing at a cell.
void drawLessonScreen(Stage& s) {
    drawPlayScreen(s);
    const double u = 0.1125 * H;
    // The tray's upper edge as the play screen draws it: centre at 0.75 u plus half of its height
    // of 1.2 u. Change both together.
    const double borderTop = 0.75 * u + 0.6 * u;
    const double endScale = (H / 8) / s.h("images/bubble1.png");
    const double endW = s.w("images/bubble1.png") * endScale, endH = H / 8;
    // The mascot's left edge, from the same width and centre as in the play screen; the bubble
    // ends there, at about 278.7.
    const double charW = W / 3, charLeft = W - 0.6 * charW - charW / 2;
    const double leftX = endW / 2, rightX = charLeft - endW / 2, y = borderTop + endH / 2;
    s.sprite("images/bubble1.png", leftX, y, endScale, endScale);
    s.sprite("images/bubble1.png", rightX, y, -endScale, endScale);
    // The distance between the end pieces' centres less half a piece on each side, so the
    // stretched middle exactly fills the gap, here about 175 wide.
    const double middleW = rightX - leftX - endW;
    s.sprite("images/bubble2.png", (leftX + rightX) / 2, y, middleW / s.w("images/bubble2.png"), endScale);
    s.text("This is current position.", (leftX + rightX) / 2, y, H * 0.07875 / 5 * 1.6, palette::ink);
    // The same cell size as on the play screen's 5 x 5 board; the rings and the hand miss their
    // cells if the two differ.
    const double d = std::min(0.7 * W / 5, 0.6 * H / 5);
    const double boyX = W / 2 - 2 * d, boyY = H / 1.8 - 2 * d;
    const double ring = 1.2 * d / s.w("images/old/circle.png");
    s.sprite("images/old/circle.png", boyX, boyY, ring, ring, 20);
    s.sprite("images/old/circle.png", W / 2 + 2 * d, H / 1.8 + 2 * d, ring, ring, -35);
    // Points at the cell to the right of the boy.
    s.fit("images/old/hand.png", W / 2 - d, H / 1.8 - 2 * d, d);
    for (int i = 0; i < 6; ++i)
        s.fit("meteor.png", W * (0.2 + 0.12 * i), H * (0.8 + 0.03 * (i % 2)), 20 + 6 * (i % 3));
}

} // namespace

void writePreviews(const ArtBook& book, const std::vector<MapSpot>& levels,
                   const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // Each screen gets a fresh Stage, so nothing drawn for one shows in the next, at the price of
    // rendering shared pictures again.
    auto shot = [&](const char* name, auto draw) {
        Stage stage(book);
        draw(stage);
        stage.save(folder / name);
    };
    shot("play.png", [](Stage& s) { drawPlayScreen(s); });
    shot("pause.png", [](Stage& s) { drawPausePopup(s); });
    shot("result.png", [](Stage& s) { drawResultPopup(s); });
    shot("shop.png", [](Stage& s) { drawShopPopup(s); });
    shot("store.png", [](Stage& s) { drawStorePopup(s); });
    shot("map.png", [&](Stage& s) { drawMapScreen(s, levels); });
    shot("prepare.png", [&](Stage& s) { drawPreparePopup(s, levels); });
    shot("lesson.png", [](Stage& s) { drawLessonScreen(s); });

    // All of them side by side.
    const std::vector<std::string> names = {"play.png", "lesson.png", "pause.png", "result.png",
                                            "shop.png", "store.png",  "map.png",   "prepare.png"};
    // Each screen takes its width plus a white strip of 10 on its right: 8 * 450 = 3600 by 660
    // pixels.
    Image all(static_cast<int>((W + 10) * names.size()), static_cast<int>(H));
    paint::set(all.context(), palette::white);
    cairo_paint(all.context());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Reads the files saved above, so each name listed must also have been passed to `shot`.
        cairo_surface_t* shotSurface = cairo_image_surface_create_from_png((folder / names[i]).c_str());
        cairo_set_source_surface(all.context(), shotSurface, static_cast<double>(i) * (W + 10), 0);
        cairo_paint(all.context());
        // The context holds its own reference to its source, so this surface can be released right
        // after painting.
        cairo_surface_destroy(shotSurface);
    }
    all.writePng(folder / "all.png");
}

} // namespace art
