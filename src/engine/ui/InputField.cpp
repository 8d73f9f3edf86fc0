/*
 * Edits a line of text at its end, filtering what comes in, with one shared record of the field
 * that has the focus. ActivateInputField and DeactivateInputField start and end an edit and also
 * move the event system's selection. OnSelect and OnDeselect lead back into them, so both change
 * focused_ first and return early when entered again. During an edit Update applies the frame's
 * keys to value_, and UpdateDisplay copies the value and the composition to the text component.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {
struct Shared {
    InputField::TextInputHook hook;
    Ref<InputField> focused;
    bool resetRegistered = false;
};
Shared& S() {
    static Shared s;
    return s;
}
}  // namespace

void InputField::SetTextInputHook(TextInputHook hook) {
    auto& s = S();
    // ResetForTests leaves this flag set, so the reset hook is added only once.
    if (!s.resetRegistered) {
        s.resetRegistered = true;
        Engine::AddResetHook([] { ResetForTests(); });
    }
    s.hook = std::move(hook);
}

void InputField::ResetForTests() {
    S().hook = nullptr;
    S().focused.reset();
}

void InputField::SetComposition(const std::string& text) {
    if (InputField* f = S().focused.get()) f->composition_ = text;
}

void InputField::SetTextComponent(Text* t) {
    text_ = t;
    if (t) t->supportRichText = false;
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    UpdateDisplay();
}

std::string InputField::Filter(const std::string& typed, const std::string& current) const {
    std::string out = current;
    for (char32_t cp : utf8::Decode(typed)) {
        // Control characters are dropped for every content type, so a line break can't enter the
        // value.
        if (cp < 0x20 || cp == 0x7F) continue;
        bool ok = true;
        bool empty = out.empty();
        switch (contentType) {
            case InputContentType::IntegerNumber:
                ok = (cp >= U'0' && cp <= U'9') || (cp == U'-' && empty);
                break;
            case InputContentType::DecimalNumber:
                // A second point is skipped and the rest still read: "1.2.3" becomes "1.23".
                ok = (cp >= U'0' && cp <= U'9') || (cp == U'-' && empty) || (cp == U'.' && out.find('.') == std::string::npos);
                break;
            case InputContentType::Alphanumeric:
                // The range test comes first because isalnum is undefined for values beyond an
                // unsigned char.
                ok = cp < 0x80 && std::isalnum(static_cast<int>(cp));
                break;
            default:
                break;
        }
        if (!ok) continue;
        std::string next = out;
        utf8::Append(next, cp);
        // Stops at the first character that doesn't fit, even if a later one would: with a limit
        // of 3, "ab", a two-unit emoji and "c" give "ab".
        if (characterLimit > 0 && utf8::Utf16Length(next) > static_cast<size_t>(characterLimit)) break;
        out = std::move(next);
    }
    return out;
}

void InputField::Apply(const std::string& t, bool notify) {
    std::string filtered = Filter(t, "");
    if (filtered == value_) return;
    value_ = std::move(filtered);
    UpdateDisplay();
    if (notify) onValueChanged.Invoke(value_);
}

void InputField::SetText(const std::string& t) { Apply(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Apply(t, false); }

Rect InputField::ScreenRect() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return {};
    Camera* cam = RectTransformUtility::EventCameraOf(rt);
    auto c = rt->GetWorldCorners();
    Vector2 a = RectTransformUtility::WorldToScreenPoint(cam, c[0]);
    Vector2 b = RectTransformUtility::WorldToScreenPoint(cam, c[2]);
    // Taking minimum and maximum keeps the rectangle's sides in order whichever way the corners
    // project.
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    original_ = value_;
    composition_.clear();
    focusTime_ = Time::unscaledTime;
    // Set before the selection moves: a field that loses the focus through that move then finds it
    // is no longer the recorded one and doesn't switch the hook off for this one.
    S().focused = this;
    if (S().hook) S().hook(true, ScreenRect());
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    UpdateDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    composition_.clear();
    if (S().focused.get() == this) {
        S().focused.reset();
        if (S().hook) S().hook(false, {});
    }
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    UpdateDisplay();
    onEndEdit.Invoke(value_);
}

bool InputField::caretVisible() const {
    if (!focused_) return false;
    double t = Time::unscaledTime - focusTime_;
    // Shown for the first half of each second since focusing: 2.3 s leaves 0.3 (shown), 2.7 s
    // leaves 0.7 (hidden).
    return t - static_cast<double>(static_cast<long long>(t)) < 0.5;
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    // Returns at once if selecting the object has already focused the field through OnSelect.
    ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Awake() {
    Selectable::Awake();
    UpdateDisplay();
}

void InputField::OnDisable() {
    // Disabling a focused field ends its edit, so onEndEdit still fires.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restores before ending, so onEndEdit receives the original text.
        Apply(original_, true);
        DeactivateInputField();
        return;
    }
    std::string next = value_;
    // Backspace acts before the typed text: "ab" with Backspace and "c" in one frame becomes "ac".
    if (Input::GetKeyDown(KeyCode::Backspace)) utf8::PopBack(next);
    if (!Input::inputString().empty()) next = Filter(Input::inputString(), next);
    if (next != value_) {
        value_ = std::move(next);
        UpdateDisplay();
        onValueChanged.Invoke(value_);
    }
    // Checked last, so characters typed in the same frame are part of what onEndEdit receives.
    if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // SetComposition only stores its text; this refresh brings it to the screen.
    UpdateDisplay();
}

void InputField::UpdateDisplay() {
    if (Text* t = text_.get()) {
        std::string shown;
        // One star per code point, not per byte, so a two-byte "é" shows one.
        if (contentType == InputContentType::Password) shown.assign(utf8::Decode(value_).size(), '*');
        else shown = value_;
        t->text = shown + composition_;
    }
    if (Graphic* p = placeholder_.get()) p->SetEnabled(value_.empty() && composition_.empty());
}

}  // namespace engine
