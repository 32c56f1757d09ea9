/*
 * Gathers what a finished battle handed back into the argument object of the result layer and
 * pushes that layer. The overloads for the two kinds of pop properties only pick fields; both end
 * in the five-argument overload, the one place where the arguments are built. The returned view is
 * the handle to the pushed layer.
 */
#include "town/event/results/pop_battle_properties_extensions.h"

#include "town/event/preparation/corps_choice_properties.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

PushedView OpenResult(const PopGameEventCorpsChoiceProperties& popProperties)
{
    // The pop properties are const, so their values are copied into the by-value parameters and
    // stay usable by the caller.
    return OpenResult(popProperties.BattleResponse, popProperties.OverridePlayerName,
                      popProperties.OverrideLeftPlayerProfile, popProperties.QuestName,
                      popProperties.OverrideThumbnailInfo);
}

PushedView OpenResult(const PopRaidBattleProperties& popProperties)
{
    // The right player's name goes into the quest name slot, as a raid result has no separate
    // quest name here.
    return OpenResult(popProperties.BattleResponse, popProperties.OverrideLeftPlayerName,
                      popProperties.OverrideLeftPlayerProfile, popProperties.RightPlayerName,
                      popProperties.OverrideThumbnailInfo);
}

PushedView OpenResult(Ref<IGameEventBattleResponse> response, std::string overridePlayerName,
                      Ref<IOtherPlayerProfile> overridePlayerProfile, std::string questName,
                      ThumbnailOverrides overrideThumbnailInfo)
{
    // A fresh object for each push, so two results never share arguments.
    const auto arguments = New<GameEventLiveResultProperties>();
    arguments->BattleResponse = std::move(response);
    arguments->SetOverridePlayerName(std::move(overridePlayerName));
    arguments->SetOverridePlayerProfile(std::move(overridePlayerProfile));
    arguments->SetQuestName(std::move(questName));
    arguments->SetOverrideThumbnailInfo(std::move(overrideThumbnailInfo));
    return ViewDirector::Current().Push(ViewNames::TownGameEventLiveResultLayer, arguments);
}

} // namespace Orvel
