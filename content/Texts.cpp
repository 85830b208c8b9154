/*
 * Holds the game's texts in every language and picks the one to show. A lookup by world reads the
 * stored language number, turns it into a valid Language and uses it as the column of a table
 * whose row is the Say value. Nothing is cached between the setting and the lookup, so a changed
 * language counts from the next call, while a text fetched earlier stays as it was. The enums and
 * the table are tied by position alone, so they have to be changed together.
 */
#include "content/Texts.h"

#include "engine/runtime/Services.h"
#include "game/contracts/Contracts.h"

#include <array>

namespace content {
namespace {
using Row = std::array<std::string, kLanguageCount>;

// One row per text: English, traditional Chinese, Japanese.
const std::array<Row, static_cast<size_t>(Say::Count)>& table() {
    // Rows carry no key, so they must stand in the order of Say: a row put in the wrong place
    // shifts every text after it. Too many rows fail to compile, but missing ones leave empty
    // strings at the end, and so does a missing language within a row. Neighbouring literals
    // without a comma are joined into one string, which is how long texts are split here; a comma
    // lost between two languages would merge them the same way.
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
        {"STAGE MODE", "關卡模式", "ステージモード"},
        {"TANK COLOR", "坦克顏色", "戦車カラー"},
        {"HOW TO PLAY", "遊戲說明", "遊び方"},
        {"EASY", "簡單", "かんたん"},
        {"NORMAL", "普通", "ふつう"},
        {"HARD", "困難", "むずかしい"},
        {"BACK", "返回", "戻る"},
        {"LANGUAGE", "語言", "言語"},
        {"CHOOSE A LANGUAGE", "選擇語言", "言語を選んでください"},
        {"OK", "確定", "決定"},
        {"IN USE", "使用中", "使用中"},
        {"Yours from the start", "一開始就能使用", "最初から使える"},
        {"Win stage 20 to unlock", "通過第 20 關解鎖", "ステージ20クリアで解放"},
        {"Win stage 30 to unlock", "通過第 30 關解鎖", "ステージ30クリアで解放"},
        {"Reach survive wave 50", "生存模式到達第 50 波", "サバイバルでウェーブ50到達"},
        {"Reach survive wave 100", "生存模式到達第 100 波", "サバイバルでウェーブ100到達"},
        {"Reach survive wave 200", "生存模式到達第 200 波", "サバイバルでウェーブ200到達"},
        {"DRIVE AND AIM", "移動與瞄準", "移動と照準"},
        {"Hold the strip beside the tank to drive.\nHold the field to turn the turret:\nthe dotted aiming "
         "line shows the path,\nbent by the walls it meets.\nTap the field to fire.",
         "按住坦克旁的長條來移動。\n按住戰場來轉動砲塔：\n虛線瞄準線會顯示砲彈的路線，\n碰到牆壁就會轉折。\n"
         "輕點戰場開火。",
         "戦車の横の帯を長押しで移動。\nフィールドを長押しで砲塔を回す：\n点線の照準線が弾の進路を示し、\n壁"
         "に当たると折れ曲がる。\nフィールドをタップで発射。"},
        {"FOUR SHELLS", "四種砲彈", "4種類の砲弾"},
        {"Open the ammo box to load a shell.\nAP pierces a whole line of blocks,\nHE bursts in a blast "
         "around it.\nThe gold AP-G and HE-G\ndeal double damage.",
         "打開彈藥箱裝填砲彈。\n穿甲彈會貫穿一整排方塊，\n榴彈會在命中處爆炸。\n金穿甲與金榴彈\n造成雙倍傷害"
         "。",
         "弾薬箱を開けて砲弾を装填。\n徹甲弾はブロックの列を貫通し、\n榴弾は当たった所で爆発する。\n金徹甲と"
         "金榴弾は\nダメージ2倍。"},
        {"GOLD BLOCKS", "金色方塊", "金のブロック"},
        {"A block with a gold mark pays\nshells back when destroyed.\nOut of a kind? Watch a short "
         "video:\n+10 AP  +3 AP-G  +10 HE  +3 HE-G.",
         "有金色標記的方塊被摧毀時\n會補充砲彈。\n砲彈用完了？觀看短片補充：\n+10 穿甲 +3 金穿甲 +10 榴彈 +3 "
         "金榴彈",
         "金のマークのブロックを壊すと\n砲弾が手に入る。\n砲弾切れ？短い動画を見て補充：\n+10 徹甲 +3 金徹甲 "
         "+10 榴弾 +3 金榴弾"},
        {"WALLS AND STAGES", "牆壁與關卡", "壁とステージ"},
        {"Shells bounce off the side walls,\nbut HE bursts on them.\nWalls inside a stage stop shells,\nand "
         "some turn or stretch.\nClear every block to win a stage:\n30 stages, easy, normal and hard.",
         "砲彈碰到兩側牆壁會反彈，\n但榴彈會直接爆炸。\n關卡中的牆壁會擋住砲彈，\n有些還會旋轉或伸縮。\n清除"
         "所有方塊即可過關：\n簡單、普通、困難共 30 關。",
         "砲弾は左右の壁で跳ね返るが、\n榴弾はそこで爆発する。\nステージ内の壁は砲弾を止め、\n回ったり伸びた"
         "りするものもある。\nブロックを全部壊せばクリア：\nかんたん・ふつう・むずかしい全30面。"},
        {"WAVES AND SCORE", "波數與分數", "ウェーブとスコア"},
        {"In survive mode a row comes down\nwith every wave, tougher each time.\nEach point of damage "
         "scores,\nand a destroyed block 2 more.\nA block that reaches the line\nabove the tank ends the "
         "game.",
         "生存模式中每一波都會降下一排方塊，\n而且越來越硬。\n每造成一點傷害得一分，\n摧毀方塊再加 2 "
         "分。\n方塊碰到坦克上方的線\n遊戲就結束了。",
         "サバイバルではウェーブごとに\nブロックが一列下りてきて、だんだん硬くなる。\nダメージ1につき1点、\n"
         "壊すとさらに2点。\n戦車の上の線にブロックが届くと\nゲームオーバー。"},
        {"RESET RECORDS", "重設紀錄", "記録をリセット"},
        {"Delete every record?\nHigh score, unlocked colors,\ncleared stages and settings\nwill all be "
         "forgotten.",
         "要刪除所有紀錄嗎？\n最高分、已解鎖的塗裝、\n過關紀錄與設定\n都會被清除。",
         "すべての記録を削除しますか？\nハイスコア、解放したカラー、\nクリア記録と設定が\nすべて消えます。"},
        {"DELETE", "刪除", "削除"},
        {"CANCEL", "取消", "キャンセル"},
        {"ALL STAGES CLEARED", "全部關卡完成", "全ステージクリア"},
        {"CLEARED", "已通關", "クリア"},
        {"NOT YET", "尚未通關", "未クリア"},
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
    // The table lives until the program ends, so say() can return references into it. Figures
    // inside the texts are plain words, not taken from the game's values: the "+10 AP" refill
    // amounts, for one, stand in two rows and three languages, and all of them need editing when
    // the amounts change.
    return rows;
}
} // namespace

// The stored number becomes a column index, so it is checked before the cast. With the three
// columns above, 2 gives Japanese, while -1 or 3 falls back to English.
Language languageFromStore(int stored) {
    return stored >= 0 && stored < kLanguageCount ? static_cast<Language>(stored) : Language::English;
}

// With nothing stored the default is 0, the English column. The preference is read on each call.
Language currentLanguage(const eng::World& world) {
    return languageFromStore(eng::prefs(world).getInt(game::prefs::kLangSet, 0));
}

// Neither index is checked: Say::Count is one past the last row and must not be passed. GAME OVER
// is the ninth row, so Say::GameOver has to be 8; with language 2 it gives the Japanese text in
// that row.
const std::string& say(Language language, Say what) {
    return table()[static_cast<size_t>(what)][static_cast<size_t>(language)];
}

// For text in the player's language; the overload above serves callers that already know which
// language they want.
const std::string& say(const eng::World& world, Say what) {
    return say(currentLanguage(world), what);
}

} // namespace content
