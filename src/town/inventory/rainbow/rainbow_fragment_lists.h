#pragma once

#include "engine/reactive/stream.h"
#include "engine/scene/lifetime.h"
#include "masterdata/cards/card_rarities.h"
#include "masterdata/table.h"
#include "town/inventory/inventory_lists.h"
#include "town/inventory/rainbow/rainbow_sort_filter.h"
#include "town/inventory/rainbow/use_fragment_info.h"

#include <vector>

namespace Orvel {

class AvatarThumbnailCell;
struct ItemEntity;
class CommonSortButton;
class MemoriaThumbnail;
class SubUnitMemoriaThumbnail;
class TweenAnimation;
class UITextureLoader;
struct SubUnitAvatarData;

namespace Inventory {

/// Whether the own fragments, with the rainbow fragments of the band and those of the whole family, make up what it
/// takes.
bool IsRainbowOpenable(int64_t own, int required, TargetRarity rarityKind, TargetRarity allKind);

/// A list of the rainbow fragments' tabs, which spends them once the player has confirmed an opening.
class IRainbowFragmentList {
public:
    virtual ~IRainbowFragmentList() = default;
    virtual void OnExchangeResponse(const UseFragmentInfo& info) = 0;

protected:
    /// Opens the dialog that spends fragments on what `arguments` names; once the player agrees, the list, which is
    /// `owner`, sends the exchange.
    void AskToUseFragments(Owner owner, const Ref<TownInventoryUseRainbowFragmentDialogProperties>& arguments);
};

/// One chain of a sub unit's avatars that still has one to open.
struct AvatarCellModel {
    /// The last one opened, or the first one to open when none is.
    Row<SubUnitAvatarData> OpenTargetAvatar;
    std::vector<Row<SubUnitAvatarData>> OpenedAvatars;
    std::vector<Row<SubUnitAvatarData>> OpenableTargetAvatars;

    bool IsValid() const { return OpenTargetAvatar && !OpenableTargetAvatars.empty(); }
};

/// The chains of the member's avatars (every member's for `Constants::CharacterNotSelected`) that still have one to
/// open, in the members' order.
std::vector<AvatarCellModel> BuildAvatarCellModels(int characterId);

/// Every member with an avatar who is still in the group or whose avatar is open, in the table's order.
std::vector<int> AvatarFilterTargetIds();

/// One avatar of a chain: open, the next to open, or one further along.
class AvatarCellContent final : public Component {
public:
    void Setup(const Row<SubUnitAvatarData>& avatar, bool isNextOpenTarget);
    void OnWake() override;
    /// The dialog that spends fragments on this avatar, asked for by a tap of one not yet open.
    Stream<Ref<TownInventoryUseRainbowFragmentDialogProperties>> OnUseAsked() const { return useAsked; }

private:
    Subject<Ref<TownInventoryUseRainbowFragmentDialogProperties>> useAsked;

    Handle<EngineObject> pieceRoot;
    Handle<UILocalizationText> piece;
    Handle<EngineObject> openedObject;
    Handle<EngineObject> nextOpenableTextObject;
    Handle<EngineObject> nextOpenableFrame;
    Handle<TweenAnimation> nextOpenableFrameTween;
    Handle<AvatarThumbnailCell> avatarThumbnailCell;
    Handle<CommonPushButton> button;
    std::string canOpenTextKey = "TownInventoryLayer-08";
    std::string canNotOpenTextKey = "TownInventoryRainbowFragment-08";
    FIELDS(pieceRoot, piece, openedObject, nextOpenableTextObject, nextOpenableFrame, nextOpenableFrameTween,
           avatarThumbnailCell, button, canOpenTextKey, canNotOpenTextKey)

    bool canClick = false;
    bool isOpenable = false;
    Row<SubUnitAvatarData> avatar;
};

/// A chain of one sub unit's avatars, under the one that stands for it.
class AvatarCell final : public InfiniteGridCell {
public:
    /// The action of an avatar of the chain that asks to spend fragments on it (`AskedUse`).
    static constexpr std::string_view UseFragmentsAction = "useFragments";

    void Setup(const AvatarCellModel& model);
    void OnWake() override;
    /// What the last `UseFragmentsAction` asked for.
    const Ref<TownInventoryUseRainbowFragmentDialogProperties>& AskedUse() const { return askedUse; }

private:
    Ref<TownInventoryUseRainbowFragmentDialogProperties> askedUse;

