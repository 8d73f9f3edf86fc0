#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/graphics/Rect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

// A one-line text entry. A click focuses it: typed text (from the keyboard or the desktop's
// input method) is appended, Backspace removes the last character, Return ends the editing
// (onEndEdit), Escape ends it and restores the text it had, and a click elsewhere ends it.
// Its text component shows the text (the placeholder while it is empty) and a blinking caret.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;  // UTF-16 units; 0 means none
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    Text* textComponent() const { return text_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    const std::string& text() const { return value_; }
    // Sets the text (limited and filtered as typing would be) and calls onValueChanged.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // What the input method is composing (shown after the text, not yet part of it).
    const std::string& composition() const { return composition_; }
    bool caretVisible() const;

    // The desktop layer starts and stops text entry (and places the input method's window).
    using TextInputHook = std::function<void(bool active, Rect screenRect)>;
    static void SetTextInputHook(TextInputHook hook);
    // The input method's composition for the focused field.
    static void SetComposition(const std::string& text);
    // Forgets the hook (also done by every engine reset).
    static void ResetForTests();

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::string Filter(const std::string& typed, const std::string& current) const;
    void Apply(const std::string& t, bool notify);
    void UpdateDisplay();
    Rect ScreenRect() const;

    std::string value_;
    std::string original_;
    std::string composition_;
    bool focused_ = false;
    double focusTime_ = 0;
    Ref<Text> text_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine
