#pragma once
// The advertising service's game identifiers come from the build (CMake cache settings
// TANK_AD_GAME_ID_ANDROID and TANK_AD_GAME_ID_IOS), never from literals in the code.
namespace game::contracts {
inline constexpr const char* kAdGameIdAndroid = TANK_AD_GAME_ID_ANDROID;
inline constexpr const char* kAdGameIdIos = TANK_AD_GAME_ID_IOS;
} // namespace game::contracts
