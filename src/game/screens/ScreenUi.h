#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/world/Sprite.h"
#include "engine/ui/Text.h"

// Small builders for the screens' user-interface parts, so that scene and template builders
// read as a list of parts with their places. Positions are the anchored positions in canvas
// units from the parent's centre; sizes are in canvas units.
class ScreenUi {
public:
    static engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                       engine::Vector2 size);
    // A rectangle filling its parent.
    static engine::RectTransform* Fill(engine::Transform* parent, const std::string& name);
    // A picture (a plain rectangle of its colour when `sprite` is null).
    static engine::Image* Picture(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                  engine::Vector2 size, engine::Color color, engine::SpritePtr sprite = nullptr);
    static engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                               engine::Vector2 size, const std::string& text, int fontSize, engine::Color color,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A button whose picture is its touch surface, with its caption (when not empty) on top.
    static engine::Button* PushButton(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                      engine::Vector2 size, engine::Color color, engine::SpritePtr sprite,
                                      const std::string& caption, int fontSize,
                                      engine::Color captionColor = engine::Color::white());
    // A left-to-right slider from 0 to 1 with a track, a fill and a handle.
    static engine::Slider* VolumeSlider(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                        engine::Vector2 size);
    // A canvas inside another that draws with its own sorting.
    static engine::Canvas* NestedCanvas(engine::Transform* parent, const std::string& name, int sortingLayerID,
                                        int sortingOrder);
    // A picture of a set in assets/pictures (null, with the library's error line, when missing).
    static engine::SpritePtr Sprite(const std::string& set, const std::string& name);

    // Binds a click to an operation of a component, as a scene editor stores the binding; the
    // click does nothing once the component is gone.
    template <typename T>
    static void OnClick(engine::Button* button, T* owner, void (T::*handler)()) {
        engine::Ref<T> ref(owner);
        button->onClick.Add([ref, handler] {
            if (T* o = ref.get()) (o->*handler)();
        });
    }
};
