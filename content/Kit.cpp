#include "content/Kit.h"

namespace content::kit {

eng::GameObject& node(eng::World& world, std::string name, eng::Transform* parent, eng::Vec3 local) {
    eng::GameObject& o = world.create(std::move(name), parent);
    o.transform().setLocalPosition(local);
    return o;
}

eng::SpriteRenderer& sprite(eng::GameObject& object, std::string name, eng::Vec2 size, eng::Color color,
                            int order) {
    auto& s = object.addComponent<eng::SpriteRenderer>();
    s.sprite = std::move(name);
    s.size = size;
    s.color = color;
    s.sortingOrder = order;
    return s;
}

eng::GameObject& uiNode(eng::World& world, std::string name, eng::Transform* parent, eng::Vec2 position) {
    return node(world, std::move(name), parent, {position.x, position.y, 0});
}

eng::Image& image(eng::GameObject& object, eng::Vec2 size, eng::Color color, std::string sprite,
                  float cornerRadius, bool catchesPointer) {
    auto& img = object.addComponent<eng::Image>();
    img.size = size;
    img.color = color;
    img.sprite = std::move(sprite);
    img.cornerRadius = cornerRadius;
    img.raycastTarget = catchesPointer;
    return img;
}

eng::Text& label(eng::GameObject& object, std::string text, int fontSize, eng::Color color, eng::Vec2 size,
                 eng::TextAlign align, bool bold) {
    auto& t = object.addComponent<eng::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    t.size = size;
    t.alignment = align;
    t.bold = bold;
    return t;
}

ButtonParts button(eng::World& world, std::string name, eng::Transform* parent, eng::Vec2 position,
                   eng::Vec2 size, eng::Color color, std::string backSprite, std::string icon,
                   eng::Vec2 iconSize) {
    eng::GameObject& o = uiNode(world, std::move(name), parent, position);
    eng::Image& img = image(o, size, color, std::move(backSprite), std::min(size.x, size.y) * 0.22f, true);
    eng::Button& b = o.addComponent<eng::Button>();
    if (!icon.empty()) {
        eng::GameObject& i = uiNode(world, "Icon", &o.transform(), {0, 0});
        image(i, iconSize.x > 0 ? iconSize : size * 0.6f, colors::kInk, std::move(icon));
    }
    return {o, img, b};
}

} // namespace content::kit
