/*
 * Gives the screens' English words as compile-time string views, each serving both as the text to
 * show and as the key its translation is stored under. Rewording a constant therefore changes its
 * key, and the language resource has to change with it. The parser of that resource trims nothing,
 * so spaces, case and line breaks in a constant are part of the key. ALL repeats the constants in
 * declaration order so that code can walk through them, and it has to be kept in step by hand.
 */
#pragma once
#include <array>
#include <string_view>

#include "game/data/DataConfig.h"

namespace game {

// The English texts the screens show through LocalizationManager::GetValue.
// Each one is a key of "LanguageData" with its Chinese line; screens and
// templates take their words from here so none goes untranslated. (Gun,
// outfit, boss and rank names come from the balance tables instead.)
struct UiTexts {
    // Asked for by name in code.
    static constexpr std::string_view BEST = "best";
    // Lower-case words such as this one, "level" and "score" are keys of their own, apart from
    // upper-case texts like "LEVELS" and "SCORE" further down. Changing only the case of a
    // constant is enough to make it a different key.
    static constexpr std::string_view BEST_SCORE = "best score";
    static constexpr std::string_view LEVEL = "level";
    static constexpr std::string_view SCORE = "score";
    static constexpr std::string_view HEADSHOT = "headshot";
    static constexpr std::string_view LIST_NO = "list no.";
    static constexpr std::string_view ACHIEVEMENT_UNLOCKED = "ACHIEVEMENT UNLOCKED";
    // The break is a real line feed with a space on both sides. In the resource the key is written
    // on one line with the two characters "\n", which the parser turns into the line feed, and
    // both spaces have to be there too.
    static constexpr std::string_view HELMET_OFFER = "get helmet for \n securing from one attack";
    // Only one space here, after the line feed and none before it, unlike the helmet offer above.
    static constexpr std::string_view NOT_LISTED = "not\n listed";
    // Taken from DataConfig rather than spelled again, so a change there changes the text and the
    // key here as well.
    static constexpr std::string_view NO_VIDEO = DataConfig::NO_VIDEO_TEXT;
    // The spaces at both ends belong to the key. Trimming them here alone would leave the resource
    // line for " Share success " without a match.
    static constexpr std::string_view SHARE_SUCCESS = " Share success ";
    static constexpr std::string_view SHARE_FAIL = " Share fail ";
    static constexpr std::string_view NEW = "New";

