// The fast drawing (pictures kept scaled to the size they are drawn at,
// opaque ones copied without blending, particles as scaled copies, the
// renderer's own pixel copies) against the plain drawing it replaced (every
// picture scaled from its own pixels and blended by SDL) on the screens a
// player sees most (a level also while the finger drags): the two may differ only at the edges of pictures,
// where a pixel is half one thing and half another. And the renderer's own copies against SDL's of the very
// same pictures: alike to one step of a channel.

#include "ScreensTest.h"

#include "board/GamingArcade.h"

#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Texture.h"
#include "lessons/PlayLayerChoice.h"
#include "screens/MapScene.h"
#include "screens/PlayLayerScreens.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace engine;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<Uint32> pixels; // the texture pixel format
};

enum class Drawing { Reference, Fast, FastThroughSdl };

Picture drawn(Drawing drawing) {
    Renderer& renderer = director().getView()->renderer();
    renderer.setReferenceDrawing(drawing == Drawing::Reference);
    renderer.setOwnPixels(drawing != Drawing::FastThroughSdl);
    // Twice: a size drawn a second time is drawn from its scaled copy.
    director().drawFrame(renderer);
    director().drawFrame(renderer);
    renderer.setReferenceDrawing(false);
    renderer.setOwnPixels(true);
    Picture picture;
    Size size = renderer.viewSize();
    picture.width = static_cast<int>(size.width);
    picture.height = static_cast<int>(size.height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
    SDL_RenderReadPixels(renderer.sdl(), nullptr, Texture::pixelFormat(), picture.pixels.data(),
                         picture.width * 4);
    return picture;
}

int channelDifference(Uint32 a, Uint32 b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    }
    return most;
}

struct Comparison {
    double differingShare = 0; // of all pixels
    int largestDifference = 0; // at one pixel, in one channel
    // The largest difference left when each pixel may match any of its
    // neighbours: small unless a difference is more than a shift at an edge.
    int largestAfterShift = 0;
};

Comparison compare(const Picture& reference, const Picture& fast) {
    Comparison result;
    long differing = 0;
    auto at = [](const Picture& p, int x, int y) {
        return p.pixels[static_cast<std::size_t>(y * p.width + x)];
    };
    for (int y = 0; y < fast.height; ++y) {
        for (int x = 0; x < fast.width; ++x) {
            int difference = channelDifference(at(reference, x, y), at(fast, x, y));
            if (difference == 0) {
                continue;
            }
            ++differing;
            result.largestDifference = std::max(result.largestDifference, difference);
            int nearest = difference;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < fast.width && ny < fast.height) {
                        nearest = std::min(nearest, channelDifference(at(reference, nx, ny), at(fast, x, y)));
                    }
                }
            }
            result.largestAfterShift = std::max(result.largestAfterShift, nearest);
        }
    }
    result.differingShare = static_cast<double>(differing) / (fast.width * fast.height);
    return result;
}

} // namespace

class DrawingTest : public ScreensTest {
  protected:
    void expectLooksAsBefore(const char* screen) {
        Comparison c = compare(drawn(Drawing::Reference), drawn(Drawing::Fast));
        // Edges of alpha pictures round a little differently in the two
        // blitters, and a picture placed on whole pixels may move by one.
        EXPECT_LE(c.largestAfterShift, 4) << screen;
        EXPECT_LT(c.differingShare, 0.05) << screen;
        std::printf("%s: %.2f %% of pixels differ, by at most %d, and by at most %d from a neighbour\n",
                    screen, 100 * c.differingShare, c.largestDifference, c.largestAfterShift);
    }

    void expectOwnPixelsLikeSdls(const char* screen) {
        Comparison c = compare(drawn(Drawing::FastThroughSdl), drawn(Drawing::Fast));
        EXPECT_LE(c.largestDifference, 1) << screen;
        std::printf("%s, own pixels: %.2f %% of pixels differ from SDL's, by at most %d\n", screen,
                    100 * c.differingShare, c.largestDifference);
    }

    // The map, its preparation popup, the page half turned to level 1 and the
    // level, each looked at as it shows.
    void showTheMapAPopupATurningPageAndALevel(const std::function<void(const char*)>& lookAt) {
        show(createMapScene());
        runFrames(5);
        lookAt("map");

        addPreparePopup(*director().getRunningScene(), 1);
        runFrames(30);
        lookAt("preparation popup");

        director().replaceScene(createPlayScene(1, playLayerScreens()), PageTurn{0.5f, false});
        runFrames(16);
        ASSERT_TRUE(director().isInTransition());
        lookAt("half-turned page");

        runFrames(60);
        ASSERT_FALSE(director().isInTransition());
        lookAt("level");

        // A level without a lesson, the finger over its first cells: the
        // flame's turned sparks under it, the bursts of the cells behind it.
        show(createPlayScene(2, playLayerScreens()));
        runFrames(60);
        auto* level = dynamic_cast<GamingArcade*>(child("gaming"));
        ASSERT_NE(level, nullptr);
        const auto& cells = level->getCells();
        director().touchBegan(cells.front()->getPosition());
        for (std::size_t i = 0; i < 3 && i < cells.size(); ++i) {
            director().touchMoved(cells[i]->getPosition());
            runFrames(4);
        }
        auto* flame = dynamic_cast<ParticleSystem*>(level->getChildByName("particle"));
        ASSERT_TRUE(flame && flame->getParticleCount() > 0);
        lookAt("level while the finger drags");
        director().touchEnded(cells.front()->getPosition());
    }
};

TEST_F(DrawingTest, TheMapAPopupALevelAndAHalfTurnedPageLookAsBefore) {
    showTheMapAPopupATurningPageAndALevel([&](const char* what) { expectLooksAsBefore(what); });
}

TEST_F(DrawingTest, TheRenderersOwnPixelsMatchSdlsOnTheMapAPopupATurningPageAndALevel) {
    showTheMapAPopupATurningPageAndALevel([&](const char* what) { expectOwnPixelsLikeSdls(what); });
}
