#pragma once
// An object template: a named recipe that builds a fresh object hierarchy with its components and
// field values. Templates are plain functions of the scene content; cloning runs the recipe on a
// new root object and then places the root.
#include "engine/core/Name.h"

#include <functional>
#include <string_view>

namespace eng {

class GameObject;

struct Template {
    Template() : name(Name::spell({})) {}
    Template(std::string_view name, std::function<void(GameObject& root)> build)
        : name(Name::spell(name)), build(std::move(build)) {}
    // Interned when the template is made: a field clones the same few templates over and over, and
    // naming each root from its spelling costs no look-up.
    Name::Spelling name;
    std::function<void(GameObject& root)> build;
};

// Component fields that hold a template point at one owned by the scene content's registry.
using TemplateRef = const Template*;

} // namespace eng
