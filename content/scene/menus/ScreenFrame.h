#pragma once

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine
namespace ZandorTools::Menus {
class Body;
}

namespace Content {

// The three layers every menu screen is made of, as the builders use them during one build
// call (the pointers are not kept beyond it):
//   object  the menu's root, stretched over the canvas; the Menu component goes here;
//   body    what the transitions move, scale and fade (rectangle + alpha group), stretched;
//   content where the screen's widgets go: a safe area inside the body (clear of notches and
//           the banner), or the body itself for screens that cover the whole screen.
// Full-screen backdrops go straight under the body, before the safe area, so they also cover
// the notch.
struct ScreenFrame {
    Engine::SceneObject* object = nullptr;
    ZandorTools::Menus::Body* body = nullptr;
    Engine::Transform* content = nullptr;
};

}  // namespace Content
