/*
 * Assembles the data book's page in code and wires it to one DataManager. CardRows decides what
 * the list holds, and Build turns each entry into a framed card with its pictures, a DataBox, a
 * press animation and a button. The root is inactive from its creation until the manager's links
 * are set, and is activated as the last step. Clicks and scrolling reach the manager through
 * references that are tested first, so they do nothing once it is gone.
 */
#include "game/screens/databook/DataBook.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/figures/CharacterIcon.h"
#include "game/common/widgets/ButtonAnimation.h"
#include "game/screens/ScreenUi.h"

using engine::Color;
using engine::Transform;
using engine::Vector2;
using CID = Constants::CharacterID;

namespace {

engine::SpritePtr Pic(const std::string& name) { return ScreenUi::Sprite(DataBook::kPictureSet, name); }

// A picture every card uses, looked up where the first card needs it (so a missing one is
// reported just where it always was) and kept for the rest.
class CardPic {
public:
    // Only the pointer is kept, so the name has to outlive this object; Build passes string
    // literals.
    explicit CardPic(const char* name) : name_(name) {}
    const engine::SpritePtr& operator()() {
        // A flag is tested and not the sprite, so a picture that was not found is not looked up
        // again for every card.
        if (!looked_) {
            sprite_ = Pic(name_);
            looked_ = true;
        }
        return sprite_;
    }

private:
    const char* name_;
    engine::SpritePtr sprite_;
    bool looked_ = false;
};

const Color kInk(0.24f, 0.16f, 0.1f, 1);

// Canvas frame of the page (750 x 1334 from the centre): the stage on top, the name plate,
// the card list below. The strip above and below is left to the scene's bars.
constexpr float kStageY = 290;
// With its height of 160 the plate spans -60 to 100. The list's back, 500 high around -310, ends
// at -60, so the two meet without a gap.
constexpr float kPlateY = 20;
constexpr float kListY = -310;
constexpr float kListHeight = 480;
constexpr float kRowHeight = 126;
// Leaves 8 units between cards of 110. The longest rows have six cards and take 5 * 118 + 110 =
// 700 units, which fits the list's width of 720.
constexpr float kCardStep = 118;
constexpr float kCardSize = 110;

}  // namespace

std::vector<std::vector<DataBook::Card>> DataBook::CardRows() {
    // Ranks count from 1, so a count of 3 gives the ranks 1, 2 and 3.
    auto ranks = [](CID cid, int count) {
        std::vector<Card> row;
        for (int rank = 1; rank <= count; ++rank) row.emplace_back(cid, rank);
        return row;
    };
    return {
        ranks(CID::Slime, 3),   ranks(CID::Skelton, 3), ranks(CID::Kinoko, 3), ranks(CID::Golem, 3),
        ranks(CID::Witch, 3),   ranks(CID::Dragon, 3),  ranks(CID::Knight, 6), ranks(CID::Warrior, 6),
        ranks(CID::Archer, 6),  ranks(CID::Shield, 6),  ranks(CID::Rider, 6),  ranks(CID::Chemist, 3),
        ranks(CID::Gigant, 6),  ranks(CID::Lancer, 6),
        {{CID::Brave, 1}, {CID::Brave, 2}, {CID::Wizard, 1}, {CID::Healer, 1}, {CID::Fighter, 1}},
        {{CID::Manager1, 1}, {CID::Manager1, 2}, {CID::Manager2, 1}, {CID::QUEEN, 1}},
        {{CID::Maou, 1}, {CID::Partner, 1}, {CID::Special, 1}, {CID::Elf, 1}},
    };
}

