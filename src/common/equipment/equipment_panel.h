#pragma once

#include "common/status/parameters.h"
#include "common/widgets/items/aura_levels.h"
#include "network/apis/cards/equipment_records.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonEquipmentThumbnail;
class CommonPushButton;
class InfiniteGridScroll;
class Text;
class UILocalizationText;
struct MemoriaMemoria;

class CommonTitleParameterSet;
class EquipmentPanel;

/// The piece's picture, name, category, level and score.
class EquipmentInfo final : public Component {
public:
    void Setup(const EquipmentEquipment& model);

private:
    Handle<CommonEquipmentThumbnail> thumbnail;
    Handle<Text> nameText;
    Handle<UILocalizationText> levelText;
    OptionalHandle<EngineObject> star;
    Handle<Text> category;
    Handle<UILocalizationText> scoreValue;
    FIELDS(thumbnail, nameText, levelText, star, category, scoreValue)
};

/// The attack range of a weapon, or the one status of any other piece.
class BasicStatus final : public Component {
public:
    struct Parameter {
        Ref<EquipmentEquipment> Model;
        /// Work the status out from the tables at `CalcGrowLevel`, rather than take the piece's own.
        bool CalcStatus = false;
        int CalcGrowLevel = 0;
        /// A note that the values rise with the grow level.
        bool ShowAfterGrowLevelMessage = false;

        /// The attack range of a weapon has a minimum too.
        bool HasMinStatus() const;
        int GetMaxStatus() const;
        int GetMinStatus() const;
        std::vector<CommonParameter::Parameter> ToCommonTitleParameters() const;
    };

    void Setup(const Parameter& parameter);

private:
    Handle<CommonTitleParameterSet> parameterSet;
    OptionalHandle<UILocalizationText> afterGrowLevelMessage;
    FIELDS(parameterSet, afterGrowLevelMessage)
};

/// The four additional statuses that are above 0, the member's main one tagged.
class AdditionalStatus final : public Component {
public:
    void Setup(const EquipmentEquipment& model, int equipmentTargetUnitId);
    void Setup(int strength, int agility, int intelligence, int vitality, int equipmentTargetUnitId);
    void Setup(const MemoriaMemoria& memoria, int equipmentTargetUnitId);
    void Hide() { SetActive(false); }

private:
    Handle<CommonTitleParameterSet> parameterSet;
    FIELDS(parameterSet)
};

/// The additional statuses as one total, for a piece computed from the tables.
class AdditionalTotalStatus final : public Component {
public:
    void Setup(int value);
    void Hide() { SetActive(false); }

private:
    Handle<CommonParameter> parameter;
    FIELDS(parameter)
};

/// One bonus of a set, greyed until the wearer has enough of it.
class EquipmentSetParameter final : public Component {
public:
    void Setup(const EquipmentEquipment& equipment, const EquipmentSetEffectData& setEffectData, int playerSetCount);
    void Hide() { SetActive(false); }

private:
    Handle<CommonParameter> parameter;
    Handle<UILocalizationText> setCount;
    FIELDS(parameter, setCount)
};

/// The set of a set piece: how many of it count, its bonuses, and the ways to dismantle and evolve the piece.
class EquipmentSet final : public Component {
public:
    struct Parameter {
        /// How many pieces of the set count for the wearer.
        int SetCountValue = 0;
        /// The piece is seen on its wearer, so that the dismantle button looks disabled.
        bool DisableDisassembleButtonColor = false;
        Ref<EquipmentEquipment> Model;
        /// Show the count in use.
        bool IsShowUse = false;

        /// The next step of the piece, if any.
        Row<EquipmentEvolutionData> EvolutionData() const;
        bool CanEvolve() const { return EvolutionData() != nullptr; }
        bool IsDisassembleButtonInteractable() const { return !DisableDisassembleButtonColor && !Model->IsAura(); }
        bool DisableDisassembleReasonAura() const { return Model->IsAura(); }
    };

    void Setup(const std::optional<Parameter>& parameter);
    void OnWake() override;

private:
    void Disassemble();
    void Evolve();

