#pragma once
// The vocabulary scenes are written in: world sprites, UI nodes, images, labels, cards, the
// full-screen dim, buttons with an icon and a caption, and bindings from controls to component
// operations that go quiet when their target is gone. Every piece takes its look as an option
// struct (designated initialisers) and hands back the parts a caller goes on to wire.
#include "content/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace content::kit {

// Colours of the game's look, one palette for every scene.
namespace colors {
inline constexpr eng::Color kWhite{1, 1, 1, 1};
inline constexpr eng::Color kInk{0.95f, 0.96f, 0.98f, 1};
inline constexpr eng::Color kInkDim{0.72f, 0.76f, 0.84f, 1};
inline constexpr eng::Color kInkOnGreen{0.05f, 0.12f, 0.06f, 1};
inline constexpr eng::Color kGold{1.0f, 0.80f, 0.25f, 1};
inline constexpr eng::Color kDanger{0.95f, 0.30f, 0.30f, 1};
inline constexpr eng::Color kAccent{0.30f, 0.78f, 1.0f, 1};
inline constexpr eng::Color kGreen{0.35f, 0.85f, 0.45f, 1};
inline constexpr eng::Color kDeck{0.09f, 0.11f, 0.15f, 0.96f};
inline constexpr eng::Color kPanel{0.13f, 0.16f, 0.22f, 0.97f};
inline constexpr eng::Color kButton{0.22f, 0.27f, 0.36f, 1};
inline constexpr eng::Color kDim{0, 0, 0, 0.62f};
inline constexpr eng::Color kClear{1, 1, 1, 0};
} // namespace colors

// ---- world objects (world units)

eng::GameObject& node(eng::World& world, std::string_view name, eng::Transform* parent, eng::Vec3 local = {});

struct SpriteLook {
    std::string_view sprite = {};
    eng::Vec2 size = {};
    eng::Color color = colors::kWhite;
    int order = 0;
};
eng::SpriteRenderer& sprite(eng::GameObject& object, const SpriteLook& look);

// ---- UI objects (reference pixels under a canvas, origin bottom left)

eng::GameObject& uiNode(eng::World& world, std::string_view name, eng::Transform* parent, eng::Vec2 position);

struct ImageLook {
    eng::Vec2 size = {};
    eng::Color color = colors::kWhite;
    std::string_view sprite = {}; // empty: a plain (optionally rounded) panel
    float corner = 0;
    bool catchesPointer = false;
};
eng::Image& image(eng::GameObject& object, const ImageLook& look);

struct LabelLook {
    std::string text = {};
    int fontSize = 30;
    eng::Color color = colors::kInk;
    eng::Vec2 box = {};
    eng::TextAlign align = eng::TextAlign::MiddleCenter;
    bool bold = false;
    eng::Color outline = {0, 0, 0, 0}; // alpha 0: no outline
};
eng::Text& label(eng::GameObject& object, const LabelLook& look);
// A label on a child object of its own, the usual way to put a line of text on a panel.
eng::Text& labelAt(eng::World& world, eng::Transform* parent, std::string_view name, eng::Vec2 at,
                   const LabelLook& look);

// A translated label: an object named `name` carrying a LangSwitch, with the three versions of
// `what` as its children "US", "TW" and "JP", each a label with `look` (its text ignored); the
// one of the saved language shows.
struct Translated {
    eng::GameObject& object;
    std::array<eng::Text*, kLanguageCount> versions; // English, traditional Chinese, Japanese
};
Translated sayAt(eng::World& world, eng::Transform* parent, std::string_view name, eng::Vec2 at, Say what,
                 const LabelLook& look);

// The dark veil under a board or panel: covers the whole screen and takes every tap meant for
// what lies beneath it.
eng::GameObject& dim(eng::World& world, eng::Transform* ui, std::string_view name);

// A rounded card, the background of a board's content.
eng::GameObject& card(eng::World& world, eng::Transform* parent, eng::Vec2 at, eng::Vec2 size,
                      std::string_view name = "Card");

struct ButtonLook {
    eng::Vec2 at = {};
    eng::Vec2 size = {};
    eng::Color color = colors::kButton;
    std::string_view back = {};         // background sprite ("button_round"); empty: a rounded panel
    std::string_view icon = {};         // sprite of the icon child, if any
    eng::Vec2 iconSize = {};            // default: 60 % of the button
    std::string caption = {};           // text beside the icon (or centred when there is no icon)
    std::optional<Say> captionSay = {}; // a translated caption instead
    int captionSize = 30;
    eng::Color captionColor = colors::kInk;
};
struct ButtonParts {
    eng::GameObject& object;
    eng::Image& image;
    eng::Button& button;
    eng::Image* icon = nullptr;         // the "Icon" child, when the look has one
    eng::GameObject* caption = nullptr; // the "Label" child, when the look has a caption
};
// A button; with an icon and a caption the icon sits at the left and the caption fills the rest.
ButtonParts button(eng::World& world, eng::Transform* parent, std::string_view name, const ButtonLook& look);

// An operation of a component, callable later: does nothing once the component's object is gone.
template <class T, class F> std::function<void()> call(T& target, F&& operation) {
    return [ref = eng::Ref<T>(&target), op = std::forward<F>(operation)] {
        if (T* t = ref.get()) op(*t);
    };
}

} // namespace content::kit
