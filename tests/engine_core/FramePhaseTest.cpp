#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {
// Hooks stay registered for the rest of the program: they write only while a test points this
// at its journal.
std::vector<std::string>* gJournal = nullptr;
int gAddedRound = 0;  // the frame in which hook "b" adds more hooks

void Note(const std::string& what) {
    if (gJournal) gJournal->push_back(what);
}

struct LateNote : Component {
    void LateUpdate() override { Note("late"); }
};
}  // namespace

// Each phase calls its hooks in the order they were added, in its place in the frame (tweens,
// animation, LateUpdate, drawing). Hooks added while a phase runs (enough that the list of
// hooks must grow) wait for the next frame; a hook that throws is logged and the ones after it
// still run.
TEST(EngineFramePhase, HooksRunInOrderAndOnesAddedMeanwhileWaitForTheNextFrame) {
    TestHarness h;
    std::vector<std::string> journal, logged;
    Log::SetSink([&](LogLevel, const std::string& line) { logged.push_back(line); });
    GameObject::Create("late")->AddComponent<LateNote>();
    h.Step();
    Engine::AddPhaseHook(FramePhase::Draw, [] { Note("draw"); });
    Engine::AddPhaseHook(FramePhase::Animation, [] { Note("animation"); });
    Engine::AddPhaseHook(FramePhase::Tweens, [] { Note("a"); });
    Engine::AddPhaseHook(FramePhase::Tweens, [] {
        Note("b");
        if (!gJournal || gAddedRound-- != 1) return;
        for (int i = 0; i < 40; ++i) Engine::AddPhaseHook(FramePhase::Tweens, [i] { Note("new" + std::to_string(i)); });
        throw std::runtime_error("boom");
    });
    Engine::AddPhaseHook(FramePhase::Tweens, [] { Note("c"); });
    gJournal = &journal;
    gAddedRound = 1;
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "animation", "late", "draw"}));
    journal.clear();
    h.Step();
    std::vector<std::string> expected{"a", "b", "c"};
    for (int i = 0; i < 40; ++i) expected.push_back("new" + std::to_string(i));
    expected.insert(expected.end(), {"animation", "late", "draw"});
    EXPECT_EQ(journal, expected);
    gJournal = nullptr;
    Log::SetSink({});
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "Exception in the tween phase: boom"), 1) << ::testing::PrintToString(logged);
}
