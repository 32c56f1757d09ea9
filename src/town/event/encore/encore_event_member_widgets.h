#pragma once

#include "base/json/fields.h"
#include "town/event/encore/encore_event_member_sort_filter.h"
#include "ui/scroll/infinite_grid_scroll.h"

namespace Orvel {

class AvatarThumbnailCell;
class ColorAmount;
class CommonDragButton;
class CommonHoldButton;
class CommonPushButton;
class EncoreEventDeckUnit;
class IPlayerUnit;
struct GameEventEncoreEventEnemyState;
struct UnitPlayerMainUnit;
struct UnitSubUnitAndEquipments;
class EncoreEventMemberSelectCellModel;
class Image;
class Text;
class UILocalizationText;

/// A gauge's fill for `value` of `max`: 0 when there is no maximum, as for a unit the server sent without one.
float EncoreEventGaugeRatio(int value, int max);

/// A unit of the run in the member list, with its HP and SP or the line of the current sort. A tap on a member who is
/// still in the run is the cell's tap; holding any member is its action `HoldAction`.
class EncoreEventMemberSelectCell final : public InfiniteGridCell {
public:
    static constexpr std::string_view HoldAction = "hold";

    void Setup(const Ref<EncoreEventMemberSelectCellModel>& model,
               EncoreEventMemberSortFilterManager::SortType sortType);
    void SetupGauge(int hp, int sp, int hpMax, int spMax);
    const Ref<EncoreEventMemberSelectCellModel>& Model() const { return model; }

    void OnWake() override;

private:
    Handle<AvatarThumbnailCell> cell;
    Handle<CommonHoldButton> button;
    std::string totalBattlePointKey = "format_separator";
    Handle<EngineObject> gaugeRoot;
    Handle<Image> hpGauge;
    Handle<Image> spGauge;
    Handle<UILocalizationText> hpText;
    Handle<UILocalizationText> spText;
    Handle<EngineObject> overlay;
    Handle<EngineObject> cannotJoin;
    Handle<ColorAmount> colorAmount;
    Handle<EngineObject> labelRoot;
    Handle<Text> labelText;
    FIELDS(cell, button, totalBattlePointKey, gaugeRoot, hpGauge, spGauge, hpText, spText, overlay, cannotJoin,
           colorAmount, labelRoot, labelText)

    Ref<EncoreEventMemberSelectCellModel> model;
};

/// One slot of an encore deck: the player's, or a rival's.
class EncoreEventMemberSelectThumbnail final : public Component {
public:
    void InitializeOnce(int position);
    void SetupEmpty();
    void Setup(const Ref<EncoreEventDeckUnit>& deckUnit);
    void SetSelected(bool isSelected);
    void SetupGauge(int hp, int sp, int hpMax, int spMax);
    const Ref<EncoreEventDeckUnit>& Model() const { return model; }

    /// A rival's slots, from the server's deck and the HP and SP that earlier battles have left.
    void SetupForEnemyMainUnit(const Ref<UnitPlayerMainUnit>& mainUnit, const GameEventEncoreEventEnemyState& state);
    void SetupForEnemySubUnit(const Ref<UnitSubUnitAndEquipments>& subUnit,
                              const GameEventEncoreEventEnemyState& state);
    void SetupForEnemyEmpty();
    /// The rival unit shown, or none.
    const Ref<IPlayerUnit>& Unit() const { return unit; }
    bool IsMainUnit() const { return isMainUnit; }
    /// Each tap on the slot, filled or empty.
    Stream<> OnTapped() const { return tapped; }
    /// Each time the slot is held.
    Stream<> OnHeld() const { return held; }

    void OnWake() override;

private:
    void ShowEmptyObject(bool isEmpty);

    Handle<EngineObject> centerMark;
    Handle<AvatarThumbnailCell> avatarThumbnailCell;
    Handle<EngineObject> selectedObject;
    Handle<CommonHoldButton> cellButton;
    Handle<CommonPushButton> emptyButton;
    Handle<EngineObject> gaugeRoot;
    Handle<Image> hpGauge;
    Handle<UILocalizationText> hpText;
    Handle<Image> spGauge;
    Handle<UILocalizationText> spText;
    Handle<EngineObject> emptyObject;
    Handle<EngineObject> plusIcon;
    OptionalHandle<CommonDragButton> dragButton;
    Handle<EngineObject> subUnitMemoriaIconObject;
    Handle<EngineObject> activatedSubUnitMemoriaExclusiveIconObject;
    FIELDS(centerMark, avatarThumbnailCell, selectedObject, cellButton, emptyButton, gaugeRoot, hpGauge, hpText,
           spGauge, spText, emptyObject, plusIcon, dragButton, subUnitMemoriaIconObject,
           activatedSubUnitMemoriaExclusiveIconObject)

    Ref<EncoreEventDeckUnit> model;
    Ref<IPlayerUnit> unit;
    bool isMainUnit = false;
    Subject<> tapped, held;
};

} // namespace Orvel
