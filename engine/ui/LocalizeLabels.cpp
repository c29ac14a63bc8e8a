/*
 * Passes each label's current text through resolve, so a second run receives the already replaced
 * text.
 */
#include "engine/ui/LocalizeLabels.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

namespace engine {

void LocalizeLabels(GameObject& root, const std::function<std::string(const std::string&)>& resolve) {
    for (Label* label : root.GetComponentsInChildren<Label>(true)) label->SetText(resolve(label->Text()));
}

}  // namespace engine
