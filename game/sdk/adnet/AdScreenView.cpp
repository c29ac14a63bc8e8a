/*
 * Applies the caption, art, countdown and close-button state handed to it, and passes a press of
 * the close button on through onClose. It keeps no time and decides nothing about the ad. Every
 * setter tolerates an empty handle, so a view lacking one of its parts still works with the rest.
 */
#include "game/sdk/adnet/AdScreenView.h"

namespace game::adnet {

void AdScreenView::Awake() {
    Expose("Close", [this] { Close(); });
}

void AdScreenView::VisitFields(engine::FieldVisitor& v) {
    v("captionLabel", captionLabel);
    v("countdownLabel", countdownLabel);
    v("art", art);
    v("closeBtn", closeBtn);
}

void AdScreenView::SetCaption(const std::string& text) {
    if (engine::Label* label = captionLabel.Get()) label->SetText(text);
}

void AdScreenView::SetArt(const std::string& spriteName) {
    if (engine::Sprite* sprite = art.Get()) sprite->SetSpriteName(spriteName);
}

// Called on every update while an ad is showing, but the text changes about once a second, so an
// equal text is not set again.
void AdScreenView::SetCountdown(const std::string& text) {
    engine::Label* label = countdownLabel.Get();
    if (label && label->Text() != text) label->SetText(text);
}

void AdScreenView::SetCloseShown(bool shown) {
    engine::GameObject* button = closeBtn.Get();
    if (button && button->ActiveSelf() != shown) button->SetActive(shown);
}

void AdScreenView::Close() {
    // The callback may end the ad and destroy this view: call a copy.
    if (auto close = onClose) close();
}

}  // namespace game::adnet
