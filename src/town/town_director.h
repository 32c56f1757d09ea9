#pragma once

#include "engine/scene/component.h"
#include "messages/player_messages.h"
#include "messages/town_broker.h"

namespace Orvel {

/// The root of the town scene. It keeps the decks and the badges in step with what changes elsewhere, and holds the
/// town's broker. The service locator has one only in the town.
class TownDirector final : public Component {
public:
    TownBroker Broker;

    /// The two legal notices of the shops.
    void OpenSpecialCommercialTransaction(bool isFrontTopCanvas, bool isHideWalletBar);
    void OpenActOnSettlement(bool isFrontTopCanvas);

    void OnWake() override;
    void OnLateUpdate() override;

private:
    void FollowPlayer();
    void FollowUnits();
    void FollowEquipment();
    void FollowBadges();

    void OnRankUp(const PlayerRankUpMessage& rankUp);
    void OnVipLevelUp(const PlayerVipLevelUpMessage& levelUp);
    void RefreshAssignments();
    void RefreshDecks(bool hasRankedUp);
    void OpenNotice(std::string fileName, std::string titleKey, bool isFrontTopCanvas, bool isHideWalletBar);

    /// The ranks gained since the deck assignments were last brought up to date.
    std::optional<PlayerRankUpMessage> playerRankUpMessage;
    /// A VIP level has changed the number of decks since they were last fetched.
    bool hasDeckCountChanged = false;
    bool isEquipmentRefreshDue = false;
    /// On the way back to the title: the session is over, and the next one reads her units and decks anew.
    bool isLeaving = false;
};

} // namespace Orvel
