#pragma once

#include "engine/reactive/stream.h"
#include "masterdata/table.h"
#include "ui/scroll/scroll_settings.h"

#include <optional>
#include <vector>

namespace Orvel {

class AvatarThumbnail;
class CommonItemIcon;
class CommonPushButton;
class MemoriaThumbnail;
class Text;
class UILocalizationText;
struct ArcanumData;
struct ArcanumResonanceItemSettingData;
struct MemoriaMemoria;
struct UnitPlayerAvatar;
struct WalletItem;
enum class ArcanumConditionType : int32_t;

/// A condition's avatar or memoria as its icon showed it when it was tapped.
struct ArcanumConditionTap {
    ArcanumConditionType ConditionType{};
    int ConditionId = 0;
    /// The viewing player holds it.
    bool IsUnlock = false;
    /// It has not started yet.
    bool IsPrerelease = false;
};

/// The items that stand in for an arcanum's conditions, those for avatars first, each once: what the wallet bar shows
/// beside the arcana.
std::vector<WalletItem> ArcanumWalletItems();
/// The wallet bar with those items, on no background.
void ShowArcanumWalletBar();
/// The wallet bar with nothing, as the arcana's screens leave it for another.
void HideArcanumWalletBar();

/// One condition of an arcanum: the avatar or memoria to collect, dimmed until the viewing player holds it and
/// marked while it has not started, with the item's icon once items have met it. A tap is told on `OnTapped`.
class ArcanumItemIcon final : public Component {
public:
    /// `isResonated` shows the condition as held whatever the player holds.
    void Setup(const ArcanumResonanceItemSettingData& setting, bool isUnLock, bool isResonated = false);
    /// No condition in this slot: it hides, and a tap says nothing.
    void Clear();
    /// The small icon of the item that met the condition; none is 0.
    void SetUsedItem(int consumableItemId);

    bool IsUnLock() const { return isUnLock; }
    bool IsPrerelease() const { return isPrerelease; }
    /// The condition shown, each time its avatar or memoria is tapped; nothing while the slot is empty.
    Stream<ArcanumConditionTap> OnTapped() const { return tapped; }
    /// For a list that answers the taps itself.
    Handle<CommonPushButton> AvatarButton() const { return avatarButton; }
    Handle<CommonPushButton> MemoriaButton() const { return memoriaButton; }

    void OnWake() override;

private:
    void OnClick() const;

    Handle<CommonPushButton> avatarButton;
    Handle<CommonPushButton> memoriaButton;
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<MemoriaThumbnail> memoriaThumbnail;
    Handle<EngineObject> jewelIcon;
    Handle<EngineObject> lockCover;
    Handle<EngineObject> prereleaseIcon;
    OptionalHandle<CommonItemIcon> itemIcon;
    FIELDS(avatarButton, memoriaButton, avatarThumbnail, memoriaThumbnail, jewelIcon, lockCover, prereleaseIcon,
           itemIcon)

    Row<ArcanumResonanceItemSettingData> setting;
    bool isUnLock = false;
    bool isPrerelease = false;
    Subject<ArcanumConditionTap> tapped;
};

/// A cell of an arcanum list: its name, what it grants and the conditions that resonate it, with the buttons to
/// resonate it or to meet what it lacks with items. A detail-only cell has neither button nor completion mark, and
/// another player's cell never offers to act.
class ArcanumInformation final : public InfiniteGridCell {
public:
    /// What its resonance button reports to the list (`InfiniteGridScroll::OnCellAction`).
    static constexpr std::string_view ResonanceAction = "resonance";
    /// What its button to meet the missing conditions with items reports to the list.
    static constexpr std::string_view OpenByItemAction = "openByItem";
    /// What a tap on one of its conditions' icons reports to the list: the condition is then `TappedCondition`.
    static constexpr std::string_view ConditionAction = "condition";

    /// Of those cells, the one that shows the item at `index`: the condition whose icon it last reported.
    static std::optional<ArcanumConditionTap> TappedConditionAt(const std::vector<Handle<InfiniteGridCell>>& cells,
                                                                int index);

    void Setup(const Row<ArcanumData>& arcanum) { Setup(arcanum, false, false); }
    void Setup(const Row<ArcanumData>& arcanum, bool isGrayout, bool isOnlyDetail);
    void SetupForOtherPlayer(const Row<ArcanumData>& arcanum, const std::vector<Ref<UnitPlayerAvatar>>& avatars,
                             const std::vector<Ref<MemoriaMemoria>>& memorias, const std::vector<int>& openArcanumIds,
                             bool isGrayout, bool isOnlyDetail);

    /// The grey cover over a cell that cannot be chosen.
    void SetActiveBlackOverlay(bool isActive);

    void OnWake() override;

private:
    /// The conditions that a cell shows at most. Its layout holds the first, named "condition1", and the cell makes the
    /// others beside it, "condition2" and on, the first time an arcanum has that many: a list of a few arcana made five
    /// from the start in each cell, 285 of its 319 objects, though the arcana have three each.
    static constexpr size_t ConditionsAtMost = 5;

    void Show(const Row<ArcanumData>& arcanum, bool isGrayout, bool isOnlyDetail);
    void HearCondition(ArcanumItemIcon& icon);
    void MakeConditionSlots(size_t count);
    void ShowCondition(size_t slot, const Rows<ArcanumResonanceItemSettingData>& settings);
    void OnClickResonance();

    Handle<Text> arcanumNameText;
    Handle<Text> descriptionText;
    Handle<UILocalizationText> resonanceConditionNumberText;
    std::vector<Handle<ArcanumItemIcon>> arcanumItemIcons;
    Handle<CommonPushButton> resonanceButton;
    Handle<EngineObject> resonanceCompleteObject;
    Handle<EngineObject> blackOverlayObject;
    OptionalHandle<UILocalizationText> resonanceLabelText;
    OptionalHandle<EngineObject> resonanceBadgeObject;
    OptionalHandle<EngineObject> openArcanumByItemLabelObject;
    OptionalHandle<CommonPushButton> openArcanumByItemButton;
    OptionalHandle<CommonItemIcon> itemIcon;
    std::string canResonateKey = "TownMemberLibraryDialogLayer-15";
    std::string resonatedKey = "TownMemberLibraryDialogLayer-16";
    FIELDS(arcanumNameText, descriptionText, resonanceConditionNumberText, arcanumItemIcons, resonanceButton,
           resonanceCompleteObject, blackOverlayObject, resonanceLabelText, resonanceBadgeObject,
           openArcanumByItemLabelObject, openArcanumByItemButton, itemIcon, canResonateKey, resonatedKey)

    Row<ArcanumData> arcanum;
    bool isResonated = false;
    bool canResonate = false;
    /// Once set, it stays for the cell's life.
    bool isOtherPlayer = false;
    bool isOnlyDetail = false;
    std::vector<Ref<UnitPlayerAvatar>> otherPlayerAvatars;
    std::vector<Ref<MemoriaMemoria>> otherPlayerMemorias;
    std::vector<int> otherPlayerOpenArcanumIds;
    std::optional<ArcanumConditionTap> tappedCondition;
};

} // namespace Orvel
