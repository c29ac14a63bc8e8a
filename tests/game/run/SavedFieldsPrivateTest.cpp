#include "game/combat/GunController.h"
#include "game/run/GameController.h"
#include "game/ui/AudioCtrl.h"

namespace game::test {
namespace {

// A saved value written straight into its field would skip the save: only the
// setter may write it, so the field must not be reachable from outside.
template <class T>
concept KillNumReachable = requires(T& t) {
    t.killNum = 1;
};
template <class T>
concept LevelReachable = requires(T& t) {
    t.level = 1;
};
template <class T>
concept ScoreReachable = requires(T& t) {
    t.score = 1;
};
template <class T>
concept CoinNumReachable = requires(T& t) {
    t.coinNum = 1;
};
template <class T>
concept PlayNumReachable = requires(T& t) {
    t.playNum = 1;
};
template <class T>
concept ShootHeadNumReachable = requires(T& t) {
    t.shootHeadNum = 1;
};
template <class T>
concept ExperienceIdReachable = requires(T& t) {
    t.experienceID = 1;
};
template <class T>
concept IsOpenShareViewReachable = requires(T& t) {
    t.isOpenShareView = true;
};
template <class T>
concept PlayerHelmetNumReachable = requires(T& t) {
    t.playerHelmetNum = 1;
};
template <class T>
concept ExperienceNumReachable = requires(T& t) {
    t.experienceNum = 1;
};
template <class T>
concept IsExperienceReachable = requires(T& t) {
    t.isExperience = true;
};
template <class T>
concept IsMuteReachable = requires(T& t) {
    t.isMute = true;
};

static_assert(!KillNumReachable<GameController> && !LevelReachable<GameController> && !ScoreReachable<GameController> &&
              !CoinNumReachable<GameController> && !PlayNumReachable<GameController> &&
              !ShootHeadNumReachable<GameController> && !ExperienceIdReachable<GameController> &&
              !IsOpenShareViewReachable<GameController>);
static_assert(!PlayerHelmetNumReachable<GunController> && !ExperienceNumReachable<GunController> &&
              !IsExperienceReachable<GunController>);
static_assert(!IsMuteReachable<AudioCtrl>);
// The check itself finds a public field (the per-run counter is not saved).
template <class T>
concept ShootHeadNowNumReachable = requires(T& t) {
    t.shootHeadNowNum = 1;
};
static_assert(ShootHeadNowNumReachable<GameController>);

}  // namespace
}  // namespace game::test
