// Which object the pointer lands on: the topmost in drawing order that catches the pointer.
#include "engine/ui/Button.h"
#include "engine/ui/UiTree.h"
#include "tests/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {
using namespace ui_test;
using eng::Vec2;

// Tests stack images, labels and canvases around one point and ask which object the pointer finds
// there. Most of them go through hitName, which lays the canvases out and returns the name of the
// hit; others send real down and up actions and read a recorder's log. The same order decides both
// what is drawn on top and what is hit: canvases by sorting order, then depth first, with later
// siblings over earlier ones.
constexpr Vec2 kOverlap{360, 640};

// Layout runs before each query, so a test may move, reparent or reorder objects and ask again at
// once. An empty name means that nothing was hit.
std::string hitName(UiScene& scene, Vec2 reference) {
    scene.ui.layout();
    eng::GameObject* o = scene.ui.hitTest(scene.screen(reference));
    return o ? o->name() : "";
}

TEST(HitTest, TopmostOfTwoOverlappingImagesGetsTheEvent) {
    UiScene scene;
    Log log;
    // Back covers x 230 to 430 and Front 290 to 490, so both contain x 360 while x 250 belongs to
    // Back alone.
    scene.image("Back", {330, 640}, {200, 200}).addComponent<PointerRecorder>(log);
    scene.image("Front", {390, 640}, {200, 200}).addComponent<PointerRecorder>(log);
    scene.frame({down(kOverlap), up(kOverlap)});
    EXPECT_EQ(log, (Log{"Front:down", "Front:up"}));
    EXPECT_EQ(hitName(scene, {250, 640}), "Back"); // only the back one is here
}

TEST(HitTest, ChildDrawsOverItsParentAndLaterBranchesOverEarlier) {
    UiScene scene;
    eng::GameObject& first = scene.image("First", kOverlap, {300, 300});
    scene.image("FirstChild", {0, 0}, {100, 100}, &first.transform());
    // Second covers y 690 to 990 and First 490 to 790. At y 760 both match and the later sibling
    // wins; at y 520 only First is there.
    scene.image("Second", {360, 840}, {300, 300}); // overlaps First's upper part only
    EXPECT_EQ(hitName(scene, kOverlap), "FirstChild");
    EXPECT_EQ(hitName(scene, {360, 760}), "Second");
    EXPECT_EQ(hitName(scene, {360, 520}), "First");
    EXPECT_EQ(hitName(scene, {100, 100}), "");
}

TEST(HitTest, HigherSortingOrderCanvasIsOnTopWhateverTheCreationOrder) {
    UiScene scene;
    eng::GameObject& popup = scene.addCanvas("Popup", 10);
    scene.image("PopupPanel", kOverlap, {200, 200}, &popup.transform());
    scene.image("HudPanel", kOverlap, {200, 200}); // under the sorting-order-0 canvas, created later
    EXPECT_EQ(hitName(scene, kOverlap), "PopupPanel");
    // The order is read anew for each query, so dropping below the scene's own canvas at 0 takes
    // effect without rebuilding anything.
    popup.getComponent<eng::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(hitName(scene, kOverlap), "HudPanel");
}

// apply is a plain function pointer, so the lambdas in the table cannot capture; whatever they
// change must come in through the two parameters.
struct Skip {
    const char* name;
    void (*apply)(eng::GameObject& front, UiScene& scene);
};

class HitTestSkips : public testing::TestWithParam<Skip> {};

TEST_P(HitTestSkips, PointerFallsThroughToWhatIsBelow) {
    UiScene scene;
    scene.image("Back", kOverlap, {300, 300});
    eng::GameObject& front = scene.image("Front", kOverlap, {300, 300});
    // Front has to win first. Otherwise finding Back afterwards would not show that apply made the
    // difference.
    ASSERT_EQ(hitName(scene, kOverlap), "Front");
    GetParam().apply(front, scene);
    EXPECT_EQ(hitName(scene, kOverlap), "Back");
}

