// The look-book: every kind of thing the game draws, on one screen, for checking the look by eye
// and by screenshot. World sprites in a grid with their tints, lines, labels in the three
// languages, buttons, a toggle group and an animated panel.
#include "content/Kit.h"
#include "content/Scenes.h"
#include "content/Texts.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"

namespace content {
namespace {

using eng::Color;
using eng::GameObject;
namespace colors = kit::colors;

// The sprite name also names the object made for the sample, so the five shield samples, for one,
// share a name and differ only in their tint and place.
struct Sample {
    const char* sprite;
    Color tint;
};

// Blocks show the shield tints of 2, 3, 4 and 7 hit points; the tank shows the default paint.
const Sample kSamples[] = {
    {"block", {0.8f, 0.84f, 0.92f, 1}}, {"shield", {0, 1, 1, 1}},
    {"shield", {0, 0.5f, 1, 1}},        {"shield", {0.5f, 0, 1, 1}},
    {"shield", {0, 0, 0, 1}},           {"gold_mark", {1, 1, 1, 1}},
    {"tank_body", {0, 0.878f, 0, 1}},   {"tank_turret", {0, 0.627f, 0, 1}},
    {"tank_barrel", {0, 0.627f, 0, 1}}, {"shell_ap", {1, 1, 1, 1}},
    {"shell_apg", {1, 1, 1, 1}},        {"shell_he", {1, 1, 1, 1}},
    {"shell_heg", {1, 1, 1, 1}},        {"grass", {1, 1, 1, 1}},
    {"blast", {1, 0.75f, 0.35f, 1}},    {"spark", {1, 0.95f, 0.75f, 1}},
    {"smoke", {1, 1, 1, 0.8f}},         {"marker", {1, 1, 1, 0.8f}},
    {"ring", {0.3f, 0.78f, 1, 1}},      {"circle", {1, 0.8f, 0.25f, 1}},
    {"wall", {0.45f, 0.55f, 0.7f, 1}},
};

void buildWorldSamples(eng::World& world) {
    GameObject& back = world.create("Background");
    kit::sprite(back, {.sprite = "background", .size = {5.7f, 10.2f}, .order = -100});
    int i = 0;
    for (const Sample& s : kSamples) {
        // Six samples fill a row from left to right, then the next row starts 0.9 lower. For the
        // tank barrel, i is 8: column 2 gives x = -2.1 + 1.68 = -0.42, and row 1 gives y = 3.9 -
        // 0.9 = 3.0.
        const float x = -2.1f + static_cast<float>(i % 6) * 0.84f;
        const float y = 3.9f - static_cast<float>(i / 6) * 0.9f;
        GameObject& o = kit::node(world, s.sprite, nullptr, {x, y, 0});
        kit::sprite(o, {.sprite = s.sprite, .size = {0.6f, 0.6f}, .color = s.tint});
        ++i;
    }
    // A rotated block and a shield pulsed flat in z, as the field does.
    GameObject& turned = kit::node(world, "RotatedBlock", nullptr, {1.26f, 0.3f, 0});
    // The two extra samples stand in grid cells of their own, columns 4 and 5 of row 4: -2.1 + 4 *
    // 0.84 = 1.26 and 3.9 - 4 * 0.9 = 0.3. The table now ends in row 3; with more than 28 entries
    // it would run into them.
    kit::sprite(turned, {.sprite = "block", .size = {0.5f, 0.5f}, .color = {1, 0.86f, 0.45f, 1}});
    turned.transform().setLocalRotation(30);
    GameObject& flat = kit::node(world, "FlatShield", nullptr, {2.1f, 0.3f, 0});
    kit::sprite(flat, {.sprite = "shield", .size = {0.45f, 0.45f}, .color = {0, 1, 1, 1}});
    // Width and height still grow, to 0.45 * 1.25 = 0.5625, but the zero in z leaves the transform
    // without an inverse, which is the case this sample puts on screen.
    flat.transform().setLocalScale({1.25f, 1.25f, 0});

    auto line = [&](const char* name, eng::Vec3 a, eng::Vec3 b, Color c, bool dashed) {
        auto& r = world.create(name).addComponent<eng::LineRenderer>();
        r.points = {a, b};
        r.width = 0.04f;
        r.color = c;
        r.dashed = dashed;
    };
    // The two dashed lines meet at (0.2, 0.8), so they read as one aiming path that bends back to
    // the left, with its second leg fainter (alpha 0.35 after 0.6). Move the shared point in both.
    line("AimLineA", {-2.2f, -0.2f, 0}, {0.2f, 0.8f, 0}, {1, 1, 1, 0.6f}, true);
    line("AimLineB", {0.2f, 0.8f, 0}, {-0.6f, 1.6f, 0}, {1, 1, 1, 0.35f}, true);
    line("WallLine", {-2.2f, -0.6f, 0}, {0.6f, -0.6f, 0}, {0.45f, 0.55f, 0.7f, 1}, false);
}

void buildUiSamples(eng::World& world) {
    GameObject& ui = world.create("GameUI");
    ui.addComponent<eng::Canvas>();
    eng::Transform* u = &ui.transform();

    // Positions under the canvas are centres: a header 720 wide at x = 360 covers 0 to 720, the
    // full width the samples below are laid out for.
    GameObject& header = kit::uiNode(world, "Header", u, {360, 1240});
    kit::image(header, {.size = {720, 80}, .color = {0.05f, 0.06f, 0.09f, 0.8f}});
    kit::label(header, {.text = say(Language::English, Say::Showcase),
                        .fontSize = 36,
                        .color = colors::kAccent,
                        .box = {700, 70},
                        .bold = true});

    const Language languages[] = {Language::English, Language::TraditionalChinese, Language::Japanese};
    for (int k = 0; k < 3; ++k) {
        // Rows are 56 high and 62 apart, at y = 470, 408 and 346, which leaves a gap of 6 between
        // them.
        GameObject& row = kit::uiNode(world, "Language" + std::to_string(k), u, {360, 470 - 62.0f * k});
        kit::image(row, {.size = {680, 56}, .color = {0.13f, 0.16f, 0.22f, 0.9f}, .corner = 24});
        // The two labels cover -330 to -10 and 10 to 330 of a row 680 wide. Each is aligned to its
        // outer edge, so a long translation grows towards the middle, where a clash is easy to
        // see.
        kit::labelAt(world, &row.transform(), "Title", {-170, 0},
                     {.text = say(languages[k], Say::Title),
                      .box = {320, 50},
                      .align = eng::TextAlign::MiddleLeft,
                      .bold = true});
        kit::labelAt(world, &row.transform(), "Line", {170, 0},
                     {.text = say(languages[k], Say::OutOfShells),
                      .fontSize = 26,
                      .color = colors::kGold,
                      .box = {320, 50},
                      .align = eng::TextAlign::MiddleRight});
    }

    const char* icons[] = {"icon_left",       "icon_right", "icon_turn_left",
                           "icon_turn_right", "icon_ammo",  "icon_fire"};
    // Centres run from 70 to 650, so the six buttons cover x from 20 to 700 with 16 between
    // neighbours. The last one, fire, takes the red.
    for (int k = 0; k < 6; ++k)
        kit::button(world, u, std::string("Button") + icons[k],
                    {.at = {70 + 116.0f * k, 120},
                     .size = {100, 100},
                     .color = k == 5 ? Color{0.8f, 0.25f, 0.22f, 1} : colors::kButton,
                     .back = "button_round",
                     .icon = icons[k]});
    const char* kinds[] = {"icon_ap",   "icon_apg",   "icon_he",   "icon_heg",
                           "icon_play", "icon_retry", "icon_back", "icon_video"};
    for (int k = 0; k < 8; ++k)
        kit::image(kit::uiNode(world, kinds[k], u, {60 + 86.0f * k, 240}),
                   {.size = {64, 64}, .sprite = kinds[k]});

    for (int k = 0; k < 3; ++k) {
        auto parts = kit::button(world, u, "Toggle" + std::to_string(k),
                                 {.at = {470 + 80.0f * k, 620}, .size = {64, 64}, .back = "button_round"});
        auto& toggle = parts.object.addComponent<eng::Toggle>();
        // The shared group name is what ties the three toggles together as one choice.
        toggle.group = "languages";
        // The starting state is set silently, and the dot's alpha is set by hand below from the
        // same test, k == 1. Change both together, or the dot will disagree with its toggle.
        toggle.setIsOnWithoutNotify(k == 1);
        GameObject& check = kit::uiNode(world, "Check", &parts.object.transform(), {0, 0});
        auto& dot = kit::image(check, {.size = {30, 30}, .color = colors::kGreen, .sprite = "circle"});
        dot.color.a = k == 1 ? 1.0f : 0.0f;
        // The toggle keeps this handler while the image belongs to a child object, so it holds a
        // Ref and tests it before use instead of keeping a plain reference.
        toggle.onValueChanged.push_back([ref = eng::Ref<eng::Image>(&dot)](bool on) {
            if (ref) ref->color.a = on ? 1.0f : 0.0f;
        });
    }

    GameObject& slide = kit::uiNode(world, "SlidingPanel", u, {180, 620});
    kit::image(slide, {.size = {300, 90}, .color = colors::kPanel, .corner = 24});
    kit::label(slide, {.text = "isOpen", .fontSize = 28, .box = {280, 80}});
    auto& animator = slide.addComponent<eng::Animator>();
    // The node was placed at (180, 620), the second of these two positions; the first lies 60
    // lower. The name here must match the one given to setBool.
    animator.boolMotions.push_back({"isOpen", {180, 560, 0}, {180, 620, 0}, 0.4f, 1, 0.3f, {}});
    animator.setBool("isOpen", true);
}

} // namespace

void buildShowcaseScene(eng::World& world) {
    buildCamera(world);
    buildWorldSamples(world);
    buildUiSamples(world);
}

} // namespace content
