/*
 * Passes the page chosen in the gun shop's pager on to ShopCtrl, if one exists.
 */
#include "game/meta/ShopScrollViewController.h"

#include "game/meta/ShopCtrl.h"

namespace game {

void ShopScrollViewController::ReportPage(int page) {
    if (ShopCtrl* shop = ShopCtrl::_instance.Get()) shop->SetNowPageNum(page);
}

}  // namespace game
