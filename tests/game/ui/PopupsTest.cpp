/*
 * Spawns pop-up prefabs under the run's UINode and checks their texts, buttons, timing and what
 * they give back on closing. The usual path is spawn, call a show method, step a frame so the box
 * does its start-up work, then click or wait and step again. Queued clicks are handled in the next
 * Frame, and closed boxes are gone after it, which is why tests watch them through a Handle rather
 * than a reference. The tip box is covered by two tables, one for its views and one for declining
 * an offer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataConfig.h"
#include "game/data/LocalizationManager.h"
#include "game/data/SaveKeys.h"
#include "game/meta/HelmetCtrl.h"
#include "game/meta/ShopCtrl.h"
#include "game/sdk/ADCallbackCtrl.h"
#include "game/sdk/SDKCtrl.h"
#include "game/ui/GainCoinEffectView.h"
#include "game/ui/InfoView.h"
#include "game/ui/MessageBox.h"
#include "game/ui/RewardPrizeCtrl.h"
#include "game/ui/TipBoxCtrl.h"
#include "game/ui/VideoLoadingView.h"
#include "tests/game/PlayFixture.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Handle;

// The language lives in a singleton that outlives each test, so the fixture notes it on
// construction and the destructor puts it back, even after a failed assertion.
class Popups : public PlayTest {
protected:
    ~Popups() override { LocalizationManager::GetInstance().SetLanguageNum(languageBefore_); }

    // Each call instantiates another copy of the prefab, so two calls leave two boxes side by
    // side. The path is added to the failure message to tell which prefab lacks the object or the
    // component.
    template <class T>
    T& Spawn(const char* path) {
        GameObject* object = engine.Instantiate(path, Run().UINode.Get());
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    TipBoxCtrl& TipBox() { return Spawn<TipBoxCtrl>("Prefabs/UI/TipBoxView"); }

    static void SetLanguage(int number) { LocalizationManager::GetInstance().SetLanguageNum(number); }
    // A null object counts as hidden, so a view may either switch a part off or not have it. Only
    // the object's own flag is read, not those of its parents.
    static bool Shown(const GameObject* object) { return object && object->ActiveSelf(); }
    // Takes component handles and looks at the object they sit on; an empty handle counts as
    // hidden. Plain object handles go through the pointer overload by way of Get().
    template <class T>
    static bool Shown(const Handle<T>& widget) {
        return widget && widget->gameObject().ActiveSelf();
    }
    // A button without a label reads as empty text, which fails the comparison in the test instead
    // of crashing it.
    static std::string ButtonText(const engine::Button& button) {
        auto* label = button.gameObject().GetComponentInChildren<engine::Label>(true);
        return label ? label->Text() : "";
    }
    // Makes a bare object that plays the part of a scroll page. Tests start it in the state
    // opposite to the one they expect at the end, so that a box which does nothing can't pass.
    GameObject& Page(const char* name, bool active) {
        GameObject& page = engine.CreateObject(name, Run().UINode.Get());
        page.SetActive(active);
        return page;
    }

private:
    // Read while the fixture is constructed, before a test body can call SetLanguage.
    int languageBefore_ = LocalizationManager::GetInstance().LanguageNum();
};

// The views of the tip box, in both languages.

enum class Btn { Ok, Free };

// One row of the view table: the call that fills the box, then all that should be visible
// afterwards. Empty texts and null sprite names mean that the part is hidden, not that it goes
// unchecked.
struct TipCase {
    const char* name;
    int language;
    // Runs on a freshly spawned box before its first frame, so the show methods have to work
    // before start-up has happened.
    std::function<void(TipBoxCtrl&)> show;
    std::string coinText;  // empty: the coin line stays hidden
    std::string infoText;  // empty: the info line stays hidden
    Btn shown;
    std::string buttonText;
    // Picks the object the button's click must target; a value other than "box" or "sdk" falls
    // through to the helmet controller.
    const char* actionOn;  // "box", "sdk" or "helmet"
    std::string action;
    const char* prize;  // prizeImage sprite, or null when hidden
    const char* gun;    // gunImage sprite, or null when hidden
    bool crossShown;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const TipCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int EN = LocalizationManager::ENGLISH;
constexpr int ZH = LocalizationManager::CHINESE;

// Joins the fixture with the parameter interface, so each row gets its own engine setup and
// language restore.
class TipBoxViews : public Popups, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TipBoxViews, ShowTheirPrizeTextAndOneBoundButton) {
    const TipCase& c = GetParam();
    SetLanguage(c.language);
    TipBoxCtrl& tip = TipBox();
    c.show(tip);
    // The box is checked as the current instance only after a frame, because it takes that place
    // when it reaches its first frame.
    Frame();
    ASSERT_EQ(TipBoxCtrl::_instance.Get(), &tip);

    // Comparing visibility with "text is not empty" checks both directions: the coin line must
    // show when a text is given and stay hidden when it isn't. The icon has to follow its label.
    EXPECT_EQ(Shown(tip.coinLabel), !c.coinText.empty());
    EXPECT_EQ(Shown(tip.coinIcon.Get()), !c.coinText.empty());
    if (!c.coinText.empty()) {
        EXPECT_EQ(tip.coinLabel->Text(), c.coinText);
    }
    EXPECT_EQ(Shown(tip.infoLabel), !c.infoText.empty());
    if (!c.infoText.empty()) {
        EXPECT_EQ(tip.infoLabel->Text(), c.infoText);
    }

    EXPECT_EQ(Shown(tip.okBtn), c.shown == Btn::Ok);
    EXPECT_EQ(Shown(tip.freeBtn), c.shown == Btn::Free);
    // The two checks above demand that exactly one button is visible; the remaining checks look at
    // that one.
    engine::Button& button = c.shown == Btn::Ok ? *tip.okBtn : *tip.freeBtn;
    EXPECT_EQ(ButtonText(button), c.buttonText);
    // Has to stop the test, since front() on an empty list is undefined.
    ASSERT_FALSE(button.onClick.empty());
    const std::string on = c.actionOn;
    GameObject* target = on == "box"   ? &tip.gameObject()
                         : on == "sdk" ? &SDKCtrl::_instance->gameObject()
                                       : &HelmetCtrl::_instance->gameObject();
    // The binding is compared as target object plus operation name, without running it. A row can
    // thus cover a video button without starting an advert.
    EXPECT_EQ(button.onClick.front().target.Get(), target);
    EXPECT_EQ(button.onClick.front().operation, c.action);

    EXPECT_EQ(Shown(tip.prizeImage), c.prize != nullptr);
    if (c.prize) {
        EXPECT_EQ(tip.prizeImage->SpriteName(), c.prize);
    }
    EXPECT_EQ(Shown(tip.gunImage), c.gun != nullptr);
    if (c.gun) {
        EXPECT_EQ(tip.gunImage->SpriteName(), c.gun);
        // The picture must take the natural size of its own sprite, as guns differ in shape, and
        // is then enlarged through the object's scale rather than its size. A sprite without a
        // natural size is compared with a zero vector.
        EXPECT_EQ(tip.gunImage->Size(), tip.gunImage->NaturalSize().value_or(engine::Vec2{}));
        EXPECT_FLOAT_EQ(tip.gunImage->gameObject().LocalScale().x, 1.8f);
    }
    EXPECT_EQ(Shown(tip.closeBtn.Get()), c.crossShown);
}

// The spaces around the line break belong to the expected text, as the comparison is exact.
const std::string HELMET_EN = "get helmet for \n securing from one attack";
const std::string HELMET_ZH = "获得头盔\n可抵挡一次攻击";

// The flag has opposite meanings in the show methods: ShowCoinView(35, true) gives the FREE button
// bound to the sdk object, while ShowHelmetView(true) and ShowGunView(9, true) give the plain OK
// button. Rows made with the ShowReward methods have no cross, so OK is their one way out. The
// last argument turns the case name into the test name, which therefore has to be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Popups, TipBoxViews,
    ::testing::Values(
        TipCase{"GameOverCoinOffer", EN, [](TipBoxCtrl& t) { t.ShowCoinView(35, true); }, "+35", "", Btn::Free, "FREE",
                "sdk", "CoinBtnEncourage", "jinbidui", nullptr, true},
        TipCase{"TurntableCoins", EN, [](TipBoxCtrl& t) { t.ShowCoinView(20, false); }, "+20", "", Btn::Ok, "OK", "box",
                "onClickBrack", "jinbidui", nullptr, true},
        TipCase{"TreasureBoxCoinsAlwaysForAVideo", ZH, [](TipBoxCtrl& t) { t.ShowTreasureBoxCoinView(40); }, "+40", "",
                Btn::Free, "免费", "sdk", "TreasureBoxEncourage", "jinbidui", nullptr, true},
        TipCase{"HelmetOffer", EN, [](TipBoxCtrl& t) { t.ShowHelmetView(false); }, "", HELMET_EN, Btn::Free, "FREE",
                "sdk", "HelmetBtnEncourage", "datoukui", nullptr, true},
        TipCase{"HelmetOfferChinese", ZH, [](TipBoxCtrl& t) { t.ShowHelmetView(false); }, "", HELMET_ZH, Btn::Free,
                "免费", "sdk", "HelmetBtnEncourage", "datoukui", nullptr, true},
        TipCase{"HelmetGift", EN, [](TipBoxCtrl& t) { t.ShowHelmetView(true); }, "", HELMET_EN, Btn::Ok, "OK", "helmet",
                "DownBoxOkBtnHelmet", "datoukui", nullptr, true},
        TipCase{"GunOffer", EN, [](TipBoxCtrl& t) { EXPECT_TRUE(t.ShowGunView(9, false)); }, "",
                "get Scout Carbine \n shoots for 10 times", Btn::Free, "FREE", "sdk", "DownBoxGunEncourage", nullptr,
                "gun_9", true},
        TipCase{"GunOfferChinese", ZH, [](TipBoxCtrl& t) { EXPECT_TRUE(t.ShowGunView(3, false)); }, "",
                "获得 短管左轮枪，\n 可开枪10次", Btn::Free, "免费", "sdk", "DownBoxGunEncourage", nullptr, "gun_3",
                true},
        TipCase{"GunGift", EN, [](TipBoxCtrl& t) { EXPECT_TRUE(t.ShowGunView(9, true)); }, "",
                "get Scout Carbine \n shoots for 10 times", Btn::Ok, "OK", "box", "CloseView", nullptr, "gun_9", true},
        TipCase{"GunWon", EN, [](TipBoxCtrl& t) { t.ShowRewardGunView(7); }, "", "get Hunting Rifle", Btn::Ok, "OK",
                "box", "CloseView", nullptr, "gun_7", false},
        TipCase{"GunWonChinese", ZH, [](TipBoxCtrl& t) { t.ShowRewardGunView(3); }, "", "获得 短管左轮枪", Btn::Ok,
                "确定", "box", "CloseView", nullptr, "gun_3", false},
        TipCase{"GunLent", EN, [](TipBoxCtrl& t) { t.ShowRewardExperienceGunView(9); }, "",
                "get Scout Carbine \n shoots for 10 times", Btn::Ok, "OK", "box", "CloseView", nullptr, "gun_9", false},
        TipCase{"HelmetWonChinese", ZH, [](TipBoxCtrl& t) { t.ShowRewardHelmetView(); }, "", HELMET_ZH, Btn::Ok, "确定",
                "box", "CloseView", "datoukui", nullptr, false}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

// The amount and the gun id must reach the reward controller during the show call itself, so both
// are read before a frame is stepped. Two boxes exist at once here; after their shared first frame
// the one spawned later is the current instance.
TEST_F(Popups, OffersTellTheRewardActionsWhatTheyGrant) {
    TipBoxCtrl& coins = TipBox();
    coins.ShowCoinView(35, true);
    EXPECT_EQ(ADCallbackCtrl::_instance->AddCoinNum(), 35);
    TipBoxCtrl& gun = TipBox();
    gun.ShowGunView(12, false);
    EXPECT_EQ(ADCallbackCtrl::_instance->GunID(), 12);
    Frame();
    // The newest box that reached its first frame.
    EXPECT_EQ(TipBoxCtrl::_instance.Get(), &gun);
}

// Declining.

struct DeclineCase {
    const char* name;
    // Whether a boss is spawned and handed to the run; without one, the next field is not used.
    bool boss;
    bool boxFalling;
    // How far the stored level must rise: 1 in the row with a falling box, 0 in the others.
    int levelsOn;
};

void PrintTo(const DeclineCase& c, std::ostream* os) {
    *os << c.name;
}

class Declining : public Popups, public ::testing::WithParamInterface<DeclineCase> {};

// Declining has shared effects, which are the same in all rows (health bar back, shop page back,
// dropped box fading, tip box gone), and one that depends on the boss. The shared ones are checked
// in each row so that the level rule can't be changed at their expense.
TEST_P(Declining, MovesOnALevelOnlyWhileABossBoxFalls) {
    const DeclineCase& c = GetParam();
    if (c.boss) {
        GameObject* object = engine.Instantiate("Prefabs/Game/Boss", Run().enemyA.Get());
        ASSERT_NE(object, nullptr);
        Boss* b = object->GetComponent<Boss>();
        // The boss is set up by hand in place of a normal spawn: init, then health, then the
        // falling flag, so the flag is written last and setup can't overwrite it.
        b->init();
        b->initHp(100);
        b->isFallDownTreasureBoxNow = c.boxFalling;
        Run().boss = b;
    }
    GameObject& hpPanel = *Run().bossInfoView->Find("BossHPBarPanel");
    // Hidden beforehand, so that finding it active later proves that declining switched it on.
    hpPanel.SetActive(false);
    GameObject& shopPage = Page("ShopPage", false);
    Run().shopCtrl->scrollView = &shopPage;
    GameObject& dropped = engine.CreateObject("DroppedBox", &Run().gameObject());
    // The dropped box needs a sprite because its fade is read from the sprite's alpha.
    auto& boxPicture = dropped.AddComponent<engine::Sprite>();
    Run().box = &dropped;
    // The stored level is read with a default of 1, the same as after the clicks, so a store
    // without the key gives a consistent difference.
    const int level = engine.Store().GetInt(SaveKeys::LEVEL, 1);

    TipBoxCtrl& tip = TipBox();
    tip.ShowGunView(9, false);
    Frame();
    // The handle turns false once the object is gone, whereas the reference tip must not be used
    // after that frame.
    Handle<GameObject> box(&tip.gameObject());
    tip.onClickBrack();
    tip.onClickBrack();  // a second click before the box goes changes nothing

    // Level, health bar and shop page are checked before the next frame, so they must change
    // within the click itself. With a falling boss box, level 1 becomes 2 and not 3, although
    // there were two clicks.
    EXPECT_EQ(engine.Store().GetInt(SaveKeys::LEVEL, 1), level + c.levelsOn);
    EXPECT_TRUE(hpPanel.ActiveSelf());
    EXPECT_TRUE(shopPage.ActiveSelf());
    // Removal of the tip box and the first step of the fade need this frame.
    Frame();
    EXPECT_FALSE(box);
    EXPECT_LT(boxPicture.Alpha(), 1);  // the box on the field fades out
    EXPECT_EQ(TipBoxCtrl::_instance.Get(), nullptr);
}

// The second row separates the two conditions: a boss alone, without its box falling, must not
// raise the level.
INSTANTIATE_TEST_SUITE_P(Popups, Declining,
                         ::testing::Values(DeclineCase{"WhileTheBossBoxFalls", true, true, 1},
                                           DeclineCase{"BossWithoutABox", true, false, 0},
                                           DeclineCase{"NoBoss", false, false, 0}),
                         [](const ::testing::TestParamInfo<DeclineCase>& info) {
                             return std::string(info.param.name);
                         });

// Goes through the input queue by object path rather than calling the handler, so it also covers
// the way from a click to the button's bound operation. The box shown here binds its OK button to
// CloseView.
TEST_F(Popups, AScriptedClickOnTheOkButtonClosesTheBox) {
    TipBoxCtrl& tip = TipBox();
    tip.ShowRewardGunView(7);
    Frame();
    Handle<GameObject> box(&tip.gameObject());
    engine.GetInput().QueueClick("UINode/TipBoxView/okBtn");
    Frame();
    EXPECT_FALSE(box);
}

// The coin celebration.

TEST_F(Popups, TheCoinCelebrationLastsTwoSecondsAndFadesOut) {
    auto& view = Spawn<GainCoinEffectView>("Prefabs/UI/GainCoinEffectView");
    // The view removes itself, so its end can only be observed through a handle.
    Handle<GameObject> object(&view.gameObject());
    auto* panel = view.GetComponent<engine::Panel>();
    ASSERT_NE(panel, nullptr);
    view.StartAnima(40);
    EXPECT_EQ(view.coinLabel->Text(), "+40");
    // The checks fall at 1.0 s, 1.95 s and 2.05 s after the start: fully opaque, nearly faded but
    // still alive, then gone. The panel pointer is not touched after the last step, when its
    // object no longer exists.
    RunFor(1.0);
    EXPECT_FLOAT_EQ(panel->alpha, 1);
    RunFor(0.95);
    ASSERT_TRUE(object);
    EXPECT_FALSE(object->IsDestroyPending());
    EXPECT_GT(panel->alpha, 0);
    EXPECT_LT(panel->alpha, 0.2f);
    RunFor(0.1);
    EXPECT_FALSE(object);
}

// Dialogs.

TEST_F(Popups, TheMessageBoxLiftsItsWidgetsAndGivesBackTheScrollViewsItHid) {
    GameObject& shopPage = Page("ShopPage", true);
    // The shop's page is visible and not passed to the box, which has to find and hide it by
    // itself. The other page is hidden and handed over explicitly; both must be showing after the
    // box closes.
    Run().shopCtrl->scrollView = &shopPage;
    GameObject& ownPage = Page("OwnPage", false);

    auto& box = Spawn<MessageBox>("Prefabs/UI/MessageBox");
    EXPECT_EQ(engine.FindWithTag(MessageBox::TAG), &box.gameObject());
    box.SetScrollView(&ownPage);
    // Depths are noted before the first frame, because the raise happens in it.
    std::vector<int> before;
    auto widgets = box.gameObject().GetComponentsInChildren<engine::Widget>(true);
    for (auto* w : widgets) before.push_back(w->depth);
    // Guards the loop below, which would pass without checking a thing if no widgets were found.
    ASSERT_GE(widgets.size(), 3u);
    Frame();
    // Each widget moves by the same amount, so their order within the box is kept while the whole
    // box rises.
    for (std::size_t i = 0; i < widgets.size(); ++i) EXPECT_EQ(widgets[i]->depth, before[i] + MessageBox::DEPTH_RAISE);
    EXPECT_FALSE(shopPage.ActiveSelf());

    Handle<GameObject> object(&box.gameObject());
    engine.GetInput().QueueClick("UINode/MessageBox/OkBtn");
    Frame();
    EXPECT_FALSE(object);
    EXPECT_TRUE(shopPage.ActiveSelf());
    EXPECT_TRUE(ownPage.ActiveSelf());
    EXPECT_EQ(engine.FindWithTag(MessageBox::TAG), nullptr);
}

TEST_F(Popups, TheInfoPanelGivesBackTheShopPageAndSaysSo) {
    GameObject& shopPage = Page("ShopPage", false);
    auto& info = Spawn<InfoView>("Prefabs/UI/InfoView");
    ASSERT_NE(info.gameObject().Find("InfoLabel"), nullptr);
    info.SetScrollView(&shopPage);
    // Lines are copied into strings since a string_view doesn't own its text. The list is declared
    // before the sink that writes to it, so it also outlives that sink.
    std::vector<std::string> lines;
    engine::ScopedLogSink sink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Handle<GameObject> object(&info.gameObject());
    engine.GetInput().QueueClick("UINode/InfoView/OkBtn");
    Frame();
    EXPECT_FALSE(object);
    EXPECT_TRUE(shopPage.ActiveSelf());
    // Looks for a line that equals this text in full; a longer line containing it would not count.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CloseInfoView"), lines.end());
}

TEST_F(Popups, TheVideoSpinnerTurnsAndGivesUpAfterFiveSeconds) {
    auto& spinner = Spawn<VideoLoadingView>("Prefabs/UI/VideoLoadingView");
    EXPECT_TRUE(spinner.gameObject().CompareTag(VideoLoadingView::TAG));
    Handle<GameObject> object(&spinner.gameObject());
    // A quarter of a second should give a quarter turn, so the spinner makes one turn a second.
    RunFor(0.25);
    ASSERT_TRUE(spinner.hourglass);
    EXPECT_NEAR(spinner.hourglass->LocalRotation(), 90, 3);
    // Brings the total to 4.9 s, just before the limit; the following 0.2 s passes it at 5.1 s.
    RunFor(4.65);
    EXPECT_TRUE(object);
    RunFor(0.2);
    EXPECT_FALSE(object);
}

// The prize view.

TEST_F(Popups, ThePrizeViewGrantsAMissingGunOrNothingWhenAllAreOwned) {
    // Stored, not only held: owning a new gun re-reads every gun's state from the store.
    for (int id = 2; id <= DataConfig::GUN_NUM; ++id) Save().SetGunGoodsAData(id, DataConfig::HAVE);
    // Together with the loop above this leaves no gun unowned: number 1 is in use and the rest are
    // held.
    Save().SetGunGoodsAData(1, DataConfig::USE);

    auto& full = Spawn<RewardPrizeCtrl>("Prefabs/UI/RewardPrizeView");
    // With nothing left to grant, the view reports false and keeps the icon hidden, which lets a
    // caller offer something else.
    EXPECT_FALSE(full.ShowGunView());
    EXPECT_FALSE(full.gunIcon->ActiveSelf());

    // Gun 7 is now the only one missing, so the view has a single possible choice and the test can
    // name it.
    Save().SetGunGoodsAData(7, DataConfig::NO_HAVE);
    auto& prize = Spawn<RewardPrizeCtrl>("Prefabs/UI/RewardPrizeView");
    EXPECT_TRUE(prize.ShowGunView());
    EXPECT_TRUE(prize.gunIcon->ActiveSelf());
    EXPECT_EQ(prize.gunIcon->GetComponent<engine::Sprite>()->SpriteName(), "gun_7");
    EXPECT_FLOAT_EQ(prize.gunIcon->LocalScale().x, 2);
    EXPECT_EQ(Run().shopCtrl->NewGunNum(), 7);
    // Gun ids start at 1 and the list at 0, so gun 7 sits at index 6.
    EXPECT_EQ(Save().GunGoodsAData()[6], DataConfig::HAVE);
    // Once gun 7 is granted the search for an unowned gun finds none and returns -1.
    EXPECT_EQ(Save().GetNoHaveGunID(), -1);

    // Counted relative to the current number, so the check doesn't depend on how many helmets a
    // run starts with.
    const int helmets = Gun().PlayerHelmetNum();
    prize.ShowHelmetView();
    EXPECT_TRUE(prize.helmetIcon->ActiveSelf());
    EXPECT_EQ(Gun().PlayerHelmetNum(), helmets + 1);
}

}  // namespace
}  // namespace game::test
