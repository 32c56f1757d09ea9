/*
 * Plays the end of a raid battle in phases held in `displayType`: total score, rewards, treasure
 * boxes. Timers and taps on the two screen buttons both go through BeginEffectByDisplayType, which
 * moves to the next phase or ignores the call while an effect must still run. The reward phase
 * merges participation and hunt rewards into `rewardsData`, whose order is also the order of the
 * grid's rows and of the opening boxes. `treasureBoxTweenedCount` links the timer with the grid,
 * so that a cell bound late knows whether its box has had its turn.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/canvas.h"
#include "masterdata/guild/guild.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/item_type.h"
#include "masterdata/table.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/units/avatar.h"
#include "messages/town_broker.h"
#include "network/models/deck/deck.h"
#include "sound/se_playback.h"
#include "sound/voice_playback.h"
#include "town/guild/raid/guild_raid_battle.h"
#include "town/guild/raid/guild_raid_result_thumbnails.h"
#include "town/guild/raid/guild_raid_score_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Guild {
namespace {

/// The score of a raid battle, each member's damage counting up; then its rewards, the treasure boxes opening one by
/// one.
class TownGuildRaidScoreLayer final : public ViewLayerOf<TownGuildRaidScoreProperties> {
public:
    // Phases in the order they run. StartScoreEffect and StartRewardEffect ignore taps until a
    // timer moves them on; during StartTreasureEffect a tap skips ahead.
    NESTED_ENUM(DisplayType, StartScoreEffect, EndScoreEffect, StartRewardEffect, EndRewardEffect, StartTreasureEffect,
                EndTreasureEffect);

    // One row of the reward grid, merged from two tables. Participation rewards carry no rarity,
    // so they are told apart by the flag and not by `Rarity`.
    struct RewardData {
        Orvel::ItemType ItemType{};
        int Id = 0;
        int64_t Quantity = 0;
        GuildHuntRarity Rarity = GuildHuntRarity::none;
        bool IsParticipation = false;
    };

private:
    void InitializeOnce() override;
    void InitializeThumbnail(const Handle<RaidResultThumbnail>& thumbnail);
    void SetTotalScore(int64_t total);
    void BeginEffectByDisplayType();
    void SetupResultRewardEffect();
    void StartTreasureEffects();
    void OnTreasureTick(int64_t tick);
    void SkipTreasureEffects();
    void OnUpdateCell(const Handle<InfiniteGridCell>& cell);
    std::vector<Handle<RaidResultRewardThumbnail>> LiveCells() const;

    float scoreEffectWaitTime = 1.5f;
    float rewardEffectWaitTime = 1.5f;
    float openTreasureBoxInterval = 0.5f;
    // A scroll follows each time this many boxes have had their turn. It is used as a divisor, so
    // it must not be zero.
    int autoScrollCount = 10;
    Handle<CommonPushButton> scoreScreenButton;
    Handle<CommonPushButton> resultScreenButton;
    Handle<CommonPushButton> closeButton;
    Handle<UILocalizationText> totalScoreText;
    Handle<UILocalizationText> totalScoreEffectText;
    std::vector<Handle<EngineObject>> containers;
    Handle<InfiniteGridScroll> scroll;
    Handle<CanvasGroup> canvasGroupScore;
    Handle<TimelineDirector> playableDirectorResult;
    Handle<TimelineDirector> playableDirectorFinish;
    Handle<EngineObject> highScoreObj;
    FIELDS(scoreEffectWaitTime, rewardEffectWaitTime, openTreasureBoxInterval, autoScrollCount, scoreScreenButton,
           resultScreenButton, closeButton, totalScoreText, totalScoreEffectText, containers, scroll, canvasGroupScore,
           playableDirectorResult, playableDirectorFinish, highScoreObj)

    DisplayType displayType = DisplayType::StartScoreEffect;
    // How many damage results have been given to thumbnails, and so the index of the next one.
    size_t thumbnailCount = 0;
    int treasureBoxTweenedCount = 0;
    std::vector<Ref<TeamUnit>> teamUnits;
    bool isClose = false;
    std::vector<RewardData> rewardsData;
    // The live cells as last gathered, reused from tick to tick until none of them has the wanted
    // index.
    std::vector<Handle<RaidResultRewardThumbnail>> snapshot;
    // Held as a member so that the tick handler can end its own timer.
    Subscription treasureTimer;
};

void TownGuildRaidScoreLayer::InitializeOnce()
{
    const auto properties = GetProperties();
    canvasGroupScore->SetAlpha(1);
    playableDirectorResult->GetObject()->SetActive(false);
    // Subscribed before the containers are switched on below, so that a thumbnail announced from
    // then on is heard.
    TownBroker::CurrentOrGlobal().Receive<RaidResultThumbnailInitializeMessage>().Subscribe(
        this, [this](const RaidResultThumbnailInitializeMessage& message) { InitializeThumbnail(message.Thumbnail); });
    // Until this fires, taps on the score screen do nothing, as the phase is still
    // StartScoreEffect.
    Streams::Timer(scoreEffectWaitTime).Subscribe(this, [this] {
        displayType = DisplayType::EndScoreEffect;
        const std::vector<int> characters = Select(
            teamUnits, [](const Ref<TeamUnit>& unit) { return UnitAvatar::AvatarIdToCharacterId(unit->AvatarId()); });
        if (!characters.empty())
            PlayVoice(VoicePlayType::GuildRaidEnd, characters);
    });
    scoreScreenButton->OnClickUp().Subscribe(this, [this] { BeginEffectByDisplayType(); });
    resultScreenButton->OnClickUp().Subscribe(this, [this] { BeginEffectByDisplayType(); });
    closeButton->OnClickUp().Subscribe(this, [this] {
        // A second tap while the view is closing would otherwise pop once more.
        if (isClose)
            return;
        isClose = true;
        PopView();
    });
    highScoreObj->SetActive(properties->IsHighScore());
    // Adds up every result, including any beyond the number of containers, in 64 bits as the
    // damage of several members can exceed an int.
    int64_t total = 0;
    for (const auto& result : properties->DamageResults())
        total += result->damage;
    SetTotalScore(total);
    // With 5 containers and 3 results, containers 0 to 2 are shown and 3 and 4 are hidden.
    for (size_t i = 0; i < containers.size(); ++i)
        containers[i]->SetActive(i < properties->DamageResults().size());
    // The source of the faces beside the damage and of the characters who speak when the score
    // timer fires.
    teamUnits = GuildRaidFrontTeam();
    playableDirectorFinish->Play();
    PlaySe(SeType::EndTransitionGuildRaid);
}

// Pairs thumbnails with results by arrival: the first thumbnail to announce itself gets result 0,
// the next result 1. Thumbnails beyond the last result are left as they are.
void TownGuildRaidScoreLayer::InitializeThumbnail(const Handle<RaidResultThumbnail>& thumbnail)
{
    const auto& results = GetProperties()->DamageResults();
    if (thumbnailCount >= results.size())
        return;
    // The count moves on before the unit is looked up, so a result without a unit uses up its
    // thumbnail and the next thumbnail gets the next result.
    const GuildRaidDamageResult& result = *results[thumbnailCount++];
    const Ref<TeamUnit> unit =
        FirstOrDefault(teamUnits, [&](const Ref<TeamUnit>& member) { return member->UnitId() == result.unit_id; });
    // A hit of a unit that is not in the raid team has nobody to show.
    if (!unit) {
        LogWarning("Damage from a unit that is not in the guild raid's party: {}", result.unit_id);
        thumbnail->GetObject()->SetActive(false);
        return;
    }
    thumbnail->Setup(unit->AvatarId(), unit->GetUnitType(), result.damage, unit->IsMainUnit());
}

void TownGuildRaidScoreLayer::SetTotalScore(int64_t total)
{
    totalScoreText->Format(total);
    totalScoreEffectText->Format(total);
}

// The one place where a phase leads to the next. The phase is changed before the effect starts, so
// a further tap is judged by the new phase and cannot start the same effect twice.
void TownGuildRaidScoreLayer::BeginEffectByDisplayType()
{
    switch (displayType) {
    case DisplayType::EndScoreEffect: displayType = DisplayType::StartRewardEffect; return SetupResultRewardEffect();
    case DisplayType::EndRewardEffect: displayType = DisplayType::StartTreasureEffect; return StartTreasureEffects();
    case DisplayType::StartTreasureEffect: displayType = DisplayType::EndTreasureEffect; return SkipTreasureEffects();
    case DisplayType::EndTreasureEffect: resultScreenButton->GetObject()->SetActive(false); return;
    case DisplayType::StartScoreEffect:
    case DisplayType::StartRewardEffect: return;
    }
}

void TownGuildRaidScoreLayer::SetupResultRewardEffect()
{
    // The score is made transparent rather than switched off, while the result screen is switched
    // on before its grid is filled.
    canvasGroupScore->SetAlpha(0);
    playableDirectorResult->GetObject()->SetActive(true);
    // The whole table is added, whatever the battle's outcome; the hunt rewards below depend on
    // the battle.
    for (const auto& row : Table<GuildRaidParticipationRewardData>())
        rewardsData.push_back({row.RewardType, row.RewardItemId, row.RewardQuantity, GuildHuntRarity::none, true});
    // An ID that comes twice gives two rows, each with its own box.
    for (const int huntId : GetProperties()->HuntIds()) {
        const auto row = Table<GuildHuntRewardData>().FirstOrDefault(huntId);
        // A reward that the tables do not know is not shown, rather than shown as nothing.
        if (!row) {
            LogWarning("GuildHuntReward has no such ID: {}", huntId);
            continue;
        }
        rewardsData.push_back({row->RewardType, row->RewardItemId, row->RewardQuantity, row->Rarity, false});
    }
    // Participation first, then boxes of a rarity before those of none, the rarest first.
    rewardsData = OrderBy(
        rewardsData, Descending(&RewardData::IsParticipation),
        [](const RewardData& reward) { return reward.Rarity == GuildHuntRarity::none; },
        Descending([](const RewardData& reward) { return ToInt(reward.Rarity); }));
    scroll->Initialize();
    scroll->BindCells(static_cast<int>(rewardsData.size()),
                      [this](InfiniteGridCell& cell) { OnUpdateCell(Handle<InfiniteGridCell>(&cell)); });
    scroll->Refresh(true);
    // EndRewardEffect is passed at once: the call made here turns it into StartTreasureEffect, so
    // the boxes start to open without a tap.
    Streams::Timer(rewardEffectWaitTime).Subscribe(this, [this] {
        displayType = DisplayType::EndRewardEffect;
        BeginEffectByDisplayType();
    });
    playableDirectorResult->Play();
    PlaySe(SeType::ResultRewardGuildRaid);
}

// The cells of the grid that are active and carry a reward thumbnail. A grid reuses a limited set
// of cells, so this covers the rows near the view and not the whole list.
std::vector<Handle<RaidResultRewardThumbnail>> TownGuildRaidScoreLayer::LiveCells() const
{
    std::vector<Handle<RaidResultRewardThumbnail>> cells;
    for (const auto& cell : scroll->GetCellList())
        if (const auto reward = cell->GetComponent<RaidResultRewardThumbnail>(); reward && cell->IsActiveSelf())
            cells.push_back(reward);
    return cells;
}

void TownGuildRaidScoreLayer::StartTreasureEffects()
{
    snapshot = LiveCells();
    treasureTimer =
        Streams::Interval(openTreasureBoxInterval).Subscribe(this, [this](int64_t tick) { OnTreasureTick(tick); });
}

// Each tick's number is the row whose box opens. With 3 rewards, ticks 0, 1 and 2 open rows and
// tick 3 ends the phase; with no rewards the first tick ends it.
void TownGuildRaidScoreLayer::OnTreasureTick(int64_t tick)
{
    const int index = static_cast<int>(tick);
    treasureBoxTweenedCount = index;
    // The second condition is how a skip stops the timer: the tap changes the phase, and the next
    // tick sees it.
    if (index >= static_cast<int>(rewardsData.size()) || displayType == DisplayType::EndTreasureEffect) {
        treasureTimer.Dispose();
        displayType = DisplayType::EndTreasureEffect;
        // Counts every row as done, so that cells bound by later scrolling show their boxes as
        // already opened.
        treasureBoxTweenedCount = static_cast<int>(rewardsData.size());
        return BeginEffectByDisplayType();
    }
    const auto hasIndex = [index](const Handle<RaidResultRewardThumbnail>& cell) { return cell->Index() == index; };
    // Gathered again when no known cell has this row, as scrolling may have brought other cells
    // into use.
    if (!Any(snapshot, hasIndex))
        snapshot = LiveCells();
    const auto cell = FirstOrDefault(snapshot, hasIndex);
    // A row without a live cell has nothing to animate, but the count of the next tick still marks
    // it as done.
    if (!cell)
        return;
    cell->StartTreasureEffect(false);
    if (treasureBoxTweenedCount % autoScrollCount == 0)
        scroll->ScrollToViewIndex(index);
}

// Starts the effect on the live cells together, with one sound for all. Rows out of view are
// settled by the next tick, which raises the count to the number of rewards.
void TownGuildRaidScoreLayer::SkipTreasureEffects()
{
    for (const auto& cell : LiveCells())
        cell->StartTreasureEffect(true);
    PlaySe(SeType::ResultTreasureBoxOpenGuildRaid);
}

void TownGuildRaidScoreLayer::OnUpdateCell(const Handle<InfiniteGridCell>& cell)
{
    const RewardData& reward = rewardsData.at(static_cast<size_t>(cell->Index()));
    // At tick 4 the last argument is true for rows 0 to 3 and false for row 4, whose effect starts
    // in that very tick.
    cell->GetComponent<RaidResultRewardThumbnail>()->Setup(reward.ItemType, reward.Id, reward.Quantity, reward.Rarity,
                                                           reward.IsParticipation,
                                                           cell->Index() < treasureBoxTweenedCount);
}

REGISTER_COMPONENT(TownGuildRaidScoreLayer);

} // namespace
} // namespace Orvel::Guild
