/*
 * Shows a popup for the item a stage gives, growing it from nothing and shrinking it away again.
 * AnimationStart picks the item and its texts, and OnPopClose plays the reverse. The two are tied
 * by isOpenEnd, true only between the end of the opening tween and the start of closing, so
 * closing requests at other times are ignored.
 */
#include "game/story/effects/PopStoryGetItems.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/common/state/Main.h"

using CID = Constants::CharacterID;

namespace {

std::string Replaced(std::string text, const std::string& name) {
    // The search resumes behind the inserted name, so a name that contained the placeholder would
    // not be replaced again without end.
    for (size_t at = text.find(PopStoryGetItems::REPLACE_TEXT); at != std::string::npos;
         at = text.find(PopStoryGetItems::REPLACE_TEXT, at + name.size()))
        text.replace(at, PopStoryGetItems::REPLACE_TEXT.size(), name);
    return text;
}

}  // namespace

// Foods put the food in the title and the monster in the message, as Golem gives 硬硬薯 and 石怪;
// skills use the hero in both. Other items yield two empty strings.
std::pair<std::string, std::string> PopStoryGetItems::TextsOf(CID item) {
    auto foods = [](const char* food, const char* monster) {
        return std::make_pair(Replaced(TITLE_FOODS, food), Replaced(MESSAGE_FOODS, monster));
    };
    auto skill = [](const char* hero) { return std::make_pair(Replaced(TITLE_SKILL, hero), Replaced(MESSAGE_SKILL, hero)); };
    switch (item) {
        case CID::Golem: return foods("硬硬薯", "石怪");
        case CID::Witch: return foods("溜溜面", "法师");
        case CID::Dragon: return foods("龙尾肉", "龙");
        case CID::Brave: return skill("勇者");
        case CID::Wizard: return skill("魔法师");
        case CID::Healer: return skill("僧侣");
        case CID::Fighter: return skill("武斗家");
        default: return {};
    }
}

void PopStoryGetItems::Start() {
    if (blackBG) blackBG->SetEnabled(false);
    gameObject()->SetActive(false);
}

void PopStoryGetItems::AnimationStart(int areaNo, int stageNo) {
    const CID item = Constants::GetItemTypeID(areaNo, stageNo);
    // Leaving before activation keeps the popup hidden for a stage without an item.
    if (item == CID::None) return;
    engine::Transform* t = transform();
    gameObject()->SetActive(true);
    t->localScale = {0, 0, 1};
    isOpenEnd = false;
    engine::Ref<PopStoryGetItems> self(this);
    engine::Tweens::Scale(t, 1, kOpenSeconds).OnComplete([self] {
        if (self) self->isOpenEnd = true;
    });
    if (blackBG) blackBG->SetEnabled(true);
    if (Main::isFirstClear && gotMark) gotMark->SetEnabled(false);
    if (storyGetIcons) storyGetIcons->ChangeToIcon(item);
    auto [title, message] = TextsOf(item);
    if (titleText) titleText->text = title;
    if (messageText) messageText->text = message;
}

void PopStoryGetItems::OnPopClose() {
    if (!isOpenEnd) return;
    if (soundM) soundM->SEUI_OK();
    // Cleared before the tween starts, so a second tap cannot replay the sound or start another
    // closing.
    isOpenEnd = false;
    engine::Ref<PopStoryGetItems> self(this);
    engine::Tweens::Scale(transform(), 0, kCloseSeconds).OnComplete([self] {
        if (!self) return;
        if (self->blackBG) self->blackBG->SetEnabled(false);
        self->gameObject()->SetActive(false);
    });
}
