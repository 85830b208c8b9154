// The language scene: one toggle per language, each named in its own language and drawn in its
// own script's forms, and the confirm button that saves the choice and opens the menu.
#include "content/FrontPieces.h"
#include "content/Kit.h"
#include "content/PlayPieces.h"
#include "content/Scenes.h"
#include "engine/ui/Toggle.h"
#include "game/frontend/LangSceneManager.h"

namespace content {
namespace {

namespace colors = kit::colors;

struct LanguageRow {
    const char* name; // the language's name in itself
    Language language;
};
// The row index sets both the place on the screen and which of the manager's toggles the row
// becomes.
constexpr LanguageRow kRows[kLanguageCount] = {
    {"English", Language::English},
    {"繁體中文", Language::TraditionalChinese},
    {"日本語", Language::Japanese},
};

// Builds a row on kit::button for its background and adds a Toggle to the same object, with a ring
// and a dot at the left to show the state.
eng::Toggle& languageToggle(eng::World& world, eng::Transform* ui, int row) {
    const LanguageRow& r = kRows[row];
    // Rows sit at 860, 690 and 520; with a height of 130 that leaves gaps of 40.
    auto parts = kit::button(world, ui, "Toggle" + std::to_string(row + 1),
                             {.at = {360, 860 - 170.0f * static_cast<float>(row)}, .size = {520, 130}});
    auto& toggle = parts.object.addComponent<eng::Toggle>();
    // The same group name on every row makes them one choice.
    toggle.group = "Language";
    eng::Transform* t = &parts.object.transform();
    eng::Text& name = kit::labelAt(world, t, "Name", {30, 0},
                                   {.text = r.name, .fontSize = 44, .box = {360, 100}, .bold = true});
    // Tagged with the row's own language, not the saved one, so each name keeps its script's forms
    // whatever is selected.
    name.language = std::string(kLanguageTags[static_cast<int>(r.language)]);
    kit::image(kit::uiNode(world, "Ring", t, {-200, 0}),
               {.size = {64, 64}, .color = colors::kInkDim, .sprite = "ring"});
    // Starts fully transparent; the handler below gives it its colour.
    auto& dot = kit::image(kit::uiNode(world, "Check", t, {-200, 0}),
                           {.size = {38, 38}, .color = colors::kClear, .sprite = "circle"});
    auto& back = parts.image;
    // The row's look changes only in this handler, so a selection has to raise onValueChanged to
    // be seen. Dot and background are checked separately, and one that is gone is skipped.
    toggle.onValueChanged.push_back(
        [dotRef = eng::Ref<eng::Image>(&dot), backRef = eng::Ref<eng::Image>(&back)](bool on) {
            if (dotRef) dotRef->color = on ? colors::kGreen : colors::kClear;
            if (backRef) backRef->color = on ? eng::Color{0.18f, 0.34f, 0.26f, 1} : colors::kButton;
        });
    return toggle;
}

} // namespace

void buildLangScene(eng::World& world) {
    eng::GameObject& ui = buildFrontCanvas(world);
    eng::Transform* u = &ui.transform();
    buildTitle(world, u, Say::ChooseLanguage);
    auto& manager = world.create("LangSceneManager").addComponent<game::LangSceneManager>();
    // The numbering follows kRows: English, traditional Chinese, Japanese. Reordering the table
    // changes which language each pointer stands for.
    manager.toggle1 = &languageToggle(world, u, 0);
    manager.toggle2 = &languageToggle(world, u, 1);
    manager.toggle3 = &languageToggle(world, u, 2);
    auto confirm = kit::button(world, u, "ConfirmButton",
                               {.at = {360, 250},
                                .size = {360, 120},
                                .color = colors::kGreen,
                                .icon = "icon_play",
                                .iconSize = {56, 56},
                                .captionSay = Say::Confirm,
                                .captionSize = 40,
                                .captionColor = colors::kInkOnGreen});
    confirm.button.onClick.push_back(kit::call(manager, [](game::LangSceneManager& m) { m.GoPlay(); }));
    addButtonClicks(world, ui);
}

} // namespace content
