/*
 * Plays the music and the one-shot sounds and holds both to one saved mute setting. Awake finds or
 * makes the music object, which outlives scene loads, and then sets the button's sprite. Effects
 * and voices go through PlayOneShot, which checks the setting; ClickAudioBtn flips it and updates
 * sprite and music. A video can silence the music for a while without touching the setting.
 */
#include "game/ui/AudioCtrl.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OneShotAudio.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "game/InstanceHandle.h"
#include "game/data/DataConfig.h"
#include "game/data/GameSave.h"
#include "game/data/SaveKeys.h"

namespace game {

void AudioCtrl::Awake() {
    ClaimInstance(instance, this);
    Expose("ClickAudioBtn", [this] { ClickAudioBtn(); });
    Expose("StartPlayNiceJobVoice", [this] { StartPlayNiceJobVoice(); });
    SetUpMusic();
    ShowAudioBtn();
}

void AudioCtrl::OnDestroy() {
    ReleaseInstance(instance, this);
}

void AudioCtrl::OnApplicationPause(bool paused) {
    engine().Service<engine::AudioSystem>().SetPaused(paused);
}

void AudioCtrl::SetUpMusic() {
    // The music object of an earlier load of the scene is still there and
    // still playing; only the very first load makes one.
    if (engine::GameObject* kept = engine().FindWithTag(BGM_TAG)) {
        // Takes the place of whatever bGM held, so this object controls the music that is already
        // playing.
        bGM = kept;
    } else if (!bGM && !bGMPrf.Empty()) {
        if (engine::GameObject* made = engine().Instantiate(bGMPrf)) {
            // The next load looks for it by tag, so the template must carry BGM_TAG; without it
            // another music object would be made then.
            engine().DontDestroyOnLoad(*made);
            bGM = made;
        }
    }
    engine::AudioSource* music = Music();
    if (!music) {
        // Static, so the warning appears once per run and not on each scene load.
        static bool told = false;
        if (!std::exchange(told, true))
            engine::Log::Warning("AudioCtrl: no music object (template '" + bGMPrf.path + "'); playing without music");
        return;
    }
    // Muted before it starts, so a muted start never lets a note through.
    music->SetMute(IsMute());
    // Music kept from an earlier scene plays on without starting again.
    if (!music->IsPlaying()) music->Play();
}

void AudioCtrl::ShowAudioBtn() {
    // Searched for only while the handle is empty; later calls reuse the sprite found before.
    if (!audioBtnUIS) {
        if (engine::GameObject* button = engine().FindObject(AUDIO_BTN_PATH)) {
            audioBtnUIS = button->GetComponent<engine::Sprite>();
        }
    }
    engine::Sprite* sprite = audioBtnUIS.Get();
    if (!sprite) {
        static bool told = false;
        if (!std::exchange(told, true))
            engine::Log::Warning(std::string("AudioCtrl: no sound button sprite at ") + AUDIO_BTN_PATH);
        return;
    }
    sprite->SetSpriteName(IsMute() ? SPRITE_MUTED : SPRITE_SOUNDING);
    sprite->MakePixelPerfect();
}

engine::AudioSource* AudioCtrl::Music() const {
    engine::GameObject* music = bGM.Get();
    return music ? music->GetComponent<engine::AudioSource>() : nullptr;
}

bool AudioCtrl::IsMute() {
    // The field goes in as the default, so its present value counts until a setting has been
    // saved. The answer is stored back in it.
    isMute = GameSave::GetBool(engine().Store(), SaveKeys::IS_MUTE, isMute);
    return isMute;
}

void AudioCtrl::SetIsMute(bool mute) {
    isMute = mute;
    GameSave::SetBool(engine().Store(), SaveKeys::IS_MUTE, mute);
}

void AudioCtrl::ClickAudioBtn() {
    SetIsMute(!IsMute());
    ShowAudioBtn();
    // SetIsMute has just updated the field, so it is used directly. From sounding, one click saves
    // true, shows SPRITE_MUTED and mutes the music.
    if (engine::AudioSource* music = Music()) music->SetMute(isMute);
}

void AudioCtrl::VideoBGMMute() {
    // Mutes the source only; the saved setting stays as it was for RenewVideoBGMMute to read.
    if (engine::AudioSource* music = Music()) music->SetMute(true);
}

void AudioCtrl::RenewVideoBGMMute() {
    // Goes back to the player's setting and does not simply unmute, so music the player had
    // switched off stays off.
    if (engine::AudioSource* music = Music()) music->SetMute(IsMute());
}

void AudioCtrl::PlayOneShot(const std::string& clip, float lifetime) {
    // Checked only when a sound starts; muting later does not stop one that is already playing.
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
    // soundEffectsNum counts from 1: a 3 picks gunClipA[2]. A 0 gives -1 and plays nothing, as
    // does a number past the end of the list.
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
    // Called by name after the delay, so the text must match the one exposed in Awake.
    if (!IsMute()) Invoke("StartPlayNiceJobVoice", 1);
}

void AudioCtrl::StartPlayNiceJobVoice() {
    // Muted during the wait: the line is dropped.
    PlayOneShot(ev_nice_job_voice, 1);
}

void AudioCtrl::PlayVoiceHit() {
    // Without cries the range would end at -1 and there would be nothing to index.
    if (ev_voice_hit.empty()) return;
    // The last cry is never drawn; with one cry, that one plays.
    const int n = static_cast<int>(ev_voice_hit.size());
    const int index = engine().Rng().Range(0, n - 1);
    PlayOneShot(ev_voice_hit[static_cast<std::size_t>(index)], 1);
}

}  // namespace game
