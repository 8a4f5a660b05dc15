#pragma once
// The page-turn transition: the old scene curls away like a page of a book,
// showing the new one beneath (or, backwards, the new scene's page turns back
// down over the old one).

namespace engine {

class Renderer;
class Node;

// progress runs from 0 (the turn begins) to 1 (it is over).
void drawPageTurn(Renderer& renderer, Node& outgoing, Node& incoming, float progress, bool backwards);

} // namespace engine
