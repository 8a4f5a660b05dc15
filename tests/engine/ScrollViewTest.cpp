#include "EngineFixture.h"

#include "engine/ScrollView.h"

using namespace engine;

namespace {
Ptr<ScrollView> mapView(Scene& scene) {
    auto view = ScrollView::create({440, 660});
    view->setInnerContainerSize({440, 5280});
    scene.addChild(view);
    return view;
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
