// The doors to the shop's editor values, shared by content's shop builder and the shop tests. Include it
// only where the shop is put together; ShopPanel and SkinBtn name these as friends.
#pragma once

#include "game/levels/EditorValues.h"
#include "game/ui/shop/ShopPanel.h"
#include "game/ui/shop/SkinBtn.h"

#define TOLVANE_SHOP_FIELD(field) \
    static auto& field(Component& c) { return c.field; }

namespace Tolvane {

template <>
struct EditorValues<UI::ShopPanel> {
    using Component = UI::ShopPanel;
    TOLVANE_SHOP_FIELD(m_randomBuyBtn)
    TOLVANE_SHOP_FIELD(m_blockClickGO)
    TOLVANE_SHOP_FIELD(m_freeMoneyRVBtn)
    TOLVANE_SHOP_FIELD(m_tabBtns)
    TOLVANE_SHOP_FIELD(m_tabBtnRects)
    TOLVANE_SHOP_FIELD(m_rvBtnParents)
    TOLVANE_SHOP_FIELD(m_unlockedBtnParents)
    TOLVANE_SHOP_FIELD(m_unlockablesBtnParents)
    TOLVANE_SHOP_FIELD(m_bossBtnParents)
    TOLVANE_SHOP_FIELD(m_scrollRect)
    TOLVANE_SHOP_FIELD(m_skinBtnTemplate)
    TOLVANE_SHOP_FIELD(m_cam)
    TOLVANE_SHOP_FIELD(m_directionalLight)
};

template <>
struct EditorValues<UI::SkinBtn> {
    using Component = UI::SkinBtn;
    TOLVANE_SHOP_FIELD(m_selector)
    TOLVANE_SHOP_FIELD(m_rvCache)
    TOLVANE_SHOP_FIELD(m_trophyCache)
    TOLVANE_SHOP_FIELD(m_infoContainer)
    TOLVANE_SHOP_FIELD(m_lockContainer)
    TOLVANE_SHOP_FIELD(m_unlockFx)
    TOLVANE_SHOP_FIELD(m_unlockPS)
};

}  // namespace Tolvane

#undef TOLVANE_SHOP_FIELD
