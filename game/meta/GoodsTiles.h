#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/data/DataConfig.h"
#include "game/meta/GoodsAnima.h"
#include "game/meta/GoodsLook.h"

namespace game {

// The 54 tiles of a goods screen, item n at index n - 1: built once, rebuilt
// from the save, popped in and out, asked which of a page are still locked.
// The tiles are made when the screen first opens, or when anything first asks
// for one, not with the screen: a level load rebuilds the whole scene, and two
// screens of 54 tiles each were most of its cost while nobody looks at them
// before the screen opens. Until then the screen keeps, for each tile, the
// state the save and the unlock rules left it in (Settle), which is what the
// tile shows once it is built.
template <class Item>
class GoodsTiles {
public:
    void Build(engine::GameObject* holder, const engine::TemplateRef& tile, const std::string& prefix) {
        holder_ = engine::Handle<engine::GameObject>(holder);
        tile_ = tile;
        prefix_ = prefix;
    }
    // Tile of item 1..54, or null. Builds the tiles, set up from the save, if
    // they are not built yet: whoever asks gets the tile as the screen shows it.
    Item* At(int id) const {
        if (!built_) InitAll();
        return Built(id);
    }
    // Tile of item 1..54 if the tiles are built; null otherwise.
    Item* Built(int id) const {
        if (id < 1 || id > static_cast<int>(items_.size())) return nullptr;
        return items_[id - 1].Get();
    }
    bool IsBuilt() const { return built_; }
    // Sets every tile up from the save, building them first if need be.
    void InitAll() const {
        EnsureBuilt();
        for (int id = 1; id <= static_cast<int>(items_.size()); ++id) {
            if (Item* item = items_[id - 1].Get()) item->init(id);
        }
    }
    // Before the tiles are built: the state tile `id` will show once built.
    void Settle(int id, int state) {
        if (id < 1 || id > goods::ITEM_NUM) return;
        if (shown_.empty()) shown_.assign(goods::ITEM_NUM, NOT_SETTLED);
        shown_[id - 1] = state;
    }
    // The state tile `id` shows, or will show once built; NOT_SETTLED when
    // neither the tile nor the screen has read the save yet.
    int StateOf(int id) const {
        if (built_) {
            const Item* item = Built(id);
            return item ? item->BTN_STATE : NOT_SETTLED;
        }
        return id >= 1 && id <= static_cast<int>(shown_.size()) ? shown_[id - 1] : NOT_SETTLED;
    }
    void Pop(float to) const {
        for (int id = 1; id <= Count(); ++id) {
            if (Item* item = At(id)) goods::PopTile(item->gameObject(), (id - 1) % goods::PAGE_SIZE, to);
        }
    }
    // The locked tiles of a page, in page order.
    std::vector<Item*> LockedOfPage(int page) const {
        std::vector<Item*> locked;
        for (int i = 0; i < goods::PAGE_SIZE; ++i) {
            Item* item = At(goods::PAGE_SIZE * page + i + 1);
            if (item && !item->IsUnLock()) locked.push_back(item);
        }
        return locked;
    }
    // Unselects every tile in one of the states given.
    void UnSelectIn(std::initializer_list<int> states) const {
        for (int id = 1; id <= Count(); ++id) {
            Item* item = At(id);
            if (!item) continue;
            for (int state : states) {
                if (item->BTN_STATE == state) {
                    item->UnSelectSelf();
                    break;
                }
            }
        }
    }
    // How many tiles there are, or will be once built: none without a page holder.
    int Count() const {
        if (built_) return static_cast<int>(items_.size());
        return holder_ ? goods::ITEM_NUM : 0;
    }

    static constexpr int NOT_SETTLED = -1;

private:
    void EnsureBuilt() const {
        if (built_) return;
        built_ = true;
        engine::GameObject* holder = holder_.Get();
        holder_ = {};
        if (!holder) return;
        holder->GetEngine().Timed("goods tiles " + prefix_ + " built", [&] {
            for (engine::GameObject* copy : goods::BuildPages(*holder, tile_, prefix_)) {
                items_.emplace_back(copy->GetComponent<Item>());
            }
        });
    }

    mutable engine::Handle<engine::GameObject> holder_;
    engine::TemplateRef tile_;
    std::string prefix_;
    mutable std::vector<engine::Handle<Item>> items_;
    mutable bool built_ = false;
    std::vector<int> shown_;
};

// The share of items whose saved state is not locked.
template <class States>
float OwnedShare(const States& states) {
    int locked = 0;
    for (int state : states) locked += state == DataConfig::NO_HAVE ? 1 : 0;
    return static_cast<float>(static_cast<int>(states.size()) - locked) / static_cast<float>(states.size());
}

}  // namespace game