// The destroyed case queries again without an endFrame in between, so an object must stop catching
// the pointer as soon as it is destroyed.
INSTANTIATE_TEST_SUITE_P(
    HitTest, HitTestSkips,
    testing::Values(Skip{"HiddenObject", [](eng::GameObject& f, UiScene&) { f.setActive(false); }},
                    Skip{"DisabledImage", [](eng::GameObject& f,
                                             UiScene&) { f.getComponent<eng::Image>()->setEnabled(false); }},
                    Skip{"NoRaycastTarget",
                         [](eng::GameObject& f, UiScene&) {
                             f.getComponent<eng::Image>()->raycastTarget = false;
                         }},
                    Skip{"DestroyedObject", [](eng::GameObject& f, UiScene& s) { s.world.destroy(f); }},
                    Skip{"MovedUnderADisabledCanvas",
                         [](eng::GameObject& f, UiScene& s) {
                             // Order 5 would lift this canvas above the scene's own, so Back can
                             // win only because a disabled canvas takes its children out of the
                             // hit test.
                             eng::GameObject& other = s.addCanvas("Off", 5);
                             other.getComponent<eng::Canvas>()->setEnabled(false);
                             f.transform().setParent(&other.transform(), false);
                         }},
                    Skip{"NotUnderAnyCanvas",
                         [](eng::GameObject& f, UiScene&) { f.transform().setParent(nullptr, true); }}),
    [](const testing::TestParamInfo<Skip>& info) { return info.param.name; });

TEST(HitTest, TransparentImageStillCatchesThePointer) {
    UiScene scene;
    Log log;
    scene.image("Back", kOverlap, {300, 300}).addComponent<PointerRecorder>(log);
    // The blocker fills the whole 720 x 1280 reference area. Zero alpha stops an image from being
    // drawn, not from being hit, so it can serve as an invisible shield.
    eng::GameObject& blocker = scene.image("Blocker", kOverlap, {720, 1280});
    blocker.getComponent<eng::Image>()->color.a = 0;
    blocker.addComponent<PointerRecorder>(log);
    scene.frame({down(kOverlap), up(kOverlap)});
    EXPECT_EQ(log, (Log{"Blocker:down", "Blocker:up"}));
}

TEST(HitTest, TextCatchesThePointerOnlyWhenAskedTo) {
    UiScene scene;
    scene.image("Back", kOverlap, {300, 300});
    // A label lets the pointer through by default, unlike an image, so text on top of a button
    // does not steal its taps.
    eng::GameObject& label = scene.label("Label", "開火！", kOverlap, {300, 100});
    EXPECT_EQ(hitName(scene, kOverlap), "Back");
    label.getComponent<eng::Text>()->raycastTarget = true;
    EXPECT_EQ(hitName(scene, kOverlap), "Label");
}

TEST(HitTest, ScaledAndTurnedObjectsCatchTheirOwnRectangle) {
    UiScene scene;
    eng::GameObject& bar = scene.image("Bar", kOverlap, {200, 20});
    // Scaling by 2 about the centre widens the bar from x 260 to 460 out to 160 to 560, so x 550
    // hits only if the scale is taken into account.
    bar.transform().setLocalScale({2, 1, 1});
    EXPECT_EQ(hitName(scene, {550, 640}), "Bar"); // 400 wide once scaled
    EXPECT_EQ(hitName(scene, {360, 700}), "");
    // The turn swaps the extents: y now runs from 440 to 840 and x only from 350 to 370, so the
    // point that hit before must miss.
    bar.transform().setLocalRotation(90);
    EXPECT_EQ(hitName(scene, {360, 820}), "Bar"); // now 400 tall
    EXPECT_EQ(hitName(scene, {550, 640}), "");
}

TEST(DrawingOrder, ListsShownGraphicsDepthFirstCanvasesBySortingOrder) {
    UiScene scene;
    // Top is created first but has the higher sorting order, so its image must come last in the
    // list.
    eng::GameObject& top = scene.addCanvas("Top", 3);
    scene.image("OnTop", kOverlap, {10, 10}, &top.transform());
    eng::GameObject& a = scene.image("A", kOverlap, {10, 10});
    scene.image("A1", kOverlap, {10, 10}, &a.transform());
    scene.image("B", kOverlap, {10, 10});
    eng::GameObject& hidden = scene.image("Hidden", kOverlap, {10, 10});
    scene.image("UnderHidden", kOverlap, {10, 10}, &hidden.transform());
    // Hiding the parent removes UnderHidden as well, though the child itself was never switched
    // off.
    hidden.setActive(false);
    scene.label("Label", "A", kOverlap, {10, 10});
    std::vector<std::string> names;
    for (eng::Graphic* g : eng::graphicsInDrawingOrder(scene.world))
        names.push_back(g->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B", "Label", "OnTop"}));
}

} // namespace
