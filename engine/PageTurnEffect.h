#pragma once
// The page-turn transition: the old scene curls away like a page of a book,
// showing the new one beneath (or, backwards, the new scene's page turns back
// down over the old one).

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Renderer;
class Node;

// The pictures one page turn draws from, kept by the director for as long as
// the turn lasts. The old scene stands still during a turn, so it is drawn
// into its picture once; the new one is drawn every frame.
class PageTurnPictures {
  public:
    PageTurnPictures() = default;
    ~PageTurnPictures();
    PageTurnPictures(const PageTurnPictures&) = delete;
    PageTurnPictures& operator=(const PageTurnPictures&) = delete;

    // A target of the window's size for the renderer; null when none can be made.
    SDL_Texture* page(SDL_Renderer* renderer, int width, int height);
    SDL_Texture* still(SDL_Renderer* renderer, int width, int height);
    // Whether the still picture has been drawn for the current renderer.
    bool stillDrawn() const { return stillDrawn_; }
    void markStillDrawn() { stillDrawn_ = true; }

  private:
    void useRenderer(SDL_Renderer* renderer, int width, int height);
    SDL_Texture* target(SDL_Texture*& slot);
    void release();

    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    SDL_Texture* page_ = nullptr;
    SDL_Texture* still_ = nullptr;
    bool stillDrawn_ = false;
};

// progress runs from 0 (the turn begins) to 1 (it is over).
void drawPageTurn(Renderer& renderer, PageTurnPictures& pictures, Node& outgoing, Node& incoming,
                  float progress, bool backwards);

} // namespace engine
