// The developers' test scene "Test": a sound test over every music track and sound event, a
// colour test on the demon lord's figure, and the two inert test components.
#include "game/scenes/TestScene.h"

#include <array>
#include <string>
#include <utility>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Templates.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/scenes/SceneParts.h"
#include "game/screens/ScreenUi.h"
#include "game/screens/test/ADTest.h"
#include "game/screens/test/CharacterTest.h"
#include "game/screens/test/SoundTest.h"
#include "game/screens/test/Tester.h"

using engine::Color;
using engine::Transform;
using engine::Vector2;

namespace {

const Color kPanel(0.2f, 0.22f, 0.3f, 1);
const Color kButton(0.36f, 0.42f, 0.62f, 1);

// The blend button steps through this table in order and wraps at the end. Entry 0 also supplies
// the caption shown before the first press, so the starting state belongs first.
const std::array<std::pair<engine::ColorBlend, const char*>, 3> kBlends = {
    {{engine::ColorBlend::Normal, "Normal"}, {engine::ColorBlend::Additive, "Additive"},
     {engine::ColorBlend::Subtractive, "Subtractive"}}};
// Stepped in the same way by the colour button. The first entry has alpha 0, the others alpha 0.5.
const std::array<std::pair<Color, const char*>, 5> kColors = {{{Color(0, 0, 0, 0), "None"},
                                                               {Color(1, 0, 0, 0.5f), "Red"},
                                                               {Color(0, 1, 0, 0.5f), "Green"},
                                                               {Color(0, 0, 1, 0.5f), "Blue"},
                                                               {Color(1, 1, 1, 0.5f), "White"}}};

// The null sprite makes the button a plain rectangle in kButton.
engine::Button* Small(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& caption) {
    return ScreenUi::PushButton(parent, name, pos, size, kButton, nullptr, caption, 26);
}

// One row of the sound test: its label, minus, the shown name, plus, play and stop.
struct SoundRow {
    engine::Text* title;
    engine::Button *minus, *plus, *play, *stop;
};
// All parts are placed relative to y, the centre of a panel 190 high. With y = 420 the panel spans
// 325 to 515, the label sits at 480 and the play and stop buttons at 358. The second row at y =
// 200 spans 105 to 295, which leaves a gap of 30.
SoundRow MakeRow(Transform* parent, const std::string& name, const std::string& label, float y) {
    ScreenUi::Picture(parent, name + "Panel", {0, y}, {700, 190}, kPanel);
    ScreenUi::Label(parent, name + "Label", {-250, y + 60}, {180, 50}, label, 30, Color::white());
    SoundRow row{};
    row.minus = Small(parent, name + "Minus", {-270, y}, {90, 70}, "-");
    // Starts empty; BuildTest links this text to SoundTest through the returned row.
    row.title = ScreenUi::Label(parent, name + "Title", {0, y}, {420, 60}, "", 30, Color::white());
    row.plus = Small(parent, name + "Plus", {270, y}, {90, 70}, "+");
    row.play = Small(parent, name + "Play", {-110, y - 62}, {180, 56}, "Play");
    row.stop = Small(parent, name + "Stop", {110, y - 62}, {180, 56}, "Stop");
    return row;
}

void BuildTest() {
    engine::Camera* camera = SceneParts::MainCamera(Color(0.12f, 0.12f, 0.16f, 1));
    SoundMain* sound = SceneParts::Sound(Constants::SCENE::TEST1);
    SceneParts::Fade(sound);

    engine::Canvas* canvas = SceneParts::CameraCanvas("TestCanvas", camera, 100);
    canvas->gameObject()->SetActive(false);
    Transform* c = canvas->transform();
    ScreenUi::Label(c, "Heading", {0, 590}, {700, 70}, "Test", 44, Color::white());

    auto* soundObj = engine::GameObject::Create("SoundTest");
    soundObj->SetActive(false);
    auto* test = soundObj->AddComponent<SoundTest>();
    test->soundM = sound;
    SoundRow bgm = MakeRow(c, "BGM", "BGM", 420);
    SoundRow se = MakeRow(c, "SE", "SE", 200);
    test->bgmTitle = bgm.title;
    test->seTitle = se.title;
    engine::Ref<SoundTest> ref(test);
    // Wraps a call that may carry arguments, such as the direction flag of BGMNumberChange, which
    // ScreenUi::OnClick cannot bind because it takes handlers without parameters. The closure
    // looks the component up at each click and does nothing once it is gone.
    auto bind = [ref](engine::Button* b, auto call) {
        b->onClick.Add([ref, call] {
            if (SoundTest* t = ref.get()) call(*t);
        });
    };
    bind(bgm.minus, [](SoundTest& t) { t.BGMNumberChange(false); });
    bind(bgm.plus, [](SoundTest& t) { t.BGMNumberChange(true); });
    bind(bgm.play, [](SoundTest& t) { t.BGMPlay(); });
    bind(bgm.stop, [](SoundTest& t) { t.BGMStop(); });
    bind(se.minus, [](SoundTest& t) { t.SENumberChange(false); });
    bind(se.plus, [](SoundTest& t) { t.SENumberChange(true); });
    bind(se.play, [](SoundTest& t) { t.SEPlay(); });
    bind(se.stop, [](SoundTest& t) { t.SEStop(); });

    // The colour test on the demon lord.
    auto* anim = engine::GameObject::Create("CharaAnmations")->AddComponent<CharaAnmations>();
    auto* charaObj = engine::GameObject::Create("CharacterTest");
    charaObj->SetActive(false);
    auto* chara = charaObj->AddComponent<CharacterTest>();
    // When the figure cannot be created, scriptRoot stays unset and the rest of the scene is still
    // built.
    if (engine::GameObject* figure = engine::Instantiate(anim->Maou, charaObj->transform())) {
        figure->transform()->localPosition = {0, -3.6f, 0};
        // The negative x scale mirrors the figure horizontally.
        figure->transform()->localScale = {-0.012f, 0.012f, 1};
        if (auto* root = engine::SpriteAnimationPlayer::Find(figure)) {
            // Above the 100 given to the test canvas, so the figure is drawn in front of its
            // panel.
            root->sortingOrder = 110;
            chara->scriptRoot = root;
        }
    }
    ScreenUi::Picture(c, "CharaPanel", {0, -270}, {700, 560}, kPanel)->raycastTarget = false;
    ScreenUi::Label(c, "CharaLabel", {0, -30}, {600, 50}, "CharacterTest", 30, Color::white());
    engine::Button* blend = Small(c, "BlendButton", {-170, -500}, {300, 64}, std::string("Blend: ") + kBlends[0].second);
    engine::Button* color = Small(c, "ColorButton", {170, -500}, {300, 64}, std::string("Color: ") + kColors[0].second);
    engine::Ref<CharacterTest> charaRef(chara);
    // PushButton puts the caption on a child object, so the text is searched for below the button.
    // The canvas is still inactive here, hence the argument that includes inactive objects.
    engine::Ref<engine::Text> blendText(blend->gameObject()->GetComponentInChildren<engine::Text>(true));
    engine::Ref<engine::Text> colorText(color->gameObject()->GetComponentInChildren<engine::Text>(true));
    // The position n lives inside the closure, which is why the lambda is mutable. From 0 the
    // presses give 1, 2 and then (2 + 1) % 3 = 0, so Normal returns on the third press. Nothing
    // advances once the component is gone, which keeps caption and figure in step.
    blend->onClick.Add([charaRef, blendText, n = size_t{0}]() mutable {
        if (!charaRef) return;
        n = (n + 1) % kBlends.size();
        charaRef->setBlend = kBlends[n].first;
        if (blendText) blendText->text = std::string("Blend: ") + kBlends[n].second;
    });
    color->onClick.Add([charaRef, colorText, n = size_t{0}]() mutable {
        if (!charaRef) return;
        n = (n + 1) % kColors.size();
        charaRef->setColor = kColors[n].first;
        if (colorText) colorText->text = std::string("Color: ") + kColors[n].second;
    });

    // The two inert components.
    engine::GameObject::Create("ADTest")->AddComponent<ADTest>();
    engine::GameObject::Create("Tester")->AddComponent<Tester>();

    // Activation comes after all links and click bindings are in place.
    canvas->gameObject()->SetActive(true);
    soundObj->SetActive(true);
    charaObj->SetActive(true);
}

}  // namespace

void RegisterTestScene() {
    // The name check makes a repeated call harmless: the scene is registered once.
    if (!engine::Settings::Get().isDevelopmentBuild) return;
    if (!engine::SceneManager::HasScene("Test")) engine::SceneManager::RegisterScene("Test", BuildTest);
}
