/*
 * Runs the open data book: which card is pressed, which figure walks on stage and what is shared.
 * A press in Update picks a card, FixedUpdate drops it again if the held pointer leaves it, and
 * the card button's click calls OnDataTap, which spawns the figure. SpawnCharacter sends the
 * previous figure off and queues the new one in layerChangeObjs until its animation player is
 * ready. The pointer, the row and card sizes and the figures are compared in world units.
 */
#include "game/screens/databook/DataManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/ScreenCapture.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Camera.h"
#include "game/common/figures/AnimationName.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/common/util/RectTransformExtension.h"

using engine::GameObject;
using engine::SpriteAnimationPlayer;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;

namespace {

// Figures drawn facing right: the monsters, the party, the demon lord, its partner, the elf.
bool FacesRight(Constants::CharacterID cid) {
    const int id = static_cast<int>(cid);
    using CID = Constants::CharacterID;
    return (id >= 1 && id <= 6) || (id >= 513 && id <= 516) || cid == CID::Maou || cid == CID::Partner ||
           cid == CID::Elf;
}

Vector2 SizeOf(const engine::RectTransform* rt) {
    if (!rt) return {0, 0};
    engine::Rect r = rt->rect();
    return {r.width, r.height};
}

}  // namespace

void DataManager::Start() {
    if (scrollHide) hideColor = scrollHide->color;
    isVisHide = true;
    Vector2 row = SizeOf(sizeCheck.get());
    // Half of 0.01 world units per canvas unit, because CheckCollision wants half sizes: a row of
    // 720 x 126 gives 3.6 x 0.63.
    listSize = {row.x * 0.005f, row.y * 0.005f};
    if (cardSizeCheck) {
        Vector2 card = cardSizeCheck->preferredSize();
        cardSize = {card.x * 0.005f, card.y * 0.005f};
    }
    // A card whose figure has no template can never be shown: it stays closed.
    for (auto& rowObj : dataLists) {
        if (!rowObj) continue;
        for (engine::Transform* child : rowObj->transform()->children()) {
            auto* box = child->gameObject()->GetComponent<DataBox>();
            if (!box) continue;
            const std::string name = cAnim ? cAnim->GetAnimationList(box->cid, static_cast<int>(box->rank)) : "";
            if (name.empty() || !engine::Templates::Has(name)) {
                box->hasFigure = false;
                // The card may already have drawn itself as open, so it has to be drawn again with
                // the new flag.
                box->Refresh();
            }
        }
    }
    // Only the canvas is switched off, so the object stays active and its setup is done before
    // OpenPop shows the page.
    if (myCanvas) myCanvas->SetEnabled(false);
}

void DataManager::SetActive(bool isActive) { gameObject()->SetActive(isActive); }

void DataManager::OpenPop() {
    if (sRect) sRect->SetVerticalNormalizedPosition(1);
    if (myCanvas) myCanvas->SetEnabled(true);
    if (GameObject* shown = currentCharacter.get()) {
        // The old figure is removed at once and not walked off, so its tweens have to stop before
        // their target goes.
        Tweens::KillByTarget(shown->transform());
        engine::Object::Destroy(shown);
    }
    currentCharacter = nullptr;
    SpawnCharacter(CID::Maou, 1);
}

void DataManager::LookMarkCheck() {
    if (noLookMark) noLookMark->gameObject()->SetActive(SaveDataManager::isNoLookAllCheck());
}

