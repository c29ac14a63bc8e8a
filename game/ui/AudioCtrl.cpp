#include "game/ui/AudioCtrl.h"

#include "engine/Engine.h"
#include "engine/audio/OneShotAudio.h"
#include "game/InstanceHandle.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/SaveKeys.h"

namespace game {

void AudioCtrl::Awake() {
    ClaimInstance(instance, this);
    Expose("StartPlayNiceJobVoice", [this] { StartPlayNiceJobVoice(); });
}

void AudioCtrl::OnDestroy() {
    ReleaseInstance(instance, this);
}

bool AudioCtrl::IsMute() {
    isMute = GameSave::GetBool(engine().Store(), SaveKeys::IS_MUTE, isMute);
    return isMute;
}

void AudioCtrl::PlayOneShot(const std::string& clip, float lifetime) {
    if (IsMute() || clip.empty()) return;
    engine::OneShotAudio shot;
    shot.clip = clip;
    shot.parent = &gameObject();
    shot.source = audioPalyer;
    shot.lifetime = lifetime;
    engine::PlayOneShotAudio(engine(), shot);
}

void AudioCtrl::PlayClickBtnAudio() {
    PlayOneShot(clickBtn, 1);
}

void AudioCtrl::PlayShotAudio(int _id) {
    const GunData* gun = DataConfig::Instance().GunAt(_id);
    if (!gun) return;
    const int index = gun->soundEffectsNum - 1;
    if (index < 0 || index >= static_cast<int>(gunClipA.size())) return;
    PlayOneShot(gunClipA[static_cast<std::size_t>(index)], 1);
}

void AudioCtrl::PlayEVDailyCoinsAudio() {
    PlayOneShot(ev_daily_coins, 2.5f);
}
void AudioCtrl::PlayLikeABoss() {
    PlayOneShot(ev_voice_like_a_boss, 2);
}
void AudioCtrl::PlayHeadshot() {
    PlayOneShot(ev_headshot, 2);
}

void AudioCtrl::PlayNiceJobVoice() {
    if (!IsMute()) Invoke("StartPlayNiceJobVoice", 1);
}

void AudioCtrl::StartPlayNiceJobVoice() {
    PlayOneShot(ev_nice_job_voice, 1);
}

void AudioCtrl::PlayVoiceHit() {
    if (ev_voice_hit.empty()) return;
    // The last cry is never drawn; with one cry, that one plays.
    const int n = static_cast<int>(ev_voice_hit.size());
    const int index = engine().Rng().Range(0, n - 1);
    PlayOneShot(ev_voice_hit[static_cast<std::size_t>(index)], 1);
}

}  // namespace game
