#include "game/shells/CannonBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/contracts/Contracts.h"

#include <fmt/format.h>

namespace game {

namespace {
constexpr float kLifeSeconds = 2;
constexpr eng::TemplateRef CannonBullet::*kImpactByKind[4] = {&CannonBullet::AP, &CannonBullet::APG,
                                                              &CannonBullet::HE, &CannonBullet::HEG};
constexpr int kHE = 3;
} // namespace

void CannonBullet::awake() {
    _ins = this;
}

void CannonBullet::start() {
    world().destroy(gameObject(), kLifeSeconds);
    UpdateBullet(bulletType);
}

void CannonBullet::UpdateBullet(int i) {
    bulletType = i;
    if (i < 1 || i > 4) return;
    for (int kind = 1; kind <= 4; ++kind) {
        eng::Transform* child = transform().find(children::kShellSprites[kind - 1]);
        eng::SpriteRenderer* sprite =
            child ? child->gameObject().getComponent<eng::SpriteRenderer>() : nullptr;
        if (!sprite) {
            eng::log::warn(fmt::format("shell \"{}\" has no sprite child \"{}\"", gameObject().name(),
                                       children::kShellSprites[kind - 1]));
            continue;
        }
        sprite->setEnabled(kind == i);
    }
}

void CannonBullet::update() {
    transform().translate({0, flySpeed * world().time().timeScale(), 0}, true);
    if (goBoom) burst();
}

eng::TemplateRef CannonBullet::impactOf(int kind) const {
    if (kind < 1 || kind > 4) return nullptr;
    return this->*kImpactByKind[kind - 1];
}

void CannonBullet::leaveImpact(eng::TemplateRef impact) {
    if (impact) world().instantiate(*impact, transform().position(), transform().rotation());
    world().destroy(gameObject());
}

void CannonBullet::burst() {
    if (bulletType >= 1 && bulletType <= 4 && !impactOf(bulletType))
        eng::log::warn(
            fmt::format("shell \"{}\" of kind {} has no impact template", gameObject().name(), bulletType));
    leaveImpact(impactOf(bulletType));
}

bool CannonBullet::strike(const eng::GameObject& other) {
    if (hitListHas(hitList, other)) return false;
    hitList.push_back(other.handle());
    goBoom = true;
    return true;
}

void CannonBullet::onContactEnter(eng::Collider& other) {
    const eng::GameObject& o = other.gameObject();
    if (o.compareTag(tags::kBlocks) && strike(o)) return;
    if (o.compareTag(tags::kFreeWall) && strike(o)) return;
    if (!o.compareTag(tags::kSideWall)) return;
    if (bulletType == kHE) {
        leaveImpact(HE);
        return;
    }
    // Mirrored about the vertical: a heading a degrees to one side becomes a degrees to the other.
    const float a = transform().localRotation();
    transform().setLocalRotation((90 - a) + 270);
}

} // namespace game
