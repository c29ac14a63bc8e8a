/*
 * Remembers type answers in a linearly probed table; an answer already known is left as it is.
 */
#include "engine/scene/ComponentKind.h"

#include <utility>

namespace engine {

void ComponentKind::Learn(const std::type_info& target, Known known) const {
    if (Is(target).answer != Answer::kUnknown) return;
    // Four answers fit in 8 slots; the fifth gives 10 > 8 and doubles the table. Entries are
    // placed again because Home depends on its size.
    if ((known_ + 1) * 2 > answers_.size()) {
        std::vector<Entry> old =
            std::exchange(answers_, std::vector<Entry>(answers_.empty() ? 8 : answers_.size() * 2));
        for (const Entry& e : old) {
            if (e.target) Place(e.target, e.known);
        }
    }
    Place(&target, known);
    ++known_;
}

void ComponentKind::Place(const std::type_info* target, Known known) const {
    std::size_t i = Home(target);
    while (answers_[i].target) i = (i + 1) & (answers_.size() - 1);
    answers_[i] = {target, known};
}

}  // namespace engine