void DataManager::SpawnCharacter(CID cid, int rank) {
    const std::string templateName = cAnim ? cAnim->GetAnimationList(cid, rank) : "";
    GameObject* go = templateName.empty() || !CharacterField
                         ? nullptr
                         : engine::Instantiate(templateName, CharacterField->transform());
    // Nothing has been changed yet, so on failure the present figure and its texts stay as they
    // are.
    if (!go) {
        engine::Log::Warning("DataManager: no figure template for character " + std::to_string(static_cast<int>(cid)) +
                             " rank " + std::to_string(rank));
        return;
    }
    engine::Transform* t = go->transform();
    t->localPosition = {SpawnMaxX, Constants::GetCharacterCorrectY(cid), t->localPosition.z};
    // A negative x scale mirrors the figures drawn facing right, so that all of them look to the
    // left.
    const float sx = FacesRight(cid) ? -0.01f : 0.01f;
    t->localScale = {sx, 0.01f, t->localScale.z};
    // The animation player may not be ready yet; FixedUpdate sets the clip and the sorting order
    // once it is.
    layerChangeObjs.emplace_back(go);

    // The figure shown so far walks off and ends; whatever it was doing (its own walk-in
    // included) stops first, so no earlier arrival can land on the new figure.
    if (GameObject* old = currentCharacter.get()) {
        Tweens::KillByTarget(old->transform());
        AnimationChange(old, currentCharacterID, AP::Walk);
        // From here on only the tween looks after the leaving figure, which is no longer the
        // current one and is destroyed at the end of its walk.
        engine::Ref<GameObject> leaving(old);
        Tweens::MoveLocalX(old->transform(), -SpawnMaxX, MoveTime).OnComplete([leaving] {
            if (GameObject* o = leaving.get()) engine::Object::Destroy(o);
        });
    }

    // This flag turns true when the figure has arrived, not while it is coming; until then
    // OnActionChange ignores taps.
    isSpawning = false;
    currentAnimNo = 0;
    currentCharacter = go;
    currentCharacterID = cid;
    currentCharacterRank = rank;
    engine::Ref<DataManager> self(this);
    engine::Ref<GameObject> arriving(go);
    Tweens::MoveLocalX(t, 0, MoveTime).OnComplete([self, arriving] {
        // Another card may have been chosen during the walk, so an arrival counts only for the
        // figure that is still current.
        if (self && arriving && self->currentCharacter == arriving) self->isSpawning = true;
    });

    const Status* status = CharacterStatus::GetStatus(cid, rank);
    if (!status) {
        engine::Log::Warning("DataManager: no Status row for character " + std::to_string(static_cast<int>(cid)) +
                             " rank " + std::to_string(rank));
    }
    if (Name) Name->text = status ? status->Name : "";
    if (Message) Message->text = status ? status->Description : "";
}

// Answers whether a clip was really started. The callers rely on false to try another action, so a
// refused action has to leave the running clip alone.
bool DataManager::AnimationChange(GameObject* go, CID cid, AP ap) {
    SpriteAnimationPlayer* root = go ? SpriteAnimationPlayer::Find(go) : nullptr;
    if (!root) return false;
    if (ap == AP::Special) {
        // The hero's special move stays locked until the save says that he has joined the party.
        if (cid == CID::Brave && !SaveDataManager::isJoinBraveParty(Constants::SkillType::Brave)) return false;
        if (cid == CID::Wizard) return false;
    }
    if (cid == CID::Maou && (ap == AP::Walk2 || ap == AP::Walk3)) return false;
    const std::string clip = AnimationName::GetAnimationName(cid, ap);
    if (!root->HasClip(clip)) return false;
    return root->Play(clip, 0);
}

void DataManager::OnActionChange() {
    if (!isSpawning || !currentCharacter) return;
    const int count = static_cast<int>(animations.size());
    // Goes round the list from where the last tap stopped and skips actions that this figure
    // lacks. The index moves on before the attempt, so the next tap starts with the following
    // action. The limit ends the search for a figure that can play none of them.
    for (int tries = 0; tries < 22; ++tries) {
        AP ap = animations[static_cast<size_t>(currentAnimNo)];
        currentAnimNo = currentAnimNo + 1 >= count ? 0 : currentAnimNo + 1;
        if (AnimationChange(currentCharacter.get(), currentCharacterID, ap)) return;
    }
    currentAnimNo = currentAnimNo + 1 >= count ? 0 : currentAnimNo + 1;
}

void DataManager::FixedUpdate() {
    for (auto it = layerChangeObjs.begin(); it != layerChangeObjs.end();) {
        GameObject* go = it->get();
        if (!go) {
            it = layerChangeObjs.erase(it);
            continue;
        }
        SpriteAnimationPlayer* root = SpriteAnimationPlayer::FindReady(go);
        // Not ready yet: the figure stays queued and is tried again at the next step.
        if (!root) {
            ++it;
            continue;
        }
        // Only the current figure starts walking here, or waits if it has no walk clip. One that
        // was replaced in the meantime just gets its sorting order.
        if (currentCharacter == go && !AnimationChange(go, currentCharacterID, AP::Walk))
            AnimationChange(go, currentCharacterID, AP::Wait1);
        root->sortingOrder = characterSortingOrder;
        it = layerChangeObjs.erase(it);
    }

    // Sliding off the card while holding clears the selection, so a click that still arrives finds
    // nothing to show.
    if (hitCard && engine::Input::GetMouseButton(0)) {
        Vector3 size{cardSize.x, cardSize.y, 0};
        if (!CheckCollision(hitCard->gameObject(), PointerWorld(), size)) CardSelectReset();
    }
}

