#pragma once
// Which canvases and graphics there are, in drawing order; shared by pointer delivery (which reads
// it back to front) and drawing (front to back).
//
// Drawing order: canvases by sortingOrder (ties in creation order); within one, depth first in
// hierarchy order, an object before its children, so later siblings and children draw over
// earlier ones. A Canvas below another canvas is part of the outer one's tree. Hidden objects (and
// what is under them), disabled canvases and disabled graphics are left out.
#include <vector>

namespace eng {

class World;
class GameObject;
class Canvas;
class Graphic;

// Every outermost canvas, shown or not, in drawing order.
std::vector<Canvas*> outermostCanvases(const World& world);
// The graphics that draw this frame, in drawing order.
std::vector<Graphic*> graphicsInDrawingOrder(const World& world);

} // namespace eng
