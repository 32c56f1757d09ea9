#pragma once

#include "base/time/date_time.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"
#include "town/member/library/library_models.h"
#include "ui/scroll/scroll_settings.h"
#include "view/view_names.h"

#include <string>
#include <vector>

namespace Orvel {

class AvatarThumbnailCell;
class BattleStateFilter;
class CommonPushButton;
class CommonSortButton;
class FilterData;
class InfiniteGridScroll;
class SortData;
class SubUnitMemoriaThumbnail;
class TownMemberLibraryFilterDialogPropertiesBase;
class UILocalizationText;
struct ArcanumConditionTap;
struct ArcanumData;
struct MemoriaMemoria;
struct SubUnitMemoriaSubUnitMemoria;
struct UnitPlayerAvatar;
struct UnitPlayerMainUnit;

namespace LibraryDialog {

/// A tab of the library, as the dialog sees it: it is set up once for the player or for another, and lists again
/// whenever it is shown or its sort or filter changes.
class LibraryDialogTabBase : public Component {
public:
    virtual void SetupForSelfPlayer() = 0;
    virtual void SetupForOtherPlayer() = 0;
    virtual void UpdateList() = 0;

    // Filled only for another player's library.
    std::vector<Ref<MemoriaMemoria>> OtherPlayerMemoria;
    Ref<UnitPlayerMainUnit> OtherMainUnit;
    std::vector<Ref<UnitPlayerAvatar>> OtherPlayerAvatars;
    std::vector<int> OtherOpenArcanumIds;
    std::vector<Ref<SubUnitMemoriaSubUnitMemoria>> OtherPlayerSubUnitMemorias;
    DateTimeOffset OtherPlayerStartAt;
};

/// A member that the player chose to see: from the members' tab, or an avatar that an arcanum asks for.
struct AvatarChoice {
    int UnitId = 0;
    int AvatarId = 0;
    bool IsUnlock = false;
    bool IsMainUnit = false;
};

/// The dialogs that sort and filter a tab, and the order that it shows first.
struct LibraryTabDialogs {
    std::string_view SortViewName;
    std::string_view FilterViewName;
    int DefaultSortType = 0;
    bool DefaultSortAscending = false;
};

/// What every tab has: a grid, a count of what is owned among what is shown, a sort button with its order, and a
/// filter button. Another player's library keeps its choices under keys of its own, reset on every opening.
class LibraryTab : public LibraryDialogTabBase {
public:
    static constexpr std::string_view AddOtherPlayerSortFilterKey = "OtherPlayer";

    void SetupForSelfPlayer() override;
    void SetupForOtherPlayer() override;
    void UpdateList() override;

    bool IsOtherPlayer() const { return isOtherPlayer; }
    const std::string& SortKey() const { return sortKey; }
    const std::string& FilterKey() const { return filterKey; }
    /// The index of each of its cells that reports a tap.
    Stream<int> OnCellTapped() const;
    /// The index of each of its cells that reports the action named so.
    Stream<int> OnCellAction(std::string_view action) const;

protected:
    explicit LibraryTab(const LibraryTabDialogs& dialogs) : dialogs(dialogs) {}

    virtual int PossessionCount() const = 0;
    virtual int CellCount() const = 0;
    virtual void OnSetup() {}
    /// The filter dialog's arguments, with what the tab alone knows.
    virtual Ref<TownMemberLibraryFilterDialogPropertiesBase> CreateFilterProperties() const = 0;
    /// Answers the label of the sort.
    virtual std::string OnUpdateList(const SortData& sort, const FilterData& filter) = 0;
    virtual void OnSetupForSelfPlayer() = 0;
    virtual void OnSetupForOtherPlayer() = 0;
    virtual void OnUpdateCell(InfiniteGridCell& cell) = 0;

