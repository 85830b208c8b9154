/*
 * Moves a shell, shows the sprite of its kind and turns contacts into a bounce or an impact. A
 * block or free wall goes through strike, which only sets goBoom; the next update moves the shell
 * one more step and then bursts it. A side wall is handled inside the contact call itself. Both
 * endings go through leaveImpact, which clones the impact at the shell's position and destroys the
 * shell.
 */
#include "game/shells/CannonBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shells/ImpactTags.h"
#include "game/shells/ShellKinds.h"

#include <fmt/format.h>

#include <array>

namespace game {

namespace {
constexpr float kLifeSeconds = 2;
// The template field each kind's impact comes from, in the order of the kinds table.
constexpr std::array<eng::TemplateRef CannonBullet::*, shells::kKindCount> kImpactByKind = {
    &CannonBullet::AP, &CannonBullet::APG, &CannonBullet::HE, &CannonBullet::HEG};
// The one kind that bursts at a side wall instead of bouncing.
constexpr int kHE = 3;
// Ties the number to the kinds table: if the kinds are reordered so that 3 is no longer the plain
// blast shell, the build stops here.
static_assert(shells::kind(kHE).blast && !shells::kind(kHE).gold);

} // namespace

void CannonBullet::awake() {
    _ins = this;
}

void CannonBullet::start() {
    world().destroy(gameObject(), kLifeSeconds);
    // Applies the kind again, so a shell that was never given one still shows the sprite of its
    // default.
    UpdateBullet(bulletType);
}

void CannonBullet::UpdateBullet(int i) {
    bulletType = i;
    // The number is already stored by now: an unknown kind keeps the sprites as they are, and the
    // shell later bursts without an impact.
    if (!shells::isKind(i)) return;
    for (size_t slot = 0; slot < shells::kKinds.size(); ++slot) {
        eng::Transform* child = transform().find(shells::spriteChildNames()[slot].name);
        eng::SpriteRenderer* sprite =
            child ? child->gameObject().getComponent<eng::SpriteRenderer>() : nullptr;
        if (!sprite) {
            eng::log::warn(fmt::format("shell \"{}\" has no sprite child \"{}\"", gameObject().name(),
                                       shells::kKinds[slot].spriteChild));
            continue;
        }
        sprite->setEnabled(slot == shells::slot(i));
    }
}

void CannonBullet::update() {
    // The step scales with time scale, not with frame time: 0.2 at scale 1, 0.1 at 0.5 and none at
    // 0.
    transform().translate({0, flySpeed * world().time().timeScale(), 0}, true);
    if (goBoom) burst();
}

eng::TemplateRef CannonBullet::impactOf(int kind) const {
    if (!shells::isKind(kind)) return nullptr;
    return this->*kImpactByKind[shells::slot(kind)];
}

void CannonBullet::leaveImpact(eng::TemplateRef impact) {
    if (impact) world().instantiate(*impact, transform().position(), transform().rotation());
    world().destroy(gameObject());
}

void CannonBullet::burst() {
    if (shells::isKind(bulletType) && !impactOf(bulletType))
        eng::log::warn(
            fmt::format("shell \"{}\" of kind {} has no impact template", gameObject().name(), bulletType));
    leaveImpact(impactOf(bulletType));
}

bool CannonBullet::strike(const eng::GameObject& other) {
    if (hitList.has(other)) return false;
    hitList.add(other);
    goBoom = true;
    return true;
}

void CannonBullet::onContactEnter(eng::Collider& other) {
    const eng::GameObject& o = other.gameObject();
    const ImpactTags& tag = impactTags();
    if (o.compareTag(tag.blocks) && strike(o)) return;
    if (o.compareTag(tag.freeWall) && strike(o)) return;
    if (!o.compareTag(tag.sideWall)) return;
    if (bulletType == kHE) {
        leaveImpact(HE);
        return;
    }
    // Mirrored about the vertical: a heading a degrees to one side becomes a degrees to the other.
    const float a = transform().localRotation();
    // The sum is 360 - a: a heading of 30 becomes 330, the same as -30, and 330 becomes 30.
    transform().setLocalRotation((90 - a) + 270);
}

} // namespace game
