#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/FigureDefinition.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

// A scene of every shipped figure side by side on a grid, one exhibit per look: a template
// whose clips carry looks of their own (the props, the demon lord's bat, the pot's stages)
// shows each of them. Figures are drawn at their own size, shrunk to fit their cell.
class FigureGallery {
public:
    struct Exhibit {
        std::shared_ptr<const engine::FigureDefinition> def;
        int clip = 0;           // the clip it stands in
        bool firstOfFigure = false;
        engine::GameObject* object = nullptr;
        engine::Vector2 cellCentre;  // screen pixels, origin bottom left
    };

    static constexpr int kColumns = 16;
    static constexpr int kCellWidth = 140;
    static constexpr int kCellHeight = 150;

    // Every figure of the figure table first, in its order, then the scenes' templates by name.
    static std::vector<std::string> FigureNames();

    // Sets the screen size to fit the grid (restored by the destructor) and makes the camera
    // and one object per exhibit; their players are ready after one frame.
    FigureGallery();
    ~FigureGallery();

    // Every exhibit stands still in its clip's first frame.
    void Pose();

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<Exhibit>& exhibits() { return exhibits_; }
    static engine::SpriteAnimationPlayer* PlayerOf(const Exhibit& e) {
        return engine::SpriteAnimationPlayer::Find(e.object);
    }

private:
    std::vector<Exhibit> exhibits_;
    int width_ = 0, height_ = 0;
    int savedWidth_ = engine::Screen::width, savedHeight_ = engine::Screen::height;
};