    Handle<CommonPushButton> button;
    Handle<UILocalizationText> avatarName;
    Handle<AvatarThumbnailCell> targetAvatarThumbnailCell;
    std::vector<Handle<AvatarCellContent>> avatarCellContents;
    FIELDS(button, avatarName, targetAvatarThumbnailCell, avatarCellContents)
};

/// The sub-unit avatars that rainbow fragments can still open, by member.
class InventoryListAvatarRainbowFragment final : public InventoryListBase, public IRainbowFragmentList {
public:
    void OnExchangeResponse(const UseFragmentInfo& info) override;
    void Setup() override;
    void Refresh(bool isScrollToTop) override;
    void OnUpdatePlayerConsumableItem() override;
    void OnWake() override;

    void SetAvatarFilter(int characterId);
    const std::vector<int>& FilterTargetIds();
    const std::vector<AvatarCellModel>& Models() const { return avatarCellModels; }
    /// Lets the unveiling of newly opened avatars go on.
    static void ShowOpenUnitAvatar();
    /// The member chosen in the member dialog that this list opened, or `Constants::CharacterNotSelected` for all.
    Stream<int> OnCharacterChosen() const { return characterChosen; }

private:
    Subject<int> characterChosen;

    int ModelCount() const override { return Count(avatarCellModels); }
    void OnClickCell(int index) override;
    void BindCells() override;
    void OpenMemberSelectDialog(const std::string& titleKey, int selectId);

    Handle<CommonPushButton> filterButton;
    Handle<UILocalizationText> avatarFilterLabel;
    FIELDS_WITH_BASE(InventoryListBase, filterButton, avatarFilterLabel)

    int filteredCharacterId = 0;
    std::vector<int> filterTargetIds;
    std::vector<AvatarCellModel> avatarCellModels;
};

/// A card of the centre's that the player lacks, with the fragments gathered towards it.
class MemoriaCell final : public InfiniteGridCell {
public:
    void Setup(const MemoriaCellModel& model);
    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> memoriaName;
    Handle<MemoriaThumbnail> memoriaThumbnail;
    Handle<EngineObject> openableTextObject;
    Handle<UILocalizationText> piece;
    Handle<TweenAnimation> openableTween;
    std::string canOpenTextKey = "TownInventoryLayer-08";
    std::string canNotOpenTextKey = "TownInventoryRainbowFragment-08";
    FIELDS(button, memoriaName, memoriaThumbnail, openableTextObject, piece, openableTween, canOpenTextKey,
           canNotOpenTextKey)
};

/// A member's card that is not open yet.
class SubUnitMemoriaCell final : public InfiniteGridCell {
public:
    void Setup(const SubUnitMemoriaCellModel& model);
    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> nameText;
    Handle<SubUnitMemoriaThumbnail> thumbnail;
    Handle<EngineObject> goOpenable;
    Handle<UILocalizationText> fragmentCountText;
    Handle<TweenAnimation> openableTween;
    std::string canOpenTextKey = "TownInventoryLayer-08";
    std::string canNotOpenTextKey = "TownInventoryRainbowFragment-08";
    FIELDS(button, nameText, thumbnail, goOpenable, fragmentCountText, openableTween, canOpenTextKey, canNotOpenTextKey)
};

/// What the two card lists share: their keys for the dialogs of what was gained, and the sort and filter controls.
class InventoryListMemoriaBase : public InventoryListBase, public IRainbowFragmentList {
public:
    void Setup() override;
    void OnUpdatePlayerConsumableItem() override;
    void OnWake() override;

    virtual void InitializeModels() = 0;
    /// Sorts and filters the models and shows the counts; the grid is refreshed by the caller.
    virtual void UpdateSortFilter() = 0;
    void RefreshWithSort(bool isScrollToTop);

protected:
    virtual void OnClickSort() = 0;
    virtual void OnClickFilter() = 0;
    /// A sort or filter dialog of this list closed with a change.
    void OnSortFilterChanged()
    {
        UpdateSortFilter();
        Refresh(false);
    }
    virtual Ref<SortData> StoredSort() const = 0;
    void OnClickOrder();
    void ShowSortFilter(const SortData& sort, const FilterData& filter, std::string sortName);

