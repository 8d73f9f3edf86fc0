/*
 * Each builder creates what it needs in one call and returns the sprite, object or component, so
 * the caller can go on setting fields or hang children on it. World objects go through Child,
 * which takes a 3D local position; UI objects get a RectTransform with a size and a flat position
 * with z at 0. Positions are local to the parent, so moving a parent moves all that was built
 * under it.
 */
#pragma once

// Small object builders shared by the two halves of the battle scene's builder (the field and
// the board), so both place sprites, canvases, images and texts the same way.

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

namespace battle_scene {

inline engine::SpritePtr Pic(const std::string& name, engine::Vector2 size, engine::Color color,
                             engine::PlaceholderShape shape = engine::PlaceholderShape::RoundRect,
                             const std::string& label = "") {
    return engine::Sprite::Create(name, size, color, shape, label);
}

inline engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector3 local = {0, 0, 0}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->localPosition = local;
    return go;
}

// The object carrying the renderer is a fresh child, reachable from the returned component through
// gameObject().
inline engine::SpriteRenderer* WorldSprite(const std::string& name, engine::Transform* parent, engine::Vector3 local,
                                           engine::SpritePtr sprite, int order) {
    auto* sr = Child(name, parent, local)->AddComponent<engine::SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingOrder = order;
    return sr;
}

// Makes a root object, with no parent. Canvases built here share one plane distance, so the order
// passed in is what tells them apart.
inline engine::Canvas* CameraCanvas(const std::string& name, engine::Camera* camera, int order) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(camera);
    canvas->planeDistance = 5;
    canvas->sortingOrder = order;
    canvas->overrideSorting = true;
    return canvas;
}

// raycastTarget is left as the component sets it, so an image that must not catch touches needs it
// switched off by the caller, as ArtImage in the challenge scene does.
inline engine::Image* UiImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                              engine::Vector2 size, engine::SpritePtr sprite,
                              engine::Color color = engine::Color::white()) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform::Ensure(go)->sizeDelta = size;
    go->transform()->localPosition = {pos.x, pos.y, 0};
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

inline engine::Text* UiText(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                            engine::Vector2 size, const std::string& text, int fontSize, engine::Color color,
                            engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform::Ensure(go)->sizeDelta = size;
    go->transform()->localPosition = {pos.x, pos.y, 0};
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    // A label often lies on a button or a draggable body; as a target it would take the touch
    // meant for what is under it.
    t->raycastTarget = false;
    return t;
}

}  // namespace battle_scene
