#pragma once

#include "masterdata/item_type.h"
#include "network/apis/player/player_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct AgreementSignResponse;
struct PlayerProfileUpdateParam;
struct PlayerSigninResponse;
struct PlayerSignupResponse;

/// The player's record, coins and blocked players. A change of the record or the coins publishes
/// `UpdatePlayerEntityMessage`.
class PlayerEntity : public Entity<PlayerEntity> {
public:
    explicit PlayerEntity(const PlayerSignupResponse& response);
    explicit PlayerEntity(const PlayerSigninResponse& response);

    // These three are in the stored settings, and outlive the entity.
    static std::string PlayerId();
    static void SetPlayerId(std::string_view playerId);
    /// The short id of her account in the current world: each world's account has its own, and a world with none
    /// has an empty one.
    static std::string PlayerShortId();
    static void SetPlayerShortId(std::string_view shortId);
    /// Those of every world, for a device that has gone to another account.
    static void ForgetPlayerShortIds();
    static int PlayerPasswordRegistered();
    static void SetPlayerPasswordRegistered(int flag);

    /// The address of the support form, filled in with the player and the device.
    static std::string GetPlayerContactInfo(bool isDeletePlayerTo);

    bool IsMyself(std::string_view playerId, int worldId) const;

    void PublishMessage();
    void NotifyUpdate() { PublishMessage(); }

    /// A change told may leave its start out: see `HeldAfterChange`.
    void UpdateCoin(ItemType itemType, std::optional<int64_t> beforeCoin, int afterCoin);
    void UpdateMoneyBeforeAfter(std::optional<int64_t> before, int64_t after);
    void UpdateGemBeforeAfter(std::optional<int64_t> before, int after);
    void UpdateRemakePointBeforeAfter(std::optional<int64_t> before, int after);
    void UpdateLegendPointBeforeAfter(std::optional<int64_t> before, int after);
    void UpdateVipPointBeforeAfter(std::optional<int64_t> before, int after);
    void UpdateRankExp(std::optional<int64_t> beforeExp, int64_t afterExp);
    void UpdateEvolutionCount(int count);
    void UpdateProfile(const std::vector<Ref<PlayerProfileUpdateParam>>& parameters);

    void UpdateAgreement(const AgreementSignResponse& response);
    void SetStartAt(DateTimeOffset startAt) { StartAt = startAt; }

    void UpdateBlockPlayer(const std::vector<Ref<PlayerInitializeResponseBlockList>>& blockList)
    {
        BlockPlayers = blockList;
    }
    /// These two publish `UpdateBlockPlayers`.
    void AddBlockPlayer(const std::string& playerId, int worldId);
    void UnblockPlayer(const std::string& playerId, int worldId);

    std::string PlayerFriendId;
    /// This and the coins are empty between a sign-up and the sign-in.
    Ref<PlayerPlayer> Player;
    Ref<Orvel::Coin> Coin;
    /// The versions that the player has signed.
    int AgreementId = 0;
    int PrivacyPolicyId = 0;
    std::vector<Ref<PlayerInitializeResponseBlockList>> BlockPlayers;
    /// When the player began to play.
    DateTimeOffset StartAt;
};

} // namespace Orvel
