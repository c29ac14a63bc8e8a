#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

// The parts every ranking row has: the player's picture, his place (a trophy
// for the first three, else the number) and his name.
class RankRow : public engine::Component {
public:
    static constexpr int TROPHY_RANKS = 3;
    // Longer names are cut so that the row's columns never overlap.
    static constexpr std::size_t NAME_CHARS_MAX = 14;
    static constexpr const char* NOT_LISTED = "not\n listed";
    // The own place before the server has said it.
    static constexpr const char* UNKNOWN_PLACE = "-";
    // The own row's background in a list (#ffd27a), warmer than the others'.
    static constexpr engine::Color MARKED_COLOR{1.0f, 0xd2 / 255.0f, 0x7a / 255.0f, 1.0f};

    void VisitFields(engine::FieldVisitor& v) override;

    void SetRank(int rank);
    // A text in the rank's place (NOT_LISTED), no trophy.
    void SetPlace(const std::string& text);
    // The player's own row in a list stands out by its background.
    void SetMarked(bool marked);
    bool Marked() const { return marked_; }
    void SetName(const std::string& name);
    // The picture of a social id (longer than one character), else a drawn avatar of `seed`.
    void SetPhoto(const std::string& fbId, const std::string& seed);

    // What the row shows, for the dump.
    std::string RankText() const;
    std::string NameText() const;

    static std::string ShortName(const std::string& name);

    engine::Handle<engine::GameObject> photo;
    engine::Handle<engine::GameObject> topNum;
    engine::Handle<engine::GameObject> trophy;
    engine::Handle<engine::GameObject> nickNameLabel;

private:
    void SetPlaceText(const std::string& text);
    int rankFontSize_ = 0;  // the template's
    bool marked_ = false;
    engine::Color unmarkedColor_ = engine::Color::White();
};

// A row of the score ranking.
class CheckRankItem : public RankRow {
public:
    void VisitFields(engine::FieldVisitor& v) override;
    void SetScore(int score);
    std::string ScoreText() const;

    engine::Handle<engine::GameObject> scoreLabel;
};

}  // namespace game
