#pragma once

#include "base/enum.h"
#include "base/ref.h"
#include "engine/reactive/broker.h"
#include "masterdata/guild/gvg.h"

#include <glm/vec2.hpp>
#include <string>

namespace Orvel {

class GvgBattleLogInfo;
class MapLandmarkInformationModel;

/// Why the guild war's session was closed on request.
NAMED_ENUM(GvgDisconnectedType, None, BattleWatch, BackToOwnTour);

// On the guild war's own broker. The handler publishes each after it has told `GvgEntity`, so a receiver reads the new
// state there, and the message says only what has changed.

struct ZemReceivedGetInfoMessage {};

struct ZemReceivedSuccessDeclareWarMessage {
    int SiteId = 0;
};

struct ZemReceivedUpdateSiteUnitsMessage {
    int SiteId = 0;
};

struct ZemReceivedUpdatePlayerUnitsMessage {};

/// The winner now defends the site, and the loser attacks it.
struct ZemReceivedChangeOwnerMessage {
    int SiteId = 0;
    int WinGuildId = 0;
    int LoseGuildId = 0;
    std::string LastAttackPlayerName;
};

struct ZemReceivedFixedOwnerMessage {
    int SiteId = 0;
    int FixedOwnerGuildId = 0;
    std::string LastAttackPlayerName;
};

struct ZemReceivedChangeInternalStatusMessage {};

// These five only while battle notices are taken, for the watched site.

struct ZemReceivedNoticeAttackerStackMessage {};
struct ZemReceivedNoticeDefenderStackMessage {};
struct ZemReceivedNoticeAttackMessage {};
struct ZemReceivedResponseBattleLogMessage {};
struct ZemReceivedSiteInfoMessage {};

/// The server refused to place the player's team: the member selection forgets what it sent.
struct ZemReceivedStackRefusedMessage {
    GvgErrorCodeType ErrorCode{};
};

struct ZemReceivedNoticeDeclarableWarTimeMessage {};

struct ZemReceivedNoticePreoccupiedPointMessage {
    uint32_t Point = 0;
};

struct ZemReceivedNoticeOccupiedPointMessage {
    uint32_t Point = 0;
};

struct ZemReceivedResponseGetChatMessages {};

struct ZemReceivedResponseGetSiteOverviewMessage {
    int SiteId = 0;
};

/// Lines were added to the chat, or a screen shows it anew.
struct UpdateChatMessage {
    bool IsSkipAnimation = false;
};

/// Only after a graceful disconnect: never after a forced one, a session error or the retry limit.
struct ZemSuccessDisconnectedMessage {
    GvgDisconnectedType DisconnectedType{};
};

/// Carries the guild war's realtime notices to its screens. It outlives every session, so that screens keep their
/// subscriptions from one to the next.
namespace GvgZemMessageBroker {

MessageBroker& Broker();

/// The notices of that kind, to subscribe to.
template <class Message>
auto Receive()
{
    return Broker().Receive<Message>();
}

} // namespace GvgZemMessageBroker

// On the town's broker, among the guild war's screens.

struct OpenLandmarkDetailMessage {
    Ref<MapLandmarkInformationModel> Model;
};

/// The battle status of a site is to open over the map, which hears how it closes.
struct OpenBattleStatusMessage {
    int SiteId = 0;
};

/// A drag of the map may begin.
struct HideLandmarkDetailMessage {};

struct MoveMapScrollMessage {
    /// How far the pointer has moved since the last such message.
    glm::vec2 MoveVector{};
};

struct UpdateSelectLandmarkMessage {
    int SiteId = 0;
};

struct CounterAttackStartMessage {
    int SiteId = 0;
};

/// The guild war's map has finished setting itself up.
struct FinishGvgMapInitializeStepMessage {};

struct UpdateAnnouncementMessage {};

/// The player opened the member selection of a site, from the battle status or from the site's details.
struct OpenMemberSelectMessage {
    Ref<Orvel::MapLandmarkInformationModel> MapLandmarkInformationModel;
    bool IsFromBattleStatus = false;
};

struct ClosedMemberSelectMessage {
    /// The site whose new owner closed the selection, or 0.
    int UpdateOwnerSiteId = 0;
};

/// Empties the guild war's member selection.
struct ClearSelectMemberMessage {};

struct ComboCountUp {
    bool IsAttacker = false;
};

} // namespace Orvel
