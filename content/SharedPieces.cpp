#include "content/Kit.h"
#include "content/Scenes.h"
#include "engine/render/Camera.h"
#include "game/contracts/Contracts.h"

namespace content {

void buildCamera(eng::World& world) {
    eng::GameObject& cam = world.create("Main Camera");
    cam.setTag(game::tags::kMainCamera);
    auto& camera = cam.addComponent<eng::Camera>();
    camera.orthographicSize = 5;
    camera.background = {0.07f, 0.09f, 0.13f, 1};
}

} // namespace content
