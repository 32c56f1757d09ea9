/*
 * Asks the server for another player's deck of one game mode and opens the party view with the
 * answer, the response, profile and start time travelling together in the view's properties.
 */
#include "base/log.h"
#include "network/api_request_task.h"
#include "network/apis/other_player_profile.h"
#include "network/apis/player/profile.h"
#include "town/other_player/party/other_player_party_properties.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::OtherPlayer::Party {

void RequestAndPush(Owner owner, Orvel::GameMode gameMode, const Ref<const IOtherPlayerProfile>& profile,
                    DateTimeOffset startAt)
{
    if (!IsDefined(gameMode)) {
        LogError("GameMode ({0}) is not defined", ToInt(gameMode));
        return;
    }
    PlayerDetailDeckRequest request;
    request.game_mode = ToInt(gameMode);
    request.player_id = profile->PlayerId();
    request.world_id = profile->WorldId();
    // The lambda copies what it uses, `profile` included, since the answer comes after this call
    // and its reference parameter are gone.
    QueueRequest(std::move(request), owner, [=](const Ref<PlayerDetailDeckResponse>& deck) {
        const auto properties = New<TownOtherPlayerPartyProperties>();
        properties->GameMode = gameMode;
        properties->Profile = profile;
        properties->Deck = deck;
        properties->StartAt = startAt;
        ViewDirector::Current().Push(ViewNames::TownOtherPlayerParty, properties);
    });
}

} // namespace Orvel::OtherPlayer::Party
