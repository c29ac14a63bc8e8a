/*
 * Passes the page chosen in the wardrobe's pager on to OutfitsCtrl, if one exists.
 */
#include "game/meta/OutfitsScrollViewController.h"

#include "game/meta/OutfitsCtrl.h"

namespace game {

void OutfitsScrollViewController::ReportPage(int page) {
    if (OutfitsCtrl* outfits = OutfitsCtrl::_instance.Get()) outfits->SetNowPageNum(page);
}

}  // namespace game
