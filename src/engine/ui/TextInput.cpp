// Text field focus, editing from the frame's text and key input, and its display.
#include "engine/ui/TextInput.h"

#include <cmath>

#include "engine/EngineContext.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {
// Kept in the current EngineContext, so at most one field holds the focus slot in each context.
// The pointer does not own the field.
struct TextFocus {
    TextInput* focused = nullptr;
};

// Returns a reference so that callers can assign the slot as well as read it.
TextInput*& FocusSlot() {
    return EngineContext::Current().Get<TextFocus>().focused;
}
constexpr float kCaretPeriod = 0.5f;

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte letter counts
// once.
size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xc0) != 0x80 ? 1 : 0;
    return n;
}

// Removes trailing continuation bytes up to and including their lead byte, so a multi-byte
// character goes as a whole. An empty string stays empty.
void PopCharacter(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xc0) != 0x80) break;
    }
}
}  // namespace

// Clears the slot so that Focused() cannot return a destroyed field. The end-edit listeners are
// not called here.
TextInput::~TextInput() {
    if (FocusSlot() == this) FocusSlot() = nullptr;
}

TextInput* TextInput::Focused() {
    return FocusSlot();
}

void TextInput::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    Show();
}

void TextInput::OnDisable() {
    if (focused_) EndEdit();
}

// Rich text is switched off so that a typed <b> shows as characters instead of styling the field.
void TextInput::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text) text->SetRichText(false);
    Show();
}

void TextInput::SetPlaceholder(Text* placeholder) {
    placeholder_ = placeholder;
    Show();
}

// Iterates over a copy, so a listener may add or remove listeners during the call.
void TextInput::Notify(std::vector<std::function<void(const std::string&)>>& listeners) {
    auto copy = listeners;
    for (auto& listener : copy) {
        if (listener) listener(text_);
    }
}

// Trims from the end before comparing. With a limit of 3, typing d after abc gives abcd, trimmed
// back to abc, so nothing is shown or notified.
void TextInput::SetText(std::string value, bool notify) {
    if (characterLimit > 0) {
        while (CharacterCount(value) > static_cast<size_t>(characterLimit)) PopCharacter(value);
    }
    if (value == text_) return;
    text_ = std::move(value);
    Show();
    if (notify) Notify(onValueChanged);
}

void TextInput::Focus() {
    if (!interactable || !CanvasGroup::InteractableAt(gameObject())) return;
    // The previous field finishes its edit, listeners included, before this one takes the slot.
    if (FocusSlot() && FocusSlot() != this) FocusSlot()->EndEdit();
    FocusSlot() = this;
    focused_ = true;
    focusTime_ = Time::time();
    caretOn_ = true;
    Show();
}

void TextInput::EndEdit() {
    if (!focused_) return;
    // Cleared before the listeners run, so a listener that calls EndEdit again returns at once.
    focused_ = false;
    if (FocusSlot() == this) FocusSlot() = nullptr;
    Show();
    Notify(onEndEdit);
}

void TextInput::OnPointerClick(const PointerEventData&) {
    Focus();
}

void TextInput::Update() {
    if (!focused_) return;
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (Input::PointerDownThisFrame() && rect && !rect->ContainsScreenPoint(Input::PointerPosition())) {
        EndEdit();
        return;
    }
    std::string edited = text_;
    const std::string& typed = Input::TextThisFrame();
    for (char c : typed) {
        if (c != '\n' && c != '\r') edited.push_back(c);
    }
    if (Input::GetKeyDown(Keys::kBackspace)) PopCharacter(edited);
    // Runs before the Return check, so end-edit listeners receive the characters typed in this
    // same frame.
    SetText(edited);
    if (Input::GetKeyDown(Keys::kReturn)) {
        EndEdit();
        return;
    }
    // The caret is on for the first half of each one-second cycle: 1.7 seconds after focusing, the
    // remainder is 0.7, so it is off.
    bool caret = std::fmod(Time::time() - focusTime_, kCaretPeriod * 2) < kCaretPeriod;
    if (caret != caretOn_) {
        caretOn_ = caret;
        Show();
    }
}

// The caret is added only to the displayed string; text_ never contains it.
void TextInput::Show() {
    if (textComponent_) textComponent_->SetText(focused_ && caretOn_ ? text_ + "|" : text_);
    if (placeholder_) placeholder_->gameObject()->SetActive(text_.empty() && !focused_);
}

}  // namespace engine::ui