    /// Shows how many are not the player's yet, of how many pass the filter.
    virtual UILocalizationText& CountText() const = 0;

    Handle<CommonSortButton> sortButton;
    Handle<CommonPushButton> filterButton;
    FIELDS_WITH_BASE(InventoryListBase, sortButton, filterButton)

    static constexpr std::string_view receivedDialogTitleLocalizationKey = "CommonGetRewardDialogLayer-Content-Title";
    static constexpr std::string_view receivedDialogBodyLocalizationKey = "CommonGetRewardDialogLayer-Content-Header";
    static constexpr std::string_view convertDialogTitleLocalizationKey = "TownPresentConvertDialogLayer-Title";
    static constexpr std::string_view convertDialogBodyLocalizationKey = "TownPresentConvertDialogLayer-01";
};

/// The centre's cards that rainbow fragments can make.
class InventoryListMemoriaRainbowFragment final : public InventoryListMemoriaBase {
public:
    void OnWake() override;
    void InitializeModels() override;
    void UpdateSortFilter() override;
    void OnExchangeResponse(const UseFragmentInfo& info) override;

    const std::vector<MemoriaCellModel>& ViewModels() const { return viewModels; }

private:
    int ModelCount() const override { return Count(viewModels); }
    void OnClickCell(int index) override;
    void BindCells() override;
    void OnClickSort() override;
    void OnClickFilter() override;
    Ref<SortData> StoredSort() const override { return InventoryCenterMemoriaSortFilter::StoredSort(); }
    UILocalizationText& CountText() const override;

    Handle<UILocalizationText> memoriaCount;
    FIELDS_WITH_BASE(InventoryListMemoriaBase, memoriaCount)

    std::vector<MemoriaCellModel> originalModels;
    std::vector<MemoriaCellModel> viewModels;
};

/// The members' cards that rainbow fragments can open.
class InventoryListSubUnitMemoriaRainbowFragment final : public InventoryListMemoriaBase {
public:
    void OnWake() override;
    void InitializeModels() override;
    void UpdateSortFilter() override;
    void OnExchangeResponse(const UseFragmentInfo& info) override;
    void OnUpdateSubUnitMemoria(int subUnitMemoriaId);

    const std::vector<SubUnitMemoriaCellModel>& ViewModels() const { return viewModels; }

private:
    int ModelCount() const override { return Count(viewModels); }
    void OnClickCell(int index) override;
    void BindCells() override;
    void OnClickSort() override;
    void OnClickFilter() override;
    Ref<SortData> StoredSort() const override { return InventorySubUnitMemoriaSortFilter::StoredSort(); }
    UILocalizationText& CountText() const override;

    Handle<UILocalizationText> countText;
    FIELDS_WITH_BASE(InventoryListMemoriaBase, countText)

    std::vector<SubUnitMemoriaCellModel> originalModels;
    std::vector<SubUnitMemoriaCellModel> viewModels;
};

/// The rainbow fragments that an opening spends, both kinds even when one is none.
std::vector<Ref<ItemEntity>> RainbowFragmentInfo(const UseFragmentInfo& info);

/// How many rainbow fragments of one kind the player holds.
class InventoryListRainbowFragmentIcon final : public Component {
public:
    void Setup(TargetRarity targetRarity);
    void UpdatePossession(TargetRarity targetRarity);

private:
    Handle<UILocalizationText> possession;
    Handle<UITextureLoader> icon;
    FIELDS(possession, icon)
};

/// The strip over the rainbow fragments' tabs: the avatar kinds on the avatar tab, the memoria kinds on the others.
class InventoryListRainbowFragmentIconList final : public Component {
public:
    struct FragmentIcon {
        TargetRarity rarity{};
        Handle<InventoryListRainbowFragmentIcon> icon;
        FIELDS(rarity, icon)
    };

    void UpdateRainbowFragmentPossession(InventoryTabType tabType);
    void OnWake() override;

private:
    Handle<EngineObject> avatarValuesRoot;
    Handle<EngineObject> memoriaValuesRoot;
    std::vector<FragmentIcon> avatarFragmentIcons;
    std::vector<FragmentIcon> memoriaFragmentIcons;
    FIELDS(avatarValuesRoot, memoriaValuesRoot, avatarFragmentIcons, memoriaFragmentIcons)
};

} // namespace Inventory
} // namespace Orvel
