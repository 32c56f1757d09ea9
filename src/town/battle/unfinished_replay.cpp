/*
 * Stores the replay being watched as JSON in the device's settings, and rebuilds its arguments
 * from there later. `Keep` flattens the replay into a `KeptReplay`: the server's answer as text
 * with its endpoint's path, plus what the answer lacks. `Take` goes the other way through
 * `ReadAnswer` and `ArgumentsOf`, and forgets a record that yields no replay. There is one record
 * under the world's key, so a new `Keep` replaces the last one. What `Keep` writes and what `Take`
 * reads must change together.
 */
#include "town/battle/unfinished_replay.h"

#include "base/enum.h"
#include "base/log.h"
#include "common/arguments/battle_properties.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings_json.h"
#include "network/apis/cards/equipment_records.h"
#include "network/apis/events/battle_response.h"
#include "network/apis/events/encore.h"
#include "network/apis/events/histories.h"
#include "network/apis/player/item_records.h"
#include "network/apis/player/produce.h"
#include "network/apis/pvp/pvp.h"
#include "network/apis/pvp/pvp_ex.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/apis/pvp/pvp_records.h"
#include "network/apis/units/deck_elements.h"
#include "network/endpoint.h"
#include "network/entities/events/game_event_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/models/encore_event_model.h"
#include "network/models/gvg/gvg_battle_detail_result.h"

