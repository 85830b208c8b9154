/*
 * Builds test objects from plain shape descriptions and drives a small world one frame at a time.
 * Spawning creates the object, sets its layer and pose, and adds a Recorder before the collider.
 * Running a frame steps physics first, then the world's phases, while the Recorders write into the
 * scene's shared log.
 */
#include "tests/physics/PhysicsTestSupport.h"

namespace physics_test {

eng::Collider& addCollider(eng::GameObject& object, const Shape& shape) {
    eng::Collider* c = nullptr;
    switch (shape.kind) {
    case eng::Collider::Shape::Box:
        c = &object.addComponent<eng::BoxCollider>();
        static_cast<eng::BoxCollider*>(c)->size = shape.size;
        break;
    case eng::Collider::Shape::Circle:
        c = &object.addComponent<eng::CircleCollider>();
        static_cast<eng::CircleCollider*>(c)->radius = shape.radius;
        break;
    case eng::Collider::Shape::Capsule:
        c = &object.addComponent<eng::CapsuleCollider>();
        static_cast<eng::CapsuleCollider*>(c)->size = shape.size;
        break;
    }
    c->offset = shape.offset;
    return *c;
}

eng::GameObject& Scene::spawn(const std::string& name, const Shape& shape, Place place, int layer,
                              eng::Transform* parent) {
    eng::GameObject& o = world.create(name, parent);
    o.setLayer(layer);
    o.transform().setLocalPosition({place.position.x, place.position.y, 0});
    o.transform().setLocalRotation(place.rotation);
    o.transform().setLocalScale(place.scale);
    o.addComponent<Recorder>(log);
    addCollider(o, shape);
    return o;
}

std::vector<std::string> Scene::frame(const std::function<void()>& during) {
    // Cleared first so the result holds this frame's calls only. Moves made in `during` come after
    // the step, so their contact changes appear in the next frame.
    log.clear();
    physics.step();
    world.runStarts();
    world.runUpdates();
    if (during) during();
    world.runTimers();
    world.runLateUpdates();
    world.endFrame();
    world.time().advance();
    return log;
}

} // namespace physics_test
