#include "town/event/results/pop_battle_properties_extensions.h"

#include "town/event/preparation/corps_choice_properties.h"
#include "town/event/results/game_event_live_result_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {

void OpenResult(const PopGameEventCorpsChoiceProperties& popProperties)
{
    OpenResult(popProperties.BattleResponse, popProperties.OverridePlayerName, popProperties.OverrideLeftPlayerProfile,
               popProperties.QuestName, popProperties.OverrideThumbnailInfo);
}

void OpenResult(const PopRaidBattleProperties& popProperties)
{
    OpenResult(popProperties.BattleResponse, popProperties.OverrideLeftPlayerName,
               popProperties.OverrideLeftPlayerProfile, popProperties.RightPlayerName,
               popProperties.OverrideThumbnailInfo);
}

void OpenResult(Ref<IGameEventBattleResponse> response, std::string overridePlayerName,
                Ref<IOtherPlayerProfile> overridePlayerProfile, std::string questName,
                ThumbnailOverrides overrideThumbnailInfo)
{
    const auto arguments = New<GameEventLiveResultProperties>();
    arguments->BattleResponse = std::move(response);
    arguments->SetOverridePlayerName(std::move(overridePlayerName));
    arguments->SetOverridePlayerProfile(std::move(overridePlayerProfile));
    arguments->SetQuestName(std::move(questName));
    arguments->SetOverrideThumbnailInfo(std::move(overrideThumbnailInfo));
    ViewDirector::Current().Push(ViewNames::TownGameEventLiveResultLayer, arguments);
}

} // namespace Orvel
