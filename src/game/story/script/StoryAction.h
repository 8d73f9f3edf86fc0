#pragma once
#include <cstdint>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/common/figures/CharacterIcon.h"
#include "game/common/state/Constants.h"

// One step of a story script. Every action belongs to a talk number; all actions of one talk
// number run together. One action can at once open a bubble, stage a figure, run a screen
// effect, change the background, start music or a sound and pan the camera. Missing keys keep
// the defaults below.
class StoryAction {
public:
    // The bubble kinds GetFukidashi answers.
    enum : uint8_t { FukidashiNormal = 0, FukidashiFuwa = 1, FukidashiToge = 2, FukidashiNarration = 3 };

    uint8_t Area = 0;   // not read
    uint8_t Stage = 0;  // not read
    uint8_t TalkNo = 0;
    std::string Talk;      // lines separated by "\n", at most three; empty: no bubble
    std::string TalkPos;   // "中央" centres every line
    std::string TalkSize;  // "小" 29, "大" 50, anything else 36
    Constants::CharacterID TalkChara = Constants::CharacterID::None;
    CharacterIcon::FACE FacePattern = static_cast<CharacterIcon::FACE>(0);
    std::string Fukidashi;
    Constants::AnimationPattern Animation = Constants::AnimationPattern::None;
    Constants::CharacterID AnimChara = Constants::CharacterID::None;
    int32_t Loop = 0;
    float Delay = 0;  // not read
    float MoveToX = 0;
    uint8_t MoveToY = 0;
    float MoveTo = 0;
    float MoveTime = 0;
    std::string MoveEndDirection;  // "左", "右"
    std::string SpawnDirection;
    Constants::ScreenEffectType ScreenEffect = Constants::ScreenEffectType::None;
    float ScreenEffectTime = 0;
    uint8_t BGAriaNo = 0;
    float BGMove = 0;
    float MoveCamera = 0;
    float MoveCameraTime = 0;
    std::string BGMName;
    std::string SEName;

    // "ふわふわ" 1, "トゲトゲ" 2, "ナレーション" 3, any other text 0 (exact comparison).
    uint8_t GetFukidashi() const;
};

JSON_RECORD(StoryAction, Area, Stage, TalkNo, Talk, TalkPos, TalkSize, TalkChara, FacePattern, Fukidashi, Animation,
            AnimChara, Loop, Delay, MoveToX, MoveToY, MoveTo, MoveTime, MoveEndDirection, SpawnDirection, ScreenEffect,
            ScreenEffectTime, BGAriaNo, BGMove, MoveCamera, MoveCameraTime, BGMName, SEName)
