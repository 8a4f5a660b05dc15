#pragma once
// The page-turn transition: the old scene curls away like a page of a book,
// showing the new one beneath (or, backwards, the new scene's page turns back
// down over the old one).

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer;
class Node;

// The pictures a page turn draws from. The old scene stands still during a
// turn, so it is drawn (and read back) once; the new one is drawn every
// frame. The director keeps them from one turn to the next: made anew, their
// megabytes of fresh memory cost a turn's first frame more than its drawing.
class PageTurnPictures {
  public:
    PageTurnPictures() = default;
    ~PageTurnPictures();
    PageTurnPictures(const PageTurnPictures&) = delete;
    PageTurnPictures& operator=(const PageTurnPictures&) = delete;

    // A new turn begins: its old scene is still to be drawn.
    void beginTurn() { stillDrawn_ = false; }

    // The renderer and the view's size that the pictures are for, from now
    // on: pictures made for another are let go.
    void useRenderer(SDL_Renderer* renderer, int width, int height);
    // Where the renderer cannot reach the frame's pixels itself: the target of
    // the view's size that a scene is drawn into, null when none can be made
    // (the old scene is drawn into it first and read back, then the new one
    // each frame), and the frame put together on the processor, copied to the
    // window whole.
    SDL_Texture* scene();
    SDL_Texture* frame();
    // The pixels of the old scene, and of the new one where a turn backwards
    // needs them apart from the frame, read back (width x height each).
    std::vector<std::uint32_t>& stillPixels();
    std::vector<std::uint32_t>& livePixels();
    // Whether the still picture has been drawn and read for the current turn.
    bool stillDrawn() const { return stillDrawn_; }
    void markStillDrawn() { stillDrawn_ = true; }

  private:
    SDL_Texture* texture(SDL_Texture*& slot, int access);
    std::vector<std::uint32_t>& sized(std::vector<std::uint32_t>& pixels) const;
    void release();

    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    SDL_Texture* scene_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::vector<std::uint32_t> stillPixels_, livePixels_;
    bool stillDrawn_ = false;
};

// Where the page lies at one moment of a turn: the fold line (points p with
// p . normal == fold, y up, in window pixels) and the cylinder the page wraps
// around past it.
struct PageCurl {
    float normalX = 0, normalY = 0;
    float fold = 0;
    float radius = 0;
    float shadow = 0; // opacity of the shadow the curl casts, 0 to 1
};
// The curl `turned` of the way (0 to 1, eased) over a window of this size.
PageCurl pageCurlAt(float turned, int width, int height);

// One frame of the turn, put together pixel by pixel: the page (flat before
// the fold, wrapped around the cylinder past it, its back dimmer), the
// picture beneath where the page is not, and the curl's shadow on it. All
// three are ARGB pixels of width x height; the page's rows lie `width`
// pixels apart, the others' rows their pitch apart. `beneath` may be the
// output itself, or null while it is not known: then, as soon as a pixel
// would show it, false (the output half made); true when the page and its
// curl covered every pixel.
bool composePageTurn(const PageCurl& curl, const std::uint32_t* page, const std::uint32_t* beneath,
                     int beneathPitch, std::uint32_t* out, int outPitch, int width, int height);

// progress runs from 0 (the turn begins) to 1 (it is over).
void drawPageTurn(Renderer& renderer, PageTurnPictures& pictures, Node& outgoing, Node& incoming,
                  float progress, bool backwards);

} // namespace engine
