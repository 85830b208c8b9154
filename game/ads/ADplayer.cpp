#include "game/ads/ADplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Services.h"
#include "game/contracts/AdIdentifiers.h"
#include "game/contracts/Contracts.h"
#include "game/tank/PlayerController.h"

#include <string_view>

namespace game {

eng::Ref<ADplayer> ADplayer::Inst;
ADplayer* ADplayer::current_ = nullptr;

namespace {
constexpr std::string_view kPlacement = "rewardedVideo";

PlayerController* tank(const eng::World& world) {
    eng::GameObject* o = world.findWithTag(tags::kPlayer);
    return o ? o->getComponent<PlayerController>() : nullptr;
}
} // namespace

ADplayer::ADplayer() : GameID_IOS(contracts::kAdGameIdIos), GameID_ANDROID(contracts::kAdGameIdAndroid) {}

// A world torn down makes no destroy calls, so Inst is emptied here rather than left naming an
// object of a world that is gone.
ADplayer::~ADplayer() {
    if (current_ != this) return;
    Inst.reset();
    current_ = nullptr;
}

void ADplayer::awake() {
    eng::ads(world()).initialize(GameID_ANDROID, false);
}

void ADplayer::start() {
    Inst = this;
    current_ = this;
}

void ADplayer::ADClick() {
    CheckRewardIsReady();
    if (!isADReady) {
        eng::log::line("廣告讀取失敗");
        return;
    }
    ShowRewardAD([self = eng::Ref<ADplayer>(this)] {
        if (self) self->GiveResult();
    });
}

void ADplayer::CheckRewardIsReady() {
    if (!isADReady && eng::ads(world()).isReady(kPlacement)) isADReady = true;
}

void ADplayer::ShowRewardAD(OnADRewardCallBack callback) {
    if (!isADReady) return;
    // The reward is pending and the latch cleared before the client is asked, so a client that
    // reports the result from inside show() still finds the reward to pay.
    onADRewardCallBack = std::move(callback);
    isADReady = false;
    eng::ads(world()).show(kPlacement, [self = eng::Ref<ADplayer>(this)](eng::ShowResult result) {
        if (self) self->HandleShowResult(static_cast<int>(result));
    });
}

void ADplayer::HandleShowResult(int result) {
    switch (static_cast<eng::ShowResult>(result)) {
    case eng::ShowResult::Failed:
        eng::log::line("AD Failed.");
        CheckRewardIsReady();
        break;
    case eng::ShowResult::Skipped:
        eng::log::line("AD Skipped.");
        break;
    case eng::ShowResult::Finished:
        eng::log::line("AD Finished.");
        if (onADRewardCallBack) {
            // Cleared before it runs, so a reward can never be paid twice for one advert.
            OnADRewardCallBack reward = std::move(onADRewardCallBack);
            onADRewardCallBack = nullptr;
            reward();
        }
        break;
    default:
        break;
    }
}

void ADplayer::GiveResult() {
    eng::log::line("廣告播放完畢");
    PlayerController* player = tank(world());
    if (!player) {
        eng::log::error(
            "ADplayer: no shown object tagged \"Player\" with a PlayerController to pay the reward to");
        return;
    }
    player->BulletAmountGet(10, 3, 10, 3);
    if (PlayerController* again = tank(world())) again->ADBoardClose();
}

} // namespace game
