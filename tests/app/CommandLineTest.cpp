/*
 * Checks how command-line arguments and two environment paths become either a set of options or an
 * error, without starting the game. Parse passes an argument list to app::ParseCommandLine and
 * returns its variant as it is, for tests that expect an error or use another environment. ParseOk
 * builds on it for arguments that should be accepted and unwraps the options. The two larger
 * tables pair an input with the folder, or with the text in the message, that must come out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

const app::Environment kEnv{"/xdg", "/home/p"};

// The default environment has both paths set, so a test that says nothing about the data folder
// does not fail for want of one.
app::ParseResult Parse(std::vector<std::string> args, const app::Environment& env = kEnv) {
    return app::ParseCommandLine(args, env);
}

app::Options ParseOk(std::vector<std::string> args) {
    auto result = Parse(std::move(args));
    // ADD_FAILURE records the failure without leaving the test, so default options are returned
    // and the caller's own checks may fail after it too.
    if (auto* error = std::get_if<app::CommandLineError>(&result)) {
        ADD_FAILURE() << "unexpected error: " << error->message;
        return {};
    }
    return std::get<app::Options>(result);
}

TEST(CommandLine, DefaultsWithNoArguments) {
    auto options = ParseOk({});
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.seconds);
    EXPECT_TRUE(options.script.empty());
    // A path has no truth value of its own, so this asks whether a folder was given at all.
    EXPECT_FALSE(options.assetsDir);
    EXPECT_EQ(options.dataDir, "/xdg/tarnwick");
}

TEST(CommandLine, EveryOptionInBothForms) {
    for (bool joined : {false, true}) {
        // This flag takes no value, so it stays outside add and is the same in both rounds.
        std::vector<std::string> args = {"--headless"};
        auto add = [&](const std::string& name, const std::string& value) {
            if (joined) {
                args.push_back(name + "=" + value);
            } else {
                args.push_back(name);
                args.push_back(value);
            }
        };
        // This is 2^64 - 1, the largest 64-bit seed; one more is refused in ErrorsNameTheOption.
        add("--seed", "18446744073709551615");
        add("--data-dir", "/tmp/d");
        add("--frames", "120");
        add("--seconds", "2.5");
        add("--script", "my script.txt");
        add("--assets", "/a");
        auto options = ParseOk(args);
        SCOPED_TRACE(joined ? "--opt=value" : "--opt value");
        EXPECT_TRUE(options.headless);
        EXPECT_EQ(options.seed, 18446744073709551615ull);
        EXPECT_EQ(options.dataDir, "/tmp/d");
        EXPECT_EQ(options.frames, 120);
        // 2.5 has an exact binary form, so comparing for equality is sound here.
        EXPECT_EQ(options.seconds, 2.5);
        EXPECT_EQ(options.script, "my script.txt");
        EXPECT_EQ(options.assetsDir, std::filesystem::path("/a"));
    }
}

TEST(CommandLine, ValueMayContainEquals) {
    // The split is at the first equals sign, so the name is --script and the value a=b.txt.
    EXPECT_EQ(ParseOk({"--script=a=b.txt"}).script, "a=b.txt");
}

TEST(CommandLine, LaterOptionWins) {
    EXPECT_EQ(ParseOk({"--frames", "1", "--frames", "2"}).frames, 2);
}

TEST(CommandLine, ZeroLimitsAreAllowed) {
    // Zero is the lowest limit taken: -1 frames and -0.5 seconds are errors.
    auto options = ParseOk({"--frames=0", "--seconds=0"});
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.seconds, 0.0);
}

TEST(CommandLine, Help) {
    EXPECT_TRUE(ParseOk({"--help"}).help);
    EXPECT_TRUE(ParseOk({"-h"}).help);
    // Help wins even where no data dir can be found.
    auto result = Parse({"--help"}, app::Environment{});
    ASSERT_TRUE(std::holds_alternative<app::Options>(result));
    EXPECT_NE(app::Usage().find("--seconds"), std::string::npos);
}

TEST(CommandLine, DataDirDefaults) {
    struct Case {
        app::Environment env;
        std::string expected;
    };
    // An absolute first path gets /tarnwick added. An empty or relative one is passed over, and
    // the folder goes under .local/share in the home path.
    const Case cases[] = {
        {{"/xdg", "/home/p"}, "/xdg/tarnwick"},
        {{"", "/home/p"}, "/home/p/.local/share/tarnwick"},
        {{"relative/xdg", "/home/p"}, "/home/p/.local/share/tarnwick"},
    };
    for (const auto& c : cases) {
        auto result = Parse({}, c.env);
        ASSERT_TRUE(std::holds_alternative<app::Options>(result)) << c.expected;
        EXPECT_EQ(std::get<app::Options>(result).dataDir, c.expected);
    }
    // With neither path set there is nowhere to put the data, so the message must name the option
    // that settles it. Giving that option is enough, as the last check shows.
    auto result = Parse({}, app::Environment{});
    ASSERT_TRUE(std::holds_alternative<app::CommandLineError>(result));
    EXPECT_NE(std::get<app::CommandLineError>(result).message.find("--data-dir"), std::string::npos);
    EXPECT_TRUE(std::holds_alternative<app::Options>(Parse({"--data-dir", "/d"}, app::Environment{})));
}

TEST(CommandLine, ErrorsNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // A number must be used up whole, so 1x and 2s fail. A following option is not taken as a
    // value, so --frames before --headless counts as missing one. Flags refuse a value.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--bogus=1"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--frames"}, "--frames"},
        {{"--frames", "--headless"}, "--frames"},
        {{"--frames", "1x"}, "--frames"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--frames="}, "--frames"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "-0.5"}, "--seconds"},
        {{"--seconds", "2s"}, "--seconds"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed"}, "--seed"},
        {{"--data-dir="}, "--data-dir"},
        {{"--script"}, "--script"},
        {{"--assets"}, "--assets"},
        {{"--headless=yes"}, "--headless"},
        {{"--help=1"}, "--help"},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        auto result = Parse(c.args);
        // The assertion stops the test before std::get, which would throw if options came back.
        ASSERT_TRUE(std::holds_alternative<app::CommandLineError>(result)) << joined;
        const auto& message = std::get<app::CommandLineError>(result).message;
        EXPECT_NE(message.find(c.mentions), std::string::npos) << joined << "-> " << message;
        // The message has to stay on one line.
        EXPECT_EQ(message.find('\n'), std::string::npos) << joined;
    }
}

TEST(CommandLine, ChooseSeedKeepsAGivenSeed) {
    app::Options options;
    options.seed = 42;
    EXPECT_EQ(app::ChooseSeed(options), 42u);
}

}  // namespace
