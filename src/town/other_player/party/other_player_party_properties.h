#pragma once

#include "base/time/date_time.h"
#include "engine/scene/lifetime.h"
#include "masterdata/events/game_mode.h"
#include "view/properties.h"

namespace Orvel {

class IOtherPlayerProfile;
struct PlayerDetailDeckResponse;

namespace OtherPlayer::Party {

/// The arguments of "TownOtherPlayerParty": the deck that another player keeps for one mode.
class TownOtherPlayerPartyProperties : public Properties {
public:
    GameMode GameMode = GameMode::stage;
    Ref<const IOtherPlayerProfile> Profile;
    Ref<PlayerDetailDeckResponse> Deck;
    DateTimeOffset StartAt;
};

/// The arguments of "TownOtherPlayerPartyContentsSelectDialog": the mode whose deck is shown.
class TownOtherPlayerPartyContentsSelectProperties : public Properties {
public:
    Orvel::GameMode GameMode = GameMode::stage;
};

/// The mode chosen; the same one when the dialog was backed out of.
class PopTownOtherPlayerPartyContentsSelectProperties : public Properties {
public:
    Orvel::GameMode GameMode = GameMode::stage;
};

/// Fetches the player's deck of that mode, then opens it, unless `owner` has gone meanwhile.
void RequestAndPush(Owner owner, Orvel::GameMode gameMode, const Ref<const IOtherPlayerProfile>& profile,
                    DateTimeOffset startAt);

} // namespace OtherPlayer::Party
} // namespace Orvel
