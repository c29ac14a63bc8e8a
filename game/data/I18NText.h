#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace game {

class I18N;

// Shows the I18N word of a text code on a label. A code "3|200" shows the word
// of "3" with "200" in place of {0}.
class I18NText : public engine::Component {
public:
    static constexpr std::string_view TYPE_NAME = "I18NText";

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override {
        v("txtLabel", txtLabel);
        v("text", text);
    }

    // With a code: stores it (split at "|" into code and arguments). Without:
    // re-applies the stored code, without arguments.
    void SetText(std::optional<std::string_view> textCode = std::nullopt);

    // The stored code; writing it re-applies it.
    const std::string& Text() const { return text; }
    void Text(std::string value);

    // What the label shows now.
    const std::string& LabelText() const { return labelText_; }

    // The lookup to use (the process-wide one unless set before Awake).
    I18N* i18n = nullptr;

    // The label to fill; the one on the same object unless set.
    engine::Handle<engine::Label> txtLabel;
    std::string text;

private:
    void ShowOnLabel(std::string shown);

    std::string labelText_;
    I18N* registeredWith_ = nullptr;
};

}  // namespace game
