#pragma once

#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonFooterMenu;
class CommonPushButton;
class CommonSortButton;
class InfiniteGridScroll;
class UILocalizationText;

/// The widgets of a list of memoria, and their wiring. What is listed, and in which order, is left to the subclass.
class MemoriaListPanel : public Component {
public:
    /// Shows or hides its parts, and not its own object.
    void SetActive(bool isActive);
    void SetBadge(bool isActive) { goBadge->SetActive(isActive); }

    /// Fills the list anew by the stored filter and order, and shows the outcome through the setters below.
    virtual void UpdateSortFilter() = 0;

    /// A subclass that overrides it calls this first.
    void OnWake() override;

protected:
    /// `count` cells shown of `heldCount` that she holds: with none shown, the empty marker tells whether she holds
    /// none, by the text of `noneKey`, or the filter hides them all.
    void SetupScroll(int count, int heldCount, std::string_view noneKey);
    void SetPossession(int count);
    void SetFilterState(bool isFilterOn);
    void SetSortName(std::string_view name);
    void SetSortAscendingOrder(bool isAscending);

    virtual void OnClickFilter() = 0;
    virtual void OnClickSort() = 0;
    virtual void OnClickOrder() = 0;

    std::vector<Handle<EngineObject>> goParts;
    Handle<InfiniteGridScroll> scroll;
    Handle<EngineObject> goEmpty;
    Handle<UILocalizationText> possessionText;
    Handle<CommonPushButton> filterButton;
    Handle<CommonSortButton> sortButton;
    Handle<CommonFooterMenu> footerMenu;
    Handle<EngineObject> goBadge;
    FIELDS(goParts, scroll, goEmpty, possessionText, filterButton, sortButton, footerMenu, goBadge)

private:
    virtual void FillCell(const Handle<InfiniteGridCell>& cell) = 0;
};

/// A list of memoria whose cells are `T`s.
template <class T>
class BaseMemoriaList : public MemoriaListPanel {
protected:
    /// A cell of another type comes as empty.
    virtual void OnUpdateCell(Handle<T> cell) = 0;

private:
    void FillCell(const Handle<InfiniteGridCell>& cell) final { OnUpdateCell(cell.As<T>()); }
};

} // namespace Orvel
