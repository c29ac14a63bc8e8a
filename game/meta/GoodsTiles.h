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
// The tiles are made when they are first asked for, not with the screen: a
// level load rebuilds the whole scene, and two screens of 54 tiles each were
// most of its cost while nobody looks at them before the screen opens.
template <class Item>
class GoodsTiles {
public:
    void Build(engine::GameObject* holder, const engine::TemplateRef& tile, const std::string& prefix) {
        holder_ = engine::Handle<engine::GameObject>(holder);
        tile_ = tile;
        prefix_ = prefix;
    }
    // Tile of item 1..54, or null.
    Item* At(int id) const {
        EnsureBuilt();
        if (id < 1 || id > static_cast<int>(items_.size())) return nullptr;
        return items_[id - 1].Get();
    }
    void InitAll() const {
        for (int id = 1; id <= Count(); ++id) {
            if (Item* item = At(id)) item->init(id);
        }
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
    int Count() const {
        EnsureBuilt();
        return static_cast<int>(items_.size());
    }

private:
    void EnsureBuilt() const {
        engine::GameObject* holder = holder_.Get();
        if (!holder) return;
        holder_ = {};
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
};

// The share of items whose saved state is not locked.
template <class States>
float OwnedShare(const States& states) {
    int locked = 0;
    for (int state : states) locked += state == DataConfig::NO_HAVE ? 1 : 0;
    return static_cast<float>(static_cast<int>(states.size()) - locked) / static_cast<float>(states.size());
}

}  // namespace game
