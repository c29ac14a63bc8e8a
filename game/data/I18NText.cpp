/*
 * Keeps a label showing the word of its stored code. Awake finds the label and registers with the
 * lookup, OnEnable and language switches go through SetText, and OnDestroy ends the registration.
 */
#include "game/data/I18NText.h"

#include "game/data/I18N.h"

namespace game {

void I18NText::Awake() {
    if (!txtLabel) txtLabel = GetComponent<engine::Label>();
    if (!i18n) i18n = &I18N::Instance();
    // Remembered apart from i18n, so OnDestroy unregisters from the right lookup even if i18n is
    // changed later.
    registeredWith_ = i18n;
    registeredWith_->Register(*this);
}

void I18NText::OnEnable() {
    SetText();
}

void I18NText::OnDestroy() {
    if (registeredWith_) registeredWith_->Unregister(*this);
    registeredWith_ = nullptr;
}

void I18NText::SetText(std::optional<std::string_view> textCode) {
    std::vector<std::string> arguments;
    if (textCode) {
        const std::string_view code = *textCode;
        auto bar = code.find('|');
        // For "3|200" bar is 1, so text becomes "3" and the loop adds "200"; without a bar the
        // whole code is stored.
        text = std::string(code.substr(0, bar));
        // Every further part, in order, is an argument.
        while (bar != std::string_view::npos) {
            const auto start = bar + 1;
            bar = code.find('|', start);
            arguments.emplace_back(code.substr(start, bar == std::string_view::npos ? bar : bar - start));
        }
    }
    ShowOnLabel({});
    if (text.empty()) return;
    I18N& lookup = i18n ? *i18n : I18N::Instance();
    ShowOnLabel(lookup.GetText(text, arguments));
}

void I18NText::Text(std::string value) {
    text = std::move(value);
    SetText();
}

void I18NText::ShowOnLabel(std::string shown) {
    labelText_ = std::move(shown);
    if (auto* label = txtLabel.Get()) label->SetText(labelText_);
}

}  // namespace game
