#pragma once

#include "engine/scene/component.h"

namespace Orvel {
class ColorAmount;
class CommonPushButton;
class UILocalizationText;
struct EquipmentEquipment;

/// One aura of a piece: the parameter that it raises, its level and by how much; a line without aura says so.
class AuraLevel final : public Component {
public:
    static constexpr int NotAuraLevel = 0;

    void Setup(int playerEquipmentId, int auraLevel, const std::string& label, int value, bool showUnionButton);
    void Setup(int playerEquipmentId, int auraLevel, const std::string& label, float value, bool showUnionButton);
    void OnWake() override;

private:
    /// Everything but the value.
    bool SetupLine(int playerEquipmentId, int auraLevel, const std::string& label, bool showUnionButton);

    Handle<UILocalizationText> level;
    Handle<UILocalizationText> parameterLabel;
    Handle<UILocalizationText> valueText;
    Handle<ColorAmount> colorAmount;
    std::string valueLocalizationKey;
    std::string nothingStatusLocalizationKey;
    OptionalHandle<CommonPushButton> unionButton;
    FIELDS(level, parameterLabel, valueText, colorAmount, valueLocalizationKey, nothingStatusLocalizationKey,
           unionButton)

    int playerEquipmentId = 0;
};

/// The ace and the legend aura of a piece; hidden for a piece without aura.
class AuraLevels final : public Component {
public:
    struct Parameter {
        explicit Parameter(Ref<EquipmentEquipment> model) : Model(std::move(model)) {}

        Ref<EquipmentEquipment> Model;
        /// Whether the place that shows it offers the union at all.
        bool CanShowUnionButton = false;

        /// The piece lacks the legend aura, so the union sits on that empty line; and the other way round.
        bool ShowUnionButtonOnLegend() const;
        bool ShowUnionButtonOnAce() const;
    };

    void Setup(Parameter parameter);

private:
    Handle<AuraLevel> aceAura;
    Handle<AuraLevel> legendAura;
    bool showUnionButton = false;
    FIELDS(aceAura, legendAura, showUnionButton)
};

/// The ace and legend points that a material would give.
class AuraExps final : public Component {
public:
    void Setup(int addAceAuraPoint, int addLegendAuraPoint);

private:
    Handle<UILocalizationText> addAceAuraPointText;
    Handle<UILocalizationText> addLegendAuraPointText;
    FIELDS(addAceAuraPointText, addLegendAuraPointText)
};

} // namespace Orvel
