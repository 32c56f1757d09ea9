/*
 * Fills the bonus panel of an encore run from one EncoreEventBonusInfo: costume attack, memoria
 * attack and a summary of raised item drops. SetupBonus also stores the info, which a click on the
 * bonus button passes on to the dialog with the full breakdown.
 */
#include "town/event/encore/encore_event_bonus.h"

#include "base/containers/collections.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "masterdata/cards/memoria_skill.h"
#include "network/models/encore_event_model.h"
#include "town/event/encore/encore_event_properties.h"
#include "town/event/quests/game_event_drop_bonus.h"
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
    // Stored before the null check, so that after a null bonus the dialog does not open with the
    // info of an earlier call.
    bonusInfo = bonus;
    if (!bonus)
        return;
    // Bonuses are held as fractions and shown as percentages: 0.15 becomes 15.
    costumeBonusText->Set(bonus->CostumeAttackBonus * 100);
    memoriaBonusAttackPercentageText->Set(bonus->MemoriaAttackBonus * 100);
    memoriaDropBonusUp->SetActive(bonus->HasGainBonusEvent());
    if (!bonus->HasGainBonusEvent())
        return;
    // One entry per item that the event's effects raise, in the order they first name it.
    std::vector<GameEventDropBonusUp::Parameter> parameters;
    for (const Row<MemoriaSkillEffectData>& effect : bonus->GainBonusMemoriaSkillEffects) {
        const auto gain = effect->EventGainBonus();
        // Two effects may raise the same item. The rate is asked for by item below, so a second
        // entry would repeat it: effects for items A, B and A give two entries, A and B.
        if (!gain || Any(parameters, [&](const auto& parameter) {
                return parameter.ItemType == gain->ItemType && parameter.ItemId == gain->ItemId;
            }))
            continue;
        parameters.emplace_back(
            gain->ItemType, gain->ItemId,
            bonus->MemoriaBonusRateSum(MemoriaEffectType::event_gain_bonus, gain->ItemType, gain->ItemId) * 100);
    }
    // Effects without gain data are skipped, so the list can end up empty although the event has a
    // gain bonus; the part switched on above is then hidden again.
    if (parameters.empty())
        return memoriaDropBonusUp->SetActive(false);
    const auto raised = Count(parameters, [](const auto& parameter) { return parameter.BonusDropPercentage > 0; });
    // The wording depends on how many items have a rate above 0: none or one takes the single
    // text, two or more the multiple one.
    memoriaDropBonusUp->SetBonusDropLocalization(raised < 2 ? singleDropBonusLocalizationKey
                                                            : multiDropBonusLocalizationKey);
    // The first item stands for them all, raised or not.
    memoriaDropBonusUp->Setup(parameters.front());
}

void EncoreEventBonus::OnClickBonus()
{
    const auto arguments = New<EncoreEventBonusProperties>();
    arguments->BonusInfo = bonusInfo;
    ViewDirector::Current().Push(ViewNames::TownGameEventEncoreEventBonusDialog, arguments);
}

} // namespace Orvel
