#pragma once
// Scenes and layers fill the window; a colour layer paints it.

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static Ptr<Scene> create();

  protected:
    Scene();
};

class Layer : public Node {
  public:
    static Ptr<Layer> create();
    virtual bool init();

  protected:
    Layer();
};

class LayerColor : public Layer {
  public:
    // A window-sized layer of one colour (the alpha is its opacity).
    static Ptr<LayerColor> create(Color4B color);
    static Ptr<LayerColor> create(Color4B color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;

  protected:
    LayerColor() = default;
};

} // namespace engine
