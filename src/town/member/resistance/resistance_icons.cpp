/*
 * Shows a member's resistances to battle states as rows of icons. A row selects the states of its
 * display group from the table, sorts them and hands one to each of its icons, together with the
 * shared resistance values. An icon remembers its state so that a later tap can publish the
 * tooltip message for it.
 */
#include "town/member/resistance/resistance_icons.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/item_type.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/battle_state.h"
#include "messages/tooltip_messages.h"
#include "network/apis/units/unit_parameters.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

REGISTER_COMPONENT(ResistanceIcon);
REGISTER_COMPONENT(ResistanceListItem);

void ResistanceIcon::OnWake()
{
    tooltipButton->OnClickUp().Subscribe(this, [this] { OnClickIcon(); });
}

void ResistanceIcon::Setup(const UnitStateResistancePercentage& resistance, const Row<BattleUnitStateData>& shown)
{
    // Kept for OnClickIcon, which reads the id from it; Setup therefore has to run before the icon
    // can be tapped.
    state = shown;
    textureLoader->LoadAssetBundle(ResourcePaths::Format(PathType::StatusEffectThumbnail, state->ResourceId), true,
                                   true, this, {}, CacheLevel::None);
    resistanceValueText->Set(resistance.GetValue(state->Id));
}

void ResistanceIcon::OnClickIcon()
{
    Broker::Publish(ActiveCommonTooltipMessage(iconTransform, TooltipType::BattleUnitState, state->Id, ItemType::coin,
                                               tooltipOffset));
}

void ResistanceListItem::Setup(const UnitStateResistancePercentage& resistance)
{
    const auto states =
        OrderBy(Table<BattleUnitStateData>().Where(&BattleUnitStateData::DisplayGroupId, displayGroupId),
                &BattleUnitStateData::DisplayOrder);
    // Both mismatches are only logged, and the row is still filled as far as it can be.
    if (states.empty())
        LogError("battle_state.xlsx「状態」 has no display_group_id({0})", displayGroupId);
    else if (Count(icons) < Count(states))
        LogError("There are fewer icons ({0}) than models ({1})", Count(icons), Count(states));
    // Runs over the icons, not the states, so that spare icons are hidden: with five icons and
    // three states, 0 to 2 are filled and 3 and 4 switched off. With two icons and three states,
    // the third state is not shown.
    for (int i = 0; i < Count(icons); ++i) {
        const bool isShown = i < Count(states);
        icons[i]->SetActive(isShown);
        if (isShown)
            icons[i]->Setup(resistance, states[i]);
    }
}

} // namespace Orvel