    Handle<Text> nameText;
    Handle<Text> valueText;
    Handle<UILocalizationText> denominator;
    OptionalHandle<EngineObject> useObject;
    std::vector<Handle<EquipmentSetParameter>> parameters;
    OptionalHandle<CommonPushButton> disassembleButton;
    OptionalHandle<CommonPushButton> evolveButton;
    FIELDS(nameText, valueText, denominator, useObject, parameters, disassembleButton, evolveButton)

    std::optional<Parameter> parameter;
};

/// The bonuses of a piece made for certain members, greyed unless one of them wears it.
class EquipmentPersonalStatus final : public Component {
public:
    void Setup(const Ref<EquipmentEquipment>& model, int unitId);
    void OnWake() override;

private:
    Handle<CommonTitleParameterSet> parameterSet;
    OptionalHandle<CommonPushButton> detailButton;
    FIELDS(parameterSet, detailButton)

    Ref<EquipmentEquipment> model;
};

class GrowLevel final : public Component {
public:
    void Setup(int growLevel);

private:
    Handle<UILocalizationText> valueText;
    FIELDS(valueText)
};

/// The one read-only picture of an equipment piece that the equipment screens show. Every part but the first two may
/// be left out of a layout.
class EquipmentPanel final : public Component {
public:
    struct Parameter {
        /// The main one: `memorias` are the wearer's deck's, which may count towards the set of a main unit's piece.
        Parameter(Ref<EquipmentEquipment> model, std::vector<Ref<MemoriaMemoria>> memorias, bool isShowUse,
                  int equipmentTargetUnitId);
        Parameter(Ref<EquipmentEquipment> model, bool isShowUse, int equipmentTargetUnitId)
            : Parameter(std::move(model), std::vector<Ref<MemoriaMemoria>>{}, isShowUse, equipmentTargetUnitId)
        {
        }
        /// Previews the piece at `calcGrowLevel`; its basic status is worked out again with `calcBasicStatus`.
        Parameter(Ref<EquipmentEquipment> model, bool calcBasicStatus, int calcGrowLevel, int equipmentTargetUnitId);
        /// A preview of a piece of the master data at one of its levels, ungrown, with its status from the tables.
        static Parameter CreateForMountDialog(int equipmentId, int equipmentLevelId, int starCount);

        /// Counts the set pieces that the wearer has on, and those that the deck's memoria add to the set.
        void UpdateSetEquipmentCount();
        bool HasAdditionalTotalStatus() const
        {
            return Model->IsCalcAdditionalStatusFromMaster || AdditionalTotalStatus > 0;
        }

        std::vector<Ref<MemoriaMemoria>> Memorias;
        Ref<EquipmentEquipment> Model;
        bool ResetCustomizeTab = false;
        bool IgnoreCustomizeTab = false;
        int EquipmentTargetUnitId = 0;
        BasicStatus::Parameter BasicStatusParameter;
        AuraLevels::Parameter AuraLevelParameter{nullptr};
        /// Only for a piece of a set.
        std::optional<EquipmentSet::Parameter> EquipmentSetParameter;
        /// Shown instead of the four statuses when above 0.
        int AdditionalTotalStatus = 0;
        int ActualGrowLevel = 0;
    };

    void Setup(const Parameter& parameter);
    void ShowEmpty();

private:
    Handle<EquipmentInfo> info;
    Handle<BasicStatus> basicStatus;
    OptionalHandle<AdditionalStatus> additionalStatus;
    OptionalHandle<AdditionalTotalStatus> additionalTotalStatus;
    OptionalHandle<EquipmentSet> equipmentSet;
    OptionalHandle<EquipmentPersonalStatus> personalStatus;
    OptionalHandle<AuraLevels> auraLevels;
    OptionalHandle<GrowLevel> growLevel;
    Handle<EngineObject> notEmptyRoot;
    Handle<EngineObject> emptyRoot;
    FIELDS(info, basicStatus, additionalStatus, additionalTotalStatus, equipmentSet, personalStatus, auraLevels,
           growLevel, notEmptyRoot, emptyRoot)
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
