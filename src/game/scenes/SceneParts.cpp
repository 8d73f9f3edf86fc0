/*
 * Builds the camera, canvases, sound object and scene changer that screen scenes share. A canvas
 * is tied to a camera and the scene changer to a sound object, so those two are made first and
 * passed in. Canvases and the scene changer are assembled on inactive objects and activated once
 * their fields are set, so nothing on them wakes half linked.
 */
#include "game/scenes/SceneParts.h"

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/sound/SoundManagerBuilder.h"

engine::Camera* SceneParts::MainCamera(engine::Color background) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->localPosition = {0, 0, -10};
    auto* camera = go->AddComponent<engine::Camera>();
    // Half the view's height: 2 x 6.67 = 13.34 units for 1334 pixels, which makes 100 pixels to
    // the unit.
    camera->orthographicSize = 6.67f;
    camera->backgroundColor = background;
    return camera;
}

engine::Canvas* SceneParts::CameraCanvas(const std::string& name, engine::Camera* camera, int sortingOrder,
                                         int sortingLayerID) {
    auto* go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->sortingOrder = sortingOrder;
    canvas->sortingLayerID = sortingLayerID;
    canvas->SetWorldCamera(camera);
    go->SetActive(true);
    canvas->UpdateRoot();
    return canvas;
}

SoundMain* SceneParts::Sound(Constants::SCENE scene) { return SoundManagerBuilder::Create(scene); }

FadeManager* SceneParts::Fade(SoundMain* sound) {
    auto* go = engine::GameObject::Create("FadeManager");
    go->SetActive(false);
    // Larger than any screen the canvases stretch to.
    static const engine::SpritePtr cover = engine::Sprite::Create("FadeCover", {3000, 4000}, engine::Color::white());
    auto* black = engine::GameObject::Create("BlackBG", go->transform())->AddComponent<engine::SpriteRenderer>();
    black->sprite = cover;
    black->color = engine::Color::black();
    black->sortingLayerID = kFadeLayer;
    auto* fade = go->AddComponent<FadeManager>();
    fade->blackBG = black;
    fade->soundM = sound;
    const struct {
        const char* figure;
        engine::Ref<engine::SpriteAnimationPlayer>* link;
        float y;
    } pots[] = {{"fade_potfire", &fade->potfire, -6.35f}, {"fade_pot", &fade->pot, -5.6f}};
    // Counting from 1 puts the pots above the black cover, which keeps its default order in the
    // same layer.
    int order = 1;
    for (const auto& p : pots) {
        engine::GameObject* fig = engine::FigureLibrary::Instantiate(p.figure, go->transform());
        // A missing figure leaves its link null and uses up no order; the other pot is still
        // built.
        if (!fig) continue;
        fig->transform()->localPosition = {2.8f, p.y, 0};
        fig->transform()->localScale = {0.01f, 0.01f, 1};
        if (auto* player = engine::SpriteAnimationPlayer::Find(fig)) {
            player->sortingLayerID = kFadeLayer;
            player->sortingOrder = order++;
            // The pots start invisible, although the cover behind them is opaque black from the
            // start.
            player->opacity = 0;
            *p.link = player;
        }
    }
    go->SetActive(true);
    return fade;
}
