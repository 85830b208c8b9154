#pragma once
// An object template: a named recipe that builds a fresh object hierarchy with its components and
// field values. Templates are plain functions of the scene content; cloning runs the recipe on a
// new root object and then places the root.
#include <functional>
#include <string>

namespace eng {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// Component fields that hold a template point at one owned by the scene content's registry.
using TemplateRef = const Template*;

} // namespace eng
