/*
 * Turns the script's bubble word into the number that TalkSet::SetTalk branches on.
 */
#include "game/story/script/StoryAction.h"

uint8_t StoryAction::GetFukidashi() const {
    if (Fukidashi == "ふわふわ") return FukidashiFuwa;
    if (Fukidashi == "トゲトゲ") return FukidashiToge;
    if (Fukidashi == "ナレーション") return FukidashiNarration;
    return FukidashiNormal;
}
