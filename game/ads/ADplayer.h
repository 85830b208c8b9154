#pragma once
// The rewarded advert behind the advert board: the board's button calls ADClick, which shows the
// placement "rewardedVideo" when the advertising client has one ready. When the client reports the
// advert finished, the pending reward runs once: 10, 3, 10 and 3 shells for the four kinds, and the
// board closes, which resumes the game. A skipped or failed advert pays nothing and keeps the board.
//
// The client is initialised at every creation (each load of a scene that holds one) with the
// build's Android game identifier. The client calls back on the main thread, and the callback
// reaches this instance through a handle, so a result that arrives after the scene has gone is
// dropped.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ads/OnADRewardCallBack.h"

#include <string>

namespace game {

class ADplayer : public eng::Component {
  public:
    // The instance that started last; empty once it is destroyed.
    static eng::Ref<ADplayer> Inst;

    OnADRewardCallBack onADRewardCallBack;
    std::string GameID_IOS;
    std::string GameID_ANDROID;
    // Latched readiness of "rewardedVideo": only a show clears it.
    bool isADReady = false;

    ADplayer();
    ~ADplayer() override;

    void awake() override;
    void start() override;

    void ADClick();
    void CheckRewardIsReady();
    void ShowRewardAD(OnADRewardCallBack callback);
    // 0 failed, 1 skipped, 2 finished; any other value is ignored.
    void HandleShowResult(int result);
    void GiveResult();

  private:
    // The instance Inst was last set to; see the destructor.
    static ADplayer* current_;
};

} // namespace game
