/*
 * Builds a grid of figure objects in front of one camera. The constructor takes the names from
 * FigureNames, loads each definition and turns it into one or more exhibits. The row count depends
 * on the finished list, so the screen is sized only after it, and then an object is placed and
 * scaled for each exhibit. No clip is chosen on the players until Pose is called, which reaches
 * them through PlayerOf. The screen size is global state, changed by the constructor and put back
 * by the destructor.
 */
#include "game_common/FigureGallery.h"

#include <algorithm>
#include <set>

#include "engine/anim/FigureLibrary.h"
#include "engine/world/Camera.h"
#include "game/common/figures/CharaAnmations.h"

using engine::FigureLibrary;
using engine::FigureLook;

namespace {

// A standing clip shows the figure best: a wait, else a walk, else the first.
int StandingClip(const engine::FigureDefinition& def) {
    int walk = -1, first = -1;
    for (size_t i = 0; i < def.clips.size(); ++i) {
        // Clips with a look of their own are passed over, so the result is -1 when no other clip
        // exists.
        if (def.clips[i].look) continue;
        const std::string& n = def.clips[i].name;
        if (first < 0) first = static_cast<int>(i);
        // A wait clip ends the search even after a walk: idle, walk, wait gives 2, while idle,
        // walk gives 1.
        if (n.find("wait") != std::string::npos) return static_cast<int>(i);
        if (walk < 0 && n.find("walk") != std::string::npos) walk = static_cast<int>(i);
    }
    return walk >= 0 ? walk : first;
}

// Size is not part of the key, so looks that differ only in size share one exhibit.
std::string LookKey(const FigureLook& l) {
    return l.label + "/" + std::to_string(static_cast<int>(l.shape)) + "/" + std::to_string(l.color.r) + "," +
           std::to_string(l.color.g) + "," + std::to_string(l.color.b);
}

}  // namespace

std::vector<std::string> FigureGallery::FigureNames() {
    const CharaAnmations a;
    // These point at members of the local a, so the strings are copied into out before it goes
    // away.
    const std::vector<const std::string*> table = {
        &a.Maou,     &a.Slime1,   &a.Slime2,   &a.Slime3,   &a.Skelton1, &a.Skelton2, &a.Skelton3, &a.Kinoko1,
        &a.Kinoko2,  &a.Kinoko3,  &a.Golem1,   &a.Golem2,   &a.Golem3,   &a.Witch1,   &a.Witch2,   &a.Witch3,
        &a.Dragon1,  &a.Dragon2,  &a.Dragon3,  &a.Knight1,  &a.Knight2,  &a.Knight3,  &a.Knight4,  &a.Knight5,
        &a.Knight6,  &a.Warrior1, &a.Warrior2, &a.Warrior3, &a.Warrior4, &a.Warrior5, &a.Warrior6, &a.Archer1,
        &a.Archer2,  &a.Archer3,  &a.Archer4,  &a.Archer5,  &a.Archer6,  &a.Shield1,  &a.Shield2,  &a.Shield3,
        &a.Shield4,  &a.Shield5,  &a.Shield6,  &a.Rider1,   &a.Rider2,   &a.Rider3,   &a.Rider4,   &a.Rider5,
        &a.Rider6,   &a.Chemist1, &a.Chemist2, &a.Chemist3, &a.Gigant1,  &a.Gigant2,  &a.Gigant3,  &a.Gigant4,
        &a.Gigant5,  &a.Gigant6,  &a.Lancer1,  &a.Lancer2,  &a.Lancer3,  &a.Lancer4,  &a.Lancer5,  &a.Lancer6,
        &a.Brave,    &a.Wizard,   &a.Healer,   &a.Fighter,  &a.Manager1, &a.Manager2, &a.Queen,    &a.Elf,
        &a.Special,  &a.Nabe,     &a.otherObj};
    std::vector<std::string> out;
    for (const std::string* s : table) out.push_back(*s);
    for (const std::string& name : FigureLibrary::Names())
        if (name.rfind("example_", 0) != 0 && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    return out;
}

FigureGallery::FigureGallery() {
    for (const std::string& name : FigureNames()) {
        auto def = FigureLibrary::Load(name);
        if (!def || def->clips.empty()) continue;
        std::set<std::string> shown;
        bool first = true;
        if (int standing = StandingClip(*def); standing >= 0) {
            exhibits_.push_back({def, standing, true, nullptr, {}});
            shown.insert(LookKey(def->look));
            first = false;
        }
        for (size_t i = 0; i < def->clips.size(); ++i) {
            const auto& clip = def->clips[i];
            // insert reports false for a key already present, so a look is shown once, by the
            // first clip that has it.
            if (!clip.look || !shown.insert(LookKey(*clip.look)).second) continue;
            // first is still true here only when no standing clip was found, so one exhibit of
            // each loaded figure is marked as its first.
            exhibits_.push_back({def, static_cast<int>(i), first, nullptr, {}});
            first = false;
        }
    }
    // Rounds up to give a part-filled last row its full height: 17 exhibits make (17 + 15) / 16 =
    // 2 rows.
    const int rows = (static_cast<int>(exhibits_.size()) + kColumns - 1) / kColumns;
    width_ = kColumns * kCellWidth;
    height_ = rows * kCellHeight;
    // The member initialisers stored the old size before this body runs, so it can be overwritten.
    engine::Screen::width = width_;
    engine::Screen::height = height_;

    auto* cam = engine::GameObject::Create("Main Camera");
    cam->transform()->localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = static_cast<float>(height_) / 200.0f;  // 100 pixels a world unit
    camera->backgroundColor = {0.93f, 0.93f, 0.9f, 1};

    for (size_t i = 0; i < exhibits_.size(); ++i) {
        Exhibit& e = exhibits_[i];
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const FigureLook& look = e.def->LookOf(&e.def->clips[static_cast<size_t>(e.clip)]);
        // Never above 1, so small figures are not enlarged. The limits are 126 by 120 pixels: a
        // look of 252 by 100 gets min(1, 0.5, 1.2) = 0.5.
        const float fit = std::min({1.0f, 0.9f * kCellWidth / look.size.x, 0.8f * kCellHeight / look.size.y});
        // Row 0 is at the top but y grows upwards: with two rows its centre is at 300 - 75 = 225.
        e.cellCentre = {(col + 0.5f) * kCellWidth, height_ - (row + 0.5f) * kCellHeight};
        const float feetY = e.cellCentre.y - 0.5f * fit * look.size.y;  // the shape centred in its cell
        e.object = FigureLibrary::Instantiate(e.def->name);
        // The index keeps names unique when one template has several exhibits.
        e.object->name = e.def->name + "#" + std::to_string(i);
        // Grid pixels count from the bottom left and the camera looks at the centre, hence the
        // shift by half the size.
        e.object->transform()->localPosition = {(e.cellCentre.x - width_ / 2.0f) / 100.0f,
                                                (feetY - height_ / 2.0f) / 100.0f, 0};
        e.object->transform()->localScale = {fit * 0.01f, fit * 0.01f, 1};  // figures are pixel-sized
    }
}

FigureGallery::~FigureGallery() {
    engine::Screen::width = savedWidth_;
    engine::Screen::height = savedHeight_;
}

void FigureGallery::Pose() {
    for (Exhibit& e : exhibits_) {
        engine::SpriteAnimationPlayer* p = PlayerOf(e);
        if (!p) continue;
        // Restarting before the pause makes the picture independent of how many frames have
        // already run.
        p->Play(e.clip, 0);
        p->Pause(true);
    }
}
