/*
 * Lays out the member tab: a strip of thumbnails selects a member, a name plate and a picture
 * present it, and a scroll list tells its effects. The handles are the scene objects that the tab
 * drives. The fields after them hold what was read from the master tables and the current
 * selection, which later redraws and cell updates read again.
 */
#pragma once

#include "masterdata/events/game_mode.h"
#include "masterdata/table.h"
#include "town/limited_bonus/limited_bonus_board.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class AvatarLargeMask;
class AvatarThumbnailCell;
class CommonPushButton;
class CommonPushButtonGroup;
class InfiniteGridScroll;
class RenderingUnitImage;
class RenderingUnitInfo;
class Text;
class UILocalizationText;
class UnitTypeIcon;
struct AvatarBonusScheduleData;
struct SubUnitAvatarData;

namespace LimitedBonus {

/// One row of effects: where it applies, and what it does.
struct BonusEffectModel {
    BonusEffectModel(GameMode gameMode, std::string effectName);

    // The type is qualified because the field has the same name and hides it inside the struct.
    Orvel::GameMode GameMode{};
    std::string EventName;
    std::string EffectName;
};

/// The rows of one skill's game-mode group, in display order. With Award Live open its defence drops out.
std::vector<BonusEffectModel> CreateBonusEffectModel(int gameModeGroupId, const std::string& description,
                                                     bool isOpenPvpEx);

// The name plate of the selected member; each selection sets it up anew.
class BonusAvatarName final : public Component {
public:
    void Setup(const SubUnitAvatarData& avatar);

private:
    Handle<UnitTypeIcon> typeIcon;
    Handle<Text> rarityText;
    Handle<Text> avatarTitleText;
    Handle<Text> avatarNameText;
    FIELDS(typeIcon, rarityText, avatarTitleText, avatarNameText)
};

// Draws a member and its selection frame, but doesn't handle taps; MemberTab hears those from the
// button group.
class BonusAvatarThumbnail final : public Component {
public:
    void Setup(const Row<SubUnitAvatarData>& avatar);
    void OnSelect(bool isSelect);

private:
    Handle<AvatarThumbnailCell> avatarThumbnail;
    Handle<EngineObject> selectFrameObject;
    FIELDS(avatarThumbnail, selectFrameObject)
};

// A cell can be given another row later, so UpdateCell sets everything that depends on the row.
class BonusEffectCell final : public InfiniteGridCell {
public:
    void UpdateCell(const BonusEffectModel& model);

private:
    Handle<EngineObject> baseObject;
    Handle<Text> eventText;
    Handle<Text> effectText;
    FIELDS(baseObject, eventText, effectText)
};

/// The members of the running avatar bonus schedule, and what each gives by kind of live.
class MemberTab final : public TabBase {
public:
    void OnWake() override;
    void UpdateTab() override;
    // Public and static because CreateBonusEffectModel, a free function, sorts by it.
    static int ToOrder(GameMode gameMode);

private:
    void UpdateSubUnitTargets();
    void SetupAvatarThumbnail();
    // Takes a position in subUnitTargets, not an avatar ID; a position outside the list is
    // ignored.
    void OnChangeThumbnail(int index);
    void OnChangeDimension(bool isThree);

    Handle<UILocalizationText> dimensionalChangeText;
    Handle<BonusAvatarName> avatarName;
    Handle<UILocalizationText> limitedText;
    Handle<InfiniteGridScroll> gridScroll;
    // The thumbnail at position i stands for subUnitTargets[i].
    std::vector<Handle<BonusAvatarThumbnail>> avatarThumbnails;
    Handle<CommonPushButtonGroup> avatarThumbnailGroup;
    Handle<RenderingUnitImage> renderingUnitImage;
    Handle<AvatarLargeMask> avatarLarge;
    Handle<CommonPushButton> dimensionalChangeButton;
    Handle<EngineObject> twoDimensionalObject;
    Handle<EngineObject> threeDimensionalObject;
    std::string localization2DKey = "TownLimitedBonusLayer-MemberTab-2D";
    std::string localization3DKey = "TownLimitedBonusLayer-MemberTab-3D";
    FIELDS_WITH_BASE(TabBase, dimensionalChangeText, avatarName, limitedText, gridScroll, avatarThumbnails,
                     avatarThumbnailGroup, renderingUnitImage, avatarLarge, dimensionalChangeButton,
                     twoDimensionalObject, threeDimensionalObject, localization2DKey, localization3DKey)

    bool isThreeDimensional = false;
    // Null when no schedule is running, so check it before reading its dates.
    Row<AvatarBonusScheduleData> schedule;
    // Avatar ID and its memoria skill IDs, with no avatar listed twice.
    std::vector<std::pair<int, std::vector<int>>> subUnitTargets;
    // Null until a member is selected, or when its ID isn't in the table; no picture is drawn
    // then.
    Row<SubUnitAvatarData> selectSubUnitAvatar;
    // The scroll list's cells read from here, so its order is the order on screen.
    std::vector<BonusEffectModel> bonusEffectModels;
    // Made anew for each three-dimensional drawing and left as it is in the flat view.
    Ref<RenderingUnitInfo> renderingUnitInfo;
};

} // namespace LimitedBonus

} // namespace Orvel
