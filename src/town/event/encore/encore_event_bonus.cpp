#include "town/event/encore/encore_event_bonus.h"

#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "network/models/encore_event_model.h"
#include "town/event/encore/encore_event_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

REGISTER_COMPONENT(EncoreEventBonus);

void EncoreEventBonus::OnWake()
{
    bonusButton->OnClickUp().Subscribe(this, [this] { OnClickBonus(); });
}

void EncoreEventBonus::SetupBonus(const Ref<GameEventRaidInfo>& /*gameEvent*/, const Ref<EncoreEventBonusInfo>& bonus)
{
    bonusInfo = bonus;
    if (!bonus)
        return;
    costumeBonusText->Set(bonus->CostumeAttackBonus * 100);
    memoriaBonusAttackPercentageText->Set(bonus->MemoriaAttackBonus * 100);
    // TODO(quests): the drop bonus of the event's items, shown by the quests' own drop-bonus entry
    // (GameEventDropBonusUp) with the single or multiple text key, once that entry is built.
}

void EncoreEventBonus::OnClickBonus()
{
    const auto arguments = New<EncoreEventBonusProperties>();
    arguments->BonusInfo = bonusInfo;
    ViewDirector::Current().Push(ViewNames::TownGameEventEncoreEventBonusDialog, arguments);
}

} // namespace Orvel
