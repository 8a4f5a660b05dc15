/*
 * Sizes scenes and layers to the window and paints colour layers. The Scene and Layer constructors
 * read the director's window size once; a LayerColor starts at that size too, then takes the width
 * and height given to create. When drawn, its content size becomes a quad in world space.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Scene::Scene() {
    setContentSize(director().getWinSize());
}

Ptr<Scene> Scene::create() {
    return Ptr<Scene>(new Scene());
}

Layer::Layer() {
    setContentSize(director().getWinSize());
}

Ptr<Layer> Layer::create() {
    Ptr<Layer> layer(new Layer());
    return layer->init() ? layer : nullptr;
}

bool Layer::init() {
    return true;
}

Ptr<LayerColor> LayerColor::create(Color4B color) {
    Size win = director().getWinSize();
    return create(color, win.width, win.height);
}

Ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    Ptr<LayerColor> layer(new LayerColor());
    layer->setContentSize({width, height});
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    Size size = getContentSize();
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({size.width, 0}), world.apply({0, size.height}),
                             world.apply({size.width, size.height})};
    Color3B c = getColor();
    // The alpha is the opacity passed in; only the tint is read from the node.
    renderer.drawSolidQuad(corners, {c.r, c.g, c.b, opacity});
}

} // namespace engine
