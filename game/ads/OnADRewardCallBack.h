#pragma once
// What to run when a rewarded advert has been watched to the end: no arguments, no result. An
// empty one means no reward is pending.
#include <functional>

namespace game {

using OnADRewardCallBack = std::function<void()>;

} // namespace game
