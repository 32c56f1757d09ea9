#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/units/unit_types.h"
#include "town/member/status/member_status_messages.h"

namespace Orvel {

class AvatarRarityIcon;
class CommonPushButton;
class Graphic;
class IPlayerUnit;
class MemberEquipments;
class TeamUnitEquipment;
class UILocalizationText;
class UnitTypeIcon;
struct EquipmentEquipment;

/// Lights one mark for each breakthrough done and shows as many marks as the rarity allows; none for a rarity without
/// settings.
void ShowBreakthroughMarks(const std::vector<Handle<Graphic>>& images, int breakthroughCount, AvatarRarity rarity,
                           Color breakthroughColor, Color notBreakthroughColor);

/// The status of one unit, with her equipment slots. It opens nothing itself: its status detail button, its slots and
/// its equipment buttons report their taps on its streams to the screen that embeds it.
class MemberStatusInformation final : public Component {
public:
    /// Call one of the `SetEquipments` after it.
    void Setup(const IPlayerUnit& model);
    /// Another player's unit, which cannot be changed.
    void SetEquipments(UnitType unitType, const std::vector<Ref<EquipmentEquipment>>& models);
    /// One of the player's own units.
    void SetEquipments(UnitType unitType, const std::vector<Ref<TeamUnitEquipment>>& models);
    void OnClickStatusDetail();
    /// Its button to the status detail of the unit shown.
    Stream<> OnStatusDetailTapped() const { return statusDetailTapped; }
    /// Each of the unit's equipment slots that is tapped.
    Stream<EquipmentSlotTap> OnEquipmentTapped() const;
    /// As `MemberEquipments::OnAutoSetTapped`.
    Stream<bool> OnAutoSetTapped() const;

    void SetUnit(const IPlayerUnit& model);
    void SetUnitObjectsActive(bool isMainUnit);
    void SetBreakthrough(int breakthroughCount, AvatarRarity rarity);

    void OnWake() override;

private:
    Handle<UnitTypeIcon> unitTypeIcon;
    Handle<UILocalizationText> titleText;
    Handle<CommonPushButton> statusDetailButton;
    Handle<UILocalizationText> totalPowerText;
    /// The attack range, from the least to the most.
    Handle<UILocalizationText> appearlText;
    Handle<MemberEquipments> equipments;
    Handle<UILocalizationText> mainUnitHpText;
    std::vector<Handle<EngineObject>> mainUnitObjects;
    Handle<AvatarRarityIcon> rarityIcon;
    Handle<EngineObject> rarityParticle;
    Handle<UILocalizationText> subUnitHpText;
    std::vector<Handle<EngineObject>> subUnitObjects;
    std::vector<Handle<Graphic>> breakthroughImages;
    Color breakthroughColor = Color::White();
    Color notBreakthroughColor = Color::Gray();
    FIELDS(unitTypeIcon, titleText, statusDetailButton, totalPowerText, appearlText, equipments, mainUnitHpText,
           mainUnitObjects, rarityIcon, rarityParticle, subUnitHpText, subUnitObjects, breakthroughImages,
           breakthroughColor, notBreakthroughColor)

    Subject<> statusDetailTapped;
};

} // namespace Orvel
