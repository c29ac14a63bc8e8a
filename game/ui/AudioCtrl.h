#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// The music and every sound of the game, behind one saved mute switch.
// One-shots each play on a copy of `audioPalyer` under this object, so any
// number overlap; the music lives on an object of its own that outlasts
// reloads of the scene, so it never restarts between runs.
class AudioCtrl : public engine::Component {
public:
    static inline engine::Handle<AudioCtrl> instance;
    static AudioCtrl* Instance() { return instance.Get(); }

    // Where the sound button sits when the scene does not name its sprite.
    static constexpr const char* AUDIO_BTN_PATH = "UINode/StartView/AudioBtn";
    static constexpr const char* BGM_TAG = "BGM";
    static constexpr const char* SPRITE_SOUNDING = "shengyin_1";
    static constexpr const char* SPRITE_MUTED = "shengyin_2";

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void VisitFields(engine::FieldVisitor& v) override {
        v("gunClipA", gunClipA);
        v("ev_voice_like_a_boss", ev_voice_like_a_boss);
        v("ev_nice_job_voice", ev_nice_job_voice);
        v("ev_daily_coins", ev_daily_coins);
        v("ev_voice_hit", ev_voice_hit);
        v("ev_headshot", ev_headshot);
        v("audioPalyer", audioPalyer);
        v("clickBtn", clickBtn);
        v("bGMPrf", bGMPrf);
        v("bGM", bGM);
        v("audioBtnUIS", audioBtnUIS);
        v("isMute", isMute);
    }

    // The saved switch, read afresh each time (the field is only its cache).
    bool IsMute();
    void SetIsMute(bool mute);

    // The sound button: flips the switch; no click sound of its own.
    void ClickAudioBtn();
    void PlayClickBtnAudio();
    // The shot of gun _id: its sound number, 1-based in gunClipA.
    void PlayShotAudio(int _id);
    void PlayEVDailyCoinsAudio();
    void PlayLikeABoss();
    void PlayHeadshot();
    // The boss-killed line comes a second after the killing hit.
    void PlayNiceJobVoice();
    void StartPlayNiceJobVoice();
    void PlayVoiceHit();
    // Silences the music whatever the switch says, and puts it back.
    void VideoBGMMute();
    void RenewVideoBGMMute();

    // The music's source; null when there is no music object.
    engine::AudioSource* Music() const;

    std::vector<std::string> gunClipA;
    std::string ev_voice_like_a_boss;
    std::string ev_nice_job_voice;
    std::string ev_daily_coins;
    std::vector<std::string> ev_voice_hit;
    std::string ev_headshot;
    engine::TemplateRef audioPalyer;
    std::string clickBtn;
    engine::TemplateRef bGMPrf;
    engine::Handle<engine::GameObject> bGM;
    engine::Handle<engine::Sprite> audioBtnUIS;

private:
    void SetUpMusic();
    void ShowAudioBtn();
    void PlayOneShot(const std::string& clip, float lifetime);
    // Saved: written only by SetIsMute, which saves it.
    bool isMute = false;
};

}  // namespace game
