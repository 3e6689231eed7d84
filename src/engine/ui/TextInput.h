// A one-line text field: a tap focuses it, typed text (the platform's text events) is appended,
// Backspace removes the last character, Return or a tap elsewhere ends the edit. Shows its text
// in a child Text with a blinking caret while focused, and a placeholder Text while empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/PointerEvents.h"

namespace engine::ui {

class Text;

class TextInput : public Component, public IPointerClickHandler {
public:
    ~TextInput() override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    const std::string& text() const { return text_; }
    void SetText(std::string value, bool notify = true);
    // Characters (not bytes) allowed; 0 for no limit.
    int characterLimit = 0;
    bool interactable = true;

    void SetTextComponent(Text* text);
    void SetPlaceholder(Text* placeholder);

    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    bool focused() const { return focused_; }
    void Focus();
    void EndEdit();
    static TextInput* Focused();

    void OnPointerClick(const PointerEventData& e) override;

private:
    void Show();
    void Notify(std::vector<std::function<void(const std::string&)>>& listeners);
    std::string text_;
    Text* textComponent_ = nullptr;
    Text* placeholder_ = nullptr;
    bool focused_ = false;
    bool caretOn_ = false;
    float focusTime_ = 0;
};

}  // namespace engine::ui