namespace Orvel::Battle::UnfinishedReplay {
namespace {

/// Under the world's key, beside the player whose replay it is.
constexpr StoredSettingsKeys::WorldKey Key = StoredSettingsKeys::UnfinishedBattleReplay;

/// Which arguments the replay was opened with, each of which closes it in its own way.
NAMED_ENUM(KeptArguments, plain, pvp, pvp_ex, raid, gvg);

struct KeptOwner {
    std::string playerId;
    int worldId = 0;
    FIELDS(playerId, worldId)
};

/// A guild war's battle comes over the war's realtime link, not in an answer: it is kept as the replay reads it, with
/// the players whom its two decks belong to, which the war told apart from the battle.
struct KeptWarBattle {
    Ref<BattleBattleResult> result;
    Ref<BattleBattleResource> resource;
    GvgStartingGauges gauges;
    bool isPlayerAttack = true;
    KeptOwner attacker;
    KeptOwner defender;
    FIELDS(result, resource, gauges, isPlayerAttack, attacker, defender)
};

// The first member found, front row before reserve, stands for the whole deck, so this holds for
// decks whose members belong to one player. A deck that is null or has no members gives an empty
// ID and world 0.
KeptOwner OwnerOf(const Ref<BattleUnitDeck>& deck)
{
    if (!deck)
        return {};
    for (const auto* units : {&deck->forward_units, &deck->reserve_units})
        for (const Ref<BattleUnitInfo>& unit : *units)
            if (unit)
                return {unit->PlayerId, unit->WorldId};
    return {};
}

// The counterpart of `OwnerOf`: writes the one owner to every member of both rows, passing over
// empty slots.
void SetOwner(const Ref<BattleUnitDeck>& deck, const KeptOwner& owner)
{
    if (!deck)
        return;
    for (auto* units : {&deck->forward_units, &deck->reserve_units})
        for (const Ref<BattleUnitInfo>& unit : *units)
            if (unit) {
                unit->PlayerId = owner.playerId;
                unit->WorldId = owner.worldId;
            }
}

std::string WriteWarBattle(const GvgBattleDetailResult& war)
{
    const Ref<BattleBattleResult> result = war.RealtimeBattleResult();
    return ToJson(KeptWarBattle{result, war.BattleResource(), war.Extra, war.IsPlayerAttack,
                                OwnerOf(result->attack_unit_deck), OwnerOf(result->defense_unit_deck)});
}

Ref<IBattleResult> ReadWarBattle(const std::string& answer)
{
    KeptWarBattle kept = *FromJson<KeptWarBattle>(answer);
    // Both parts are needed to build the battle. Null here makes `Take` drop the record.
    if (!kept.result || !kept.resource)
        return nullptr;
    SetOwner(kept.result->attack_unit_deck, kept.attacker);
    SetOwner(kept.result->defense_unit_deck, kept.defender);
    return New<GvgBattleDetailResult>(kept.result, kept.resource, std::move(kept.gauges), kept.isPlayerAttack);
}

struct KeptThumbnail {
    int avatarId = 0;
    std::string path;
    FIELDS(avatarId, path)
};

// `arguments` tells which of the fields below it were filled: `pvpBattleType` for pvp, `isAttack`
// and the enemy's IDs for pvp_ex, `isStayPreparationRoom` for raid. The others keep their
// defaults. For gvg, `answerPath` stays empty and `answer` holds a `KeptWarBattle`.
struct KeptReplay {
    std::string playerId;
    /// The server's answer that holds the battle, as the path that it answered and its body.
    std::string answerPath;
    std::string answer;
    /// A boss's or a lesson's reward, when there is one.
    std::string reward;
    KeptArguments arguments = KeptArguments::plain;
    PvpBattleType pvpBattleType = PvpBattleType::attack;
    bool isAttack = true;
    std::string enemyPlayerId;
    int enemyWorldId = 0;
    bool isStayPreparationRoom = false;
    std::string overrideLeftPlayerName;
    std::string rightPlayerName;
    /// An arena's opponent, whom its result and reward name.
    std::string opponent;
    std::vector<KeptThumbnail> overrideThumbnails;
    /// Of a ranking event's battle: her places before it, which its result compares with those it brought.
    std::optional<GameEventRankingEventMyRanking> overallPlaceBefore;
    std::optional<GameEventRankingEventMyRanking> favouritePlaceBefore;
    std::optional<EncoreFight> encore;
    FIELDS(playerId, answerPath, answer, reward, arguments, pvpBattleType, isAttack, enemyPlayerId, enemyWorldId,
           isStayPreparationRoom, overrideLeftPlayerName, rightPlayerName, opponent, overrideThumbnails,
           overallPlaceBefore, favouritePlaceBefore, encore)
};

// Copies the value itself, so that it can be written as JSON; no place becomes no value. The
// overload below turns it back, and null comes through both as null.
std::optional<GameEventRankingEventMyRanking> Reading(const Ref<GameEventRankingEventMyRanking>& place)
{
    return place ? std::optional(*place) : std::nullopt;
}

Ref<GameEventRankingEventMyRanking> Reading(const std::optional<GameEventRankingEventMyRanking>& place)
{
    return place ? New<GameEventRankingEventMyRanking>(*place) : nullptr;
}

// Told by the class of the result, so a new kind of history answer has to be added here, or its
// replay may be kept like a fresh battle.
bool IsOfThePast(const Ref<IBattleResult>& result)
{
    return result.As<PvpHistoryPlaybackResponse>() || result.As<PvpExHistoryPlaybackResponse>() ||
           result.As<GameEventReplayResponse>();
}

/// The endpoint whose answers are of the battle's class: none for a battle that no answer holds as it is.
const Endpoint* AnsweredBy(const IBattleResult& result)
{
    // `typeid` of the reference gives the object's own class, and the match is exact: a class
    // derived from an endpoint's response type does not match that endpoint.
    for (const Endpoint* endpoint : Endpoint::All())
        if (*endpoint->responseType->id == typeid(result))
            return endpoint;
    return nullptr;
}

/// Read as it was answered, but without its applier: the player's holdings already have what it brought, and the start
/// has told them anew since.
Ref<IBattleResult> ReadAnswer(const KeptReplay& kept)
{
    if (kept.arguments == KeptArguments::gvg)
        return ReadWarBattle(kept.answer);
    for (const Endpoint* endpoint : Endpoint::All()) {
        if (endpoint->path != kept.answerPath)
            continue;
        // A copy, since the endpoint's own type description is shared: clearing `afterRead` there
        // would switch the applier off for its ordinary answers too.
        ValueType withoutApplier = *endpoint->responseType;
        withoutApplier.afterRead = nullptr;
        const std::shared_ptr<ApiResponse> answer(endpoint->newResponse());
        // The reader gets an untyped address, so it must be that of the complete object.
        // `dynamic_cast` to `void*` gives just that, even where a base class does not lie at the
        // object's start. `Keep` does the same for writing.
        ReadJson(kept.answer, withoutApplier, dynamic_cast<void*>(answer.get()));
        return Ref<ApiResponse>(answer).As<IBattleResult>();
    }
    // No endpoint has the kept path, as after a change to the list of endpoints. `Take` then
    // forgets the record.
    return nullptr;
}

Ref<BattleProperties> ArgumentsOf(const KeptReplay& kept, const Ref<IBattleResult>& result)
{
    Ref<BattleProperties> replay;
    // Each kind needs a case that sets `replay`, as it is used without a check right after the
    // switch. A new value of `KeptArguments` therefore needs one here too.
    switch (kept.arguments) {
    case KeptArguments::plain:
    case KeptArguments::gvg: replay = New<BattleProperties>(); break;
    case KeptArguments::pvp: {
        const auto pvp = New<PvpBattleProperties>();
        pvp->SetBattleType(kept.pvpBattleType);
        if (!kept.opponent.empty())
            pvp->SetRightPlayerProfile(FromJson<PvpRankingPlayer>(kept.opponent));
        replay = pvp;
        break;
    }
    case KeptArguments::pvp_ex: {
        const auto pvpEx = New<PvpExBattleProperties>();
        pvpEx->SetIsAttack(kept.isAttack);
        pvpEx->SetEnemyPlayerId(kept.enemyPlayerId);
        pvpEx->SetEnemyWorldId(kept.enemyWorldId);
        if (!kept.opponent.empty())
            pvpEx->SetRightPlayerProfile(FromJson<PvpExRankingPlayer>(kept.opponent));
        replay = pvpEx;
        break;
    }
    case KeptArguments::raid: {
        const auto raid = New<RaidBattleProperties>();
        raid->BattleResponse = result.As<IGameEventBattleResponse>();
        // A raid reads its battle through this second interface as well. A result without it
        // cannot be replayed as a raid, and null has the record dropped.
        if (!raid->BattleResponse)
            return nullptr;
        raid->IsStayPreparationRoom = kept.isStayPreparationRoom;
        replay = raid;
        break;
    }
    }
    replay->SetBattleResult(result);
    if (!kept.reward.empty())
        replay->SetReward(FromJson<ProduceReward>(kept.reward));
    replay->SetOverrideLeftPlayerName(kept.overrideLeftPlayerName);
    replay->SetRightPlayerName(kept.rightPlayerName);
    ThumbnailOverrides thumbnails;
    for (const KeptThumbnail& thumbnail : kept.overrideThumbnails)
        thumbnails.emplace(thumbnail.avatarId, thumbnail.path);
    replay->SetOverrideThumbnailInfo(std::move(thumbnails));
    return replay;
}

// Reads the event's model as it stands when the replay begins, with the total from before the
// battle. Without a map or a quest to challenge there is nothing to keep.
std::optional<EncoreFight> EncoreFightOf(const EncoreEventModel& encore)
{
    const Ref<EncoreEventMapQuestModel> fought = encore.MapModel ? encore.MapModel->ChallengeableQuest : nullptr;
    if (!fought)
        return std::nullopt;
    EncoreFight fight{encore.EncoreEventId(), fought->Quest->Id, encore.TotalPoint, {}};
    for (const Ref<IEncoreEventDeckUnit>& slot : encore.BattledDeckUnits) {
        // A slot that is no `IDeckUnit` has no position of its own to give, and is kept with 0.
        const auto deckUnit = slot.As<IDeckUnit>();
        fight.battled.push_back({deckUnit ? deckUnit->Position() : 0, slot->Uuid()});
    }
    return fight;
}

} // namespace

void Keep(const BattleProperties& replay)
{
    const Ref<IBattleResult> result = replay.BattleResult();
    // An earlier record goes as well, so opening a replay from a history leaves nothing to take up
    // again.
    if (!result || IsOfThePast(result))
        return Forget();

    KeptReplay kept;
    kept.playerId = PlayerEntity::PlayerId();
    // Asked first, because a war's battle is written in its own form and not as an endpoint's
    // answer.
    if (const auto war = result.As<GvgBattleDetailResult>()) {
        kept.arguments = KeptArguments::gvg;
        kept.answer = WriteWarBattle(*war);
    } else if (const Endpoint* endpoint = AnsweredBy(*result)) {
        kept.answerPath = endpoint->path;
        kept.answer = WriteJson(*endpoint->responseType, dynamic_cast<const void*>(result.Get()));
    } else {
        // Without an endpoint there would be no type to read the battle back with.
        return Forget();
    }
    if (const Ref<ProduceReward> reward = replay.Reward())
        kept.reward = ToJson(*reward);
    // When none of these casts match, `arguments` stays plain, or gvg as set above. A war's replay
    // must not be opened with one of these three classes: its gvg would be overwritten, and
    // `ReadAnswer` would look for an endpoint instead.
    if (const auto* pvp = dynamic_cast<const PvpBattleProperties*>(&replay)) {
        kept.arguments = KeptArguments::pvp;
        kept.pvpBattleType = pvp->BattleType();
        if (const auto opponent = pvp->RightPlayerProfile().As<PvpRankingPlayer>())
            kept.opponent = ToJson(*opponent);
    } else if (const auto* pvpEx = dynamic_cast<const PvpExBattleProperties*>(&replay)) {
        kept.arguments = KeptArguments::pvp_ex;
        kept.isAttack = pvpEx->IsAttack();
        kept.enemyPlayerId = pvpEx->EnemyPlayerId();
        kept.enemyWorldId = pvpEx->EnemyWorldId();
        if (const auto opponent = pvpEx->RightPlayerProfile().As<PvpExRankingPlayer>())
            kept.opponent = ToJson(*opponent);
    } else if (const auto* raid = dynamic_cast<const RaidBattleProperties*>(&replay)) {
        kept.arguments = KeptArguments::raid;
        kept.isStayPreparationRoom = raid->IsStayPreparationRoom;
    }
    kept.overrideLeftPlayerName = replay.OverrideLeftPlayerName();
    kept.rightPlayerName = replay.RightPlayerName();
    for (const auto& [avatarId, path] : replay.OverrideThumbnailInfo())
        kept.overrideThumbnails.push_back({avatarId, path});
    const auto events = EntityRepository::GetOrNull<GameEventEntity>();
    // The places are stored for a ranked battle alone; for other battles they stay without a
    // value.
    if (events && result.As<GameEventRankedBattleResponse>()) {
        kept.overallPlaceBefore = Reading(events->PrevOverallMyRanking);
        kept.favouritePlaceBefore = Reading(events->PrevBestCharacterMyRanking);
    }
    if (events && events->EncoreEvent && result.As<GameEventEncoreEventBattleResponse>())
        kept.encore = EncoreFightOf(*events->EncoreEvent);
    StoredSettingsJson::SetPrefs(Key(), kept);
}

void Forget()
{
    if (StoredSettings::HasKey(Key()))
        StoredSettings::DeleteKey(Key());
}

std::optional<Taken> Take()
{
    const Ref<KeptReplay> kept = StoredSettingsJson::GetPrefs<KeptReplay>(Key());
    if (!kept)
        return std::nullopt;
    // The key tells worlds apart but not players, so the record is checked against the one signed
    // in.
    if (kept->playerId != PlayerEntity::PlayerId()) {
        Forget();
        return std::nullopt;
    }

    Ref<BattleProperties> replay;
    // A failed read is caught here and ends like a missing result, in `Forget` below. If the
    // exception left this method, the record would stay and fail again the next time.
    try {
        if (const Ref<IBattleResult> result = ReadAnswer(*kept))
            replay = ArgumentsOf(*kept, result);
    } catch (const std::exception& error) {
        LogWarning("An unfinished replay that cannot be read is dropped: {0}\n", error.what());
    }
    if (!replay) {
        Forget();
        return std::nullopt;
    }
    // Her places moved with the battle, as its answer told the run that fought it; the start has told them since only
    // as they are now.
    const auto events = EntityRepository::GetOrNull<GameEventEntity>();
    if (const auto ranked = replay->BattleResult().As<GameEventRankedBattleResponse>(); ranked && events) {
        // The places from before the battle go in first, and the battle's answer is applied over
        // them. The other way round, the old places would overwrite what the answer brought.
        events->OverallMyRanking = Reading(kept->overallPlaceBefore);
        events->BestCharacterMyRanking = Reading(kept->favouritePlaceBefore);
        events->UpdateRankingFromBattleResponse(*ranked);
    }
    // The record is left in place on success; `Forget` removes it later.
    return Taken{replay, kept->encore};
}

} // namespace Orvel::Battle::UnfinishedReplay
