#pragma once
#include <string>
#include <vector>

#include "engine/core/ExecutionOrder.h"

// The order in which the battle's components take their fixed step (and frame) calls, set once
// at start-up, before any battle scene is built. Every place has its reason:
//  1. BattleManager: the state machine and the battle loop come first, so every other battle
//     component reads this step's state and the characters' positions after they moved.
//  2. ChallengeBattleManager: the challenge clock and experience bar see the gains the loop
//     booked this step and raise their flags for the director's next step.
//  3. GameMain: the board reacts to the director's state (pot hits, end, level-ups) and steps
//     the skill buttons through SkillDelayUpdate after the director has decided on skills.
//  4. ChallengeLvup: the level-up popup, opened by the director, takes the card that was
//     flung in the previous step, after the board has handled the stop.
//  5. ChaLvupBar: each card then reads this step's press and release.
//  6. MargeAnimManager: merge effects follow the drag the board moved.
//  7. PotAnim: the pot shows the damage the board handed it.
//  8. MaouAnim: the demon lord answers the board's requests in the same step.
//  9. TrapAttack: traps advance after the loop asked them for hits, so a new trap waits a step.
// 10. JikkyouManager: commentary last, so it starts the lines everyone queued this step.
// Every other component keeps the default order 0 and runs after these, in creation order.
// Tween completions never run in a fixed step: they run in the frame's tween phase, after all
// fixed steps of that frame (the engine's timing contract).
class BattleExecutionOrder {
public:
    // The names in order; their execution order values are -100, -90, ... -10.
    static const std::vector<std::string>& Names();
    // The value of a name in the table (0 for a name not in it).
    static int ValueOf(const std::string& name);
    // Sets the type's execution order from its place in the table.
    template <typename T>
    static void Place(const std::string& name) {
        engine::ExecutionOrder::Set<T>(ValueOf(name));
    }
    // Places every battle component that exists.
    static void Apply();
};
