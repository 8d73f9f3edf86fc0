/*
 * Builds the options popup in code: a root with the OptionManager, a dimmer, and an inactive panel
 * holding the board picture, the volume sliders, the position switches and the rows that depend on
 * the scene. The manager is made first because the rows are written into its fields and bound to
 * its handlers as they are built. Along the way pictures and labels are gathered into two lists,
 * which go to the PopupAnimation at the end. The caller gets back pointers to the parts it has to
 * drive itself.
 */
#include "game/screens/options/OptionPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/screens/ScreenUi.h"

using engine::Color;
using engine::Vector2;

namespace {

constexpr const char* kSet = "options";
const Color kInk(0.24f, 0.16f, 0.1f, 1);

// A lit/unlit switch button with its caption.
SpriteOnOffChange* Switch(engine::Transform* parent, const std::string& name, Vector2 pos, const std::string& caption,
                          std::vector<engine::Ref<engine::Image>>& images, engine::Button** button) {
    *button = ScreenUi::PushButton(parent, name, pos, {150, 70}, Color::white(), ScreenUi::Sprite(kSet, "OptionOff"),
                                   caption, 30);
    // The button's own Image serves twice: the popup's picture list gets it, and SpriteOnOffChange
    // swaps its sprite.
    auto* image = (*button)->gameObject()->GetComponent<engine::Image>();
    images.push_back(image);
    auto* onOff = (*button)->gameObject()->AddComponent<SpriteOnOffChange>();
    onOff->currentImage = image;
    onOff->OnPic = ScreenUi::Sprite(kSet, "OptionOn");
    onOff->OffPic = ScreenUi::Sprite(kSet, "OptionOff");
    // Agrees with the OptionOff sprite the button was created with, so state and picture start out
    // the same.
    onOff->currentStat = SpriteOnOffChange::Stat::off;
    return onOff;
}

}  // namespace

