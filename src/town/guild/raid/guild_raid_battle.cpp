/*
 * Plays back a raid battle whose hits are already decided. Setup fills the panels, keeps the
 * response as unwatched and starts one routine, which waits for the start timeline, runs the
 * cut-ins in random order and then pushes the score screen. Each cut-in runs as a routine of its
 * own, so the sequence is paced by its waits and not by the cut-ins' ends. The counter gets the
 * running total with each hit and settles on the last one. Setup can be called again, as it stops
 * the sequence before starting a new one.
 */
#include "town/guild/raid/guild_raid_battle.h"

#include "base/containers/collections.h"
#include "base/numbers/random.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/units/avatar.h"
#include "messages/town_broker.h"
#include "network/apis/guild/guild_raid.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "sound/se_playback.h"
#include "sound/voice_playback.h"
#include "town/guild/raid/guild_raid_battle_pv_counter.h"
#include "town/guild/raid/guild_raid_messages.h"
#include "town/guild/raid/guild_raid_party_thumbnail.h"
#include "town/guild/raid/guild_raid_score_properties.h"
#include "town/guild/raid/guild_raid_skill_cutin.h"
#include "town/guild/raid/unwatched_raid_battle.h"
#include "view/view_director.h"

namespace Orvel::Guild {
namespace {

/// The hits in an order of chance, drawn from the game's random source.
std::vector<Ref<GuildRaidDamageResult>> Shuffled(const std::vector<Ref<GuildRaidDamageResult>>& results)
{
    struct Drawn {
        float key = 0;
        Ref<GuildRaidDamageResult> result;
    };
    // Each hit draws its key once, before sorting, so the comparisons stay consistent. Hits A, B
    // and C with keys 0.7, 0.2 and 0.5 come out as B, C, A, and the response's own list keeps its
    // order.
    const std::vector<Drawn> drawn =
        Select(results, [](const Ref<GuildRaidDamageResult>& result) { return Drawn{Random::Value(), result}; });
    return Select(OrderBy(drawn, &Drawn::key), &Drawn::result);
}

} // namespace

std::vector<Ref<TeamUnit>> GuildRaidFrontTeam()
{
    const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->GetDeck(GameMode::guild_raid);
    // Without a deck or a front team the list is empty; the cut-in sequence then matches no hit to
    // a unit and shows none.
    if (!deck)
        return {};
    const Ref<Team> front = deck->GetTeam(TeamType::Front);
    if (!front)
        return {};
    return OrderBy(Where(front->TeamUnits(), [](const Ref<TeamUnit>& unit) { return !unit->IsEmpty(); }),
                   &TeamUnit::TeamPosition);
}

void GuildRaidBattle::ShowParty(const std::vector<Handle<GuildRaidPartyThumbnail>>& partyThumbnails)
{
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        // The index is checked first because there may be more tiles than party members: with five
        // tiles and a party of three, the last two are hidden and not set up.
        const bool isShown = i < partyThumbnails.size() && partyThumbnails[i]->IsActiveSelf();
        thumbnails[i]->SetActive(isShown);
        if (isShown)
            thumbnails[i]->Setup(*partyThumbnails[i], partyThumbnails[i]->IsCenter());
    }
}

void GuildRaidBattle::Fill(const GuildRaidBattleResponse& battle,
                           const std::vector<Handle<GuildRaidPartyThumbnail>>& partyThumbnails)
{
    ShowParty(partyThumbnails);
    // The best before this battle, against which the counter decides on the record badge at the
    // end.
    scoreCounter->Initialize(battle.before_max_damage);
    // The last replay was hidden under its score while its last panel still swept out.
    for (const Handle<GuildRaidSkillCutin>& cutin : {skillCutinLeft, skillCutinRight})
        cutin->Hide();
    // The last replay hid them behind its score.
    if (backUICanvasGroup)
        backUICanvasGroup->SetAlpha(1);
}