    // Words on the screens' own labels.
    static constexpr std::string_view TAP_TO_START = "TAP TO START";
    static constexpr std::string_view GUN_STORE = "GUN STORE";
    static constexpr std::string_view OUTFITS = "OUTFITS";
    static constexpr std::string_view ELITE_ACCESS = "ELITE ACCESS";
    static constexpr std::string_view BLACK_LIST = "BLACK LIST";
    static constexpr std::string_view LUCKY_WHEEL = "LUCKY WHEEL";
    static constexpr std::string_view LUCKY_DRAW = "LUCKY DRAW";
    static constexpr std::string_view TREASURE_BOX = "TREASURE BOX";
    static constexpr std::string_view HELP = "HELP";
    static constexpr std::string_view SHARE = "SHARE";
    static constexpr std::string_view RANKING = "RANKING";
    static constexpr std::string_view CONTINUE = "CONTINUE";
    // A separate key from CONTINUE: the case differs as well as the question mark, so the two need
    // their own lines in the resource.
    static constexpr std::string_view CONTINUE_QUESTION = "Continue?";
    static constexpr std::string_view NO_THANKS = "NO THANKS";
    static constexpr std::string_view GAME_OVER = "GAME OVER";
    static constexpr std::string_view RESTART = "RESTART";
    static constexpr std::string_view FREE_COINS = "FREE COINS";
    static constexpr std::string_view OK = "OK";
    static constexpr std::string_view FREE = "FREE";
    static constexpr std::string_view CLOSE = "CLOSE";
    static constexpr std::string_view CONGRATULATIONS = "Congratulations!";
    static constexpr std::string_view BUY = "BUY";
    static constexpr std::string_view EQUIPPED = "EQUIPPED";
    static constexpr std::string_view TRY = "TRY";
    static constexpr std::string_view UNLOCK_RANDOM = "UNLOCK RANDOM";
    static constexpr std::string_view WATCH_VIDEO = "WATCH VIDEO";
    static constexpr std::string_view HELMET = "HELMET";
    static constexpr std::string_view MILITARY_RANK = "MILITARY RANK";
    static constexpr std::string_view ACHIEVEMENT = "ACHIEVEMENT";
    static constexpr std::string_view NEXT_RANK = "NEXT RANK";
    static constexpr std::string_view KILLS = "KILLS";
    static constexpr std::string_view HEADSHOTS = "HEADSHOTS";
    static constexpr std::string_view LEVELS = "LEVELS";
    static constexpr std::string_view RECEIVE = "RECEIVE";
    static constexpr std::string_view RECEIVED = "RECEIVED";
    static constexpr std::string_view UNFINISHED = "UNFINISHED";
    static constexpr std::string_view ELIMINATED = "ELIMINATED";
    static constexpr std::string_view ELIMINATE_THEM_ALL = "Eliminate every boss on the list";
    static constexpr std::string_view SPIN = "SPIN";
    static constexpr std::string_view SPIN_AGAIN = "SPIN AGAIN";
    static constexpr std::string_view THANKS = "THANKS";
    static constexpr std::string_view FREE_SPINS = "FREE SPINS";
    static constexpr std::string_view SCORE_RANKING = "SCORE RANKING";
    static constexpr std::string_view RANK_RANKING = "RANK RANKING";
    static constexpr std::string_view POINTS = "POINTS";
    static constexpr std::string_view PAUSED = "PAUSED";
    static constexpr std::string_view RESUME = "RESUME";
    // Not the text of the ranking screens, which have "Loading..." in RANKING_LOADING. The two can
    // be translated differently.
    static constexpr std::string_view LOADING = "LOADING";
    static constexpr std::string_view TAP_TO_SHOOT = "Tap to shoot";
    static constexpr std::string_view HELP_AIM = "The gun swings by itself: tap when it points at the enemy";
    // The 3 is fixed text with no "{0}" to fill in. If the points for a headshot change, this
    // sentence and its key have to be edited by hand.
    static constexpr std::string_view HELP_HEADSHOT = "A headshot scores 3 points";
    static constexpr std::string_view SHARE_INVITE = "Share the game with your friends";
    static constexpr std::string_view SOUND = "SOUND";
    // The ranking screens, the share sheet and the local ad network. A
    // "{0}" stands for the number a text shows.
    static constexpr std::string_view TRY_10_MIN = "TRY 10 MIN";
    // From here on the words differ from the earlier ones even where the names are close: RANK is
    // "RANK" while RANKING is "RANKING". A repeated key in the resource is reported as an error
    // and its first line wins, so two constants with equal text would have to share one
    // translation.
    static constexpr std::string_view SIGN_IN = "SIGN IN";
    static constexpr std::string_view RANK = "RANK";
    static constexpr std::string_view PLAYER = "PLAYER";
    // Upper-case "SCORE" for a table header, while SCORE above is the lower-case "score". They are
    // two entries in the resource.
    static constexpr std::string_view SCORE_HEADER = "SCORE";
    static constexpr std::string_view MEDAL = "MEDAL";
    static constexpr std::string_view YOU = "YOU";
    static constexpr std::string_view TOP_RANKS = "TOP RANKS";
    static constexpr std::string_view ALL_TIME = "ALL TIME";
    static constexpr std::string_view THIS_WEEK = "THIS WEEK";
    static constexpr std::string_view REFRESH = "REFRESH";
    static constexpr std::string_view RANKING_LOADING = "Loading...";
    static constexpr std::string_view NO_RANKING = "No ranking to show";
    static constexpr std::string_view POST = "POST";
    static constexpr std::string_view CANCEL = "CANCEL";
    static constexpr std::string_view SHARE_TO_TIMELINE = "Share to your timeline";
    // Has a space at each end, like the share results above, and they count as part of the key.
    static constexpr std::string_view SHARE_CONTENT = " start game ";
    static constexpr std::string_view NOT_CLICKED = "not clicked yet";
    static constexpr std::string_view AD = "AD";
    static constexpr std::string_view PLAY_MORE_GAMES = "Play more free games!";
    // This line feed has no spaces around it, so its resource line reads "end\nfor" without a gap.
    static constexpr std::string_view AD_REWARD_CAPTION = "Watch to the end\nfor your reward";
    static constexpr std::string_view AD_INTERSTITIAL = "Advertisement";
    static constexpr std::string_view AD_PAGE = "The advertiser's page";
    static constexpr std::string_view AD_REWARD_EARNED = "Reward earned";
    // The key contains the "{0}" itself, so the text has to be looked up before the number is put
    // in. With 5 seconds left it becomes "Reward in 5 s"; looking up that finished sentence would
    // find no entry. The two countdown texts below work the same way.
    static constexpr std::string_view AD_REWARD_IN = "Reward in {0} s";
    static constexpr std::string_view AD_SKIP_IN = "Skip in {0} s";
    static constexpr std::string_view AD_CLOSES_IN = "Closes in {0} s";
    static constexpr std::string_view AD_TAP_X = "Tap X to return to the game";

