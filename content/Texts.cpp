#include "content/Texts.h"

#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

#include <array>

namespace content {
namespace {
using Row = std::array<std::string, kLanguageCount>;

// One row per text: English, traditional Chinese, Japanese.
const std::array<Row, static_cast<size_t>(Say::Count)>& table() {
    static const std::array<Row, static_cast<size_t>(Say::Count)> rows = {{
        {"TANK BLOCKS", "坦克方塊", "タンクブロック"},
        {"SURVIVE MODE", "生存模式", "サバイバルモード"},
        {"TAP TO START", "點擊開始", "タップしてスタート"},
        {"Hold the field to aim, tap to fire.\nHold the strip by the tank to drive.",
         "按住戰場瞄準，輕點開火。\n按住坦克旁的長條移動。",
         "フィールドを長押しで照準、タップで発射。\n戦車の横の帯を長押しで移動。"},
        {"OUT OF SHELLS", "砲彈用完了", "砲弾切れ"},
        {"Watch a video for more shells!", "觀看影片補充砲彈！", "動画を見て砲弾を補充！"},
        {"WATCH", "觀看", "見る"},
        {"+10 AP  +3 AP-G  +10 HE  +3 HE-G", "+10 穿甲  +3 金穿甲  +10 榴彈  +3 金榴彈",
         "+10 徹甲  +3 金徹甲  +10 榴弾  +3 金榴弾"},
        {"GAME OVER", "遊戲結束", "ゲームオーバー"},
        {"RETRY", "再來一次", "リトライ"},
        {"MENU", "選單", "メニュー"},
        {"CHOOSE A SHELL", "選擇砲彈", "砲弾を選択"},
        {"+AMMO", "+彈藥", "+弾薬"},
        {"AP", "穿甲", "徹甲"},
        {"AP-G", "金穿甲", "金徹甲"},
        {"HE", "榴彈", "榴弾"},
        {"HE-G", "金榴彈", "金榴弾"},
        {"pierces a line", "貫穿一排", "一列を貫通"},
        {"pierces,\ndouble damage", "貫穿，\n雙倍傷害", "貫通・\nダメージ2倍"},
        {"small blast", "小範圍爆炸", "小さな爆発"},
        {"big blast,\ndouble damage", "大範圍爆炸，\n雙倍傷害", "大爆発・\nダメージ2倍"},
        {"SHOWCASE", "展示", "ショーケース"},
        {"PAUSED", "暫停", "一時停止"},
        {"RESUME", "繼續", "再開"},
        {"Keyboard: A / D drive, Left / Right turn, Space fires, S opens the shells, F1-F4 load, "
         "P pauses, F11 fullscreen.",
         "鍵盤：A / D 移動，左 / 右方向鍵轉動砲塔，空白鍵開火，S 打開彈藥箱，F1-F4 裝填，P 暫停，F11 "
         "全螢幕。",
         "キーボード：A / D で移動、左右キーで砲塔を回転、スペースで発射、S で砲弾箱、F1-F4 で装填、P "
         "で一時停止、"
         "F11 で全画面。"},
        {"Watch the video to the end to get the shells.", "影片須看完才能獲得砲彈。",
         "砲弾は動画を最後まで見るともらえます。"},
        {"HIT POINTS: ON", "血量數字：開", "HP 表示：オン"},
        {"HIT POINTS: OFF", "血量數字：關", "HP 表示：オフ"},
    }};
    return rows;
}
} // namespace

Language languageFromStore(int stored) {
    return stored >= 0 && stored < kLanguageCount ? static_cast<Language>(stored) : Language::English;
}

Language currentLanguage(const eng::World& world) {
    return languageFromStore(eng::prefs(world).getInt(game::prefs::kLangSet, 0));
}

const std::string& say(Language language, Say what) {
    return table()[static_cast<size_t>(what)][static_cast<size_t>(language)];
}

const std::string& say(const eng::World& world, Say what) {
    return say(currentLanguage(world), what);
}

} // namespace content