OptionPopup::Parts OptionPopup::Build(engine::Transform* parent, OptionManager::Scene setting, SoundMain* sound) {
    Parts parts;
    engine::RectTransform* root = ScreenUi::Fill(parent, "OptionContent");
    OptionManager* m = root->gameObject()->AddComponent<OptionManager>();
    m->setScene = setting;
    m->sound = sound;
    parts.manager = m;

    engine::Image* dimmer = ScreenUi::Picture(root->transform(), "OptionDimmer", {0, 0}, {0, 0}, Color(0, 0, 0, 0.6f));
    dimmer->rectTransform()->Stretch();
    // Only the Image component is switched off here; its object stays active, unlike the popup's
    // object below.
    dimmer->SetEnabled(false);

    engine::RectTransform* popRect = ScreenUi::Rect(root->transform(), "OptionPop", {0, 0}, {660, 940});
    engine::GameObject* pop = popRect->gameObject();
    engine::Transform* p = pop->transform();
    pop->SetActive(false);
    PopupAnimation* popAni = pop->AddComponent<PopupAnimation>();
    popAni->animationPop = pop;
    popAni->blackBackGround = dimmer;
    m->popAni = popAni;
    parts.popup = popAni;

    // The dimmer is not put in this list; the PopupAnimation holds it separately as
    // blackBackGround.
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<engine::Ref<engine::Text>> texts;
    // Captures p and texts by reference, so it may be used only inside Build and must not be
    // stored in a callback.
    auto label = [&](const std::string& name, Vector2 pos, Vector2 size, const std::string& text, int fontSize,
                     engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
        engine::Text* t = ScreenUi::Label(p, name, pos, size, text, fontSize, kInk, anchor);
        texts.push_back(t);
        return t;
    };

    images.push_back(ScreenUi::Picture(p, "Board", {0, 0}, {660, 940}, Color::white(), ScreenUi::Sprite(kSet, "OptionBoard")));
    label("Title", {0, 410}, {400, 70}, "オプション", 44, engine::TextAnchor::MiddleCenter);
    parts.closeButton = ScreenUi::PushButton(p, "Close", {280, 420}, {80, 80}, Color::white(),
                                             ScreenUi::Sprite(kSet, "OptionClose"), "×", 44);
    images.push_back(parts.closeButton->gameObject()->GetComponent<engine::Image>());

    // Volumes.
    struct VolumeRow {
        // One volume line. The two Ref pointers aim at fields of the manager, so the loop below
        // can fill them in, and the member pointer names the handler to call when the slider
        // moves.
        const char* name;
        const char* caption;
        float y;
        engine::Ref<engine::Slider>* slider;
        engine::Ref<engine::Text>* text;
        void (OptionManager::*handler)();
    };
    const VolumeRow volumes[] = {
        {"BGM", "BGM", 310, &m->BGMSlider, &m->bgmVolumeText, &OptionManager::OnChangeVolumeBGM},
        {"SE", "効果音", 170, &m->SESlider, &m->seVolumeText, &OptionManager::OnChangeVolumeSE},
    };
    for (const VolumeRow& row : volumes) {
        // The caption sits 45 above the row's y, the slider and percentage 15 below it: for BGM at
        // 310 that is 355 and 295.
        label(std::string(row.name) + "Label", {-10, row.y + 45}, {560, 50}, row.caption, 32);
        engine::Slider* slider = ScreenUi::VolumeSlider(p, std::string(row.name) + "Slider", {-50, row.y - 15}, {420, 36});
        // The callback stays with the slider after Build returns, so it keeps a Ref and checks it
        // on each change instead of relying on the raw pointer m.
        engine::Ref<OptionManager> owner(m);
        // Copied out of the row because volumes is a local array that ends with Build. The
        // slider's float is dropped, as the handlers take no argument.
        auto handler = row.handler;
        slider->onValueChanged.Add([owner, handler](float) {
            if (OptionManager* o = owner.get()) (o->*handler)();
        });
        *row.slider = slider;
        *row.text = label(std::string(row.name) + "Percent", {230, row.y - 15}, {130, 50}, "100%", 32,
                          engine::TextAnchor::MiddleRight);
    }

    // Board position.
    engine::Button* b = nullptr;
    label("PazzleLabel", {-10, 65}, {560, 50}, "パズルの位置", 32);
    m->pazzleLeft = Switch(p, "PazzleLeft", {-190, 5}, "左", images, &b);
    ScreenUi::OnClick(b, m, &OptionManager::OnPazzleLeft);
    m->pazzleCenter = Switch(p, "PazzleCenter", {0, 5}, "中央", images, &b);
    ScreenUi::OnClick(b, m, &OptionManager::OnPazzleCenter);
    m->pazzleRight = Switch(p, "PazzleRight", {190, 5}, "右", images, &b);
    ScreenUi::OnClick(b, m, &OptionManager::OnPazzleRight);

    // Running height of the next optional row. In Select the story-skip switches sit at -160 and
    // the vibration ones, after the step of 150, at -310. In Game the vibration switches take
    // -160, which leaves the space around -330 free for the back button.
    float y = -130;
    if (setting == OptionManager::Scene::Select) {
        label("StorySkipLabel", {-10, y + 30}, {560, 50}, "見たストーリーをスキップ", 32);
        m->storySkipOn = Switch(p, "StorySkipOn", {-95, y - 30}, "ON", images, &b);
        ScreenUi::OnClick(b, m, &OptionManager::OnStorySkipOn);
        m->storySkipOff = Switch(p, "StorySkipOff", {95, y - 30}, "OFF", images, &b);
        ScreenUi::OnClick(b, m, &OptionManager::OnStorySkipOff);
        y -= 150;
    }
    label("VibLabel", {-10, y + 30}, {560, 50}, "振動", 32);
    // Despite the field names, these two are the plain on and off switches of the vibration
    // setting, as their handlers show.
    m->vibSkipOn = Switch(p, "VibOn", {-95, y - 30}, "ON", images, &b);
    ScreenUi::OnClick(b, m, &OptionManager::OnVibOn);
    m->vibSkipOff = Switch(p, "VibOff", {95, y - 30}, "OFF", images, &b);
    ScreenUi::OnClick(b, m, &OptionManager::OnVibOff);

    if (setting == OptionManager::Scene::Game) {
        parts.backButton = ScreenUi::PushButton(p, "ToSelect", {0, -330}, {360, 80}, Color::white(),
                                                ScreenUi::Sprite(kSet, "OptionToMap"), "", 30);
        ScreenUi::OnClick(parts.backButton, m, &OptionManager::toSelect);
        m->toMapPic = parts.backButton->gameObject()->GetComponent<engine::Image>();
        // Only stored for the manager; the button itself starts with the OptionToMap sprite.
        m->challengeBackPic = ScreenUi::Sprite(kSet, "OptionToChallenge");
        images.push_back(m->toMapPic);
    }

    // Has to stay after the last row: the lists are moved away here, so a picture or label added
    // later would not reach the PopupAnimation.
    popAni->images = std::move(images);
    popAni->texts = std::move(texts);
    return parts;
}
