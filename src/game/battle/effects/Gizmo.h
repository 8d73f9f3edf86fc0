#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

// An editor aid: while a scene is edited it marks its object. Nothing at run time.
class Gizmo : public engine::Component {
public:
    enum class Mode : int { Sphere = 0, Cube = 1, Ray = 2, Texture = 3 };
    Mode mode = Mode::Sphere;
    float sphereSize = 0.3f;
    engine::Vector2 cubeSize{0.3f, 0.3f};
    engine::Vector3 rayPointGoal;
    std::string texture;
    engine::Color gizmoColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
};
