#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// Replaces the text of every label in a hierarchy (the root included,
// inactive objects too) with what `resolve` makes of it.
void LocalizeLabels(GameObject& root, const std::function<std::string(const std::string&)>& resolve);

}  // namespace engine
