#include "app/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Names, labels and keys come from scene files, translations and the store: a stray byte in any of
// them must not cost the snapshot.
TEST(SnapshotTest, BytesThatAreNotUtf8AreReplacedNotFatal) {
    eng::Engine engine{eng::Engine::Options{}};
    eng::GameObject& tank = engine.world().create("Tank\xff");
    tank.addComponent<eng::Text>().text = "Wave \xe4\xb8";
    engine.world().create("Child").transform().setParent(&tank.transform());
    engine.prefs().setInt("Key\xc0", 1);
    engine.prefs().setInt("SurviveScoreHigh", 120);

    std::string text;
    ASSERT_NO_THROW(text = app::snapshotText(engine));
    const nlohmann::json j = nlohmann::json::parse(text);
    const std::string replaced = "\xef\xbf\xbd"; // U+FFFD
    ASSERT_EQ(j["objects"].size(), 2u);
    EXPECT_EQ(j["objects"][0]["name"], "Tank" + replaced);
    EXPECT_EQ(j["objects"][0]["text"], "Wave " + replaced);
    EXPECT_EQ(j["objects"][1]["parent"], "Tank" + replaced);
    EXPECT_EQ(j["prefs"]["Key" + replaced], 1);
    EXPECT_EQ(j["prefs"]["SurviveScoreHigh"], 120);
}

} // namespace
