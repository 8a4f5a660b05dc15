#pragma once
// One triangle of a picture set up as SDL's software renderer sets one up,
// so that the canvas fills it to the same pixels: its corners on whole
// pixels, the pixels whose centres lie inside it (an edge shared by two
// triangles going to one of them), each showing the source pixel that its
// place inside the triangle points at. Walked row by row.

#include <cstdint>

struct SDL_Surface;

namespace engine {

// A corner of a textured triangle: where it lands on the target, in pixels
// (y down), and the point of the source it shows, 0..1 across the source.
struct TriangleCorner {
    float x = 0, y = 0;
    float u = 0, v = 0;
};

// Divides by one number again and again, exactly, for every numerator whose
// size fits 32 bits: a multiplication by its reciprocal in place of a division
// (Lemire, Kaser and Kurz, "Faster remainder by direct computation").
class ExactDivisor {
    __extension__ using Wide = unsigned __int128;

  public:
    explicit ExactDivisor(std::uint32_t divisor = 1)
        : divisor_(divisor), reciprocal_(divisor > 1 ? ~std::uint64_t{0} / divisor + 1 : 0) {}
    std::uint32_t divisor() const { return divisor_; }
    // Rounded down and up, for numerators of either sign.
    std::int64_t floorOf(std::int64_t n) const {
        return n >= 0 ? quotient(static_cast<std::uint32_t>(n))
                      : -static_cast<std::int64_t>(quotient(static_cast<std::uint32_t>(-n + divisor_ - 1)));
    }
    std::int64_t ceilingOf(std::int64_t n) const { return -floorOf(-n); }

  private:
    std::uint32_t quotient(std::uint32_t n) const {
        return divisor_ == 1 ? n : static_cast<std::uint32_t>((static_cast<Wide>(reciprocal_) * n) >> 64);
    }
    std::uint32_t divisor_;
    std::uint64_t reciprocal_;
};

class PixelTriangle {
  public:
    // The pixels of a row the triangle covers: `count` from `first`.
    struct Run {
        int first = 0, count = 0;
    };

    // False for what is left to SDL: corners far outside the frame, or a
    // source too large for SDL's sums. The source must outlive the walk.
    bool setUp(const SDL_Surface& source, const TriangleCorner (&corners)[3]);
    // A flat triangle covers no pixel.
    bool isFlat() const { return area_ == 0; }
    // The rectangle of pixels around it, as left, top, right, bottom (exclusive).
    int left() const { return left_; }
    int top() const { return top_; }
    int right() const { return right_; }
    int bottom() const { return bottom_; }

    // Starts the walk at row `row`, runs counted from column `column`.
    void startAt(int column, int row);
    // The run of the row the walk is at, within `width` pixels from its column.
    Run run(int width) const;
    // The source pixels of a run of that row, into `pixels`.
    void sample(Run run, std::uint32_t* pixels) const;
    void nextRow();

  private:
    struct GridPoint {
        int x = 0, y = 0;
    };
    const SDL_Surface* source_ = nullptr; // not owned, see setUp
    GridPoint corners_[3];                // on the grid of half pixels
    int sign_ = 1;                        // -1 for a triangle turning anticlockwise
    int area_ = 0;                        // twice the area on the grid of half pixels
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    // Each corner's weight at the walk's first pixel of the row, its steps
    // along a row and down, and the bias that keeps a shared edge's pixels
    // for one triangle only.
    int weights_[3] = {}, across_[3] = {}, down_[3] = {}, bias_[3] = {};
    ExactDivisor byStep_[3];
    // The source points: the third corner's times the area, and how far the
    // other two lie from it; a source point is their weighted sum over the area.
    std::int64_t baseX_ = 0, baseY_ = 0, fromThirdX_[2] = {}, fromThirdY_[2] = {};
    ExactDivisor byArea_;
    // How much a source point's sum grows a pixel along a row, over the area.
    std::int64_t stepWholeX_ = 0, stepRestX_ = 0, stepWholeY_ = 0, stepRestY_ = 0;
};

} // namespace engine