void GuildRaidBattle::Setup(Ref<GuildRaidBattleResponse> battle,
                            const std::vector<Handle<GuildRaidPartyThumbnail>>& partyThumbnails,
                            std::function<void()> camera)
{
    Fill(*battle, partyThumbnails);
    // Until its score is shown, the next start shows it.
    UnwatchedRaidBattle::Keep(*battle);
    // The move empties `battle`, so it comes after Fill and Keep, which both read it.
    response = std::move(battle);
    startBattleCamera = std::move(camera);
    isDoneStartAnimation = false;
    intervals.clear();

    startStopped.Dispose();
    // Subscribed before Play so that the stop can't be missed. The subscription ends itself at the
    // first stop, and the flag it sets lets BattleSequence go on.
    startStopped = playableDirectorStart->OnStopped().Subscribe(this, [this] {
        startStopped.Dispose();
        isDoneStartAnimation = true;
    });
    playableDirectorStart->Play();
    PlaySe(SeType::StartChallengeGuildRaid);
    // Two sequences at once would drive the same cut-ins and counter.
    sequence.Stop();
    sequence = StartRoutine(BattleSequence());
}

Routine GuildRaidBattle::BattleSequence()
{
    co_await WaitUntil([this] { return isDoneStartAnimation; });
    if (startBattleCamera)
        startBattleCamera();
    // A battle without hits ends here, after the camera, with no cut-ins and no score screen.
    if (response->damage_results.empty())
        co_return;
    co_await CutinSequence();
    co_await WaitSeconds(finishDelayTime);

    const auto score = New<TownGuildRaidScoreProperties>();
    score->SetDamageResults(response->damage_results);
    score->SetHuntIds(response->guild_hunt_rewards);
    score->SetIsHighScore(response->is_new_record);
    ViewDirector::Current().Push(ViewNames::TownGuildRaidScore, score);
    // Forgotten only once the score is pushed: a replay broken off earlier leaves the battle kept.
    UnwatchedRaidBattle::Forget();
    TownBroker::CurrentOrGlobal().Publish(GuildRaidStatusResumeUpdateMessage{});
    backUICanvasGroup->SetAlpha(0);
}

Routine GuildRaidBattle::CutinSequence()
{
    const std::vector<Ref<TeamUnit>> team = GuildRaidFrontTeam();
    const std::vector<Ref<GuildRaidDamageResult>> results = Shuffled(response->damage_results);
    co_await WaitSeconds(initialDelayTime);
    scoreCounter->StartBattleAnimation();
    int64_t total = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        const Ref<GuildRaidDamageResult>& result = results[i];
        // A hit whose unit is not in the front team adds nothing to the total and takes no wait,
        // but its index still counts for the choice of side.
        const Ref<TeamUnit> unit =
            FirstOrDefault(team, [&](const Ref<TeamUnit>& member) { return member->UnitId() == result->unit_id; });
        if (!unit)
            continue;
        total += result->damage;
        const bool isLeft = i % 2 == 0;
        // Not awaited, so a right cut-in can start while the left one still plays. With the
        // default waits, four hits start at 0, 0.2, 1.7 and 1.9 seconds after the first.
        StartRoutine(CutinAnimation(result, unit->AvatarId(), isLeft, unit->IsMainUnit()));
        if (scoreCounter->IsPlay())
            scoreCounter->UpdateScore(total, result->is_critical);
        if (i == 0)
            PlayVoice(VoicePlayType::GuildRaidCutin, UnitAvatar::AvatarIdToCharacterId(unit->AvatarId()));
        const float wait = isLeft ? fromLeftToRightInterval : fromRightToLeftInterval;
        intervals.push_back(wait);
        co_await WaitSeconds(wait);
    }
    // Stopped first, so that the count-up routine can't draw an intermediate value over the final
    // total.
    scoreCounter->StopBattleAnimation();
    scoreCounter->FinishBattleAnimation();
}

Routine GuildRaidBattle::CutinAnimation(Ref<GuildRaidDamageResult> result, int avatarId, bool isLeft, bool isCenter)
{
    const auto thumbnail = FirstOrDefault(
        thumbnails, [avatarId](const Handle<GuildRaidPartyThumbnail>& shown) { return shown->AvatarId() == avatarId; });
    if (thumbnail)
        thumbnail->PlayAnimation();
    // The routine outlives the loop step that started it, so it holds its own handle and its own
    // reference to the hit.
    const Handle<GuildRaidSkillCutin> cutin = isLeft ? skillCutinLeft : skillCutinRight;
    cutin->Play(avatarId, result->is_critical, result->damage, isCenter);
    co_await WaitUntil([cutin] { return cutin->IsDone(); });
}

REGISTER_COMPONENT(GuildRaidBattle);

} // namespace Orvel::Guild
