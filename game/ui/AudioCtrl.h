#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace game {

// Every sound of the game. For now the one-shots play their clips; music and
// the sound button arrive with the audio work.
class AudioCtrl : public engine::Component {
public:
    static inline engine::Handle<AudioCtrl> instance;
    static AudioCtrl* Instance() { return instance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override {
        v("gunClipA", gunClipA);
        v("ev_voice_like_a_boss", ev_voice_like_a_boss);
        v("ev_nice_job_voice", ev_nice_job_voice);
        v("ev_daily_coins", ev_daily_coins);
        v("ev_voice_hit", ev_voice_hit);
        v("ev_headshot", ev_headshot);
        v("audioPalyer", audioPalyer);
        v("clickBtn", clickBtn);
    }

    bool IsMute();
    void PlayClickBtnAudio();
    // The shot of gun _id: its sound number, 1-based in gunClipA.
    void PlayShotAudio(int _id);
    void PlayEVDailyCoinsAudio();
    void PlayLikeABoss();
    void PlayHeadshot();
    void PlayNiceJobVoice();
    void StartPlayNiceJobVoice();
    void PlayVoiceHit();

    std::vector<std::string> gunClipA;
    std::string ev_voice_like_a_boss;
    std::string ev_nice_job_voice;
    std::string ev_daily_coins;
    std::vector<std::string> ev_voice_hit;
    std::string ev_headshot;
    engine::TemplateRef audioPalyer;
    std::string clickBtn;
    bool isMute = false;

private:
    void PlayOneShot(const std::string& clip, float lifetime);
};

}  // namespace game
