#pragma once
#include <string>

// The story scene's templates: the talk bubble with its looks and the ending.
class StoryTemplates {
public:
    static inline const std::string kBubble = "StoryFukidashi";
    static inline const std::string kNormalR = "StoryFukidashiNormalR";
    static inline const std::string kFuwaL = "StoryFukidashiFuwaL";
    static inline const std::string kFuwaR = "StoryFukidashiFuwaR";
    static inline const std::string kTogeL = "StoryFukidashiTogeL";
    static inline const std::string kTogeR = "StoryFukidashiTogeR";
    static inline const std::string kEnding = "StoryEnding";
    // The picture set of the bubbles, covers, buttons and item pictures.
    static inline const std::string kPictureSet = "story";

    // Sorting orders of the scene's layers, bottom to top.
    static constexpr int kOrderBackground = -20;
    static constexpr int kOrderTalkLog = 10;
    static constexpr int kOrderBubble = 20;
    static constexpr int kOrderIcon = 21;
    static constexpr int kOrderTalkHider = 25;
    static constexpr int kOrderBubbleText = 30;
    static constexpr int kOrderCover = 40;
    static constexpr int kOrderEnding = 42;
    static constexpr int kOrderButtons = 50;
    static constexpr int kOrderPopup = 55;
    static constexpr int kOrderFade = 100;

    static void Register();
};
