// Every reader of JSON from outside (answers, the saved record, settings,
// data tables) refuses text nested deeper than any of them needs, by its
// usual error path: 400,000 nested arrays fit in 800 KB and used to overflow
// the stack while the value was copied.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/config/GameSettings.h"
#include "game/data/BasePlayerData.h"
#include "game/data/LangObject.h"
#include "game/data/SerializationHelper.h"
#include "game/net/BaseResponse.h"
#include "game/net/LeaderBoardResp.h"

namespace game {
namespace {

std::string Deep() {
    // The brackets balance, so the text is well-formed JSON and its depth is the one reason a
    // reader can have to refuse it.
    return std::string(400000, '[') + std::string(400000, ']');
}

TEST(DeepJsonReadersTest, EachReaderRefusesDeepNestingAndReadsTheSameShapeWhenShallow) {
    // Each case sets the same inner text into the shape its own reader expects, so one loop can
    // give every reader both a shallow and a deep version.
    struct Case {
        const char* reader;
        std::function<bool(const std::string& inner, std::string& error)> read;  // true: read as valid
    };
    const std::vector<Case> cases = {
        {"a leaderboard envelope",
         [](const std::string& inner, std::string& error) {
             return ReadEnvelope(R"({"code":200,"msg":"ok","data":{"data":)" + inner + "}}", &error).has_value();
         }},
        {"the top list inside it",
         [](const std::string& inner, std::string& error) {
             // The list is read in two stages, and the payload is only tried once the envelope was
             // accepted; the error comes from whichever stage refused.
             const auto envelope = ReadEnvelope(R"({"code":200,"data":{"data":{"List":)" + inner + "}}}", &error);
             LeaderBoardResp list;
             return envelope && ReadPayload(envelope->data, list, &error);
         }},
        {"the saved player record",
         [](const std::string& inner, std::string& error) {
             // The loop's shallow text is an array, which becomes an empty object here to suit
             // this field; deep text goes in unchanged.
             return SerializationHelper::FromJson<BasePlayerData>(
                        R"({"uId":"x","stageScores":)" + (inner == "[]" ? std::string("{}") : inner) + "}", &error)
                 .has_value();
         }},
        {"a translation table",
         [](const std::string& inner, std::string& error) {
             return SerializationHelper::FromJson<std::vector<LangObject>>(inner, &error).has_value();
         }},
        {"settings.json",
         [](const std::string& inner, std::string& error) {
             // Parse gives back settings in any case, so the test is whether "Chinese" came
             // through: if the text was refused, the language is something else.
             int problems = 0;
             const GameSettings read = GameSettings::Parse(R"({"language":"Chinese","x":)" + inner + "}", &problems);
             error = std::to_string(problems) + " problems";
             return read.language == "Chinese";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reader);
        std::string error;
        EXPECT_TRUE(c.read("[]", error)) << "shallow: " << error;
        // Cleared so that the message looked for below can only come from the deep read.
        error.clear();
        EXPECT_FALSE(c.read(Deep(), error));
        // This reader reports a count such as "1 problems", which has no wording to search.
        if (std::string(c.reader) != "settings.json") {
            EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace game
