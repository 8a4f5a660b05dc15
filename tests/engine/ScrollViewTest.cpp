#include "EngineFixture.h"

#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

#include <SDL.h>

#include <functional>
#include <vector>

using namespace engine;

namespace {
Ptr<ScrollView> mapView(Scene& scene) {
    auto view = ScrollView::create({440, 660});
    view->setInnerContainerSize({440, 5280});
    scene.addChild(view);
    return view;
}

// A long map's pictures, most far out of sight: small coins up the whole
// height, and a few named ones for the changes below just beyond the view's
// edges (it shows 1000 to 1660 of the container's height).
Ptr<Sprite> smallCoin(Vec2 at) {
    auto coin = Sprite::create("images/coin.png"); // 160 x 160
    coin->setScale(0.3f);
    coin->setPosition(at);
    return coin;
}

void fillLongMap(Node& container) {
    for (int i = 0; i < 40; ++i) {
        container.addChild(smallCoin({static_cast<float>(60 + (i * 97) % 320), static_cast<float>(i * 130)}),
                           i % 3);
    }
    container.addChild(smallCoin({100, 960}), 5, "below");
    container.addChild(smallCoin({300, 1700}), 5, "above");
    container.addChild(smallCoin({200, 4000}), 5, "far");
    // A strip of the coin, standing on its bottom edge under the view.
    auto strip = Sprite::createWithTexture(textures().addImage("images/coin.png"), {0, 0, 160, 40});
    strip->setAnchorPoint({0.5f, 0});
    strip->setPosition(300, 940);
    container.addChild(strip, 5, "strip");
    auto label = Label::createWithTTF("12", "fonts/Marker Felt.ttf", 20);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(-200, 1300); // left of the view
    container.addChild(label, 6, "label");
}

std::vector<Uint32> framePixels() {
    Renderer& renderer = director().getView()->renderer();
    // Twice: a picture at a new size is drawn from its scaled copy only from
    // its second frame on.
    director().drawFrame(renderer);
    director().drawFrame(renderer);
    Size size = renderer.viewSize();
    std::vector<Uint32> pixels(static_cast<std::size_t>(size.width * size.height));
    SDL_RenderReadPixels(renderer.sdl(), nullptr, Texture::pixelFormat(), pixels.data(),
                         static_cast<int>(size.width) * 4);
    return pixels;
}

long differingPixels(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    long differing = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        differing += a[i] != b[i];
    }
    return differing;
}
} // namespace

TEST_F(EngineTest, DraggingScrollsTheContainerAndStopsInsideItsBounds) {
    auto scene = startScene();
    auto view = mapView(*scene);
    EXPECT_EQ(view->minOffset(), Vec2(0, -(5280 - 660)));
    // Content follows the finger: pushing it up at the map's bottom only
    // stretches the view, which springs back.
    director().touchBegan({200, 200});
    for (int i = 1; i <= 10; ++i) {
        director().touchMoved({200, 200.0f + 20 * i});
        runFrames(1);
    }
    EXPECT_NEAR(view->getContentOffset().y, 100, 1e-3); // half the finger's way, past the end
    director().touchEnded({200, 400});
    runFrames(120);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    // Pulling it down shows the map further up, and a fling carries on.
    director().touchBegan({200, 500});
    for (int i = 1; i <= 10; ++i) {
        director().touchMoved({200, 500.0f - 30 * i});
        runFrames(1);
    }
    director().touchEnded({200, 200});
    float released = view->getContentOffset().y;
    EXPECT_LE(released, -290);
    runFrames(240);
    // Inertia carried it further, and it rests inside the bounds.
    EXPECT_LT(view->getContentOffset().y, released);
    EXPECT_GE(view->getContentOffset().y, view->minOffset().y);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(EngineTest, ADisabledScrollViewIgnoresTouchesAndJumpsStayInBounds) {
    auto scene = startScene();
    auto view = mapView(*scene);
    view->setContentOffset({0, -1000});
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -1000));
    view->setContentOffset({0, -99999});
    EXPECT_EQ(view->getContentOffset(), view->minOffset());
    view->setContentOffset({0, -1000});
    view->setEnabled(false);
    director().touchBegan({200, 200});
    director().touchMoved({200, 400});
    director().touchEnded({200, 400});
    runFrames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -1000));
}