    // The element type and the length are deduced from the list, so there is no count to update. A
    // constant that is declared but not added here still compiles and is simply absent from any
    // loop over ALL, so add new ones in both places.
    static constexpr std::array ALL{
        BEST,
        BEST_SCORE,
        LEVEL,
        SCORE,
        HEADSHOT,
        LIST_NO,
        ACHIEVEMENT_UNLOCKED,
        HELMET_OFFER,
        NOT_LISTED,
        NO_VIDEO,
        SHARE_SUCCESS,
        SHARE_FAIL,
        NEW,
        TAP_TO_START,
        GUN_STORE,
        OUTFITS,
        ELITE_ACCESS,
        BLACK_LIST,
        LUCKY_WHEEL,
        LUCKY_DRAW,
        TREASURE_BOX,
        HELP,
        SHARE,
        RANKING,
        CONTINUE,
        CONTINUE_QUESTION,
        NO_THANKS,
        GAME_OVER,
        RESTART,
        FREE_COINS,
        OK,
        FREE,
        CLOSE,
        CONGRATULATIONS,
        BUY,
        EQUIPPED,
        TRY,
        UNLOCK_RANDOM,
        WATCH_VIDEO,
        HELMET,
        MILITARY_RANK,
        ACHIEVEMENT,
        NEXT_RANK,
        KILLS,
        HEADSHOTS,
        LEVELS,
        RECEIVE,
        RECEIVED,
        UNFINISHED,
        ELIMINATED,
        ELIMINATE_THEM_ALL,
        SPIN,
        SPIN_AGAIN,
        THANKS,
        FREE_SPINS,
        SCORE_RANKING,
        RANK_RANKING,
        POINTS,
        PAUSED,
        RESUME,
        LOADING,
        TAP_TO_SHOOT,
        HELP_AIM,
        HELP_HEADSHOT,
        SHARE_INVITE,
        SOUND,
        TRY_10_MIN,
        SIGN_IN,
        RANK,
        PLAYER,
        SCORE_HEADER,
        MEDAL,
        YOU,
        TOP_RANKS,
        ALL_TIME,
        THIS_WEEK,
        REFRESH,
        RANKING_LOADING,
        NO_RANKING,
        POST,
        CANCEL,
        SHARE_TO_TIMELINE,
        SHARE_CONTENT,
        NOT_CLICKED,
        AD,
        PLAY_MORE_GAMES,
        AD_REWARD_CAPTION,
        AD_INTERSTITIAL,
        AD_PAGE,
        AD_REWARD_EARNED,
        AD_REWARD_IN,
        AD_SKIP_IN,
        AD_CLOSES_IN,
        AD_TAP_X,
    };
};

}  // namespace game