DataBook::Parts DataBook::Build(Transform* parent, const Options& o) {
    Parts parts;
    engine::RectTransform* rootRect = ScreenUi::Fill(parent, "DataBook");
    engine::GameObject* root = rootRect->gameObject();
    // Everything below is added to an inactive object, so no component starts before its links are
    // set.
    root->SetActive(false);
    Transform* r = root->transform();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = o.canvasSortingOrder;

    engine::Image* back = ScreenUi::Picture(r, "DataBack", {0, 0}, {0, 0}, Color::white(), Pic("DataBack"));
    back->rectTransform()->Stretch();

    // The stage: where the figure walks, the action and share buttons, the capture areas.
    engine::Image* stage = ScreenUi::Picture(r, "Stage", {0, kStageY}, {720, 400}, Color::white(), Pic("DataStage"));
    stage->raycastTarget = false;
    ScreenUi::Picture(stage->transform(), "Floor", {0, -155}, {720, 90}, Color::white(), Pic("DataFloor"))
        ->raycastTarget = false;
    ScreenUi::Label(stage->transform(), "Title", {-220, 165}, {260, 50}, "データブック", 32, Color::white());
    // Two empty rectangles that only mark what a shared picture captures: a narrow one for most
    // figures and the whole stage for the large ones. DataManager::ShareRect chooses between them.
    engine::RectTransform* shot = ScreenUi::Rect(stage->transform(), "ScreenShotRect", {0, 10}, {420, 380});
    engine::RectTransform* shotBig = ScreenUi::Rect(stage->transform(), "ScreenShotRectBig", {0, 0}, {720, 400});
    // This button and the next belong to the page and not to the stage, so their height is given
    // from the page's centre: 290 - 150 = 140.
    engine::Button* action = ScreenUi::PushButton(r, "ActionButton", {-250, kStageY - 150}, {200, 70}, Color::white(),
                                                  Pic("DataActionButton"), "アクション", 28);
    engine::Button* share = ScreenUi::PushButton(r, "ShareButton", {250, kStageY - 150}, {200, 70}, Color::white(),
                                                 Pic("DataShareButton"), "シェア", 28);
    auto* field = engine::GameObject::Create("CharacterField", r);
    // World units below: one canvas unit is 0.01 world units. The figures stand on the floor.
    field->transform()->localPosition = {0, kStageY - 150, 0};
    // SpawnCharacter gives each figure a scale of 0.01, which this 100 cancels: 100 * 0.01 = 1.
    field->transform()->localScale = {100, 100, 1};

    // The name plate.
    engine::Image* plate = ScreenUi::Picture(r, "NamePlate", {0, kPlateY}, {720, 160}, Color::white(), Pic("DataNamePlate"));
    plate->raycastTarget = false;
    // Both texts start empty; SpawnCharacter fills them from the figure's status row.
    engine::Text* name = ScreenUi::Label(plate->transform(), "Name", {0, 50}, {680, 46}, "", 32, kInk);
    engine::Text* message = ScreenUi::Label(plate->transform(), "Message", {0, -25}, {680, 100}, "", 22, kInk,
                                            engine::TextAnchor::UpperCenter);

    // The card list.
    engine::Image* listBack = ScreenUi::Picture(r, "ListBack", {0, kListY}, {730, kListHeight + 20}, Color::white(),
                                                Pic("DataListBack"));
    listBack->raycastTarget = false;
    engine::RectTransform* view = ScreenUi::Rect(r, "CardScroll", {0, kListY}, {720, kListHeight});
    // A nearly invisible picture that gives the view a surface to drag on between the cards.
    view->gameObject()->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.01f);
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::MovementType::Clamped;

    const auto rows = CardRows();
    // Each row takes 126 units, and the extra 20 leave 10 above the first row and 10 below the
    // last: 17 rows make 2162.
    engine::RectTransform* content =
        ScreenUi::Rect(view->transform(), "Content", {0, 0}, {720, static_cast<float>(rows.size()) * kRowHeight + 20});
    // Pivot and anchors sit at the top edge, so position 0 shows the first row and the content
    // extends downwards.
    content->pivot = {0.5f, 1};
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetViewport(view);

    auto* icons = root->AddComponent<CharacterIcon>();
    auto* mgr = root->AddComponent<DataManager>();
    CardPic cardPic("DataCard"), closedPic("DataCardClosed"), newMarkPic("DataNewMark");
    for (size_t i = 0; i < rows.size(); ++i) {
        // The centre of row i below the list's top: -73 for the first row and -199 for the second.
        const float y = -10 - kRowHeight / 2 - static_cast<float>(i) * kRowHeight;
        engine::RectTransform* row =
            ScreenUi::Rect(content->transform(), "DataList" + std::to_string(i + 1), {0, y}, {720, kRowHeight});
        row->anchorMin = row->anchorMax = {0.5f, 1};  // rows hang from the list's top
        // Set again because an anchored position is measured from the anchors, which have just
        // moved from the centre to the top.
        row->SetAnchoredPosition({0, y});
        mgr->dataLists.emplace_back(row->gameObject());
        // The first row stands for all of them when the manager works out its hit areas, so the
        // rows have to stay equal in size.
        if (i == 0) mgr->sizeCheck = row;
        const auto& cards = rows[i];
        for (size_t c = 0; c < cards.size(); ++c) {
            const auto [cid, rank] = cards[c];
            // Centres the row around 0: three cards stand at -118, 0 and 118, six run from -295 to
            // 295.
            const float x = (static_cast<float>(c) - (static_cast<float>(cards.size()) - 1) / 2) * kCardStep;
            engine::Image* frame = ScreenUi::Picture(row->transform(),
                                                     "Card" + std::to_string(static_cast<int>(cid)) + "_" +
                                                         std::to_string(rank),
                                                     {x, 0}, {kCardSize, kCardSize}, Color::white(), cardPic());
            if (!mgr->cardSizeCheck) mgr->cardSizeCheck = frame;
            Transform* f = frame->transform();
            // The icon and the closed picture lie on top of each other; DataBox::Refresh shows one
            // of them. Neither takes the pointer, so presses reach the frame and its button.
            engine::Image* icon = ScreenUi::Picture(f, "Icon", {0, 0}, {96, 96}, Color::white(),
                                                    icons->IconOf(cid, CharacterIcon::FACE::Normal, rank));
            icon->raycastTarget = false;
            icon->preserveAspect = true;
            engine::Image* closed = ScreenUi::Picture(f, "NoOpen", {0, 0}, {96, 96}, Color::white(), closedPic());
            closed->raycastTarget = false;
            engine::Image* mark = ScreenUi::Picture(f, "NoLookMark", {40, 40}, {40, 40}, Color::white(), newMarkPic());
            mark->raycastTarget = false;
            // The box has to sit on the frame, a direct child of the row, because DataManager
            // looks for cards only among a row's children.
            auto* box = frame->gameObject()->AddComponent<DataBox>();
            box->cid = cid;
            box->rank = static_cast<DataBox::Rank>(rank);
            box->iconImage = icon;
            box->noOpenImage = closed;
            box->noLookMark = mark;
            auto* press = frame->gameObject()->AddComponent<ButtonAnimation>();
            press->animButton = frame->gameObject();
            auto* button = frame->gameObject()->AddComponent<engine::Button>();
            // ButtonAnimation already shows the press, so the button adds no effect of its own.
            button->transition = engine::SelectableTransition::None;
            engine::Ref<DataManager> ref(mgr);
            engine::Ref<engine::GameObject> card(frame->gameObject());
            // The click only confirms: OnDataTap acts on the card that the manager picked at the
            // press, not on the one passed here.
            button->onClick.Add([ref, card] {
                if (ref) ref->OnDataTap(card.get());
            });
            parts.cards.push_back(box);
        }
    }

    // Covers the lowest 60 units of the list, from -550 to -490. It is made after the list so that
    // it draws over the cards, and the manager fades it out near the end.
    engine::Image* hide = ScreenUi::Picture(r, "ScrollHide", {0, kListY - kListHeight / 2 + 30}, {730, 60},
                                            Color::white(), Pic("DataScrollHide"));
    hide->raycastTarget = false;

    mgr->cAnim = o.anim;
    mgr->sRect = scroll;
    mgr->CharacterField = field;
    mgr->Name = name;
    mgr->Message = message;
    mgr->scrollHide = hide;
    mgr->shareButton = share->gameObject();
    mgr->myCanvas = canvas;
    mgr->soundM = o.sound;
    mgr->noLookMark = o.mapNoLookMark;
    mgr->screenShotRect = shot;
    mgr->screenShotRectBig = shotBig;
    mgr->characterSortingOrder = o.characterSortingOrder;
    engine::Ref<DataManager> ref(mgr);
    scroll->onValueChanged.Add([ref](Vector2) {
        if (ref) ref->ScrollUpdate();
    });
    ScreenUi::OnClick(action, mgr, &DataManager::OnActionChange);
    ScreenUi::OnClick(share, mgr, &DataManager::OnShare);

    parts.manager = mgr;
    parts.actionButton = action;
    parts.shareButton = share;
    // Has to stay after the links above, since the manager's Start reads the rows, the cards, the
    // canvas and the animations.
    root->SetActive(true);
    return parts;
}
