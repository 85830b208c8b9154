#pragma once
// Small building blocks for scene content: world sprites, UI nodes, labels, images and buttons,
// and bindings from controls to component operations that go quiet when their target is gone.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace content::kit {

// ---- world objects (world units)
eng::GameObject& node(eng::World& world, std::string name, eng::Transform* parent, eng::Vec3 local = {});
eng::SpriteRenderer& sprite(eng::GameObject& object, std::string name, eng::Vec2 size, eng::Color color,
                            int order);

// ---- UI objects (reference pixels under a canvas)
eng::GameObject& uiNode(eng::World& world, std::string name, eng::Transform* parent, eng::Vec2 position);
eng::Image& image(eng::GameObject& object, eng::Vec2 size, eng::Color color, std::string sprite = {},
                  float cornerRadius = 0, bool catchesPointer = false);
eng::Text& label(eng::GameObject& object, std::string text, int fontSize, eng::Color color, eng::Vec2 size,
                 eng::TextAlign align = eng::TextAlign::MiddleCenter, bool bold = false);

struct ButtonParts {
    eng::GameObject& object;
    eng::Image& image;
    eng::Button& button;
};
// A round or panel button with an optional icon child (which does not catch the pointer).
ButtonParts button(eng::World& world, std::string name, eng::Transform* parent, eng::Vec2 position,
                   eng::Vec2 size, eng::Color color, std::string backSprite, std::string icon = {},
                   eng::Vec2 iconSize = {});

// An operation of a component, callable later: does nothing once the component's object is gone.
template <class T, class F> std::function<void()> call(T& target, F&& operation) {
    return [ref = eng::Ref<T>(&target), op = std::forward<F>(operation)] {
        if (T* t = ref.get()) op(*t);
    };
}

// Colours of the game's look, one palette for every scene.
namespace colors {
inline constexpr eng::Color kInk{0.95f, 0.96f, 0.98f, 1};
inline constexpr eng::Color kInkDim{0.72f, 0.76f, 0.84f, 1};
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

} // namespace content::kit
