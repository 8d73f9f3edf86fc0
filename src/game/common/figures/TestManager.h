#pragma once
#include <string>

#include "engine/core/Component.h"

// Holds the figure templates of the developer test scene; it has no behaviour.
class TestManager : public engine::Component {
public:
    std::string Slime = "Slime", Skelton = "Skelton", Kinoko = "Kinoko", Golem = "Golem", Witch = "Witch",
                Dragon = "Dragon", Knight = "Knight", Warrior = "Warrior", Archer = "Archer", Shield = "Shield",
                Rider = "Rider", Chemist = "Chemist", Gigant = "Gigant", Lancer = "Lancer";
    void Start() override {}
    void Update() override {}
    void OnHitEffectOutput() {}
};
