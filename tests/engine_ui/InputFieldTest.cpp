/*
 * Checks text entry from focus to the end of an edit: a tap focuses a field, fed text and key
 * presses change it, and Return, Escape or a tap elsewhere ends the edit. MakeField builds a field
 * with its label and placeholder. Fed text is handled during the next Step, so that call has to
 * come before the check.
 */
#include <cmath>
#include <vector>

#include "engine_ui/UiFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
struct Field {
    InputField* field;
    Text* text;
    Text* placeholder;
};
Field MakeField(GameObject* parent, const std::string& name, Vector2 pos) {
    auto* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {300, 60};
    rt->SetAnchoredPosition(pos);
    go->AddComponent<Image>();
    auto* f = go->AddComponent<InputField>();
    auto* t = GameObject::Create("Text", go->transform())->AddComponent<Text>();
    t->rectTransform()->Stretch();
    auto* p = GameObject::Create("Placeholder", go->transform())->AddComponent<Text>();
    p->text = "名前";
    f->SetTextComponent(t);
    f->SetPlaceholder(p);
    return {f, t, p};
}
}  // namespace

TEST_F(UiTest, AnInputFieldTakesTypedTextWhileFocusedAndEndsOnReturn) {
    std::vector<std::string> hook, changed, ended;
    InputField::SetTextInputHook([&hook](bool on, engine::Rect r) {
        hook.push_back(on ? "start " + std::to_string(std::lround(r.width)) : "stop");
    });
    auto [field, text, placeholder] = MakeField(canvas->gameObject(), "Name", {0, 0});
    field->onValueChanged.Add([&changed](std::string v) { changed.push_back(v); });
    field->onEndEdit.Add([&ended](std::string v) { ended.push_back(v); });
    field->characterLimit = 5;

    Input::FeedText("ignored");  // typing before focus goes nowhere
    h.Step();
    Tap({0, 0});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(hook, (std::vector<std::string>{"start 300"}));
    // Five characters fit: the two kanji, the space, < and b, so > is cut. The kanji alone take
    // six bytes in UTF-8, so a limit counted in bytes would give a different text.
    Input::FeedText("山田\x01 <b>");  // control characters are dropped; the limit counts characters
    h.Step();
    EXPECT_EQ(field->text(), "山田 <b");
    EXPECT_EQ(text->text, "山田 <b");
    // With rich text off, a typed < shows as itself rather than starting a tag.
    EXPECT_FALSE(text->supportRichText);
    EXPECT_FALSE(placeholder->enabled());
    h.PressKey(KeyCode::Backspace);
    h.PressKey(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "山田 ");
    h.PressKey(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // One report for the whole fed string, then one for each Backspace.
    EXPECT_EQ(changed, (std::vector<std::string>{"山田 <b", "山田 <", "山田 "}));
    EXPECT_EQ(ended, (std::vector<std::string>{"山田 "}));
    EXPECT_EQ(hook.back(), "stop");
    Input::FeedText("x");
    h.Step();
    EXPECT_EQ(field->text(), "山田 ");
}

TEST_F(UiTest, TappingElsewhereEndsTheEditAndEscapeRestoresTheText) {
    auto a = MakeField(canvas->gameObject(), "Card", {0, 0});
    auto b = MakeField(canvas->gameObject(), "Other", {0, 200});
    a.field->contentType = InputContentType::IntegerNumber;
    a.field->SetText("12");
    int ends = 0;
    a.field->onEndEdit.Add([&ends](std::string) { ++ends; });
    Tap({0, 0});
    // Typing goes on after the existing 12, so the minus is not first and is dropped along with x
    // and the point, leaving 345 to be added.
    Input::FeedText("-3x4.5");
    h.Step();
    EXPECT_EQ(a.field->text(), "12345");  // digits only, a minus sign only first
    Tap({0, 200});
    EXPECT_FALSE(a.field->isFocused());
    EXPECT_TRUE(b.field->isFocused());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), b.field->gameObject());
    Tap({0, 500});  // nothing there
    EXPECT_FALSE(b.field->isFocused());

    Tap({0, 0});
    Input::FeedText("9");
    h.Step();
    EXPECT_EQ(a.field->text(), "123459");
    // Escape goes back to the text as it was when this edit began, 12345, not to the 12 set at the
    // start.
    h.PressKey(KeyCode::Escape);
    EXPECT_EQ(a.field->text(), "12345");
    EXPECT_FALSE(a.field->isFocused());
    a.field->SetInteractable(false);
    Tap({0, 0});
    EXPECT_FALSE(a.field->isFocused());
}