    /// When the player whose library it is began.
    DateTimeOffset ViewedStartAt() const;
    /// Its grid's cells, shown or not.
    std::vector<Handle<InfiniteGridCell>> Cells() const;

private:
    void Setup();
    void OnClickSortButton();
    void OnClickOrderButton();
    void OnClickFilterButton();

    Handle<InfiniteGridScroll> gridScroll;
    Handle<UILocalizationText> textPossessionValue;
    Handle<CommonSortButton> sortButton;
    Handle<CommonPushButton> filterButton;
    Handle<EngineObject> alertMessageObject;
    FIELDS(gridScroll, textPossessionValue, sortButton, filterButton, alertMessageObject)

    LibraryTabDialogs dialogs;
    bool isOtherPlayer = false;
    std::string sortKey;
    std::string filterKey;
};

/// Every member: the main unit first, then each avatar.
class MemberListTab final : public LibraryTab {
public:
    MemberListTab()
        : LibraryTab({.SortViewName = ViewNames::TownMemberLibraryUnitSortDialog,
                      .FilterViewName = ViewNames::TownMemberLibraryUnitFilterDialog,
                      .DefaultSortType = 0})
    {
    }

    const std::vector<Ref<AvatarThumbnailModel>>& DisplayModels() const { return displayModels; }

protected:
    int PossessionCount() const override;
    int CellCount() const override { return static_cast<int>(displayModels.size()); }
    Ref<TownMemberLibraryFilterDialogPropertiesBase> CreateFilterProperties() const override;
    std::string OnUpdateList(const SortData& sort, const FilterData& filter) override;
    void OnSetupForSelfPlayer() override;
    void OnSetupForOtherPlayer() override;
    void OnUpdateCell(InfiniteGridCell& cell) override;

private:
    void FinishModels();

    std::vector<Ref<AvatarThumbnailModel>> allModels;
    std::vector<Ref<AvatarThumbnailModel>> displayModels;
    Ref<BattleStateFilter> battleStateFilter;
};

/// Every memoria, owned or not.
class MemoriaListTab final : public LibraryTab {
public:
    MemoriaListTab()
        : LibraryTab({.SortViewName = ViewNames::TownMemberLibraryCenterMemoriaSortDialog,
                      .FilterViewName = ViewNames::TownMemberLibraryCenterMemoriaFilterDialog,
                      .DefaultSortType = 2})
    {
    }

    const std::vector<Ref<MemoriaThumbnailModel>>& DisplayModels() const { return displayModels; }

protected:
    int PossessionCount() const override;
    int CellCount() const override { return static_cast<int>(displayModels.size()); }
    void OnSetup() override;
    Ref<TownMemberLibraryFilterDialogPropertiesBase> CreateFilterProperties() const override;
    std::string OnUpdateList(const SortData& sort, const FilterData& filter) override;
    void OnSetupForSelfPlayer() override;
    void OnSetupForOtherPlayer() override;
    void OnUpdateCell(InfiniteGridCell& cell) override;

private:
    std::vector<Ref<MemoriaMemoria>> originalMemorias;
    std::vector<Ref<MemoriaThumbnailModel>> allModels;
    std::vector<Ref<MemoriaThumbnailModel>> displayModels;
};

/// Every sub-unit memoria, owned or not.
class SubUnitMemoriaListTab final : public LibraryTab {
public:
    SubUnitMemoriaListTab()
        : LibraryTab({.SortViewName = ViewNames::TownMemberLibrarySubUnitMemoriaSortDialog,
                      .FilterViewName = ViewNames::TownMemberLibrarySubUnitMemoriaFilterDialog,
                      .DefaultSortType = 0})
    {
    }

