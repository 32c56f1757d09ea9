/*
 * Shows one team unit and publishes a tooltip message when its button is tapped. Setup stores the
 * unit, and the click handler subscribed in OnWake reads it back later.
 */
#include "town/gvg/member_select/team_avatar_thumbnail.h"

#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "masterdata/localization_text.h"
#include "messages/tooltip_messages.h"
#include "network/models/gvg/gvg_units.h"

namespace Orvel {

void TeamAvatarThumbnail::OnWake()
{
    // The button is optional; without one the thumbnail only displays.
    if (!button)
        return;
    button->OnClickUp().Subscribe(this, [this] {
        // Read at the time of the tap, so one subscription serves whichever unit Setup stored
        // last. Before the first Setup, or when the avatar is not an IBattleUnitAvatar, the tap
        // does nothing.
        const auto* avatar = unit ? dynamic_cast<const IBattleUnitAvatar*>(unit->Avatar().Get()) : nullptr;
        if (!avatar)
            return;
        Broker::Publish(ActiveDirectTextSettingTooltipMessage(
            avatarThumbnail->GetRectTransform(), avatar->GetTitle() + avatar->GetName(),
            LocalizationText::Format("GvgAvatarTooltip-01", unit->TotalBattlePoint()), tooltipOffset));
    });
}

void TeamAvatarThumbnail::Setup(const Ref<GvgUnitBase>& shown, bool isMineDeck)
{
    unit = shown;
    avatarThumbnail->Setup(unit->AvatarId(), unit->UnitType(), false, true, false, {},
                           isMineDeck && unit->IsMainUnit());
    const auto* avatar = dynamic_cast<const IBattleUnitAvatar*>(unit->Avatar().Get());
    // The rim and the bonus mark are optional parts.
    if (rarityBase && avatar)
        rarityBase->Setup(avatar->GetRarity());
    if (bestMark)
        bestMark->SetActive(unit->IsBonus());
}

REGISTER_COMPONENT(TeamAvatarThumbnail);

} // namespace Orvel
