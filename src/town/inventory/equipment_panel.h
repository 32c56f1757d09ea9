#pragma once

#include "network/apis/cards/equipment_records.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonEquipmentThumbnail;
class CommonParameter;
class CommonPushButton;
class InfiniteGridScroll;
class Text;
class UILocalizationText;
struct MemoriaMemoria;

/// The one read-only picture of an equipment piece that the equipment screens show: its name, category, level and
/// score, its basic status, its grow level and, for a piece of a set, how many of the set count.
class EquipmentPanel final : public Component {
public:
    /// What the basic status lines show.
    struct BasicStatusParameter {
        Ref<EquipmentEquipment> Model;
        /// A note that the values rise with the grow level.
        bool ShowAfterGrowLevelMessage = false;
        /// The maximum at another grow level than the piece's, for a preview.
        std::optional<int> RecalculatedStatusMax;

        /// The attack range of a weapon has a minimum too.
        bool HasMinStatus() const;
    };

    struct EquipmentSetParameter {
        /// How many pieces of the set count for the wearer.
        int SetCountValue = 0;
        bool IsShowUse = false;
        /// The piece is seen on its wearer, so that the dismantle button looks disabled.
        bool DisableDisassembleButtonColor = false;
    };

    struct Parameter {
        Parameter(Ref<EquipmentEquipment> model, bool isShowUse, int equipmentTargetUnitId);
        /// With the memoria of the wearer's deck, which may add to the set count.
        Parameter(Ref<EquipmentEquipment> model, std::vector<Ref<MemoriaMemoria>> memorias, bool isShowUse,
                  int equipmentTargetUnitId);
        /// Previews the piece at `calcGrowLevel`; its basic status is worked out again with `calcBasicStatus`.
        Parameter(Ref<EquipmentEquipment> model, bool calcBasicStatus, int calcGrowLevel, int equipmentTargetUnitId);
        /// A preview of a piece of the master data at one of its levels, ungrown, with its status from the tables.
        static Parameter CreateForMountDialog(int equipmentId, int equipmentLevelId, int starCount);

        /// Counts the set pieces that the wearer has on, and those that the deck's memoria add to the set.
        void UpdateSetEquipmentCount();

        /// The deck's memoria, which may count towards the set of a main unit's piece.
        std::vector<Ref<MemoriaMemoria>> Memorias;
        Ref<EquipmentEquipment> Model;
        bool ResetCustomizeTab = false;
        bool IgnoreCustomizeTab = false;
        int EquipmentTargetUnitId = 0;
        Orvel::EquipmentPanel::BasicStatusParameter BasicStatusParameter;
        /// Only for a piece of a set.
        std::optional<Orvel::EquipmentPanel::EquipmentSetParameter> EquipmentSetParameter;
        int ActualGrowLevel = 0;
    };

    void Setup(const Parameter& parameter);
    void ShowEmpty();

private:
    Handle<EngineObject> notEmptyRoot;
    Handle<EngineObject> emptyRoot;
    Handle<CommonEquipmentThumbnail> thumbnail;
    Handle<Text> nameText;
    Handle<Text> category;
    Handle<UILocalizationText> levelText;
    Handle<UILocalizationText> scoreValue;
    Handle<CommonParameter> minStatus;
    Handle<CommonParameter> maxStatus;
    OptionalHandle<EngineObject> afterGrowLevelMessage;
    Handle<UILocalizationText> growLevelText;
    OptionalHandle<EngineObject> setRoot;
    OptionalHandle<UILocalizationText> setCountText;
    FIELDS(notEmptyRoot, emptyRoot, thumbnail, nameText, category, levelText, scoreValue, minStatus, maxStatus,
           afterGrowLevelMessage, growLevelText, setRoot, setCountText)
};

/// One piece that the selector offers.
class EquipmentChangeCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<EquipmentEquipment>& piece, bool isSelected);
    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> lvText;
    Handle<CommonEquipmentThumbnail> thumbnail;
    OptionalHandle<EngineObject> selectFrame;
    FIELDS(button, lvText, thumbnail, selectFrame)
};

/// Picks one piece out of a list.
class EquipmentSelector final : public Component {
public:
    using CellClick = std::function<void(const Ref<EquipmentEquipment>&)>;

    /// An empty list shows the empty state.
    void Setup(EquipmentList pieces, CellClick onCellClick = {});
    void ShowEmpty();
    void Select(const Ref<EquipmentEquipment>& piece);
    const Ref<EquipmentEquipment>& SelectedModel() const { return selected; }

private:
    Handle<InfiniteGridScroll> gridScroll;
    Handle<EngineObject> emptyRoot;
    Handle<EngineObject> notEmptyRoot;
    FIELDS(gridScroll, emptyRoot, notEmptyRoot)

    EquipmentList models;
    CellClick onCellClick;
    Ref<EquipmentEquipment> selected;
    bool isInitialized = false;
};

} // namespace Orvel