    const std::vector<Ref<SubUnitMemoriaThumbnailModel>>& DisplayModels() const { return displayModels; }

protected:
    int PossessionCount() const override;
    int CellCount() const override { return static_cast<int>(displayModels.size()); }
    void OnSetup() override;
    Ref<TownMemberLibraryFilterDialogPropertiesBase> CreateFilterProperties() const override;
    std::string OnUpdateList(const SortData& sort, const FilterData& filter) override;
    void OnSetupForSelfPlayer() override;
    void OnSetupForOtherPlayer() override;
    void OnUpdateCell(InfiniteGridCell& cell) override;

private:
    std::vector<Ref<SubUnitMemoriaThumbnailModel>> possessionModels;
    std::vector<Ref<SubUnitMemoriaThumbnailModel>> allModels;
    std::vector<Ref<SubUnitMemoriaThumbnailModel>> displayModels;
};

/// Every arcanum that the player, or another, can resonate; the player resonates from it.
class ArcanumListTab final : public LibraryTab {
public:
    ArcanumListTab()
        : LibraryTab({.SortViewName = ViewNames::TownMemberLibraryArcanumSortDialog,
                      .FilterViewName = ViewNames::TownMemberLibraryArcanumFilterDialog,
                      .DefaultSortType = 1,
                      .DefaultSortAscending = true})
    {
    }

    /// Asks the server to open the arcanum: with the items that meet its missing conditions, or with them met.
    void Resonate(const Row<ArcanumData>& arcanum, bool isByItems);
    /// Each avatar that a cell's condition icon names, tapped to see her.
    Stream<AvatarChoice> OnAvatarChosen() const { return avatarChosen; }
    /// Each arcanum whose cell's button asks to meet its missing conditions with items.
    Stream<Row<ArcanumData>> OnOpenByItemChosen() const { return openByItemChosen; }

protected:
    int PossessionCount() const override;
    int CellCount() const override { return static_cast<int>(displayModels.size()); }
    void OnSetup() override;
    Ref<TownMemberLibraryFilterDialogPropertiesBase> CreateFilterProperties() const override;
    std::string OnUpdateList(const SortData& sort, const FilterData& filter) override;
    void OnSetupForSelfPlayer() override;
    void OnSetupForOtherPlayer() override;
    void OnUpdateCell(InfiniteGridCell& cell) override;

private:
    void OpenDetail(const ArcanumConditionTap& message) const;
    void SetActiveResonanceBadge(bool isActive);
    void SetupModels(Rows<ArcanumData> arcana, bool isOtherPlayer);

    Handle<EngineObject> resonanceBadgeObject;
    FIELDS_WITH_BASE(LibraryTab, resonanceBadgeObject)

    Rows<ArcanumData> models;
    Rows<ArcanumData> displayModels;
    std::vector<ArcanumListModel> arcanumListModels;
    Subject<AvatarChoice> avatarChosen;
    Subject<Row<ArcanumData>> openByItemChosen;
};

/// A member of the members tab: her picture and name, and while she is locked the fragments gathered toward her.
class AvatarThumbnailMember final : public InfiniteGridCell {
public:
    void Setup(const AvatarThumbnailModel& model, bool isOtherPlayer);

    void OnWake() override;

private:
    Handle<AvatarThumbnailCell> cell;
    Handle<CommonPushButton> button;
    Handle<EngineObject> bonds;
    Handle<EngineObject> centerFrame;
    Handle<UILocalizationText> textMemberName;
    Handle<UILocalizationText> textBondsValue;
    FIELDS(cell, button, bonds, centerFrame, textMemberName, textBondsValue)
};

/// A sub-unit memoria of its tab, with the fragments toward it while the player lacks it.
class SubUnitMemoriaCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<SubUnitMemoriaThumbnailModel>& model, bool isOtherPlayer);

    void OnWake() override;

private:
    Handle<SubUnitMemoriaThumbnail> cell;
    Handle<EngineObject> fragment;
    Handle<UILocalizationText> textFragment;
    Handle<UILocalizationText> memoriaName;
    Handle<CommonPushButton> button;
    FIELDS(cell, fragment, textFragment, memoriaName, button)

    Ref<SubUnitMemoriaThumbnailModel> model;
};

} // namespace LibraryDialog
} // namespace Orvel
