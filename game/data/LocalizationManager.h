#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// English text -> the text to show, and the boss's speech-bubble lines. The
// English texts are the keys; the tables hold their Chinese translations.
// One instance lives for the whole process (GetInstance()); tests make their own.
class LocalizationManager {
public:
    static constexpr std::string_view LANGUAGE_RESOURCE = "LanguageData";
    static constexpr std::string_view DIALOG_RESOURCE = "DialogData";
    static constexpr int ENGLISH = 1;
    static constexpr int CHINESE = 0;

    using TextLoader = std::function<std::optional<std::string>(std::string_view name)>;
    using RandomRange = std::function<int(int, int)>;  // integer draw, a included, b excluded

    static LocalizationManager& GetInstance();

    LocalizationManager() = default;
    LocalizationManager(TextLoader loader, RandomRange range);

    // Where the tables come from; they are read at the first use after this.
    void Bind(TextLoader loader, RandomRange range);

    // The key itself in English, or when it has no translation. A text with
    // numbers in it is also found by its key with "{0}", "{1}" ... for them.
    std::string GetValue(std::string_view key);
    // A random speech line; the last line of the file is never drawn.
    std::string GetDialogValue();

    // 1 English, 0 Chinese; screens that build sentences read it.
    int LanguageNum() const { return languageNum; }
    void SetLanguageNum(int value) { languageNum = value; }

    // Problems found while reading the resources (also logged).
    const std::vector<std::string>& Errors() const { return errors_; }
    std::size_t Size() { return (EnsureLoaded(), dic.size()); }
    std::size_t DialogSize() { return (EnsureLoaded(), dialogKeys.size()); }

private:
    std::optional<std::string> FromPattern(std::string_view text) const;
    void EnsureLoaded();
    void LoadTable(std::string_view resource, std::unordered_map<std::string, std::string>& into,
                   std::vector<std::string>* keysInOrder);

    int languageNum = ENGLISH;
    std::unordered_map<std::string, std::string> dic;
    std::unordered_map<std::string, std::string> dicDialog;
    std::vector<std::string> dialogKeys;  // file order
    TextLoader loader_;
    RandomRange range_;
    bool loaded_ = false;
    std::vector<std::string> errors_;
};

}  // namespace game
