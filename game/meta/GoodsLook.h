#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// What the gun shop and the wardrobe share: their tiles' looks, their buttons'
// pulses and greying, the random-unlock draw and the pager's snap.
namespace game::goods {

// Tiles i (0-8) of page p hold item 9 p + i + 1.
constexpr int PAGE_NUM = 6;
constexpr int PAGE_SIZE = 9;
constexpr int ITEM_NUM = PAGE_NUM * PAGE_SIZE;
// A locked item's silhouette.
inline constexpr engine::Color GRAY{0.05f, 0.05f, 0.05f, 1};
// The widest line the info label under the pages shows at once.
constexpr int INFO_COLUMNS = 40;
inline constexpr engine::Color BUTTON_GREY{0.5f, 0.5f, 0.5f, 1};

engine::Sprite* SpriteOf(engine::GameObject* object);
engine::Label* LabelOf(engine::GameObject* object);
void SetActive(engine::GameObject* object, bool active);
void SetSprite(engine::GameObject* object, const std::string& name);
void SetText(engine::GameObject* object, const std::string& text);
void SetColor(engine::GameObject* object, engine::Color color);
// Breaks a text wider than `columns` at the space nearest its middle (colour
// mark-up takes no room; a CJK character takes two).
std::string WrapInTwo(const std::string& text, int columns);
// Passes every label under `root` through the translations.
void Localize(engine::GameObject& root);

// Raises (or lowers) every sprite and label under `root` by `by`.
void ShiftDepth(engine::GameObject& root, int by);

// An endless scale between the object's scale and `to`, `seconds` each way.
engine::Tween PulseForever(engine::GameObject& object, float to, float seconds, engine::Ease ease,
                           engine::LoopType loops = engine::LoopType::Yoyo);
// A button that takes clicks or not: its button component, the tint over
// `colorSeconds`. Clicks by path reach a disabled button no more than taps.
void SetButtonLive(engine::GameObject* button, bool live, float colorSeconds);
// The random-unlock button: live and pulsing, or grey and still.
void ShowRandomButton(engine::GameObject* button, bool live, engine::Tween& pulse);

// The random draw among n locked tiles: an index from 0 to n - 2, 0 when n is
// 1 (the last tile is never drawn).
int DrawLocked(engine::Random& random, int n);

// Where the pager comes to rest for content at local x, pages `cellWidth`
// apart: the page and the content's x there. Halves go to the even neighbour.
struct PagerStop {
    int page = 0;
    float x = 0;
};
PagerStop SnapPage(float x, float cellWidth, int pageCount);

// Grid position of tile i of a page, relative to the page.
engine::Vec3 TileSpot(int index);
// Six pages "Page0".."Page5" of nine copies of `tile` under `holder`, named
// `prefix` + the item number; in item order. Stops at a missing template.
std::vector<engine::GameObject*> BuildPages(engine::GameObject& holder, const engine::TemplateRef& tile,
                                            const std::string& prefix);

}  // namespace game::goods