void DataManager::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        const Vector3 cursor = PointerWorld();
        const Vector3 rowSize{listSize.x, listSize.y, 0};
        for (auto& row : dataLists) {
            if (!row || !row->activeInHierarchy() || !CheckCollision(row.get(), cursor, rowSize)) continue;
            GameObject* nearest = nullptr;
            // The card is chosen by horizontal distance alone, so a press in a gap goes to the
            // nearer one. With cards at -1.18, 0 and 1.18, a press at 0.7 is 0.7 from the middle
            // card and 0.48 from the right one, which wins.
            float best = 999.9f;
            for (engine::Transform* child : row->transform()->children()) {
                float d = std::fabs(child->position().x - cursor.x);
                if (d < best) {
                    best = d;
                    nearest = child->gameObject();
                }
            }
            if (nearest) OnCardTap(nearest);
            break;
        }
    }
    // Ends only the press animation. The selection has to survive the release, because OnDataTap
    // still needs it.
    if (engine::Input::GetMouseButtonUp(0) && hitCard) hitCard->OutButton();
}

void DataManager::OnCardTap(GameObject* tapObj) {
    auto* box = tapObj ? tapObj->GetComponent<DataBox>() : nullptr;
    // Closed cards do not react at all, and the earlier selection is left as it was.
    if (!box || !box->GetisOpen()) return;
    selectDataBox = box;
    hitCard = tapObj->GetComponent<ButtonAnimation>();
    if (hitCard) hitCard->PushButton();
}

// The size is the half extent on each side of the object's position, the edges count as inside and
// depth is ignored.
bool DataManager::CheckCollision(const GameObject* checkObj, Vector3 cursor, Vector3 size) const {
    if (!checkObj) return false;
    Vector3 p = checkObj->transform()->position();
    return cursor.x >= p.x - size.x && cursor.x <= p.x + size.x && cursor.y >= p.y - size.y && cursor.y <= p.y + size.y;
}

void DataManager::CardSelectReset() {
    if (hitCard) hitCard->OutButton();
    hitCard = nullptr;
    selectDataBox = nullptr;
}

void DataManager::OnDataTap(GameObject* /*tapObj*/) {
    if (DataBox* box = selectDataBox.get()) {
        const int rank = static_cast<int>(box->GetRank());
        // Tapping the figure already on stage changes nothing; otherwise it would walk off and be
        // replaced by itself.
        if (box->GetID() != currentCharacterID || rank != currentCharacterRank) {
            SpawnCharacter(box->GetID(), rank);
            if (box->isNoLookToLookOK()) LookMarkCheck();
            if (soundM) soundM->SEUI_DataTap();
        }
    }
    CardSelectReset();
}

void DataManager::ScrollUpdate() {
    if (!sRect || !scrollHide) return;
    const float pos = sRect->verticalNormalizedPosition();
    if (!isVisHide) {
        // The position is 1 at the top and 0 at the end. The cover fades over the last tenth, so
        // 0.05 gives an alpha of 0.5.
        scrollHide->color = {hideColor.r, hideColor.g, hideColor.b, std::clamp(pos / 0.1f, 0.0f, 1.0f)};
        if (pos > 0.1f) {
            // Full strength is set once, and the flag then spares further writes until the
            // position drops to 0.1 or below again.
            scrollHide->color.a = 1;
            isVisHide = true;
        }
    } else if (pos <= 0.1f) {
        isVisHide = false;
        scrollHide->color = {hideColor.r, hideColor.g, hideColor.b, std::max(0.0f, pos / 0.1f)};
    }
}

engine::RectTransform* DataManager::ShareRect(CID cid) const {
    // These figures get the whole stage as their capture area.
    const bool big = cid == CID::Dragon || cid == CID::Gigant || cid == CID::Lancer || cid == CID::Manager2;
    return big ? screenShotRectBig.get() : screenShotRect.get();
}

void DataManager::OnShare() {
    if (soundM) soundM->SEUI_PopOpen();
    // Runs as a coroutine because the pixels can be read only when the frame has been drawn.
    StartCoroutine(ShareRoutine());
}

engine::Routine DataManager::ShareRoutine() {
    co_await engine::WaitForEndOfFrame();
    if (shareButton) shareButton->SetActive(false);
    std::string text = (Message ? Message->text : std::string()) + kShareTags;
    {
        // The picture lives only in this block: it is freed before the button shows again.
        engine::Picture picture;
        if (engine::RectTransform* area = ShareRect(currentCharacterID)) {
            engine::Rect r = RectTransformExtension::GetScreenRect(area);
            // Cuts the area to whole pixels, so a width of 419.8 becomes 419.
            r.width = std::trunc(r.width);
            r.height = std::trunc(r.height);
            picture = engine::ScreenCapture::ReadPixels(r);
        }
        // The observer is called even without a capture area; the picture is then still empty.
        if (shareObserver) shareObserver(picture, text);
    }
    if (shareButton) shareButton->SetActive(true);
}

Vector3 DataManager::PointerWorld() {
    const Vector2 m = engine::Input::mousePosition();
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the raw screen position is returned, in pixels and not in world units.
    if (!cam) return {m.x, m.y, 0};
    return cam->ScreenToWorldPoint({m.x, m.y, 0});
}
