#pragma once
// Animation parameters the tank's controls set; the scene content gives each its motion.
#include <string>

namespace game::anim {
// Bool on the ammunition box: true shows it open for choosing a kind.
inline const std::string kIsOpen = "isOpen";
// Trigger on the barrel "C", set at each shot.
inline const std::string kAttack = "attack";
} // namespace game::anim
