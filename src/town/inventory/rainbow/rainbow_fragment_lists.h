#pragma once

#include "masterdata/cards/card_rarities.h"
#include "masterdata/table.h"
#include "town/inventory/inventory_lists.h"

#include <vector>

namespace Orvel {

class AvatarThumbnailCell;
class TweenAnimation;
class UITextureLoader;
struct SubUnitAvatarData;

namespace Inventory {

/// Whether the own fragments, with the rainbow fragments of the band and those of the whole family, make up what it
/// takes.
bool IsRainbowOpenable(int64_t own, int required, TargetRarity rarityKind, TargetRarity allKind);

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

private:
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
    void Setup(const AvatarCellModel& model);
    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> avatarName;
    Handle<AvatarThumbnailCell> targetAvatarThumbnailCell;
    std::vector<Handle<AvatarCellContent>> avatarCellContents;
    FIELDS(button, avatarName, targetAvatarThumbnailCell, avatarCellContents)
};

/// The sub-unit avatars that rainbow fragments can still open, by member.
class InventoryListAvatarRainbowFragment final : public InventoryListBase {
public:
    void Setup() override;
    void Refresh(bool isScrollToTop) override;
    void OnUpdatePlayerConsumableItem() override;
    void OnWake() override;

    void SetAvatarFilter(int characterId);
    const std::vector<int>& FilterTargetIds();
    const std::vector<AvatarCellModel>& Models() const { return avatarCellModels; }
    /// Lets the unveiling of newly opened avatars go on.
    static void ShowOpenUnitAvatar();

private:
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
