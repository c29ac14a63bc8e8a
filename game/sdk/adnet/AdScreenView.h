#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace game::adnet {

// The full-screen picture of an interstitial or a video. It only shows what
// the network tells it; the network keeps the time, so a scene load that
// takes the view away does not end the ad.
class AdScreenView : public engine::Component {
public:
    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override;

    void SetCaption(const std::string& text);
    void SetArt(const std::string& spriteName);
    void SetCountdown(const std::string& text);
    void SetCloseShown(bool shown);
    // What a viewer can tell from the screen: a video or not, and whether a
    // video has played to its end (closing it now keeps the reward).
    void SetProgress(bool video, bool played) {
        isVideo = video;
        playedToEnd = played;
    }
    bool IsVideo() const { return isVideo; }
    bool PlayedToEnd() const { return playedToEnd; }

    // Bound to the close button.
    void Close();

    std::function<void()> onClose;

    engine::Handle<engine::Label> captionLabel;
    engine::Handle<engine::Label> countdownLabel;
    engine::Handle<engine::Sprite> art;
    engine::Handle<engine::GameObject> closeBtn;

private:
    bool isVideo = false;
    bool playedToEnd = false;
};

}  // namespace game::adnet
