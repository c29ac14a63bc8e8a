#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// The commands an input script may use. Hosts and game code add their own
// ("ad watch"); a name may have several words, and the longest registered name
// that starts a line's command text wins.
class ScriptCommands {
public:
    // Runs at parse time on the text after the name: an error text, or nothing.
    using Validator = std::function<std::optional<std::string>(std::string_view args)>;
    using Action = std::function<void(Engine&, std::string_view args)>;

    struct Command {
        Validator validate;
        Action run;
    };

    // tap, drag, click, back, dump, screenshot, quit, timescale, focus lost, focus back.
    static ScriptCommands WithBuiltins();

    // Adds a command, or replaces the one of the same name.
    void Register(std::string name, Validator validate, Action run);
    // Keeps the arguments a command accepts but changes what it does (a renderer
    // taking over "screenshot"). False if there is no such command.
    bool ReplaceAction(std::string_view name, Action run);

    const Command* Find(std::string_view name) const;

    // Validators for the common shapes.
    static Validator NoArguments();
    static Validator RequiredText(std::string what);

private:
    std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace engine