TEST_F(EngineTest, TheScrollViewDoesNotSwallowTouches) {
    auto scene = startScene();
    auto layer = Node::create();
    scene->addChild(layer, -1);
    int heard = 0;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch&) {
        ++heard;
        return true;
    };
    layer->addEventListener(listener);
    mapView(*scene);
    director().touchBegan({100, 100});
    director().touchEnded({100, 100});
    EXPECT_EQ(heard, 1);
}

TEST_F(EngineTest, TheMouseWheelScrollsTheViewUnderItToItsEnds) {
    auto scene = startScene();
    auto map = mapView(*scene);
    // A small list on top of the map takes the turns over it.
    auto list = ScrollView::create({200, 100});
    list->setInnerContainerSize({200, 400});
    list->setPosition({100, 100});
    scene->addChild(list, 1);

    director().mouseWheel({200, 400}, 2); // away from the player: the map further up
    EXPECT_EQ(map->getContentOffset(), Vec2(0, -120));
    director().mouseWheel({200, 400}, -0.5f); // a fine-grained wheel turns in parts of a notch
    EXPECT_EQ(map->getContentOffset(), Vec2(0, -90));
    director().mouseWheel({200, 400}, -100);
    EXPECT_EQ(map->getContentOffset(), Vec2(0, 0));
    director().mouseWheel({200, 400}, 1000);
    EXPECT_EQ(map->getContentOffset(), map->minOffset());

    director().mouseWheel({150, 150}, 1);
    EXPECT_EQ(list->getContentOffset(), Vec2(0, -60));
    EXPECT_EQ(map->getContentOffset(), map->minOffset());

    // The map's own pause disables it: the wheel leaves it where it is.
    map->setEnabled(false);
    director().mouseWheel({200, 400}, -3);
    EXPECT_EQ(map->getContentOffset(), map->minOffset());
}

// The view passes over what lies out of its sight without drawing it, and
// remembers where its pictures lie: whatever moves, grows or comes into
// sight must be drawn exactly as a plain node with the same pictures draws it.
TEST_F(EngineTest, AScrollViewDrawsWhatComesIntoSightExactlyAsAPlainNodeDoes) {
    using Change = std::function<void(Node & container)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"nothing", [](Node&) {}},
        {"a picture moved into sight", [](Node& c) { c.getChildByName("below")->setPositionY(1010); }},
        {"a picture grown into sight", [](Node& c) { c.getChildByName("above")->setScale(3); }},
        {"a picture shown larger",
         [](Node& c) {
             static_cast<Sprite*>(c.getChildByName("strip"))->setTextureRect({0, 0, 160, 160});
         }},
        {"a label's text made longer",
         [](Node& c) {
             static_cast<Label*>(c.getChildByName("label"))->setString("12 12 12 12 12 12 12 12");
         }},
        {"a child given to a picture out of sight",
         [](Node& c) {
             // Through its parent's scale, 2700 below the parent: in sight at 1300.
             c.getChildByName("far")->addChild(smallCoin({80, -8920}));
         }},
        {"a picture added in sight",
         [](Node& c) {
             c.addChild(smallCoin({220, 1300}), 1);
         }},
    };
    for (const auto& [what, change] : changes) {
        auto scene = startScene();
        auto view = ScrollView::create({440, 660});
        view->setInnerContainerSize({440, 5000});
        view->setContentOffset({0, -1000});
        fillLongMap(*view->getInnerContainer());
        scene->addChild(view);
        auto plain = Node::create();
        plain->setContentSize({440, 5000});
        plain->setPosition(0, -1000);
        fillLongMap(*plain);
        plain->setVisible(false);
        scene->addChild(plain);
        runFrames(1);
        framePixels(); // the view has looked at its pictures once

        change(*view->getInnerContainer());
        change(*plain);
        runFrames(1);
        auto scrolled = framePixels();
        view->setVisible(false);
        plain->setVisible(true);
        EXPECT_EQ(differingPixels(scrolled, framePixels()), 0) << what;

        // Dragged further, other pictures come into sight.
        view->setContentOffset({0, -3700});
        plain->setPositionY(-3700);
        auto plainDragged = framePixels();
        view->setVisible(true);
        plain->setVisible(false);
        EXPECT_EQ(differingPixels(framePixels(), plainDragged), 0) << what << ", dragged";
        director().reset();
    }
}
