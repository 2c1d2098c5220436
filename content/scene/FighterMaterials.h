#pragma once

#include "engine/anim/HumanBodyBones.h"

namespace Content {

// The material slots of a drawn fighter (the Fighter's and the preview's *MatIndex fields) and
// which slot each body part wears.
class FighterMaterials {
public:
    static constexpr int Skin = 0;
    static constexpr int Shirt = 1;
    static constexpr int Pants = 2;
    static constexpr int Shoes = 3;

    FighterMaterials() = delete;

    static constexpr int Of(Engine::HumanBodyBones bone) {
        using B = Engine::HumanBodyBones;
        switch (bone) {
            case B::Spine:
            case B::Chest:
            case B::LeftUpperArm:
            case B::RightUpperArm:
                return Shirt;
            case B::Hips:
            case B::LeftUpperLeg:
            case B::RightUpperLeg:
            case B::LeftLowerLeg:
            case B::RightLowerLeg:
                return Pants;
            case B::LeftFoot:
            case B::RightFoot:
                return Shoes;
            default:
                return Skin;
        }
    }
};

}  // namespace Content
