/*
 * Turns the look structs into objects and components, each helper building on smaller ones. Every
 * UI piece starts as a uiNode, which is a node at depth 0; image and label then add one component
 * to it. sayAt stacks one label per language under a switch, and button combines an image, an
 * optional icon and either kind of caption. The references handed back are for wiring and carry no
 * ownership.
 */
#include "content/Kit.h"

#include "game/frontend/LangSwitch.h"

#include <algorithm>

namespace content::kit {

eng::GameObject& node(eng::World& world, std::string_view name, eng::Transform* parent, eng::Vec3 local) {
    eng::GameObject& o = world.create(name, parent);
    o.transform().setLocalPosition(local);
    return o;
}

eng::SpriteRenderer& sprite(eng::GameObject& object, const SpriteLook& look) {
    auto& s = object.addComponent<eng::SpriteRenderer>(look.sprite);
    s.size = look.size;
    s.color = look.color;
    s.sortingOrder = look.order;
    return s;
}

eng::GameObject& uiNode(eng::World& world, std::string_view name, eng::Transform* parent,
                        eng::Vec2 position) {
    return node(world, name, parent, {position.x, position.y, 0});
}

eng::Image& image(eng::GameObject& object, const ImageLook& look) {
    auto& img = object.addComponent<eng::Image>();
    img.size = look.size;
    img.color = look.color;
    // The view is turned into a string of its own, so the image doesn't rely on the caller's
    // characters staying alive.
    img.sprite = std::string(look.sprite);
    img.cornerRadius = look.corner;
    img.raycastTarget = look.catchesPointer;
    return img;
}

eng::Text& label(eng::GameObject& object, const LabelLook& look) {
    auto& t = object.addComponent<eng::Text>();
    t.text = look.text;
    t.fontSize = look.fontSize;
    t.color = look.color;
    t.size = look.box;
    t.alignment = look.align;
    t.bold = look.bold;
    t.outline = look.outline;
    return t;
}

eng::Text& labelAt(eng::World& world, eng::Transform* parent, std::string_view name, eng::Vec2 at,
                   const LabelLook& look) {
    return label(uiNode(world, name, parent, at), look);
}

Translated sayAt(eng::World& world, eng::Transform* parent, std::string_view name, eng::Vec2 at, Say what,
                 const LabelLook& look) {
    eng::GameObject& holder = uiNode(world, name, parent, at);
    auto& language = holder.addComponent<game::LangSwitch>();
    // The slots, the version names and the language tags are all indexed by the same k that is
    // cast to Language, so all of them must keep the order of that enum.
    eng::ObjectHandle* slots[kLanguageCount] = {&language.langTextUS, &language.langTextTW,
                                                &language.langTextJP};
    static constexpr std::string_view kVersionNames[kLanguageCount] = {"US", "TW", "JP"};
    Translated parts{holder, {}};
    for (int k = 0; k < kLanguageCount; ++k) {
        // A copy for each language, because the look is shared and its text is replaced by the
        // translation.
        LabelLook version = look;
        version.text = say(static_cast<Language>(k), what);
        // All versions lie on the same spot; the switch on the holder decides which one is seen.
        eng::GameObject& o = uiNode(world, kVersionNames[k], &holder.transform(), {0, 0});
        eng::Text& text = label(o, version);
        text.language = std::string(kLanguageTags[k]);
        parts.versions[static_cast<size_t>(k)] = &text;
        *slots[k] = o.handle();
    }
    return parts;
}

// The fixed centre and size cover the screen only if the parent's origin is the canvas's bottom
// left corner.
eng::GameObject& dim(eng::World& world, eng::Transform* ui, std::string_view name) {
    eng::GameObject& veil = uiNode(world, name, ui, {360, 640});
    image(veil, {.size = {720, 1280}, .color = colors::kDim, .catchesPointer = true});
    return veil;
}

eng::GameObject& card(eng::World& world, eng::Transform* parent, eng::Vec2 at, eng::Vec2 size,
                      std::string_view name) {
    eng::GameObject& c = uiNode(world, name, parent, at);
    image(c, {.size = size, .color = colors::kPanel, .corner = 24});
    return c;
}

ButtonParts button(eng::World& world, eng::Transform* parent, std::string_view name, const ButtonLook& look) {
    eng::GameObject& o = uiNode(world, name, parent, look.at);
    eng::Image& back = image(o, {.size = look.size,
                                 .color = look.color,
                                 .sprite = look.back,
                                 .corner = std::min(look.size.x, look.size.y) * 0.22f,
                                 .catchesPointer = true});
    ButtonParts parts{o, back, o.addComponent<eng::Button>()};
    // A translated caption counts even when the plain one is empty, and it wins when both are set.
    const bool captioned = !look.caption.empty() || look.captionSay;
    // Only the width is tested for the default, which keeps the button's shape: a 180 x 96 button
    // gets an icon of 108 x 57.6.
    const eng::Vec2 iconSize = look.iconSize.x > 0 ? look.iconSize : look.size * 0.6f;
    // Icon at the left, caption in the room that is left: the pad keeps both off the rounded edge.
    const float pad = std::clamp(look.size.x * 0.1f, 12.0f, 30.0f);
    if (!look.icon.empty()) {
        // For a 240 x 96 button with a 48 wide icon the pad is 24 and x is -120 + 24 + 24 = -72.
        // Without a caption the icon is centred.
        const float x = captioned ? -look.size.x * 0.5f + pad + iconSize.x * 0.5f : 0;
        parts.icon = &image(uiNode(world, "Icon", &o.transform(), {x, 0}),
                            {.size = iconSize, .color = colors::kInk, .sprite = look.icon});
    }
    if (captioned) {
        const float iconRoom = parts.icon ? iconSize.x : 0;
        // Half the icon's width to the right, so the caption box begins where the icon ends: in
        // the same example it is 144 wide, centred at 24, and spans -48 to 96.
        const eng::Vec2 at{iconRoom * 0.5f, 0};
        const LabelLook caption{.text = look.caption,
                                .fontSize = look.captionSize,
                                .color = look.captionColor,
                                .box = {look.size.x - iconRoom - 2 * pad, look.size.y * 0.6f},
                                .bold = true};
        // For a translated caption this is the holder with the switch, whose texts are on its
        // children; only a plain caption has its Text on this very object.
        parts.caption = look.captionSay
                            ? &sayAt(world, &o.transform(), "Label", at, *look.captionSay, caption).object
                            : &labelAt(world, &o.transform(), "Label", at, caption).gameObject();
    }
    return parts;
}

} // namespace content::kit
