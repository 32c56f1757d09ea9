#include "common/notices/rank_up.h"

#include "base/containers/collections.h"
#include "common/notices/rank_up_text.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/produce/produce_stage.h"
#include "masterdata/resource_paths.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/units/battle_skill.h"
#include "messages/overlay_messages.h"
#include "messages/timeline_messages.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "sound/se_playback.h"
#include "sound/voice_playback.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"

namespace Orvel {

class RankUpRewardCell final : public InfiniteGridCell {
public:
    struct BonusIcon {
        std::string spriteName;
        std::string icon;
        FIELDS(spriteName, icon)
    };

    void Setup(const RankUpRewardModel& model)
    {
        const PlayerRankBonusData& bonus = *model.RankBonus;
        skillIconTexture->SetActive(bool(model.MainUnitSkill));
        bonusIconImage->SetActive(!model.MainUnitSkill);
        if (model.MainUnitSkill) {
            const int thumbnailId = model.MainUnitSkill->BattleSkill()->ThumbnailId;
            skillIconTexture->LoadAssetBundle(ResourcePaths::Format(PathType::BattleSkillThumbnail, thumbnailId));
        } else {
            bonusIconImage->SetIcon(IconNamed(bonus.SpriteName));
        }
        nameText->SetText(bonus.Name);
        goLock->SetActive(model.IsLock);
        lockRankText->Set(bonus.Rank);
        goUnlockEffect->SetActive(!model.IsLock);
    }

private:
    std::string_view IconNamed(std::string_view spriteName) const
    {
        for (const BonusIcon& each : bonusIcons) {
            if (each.spriteName == spriteName)
                return each.icon;
        }
        return {};
    }

    Handle<UITextureLoader> skillIconTexture;
    Handle<Icon> bonusIconImage;
    Handle<Text> nameText;
    Handle<EngineObject> goLock;
    Handle<UILocalizationText> lockRankText;
    Handle<EngineObject> goUnlockEffect;
    std::vector<BonusIcon> bonusIcons;
    FIELDS(skillIconTexture, bonusIconImage, nameText, goLock, lockRankText, goUnlockEffect, bonusIcons)
};

REGISTER_COMPONENT(RankUpRewardCell);
REGISTER_COMPONENT(RankUp);

namespace {

/// What the device last told her of her rank: the rank that she last saw, and the highest that she has reached since
/// without seeing it yet, which is the same rank when nothing waits.
struct UnshownRise {
    std::string playerId;
    int beforeRank = 0;
    int afterRank = 0;
    FIELDS(playerId, beforeRank, afterRank)
};

constexpr StoredSettingsKeys::WorldKey UnshownKey = StoredSettingsKeys::UnshownPlayerRankUp;

/// The signed-in player's ranks as the device keeps them, if it keeps any.
std::optional<PlayerRankUpMessage> Kept()
{
    const Ref<UnshownRise> kept = StoredSettingsJson::GetPrefs<UnshownRise>(UnshownKey());
    if (!kept || kept->playerId != PlayerEntity::PlayerId() || kept->afterRank < kept->beforeRank)
        return std::nullopt;
    return PlayerRankUpMessage{kept->beforeRank, kept->afterRank};
}

/// From the lowest rank that either left to the highest that either reached.
PlayerRankUpMessage Joined(const PlayerRankUpMessage& one, const std::optional<PlayerRankUpMessage>& other)
{
    if (!other)
        return one;
    return {std::min(one.BeforeRank, other->BeforeRank), std::max(one.AfterRank, other->AfterRank)};
}

void KeepRanks(const PlayerRankUpMessage& ranks)
{
    const std::optional<PlayerRankUpMessage> kept = Kept();
    if (kept && kept->BeforeRank == ranks.BeforeRank && kept->AfterRank == ranks.AfterRank)
        return;
    StoredSettingsJson::SetPrefs(UnshownKey(),
                                 UnshownRise{PlayerEntity::PlayerId(), ranks.BeforeRank, ranks.AfterRank});
}

/// She has seen this rank, and nothing waits.
void KeepSeen(int rank)
{
    KeepRanks({rank, rank});
}

} // namespace

void RankUp::OnWake()
{
    NoticePopup::OnWake();
    Broker::Receive<PlayerRankUpMessage>().Subscribe(this, std::bind_front(&RankUp::StandBy, this));
    Broker::Receive<PlayerRankUpSuppressMessage>().Subscribe(
        this, [this](const PlayerRankUpSuppressMessage& message) { suppressPublisher.Apply(message); });
    OnCue(playableDirector, limitSEAnimationId).Subscribe(this, [this] {
        if (limitRankRoot->IsActiveSelf())
            PlaySe(SeType::PlayerRankLimit);
    });

    gridScroll->Initialize();
}

void RankUp::StandBy(const PlayerRankUpMessage& ranks)
{
    // A rise is told from the rank that she last saw, which may be below the one that the answer rose from: a rise
    // that no answer told this device, while it was stopped, or one kept by the last run.
    const bool isWaiting = rankUpParameter.has_value();
    PlayerRankUpMessage joined = Joined(ranks, rankUpParameter);
    if (const std::optional<PlayerRankUpMessage> kept = Kept()) {
        joined.BeforeRank = std::min(joined.BeforeRank, kept->BeforeRank);
        if (kept->AfterRank > kept->BeforeRank)
            joined.AfterRank = std::max(joined.AfterRank, kept->AfterRank);
    }
    rankUpParameter = joined;
    KeepRanks(joined);
    if (!isWaiting)
        RunRoutine(this, ShowWhenFree());
}

void RankUp::StandByUnshown()
{
    const int rank = EntityRepository::Get<PlayerEntity>()->Player->Rank();
    const std::optional<PlayerRankUpMessage> kept = Kept();
    if (kept && kept->BeforeRank <= rank && std::max(kept->AfterRank, rank) > kept->BeforeRank)
        StandBy({kept->BeforeRank, std::max(kept->AfterRank, rank)});
    else if (!rankUpParameter)
        KeepSeen(rank);
}

Routine RankUp::ShowWhenFree()
{
    // A rise comes with an answer, before whoever asked has acted on it: a rival's live, above all, is pushed right
    // after the answer that raised her rank, and the pop-up would stand over it, unseen behind its stage and closed by
    // the first tap meant for the live.
    co_await NextFrame();
    co_await WaitUntil([this] {
        if (!CanAppear())
            return false;
        const ViewDirector& director = ViewDirector::Current();
        const auto isBattle = [](const Ref<View>& view) { return view->Name() == ViewNames::Battle; };
        return !director.IsTransitionRunning() && Count(director.Views(), isBattle) == 0;
    });
    PlayerRankUpMessage ranks = *std::exchange(rankUpParameter, std::nullopt);
    // A rise that comes while one is still on the screen joins it: shown alone, it would take that one's place at once,
    // and the ranks that it told would be gone before she had seen them.
    if (shownRanks)
        ranks.BeforeRank = shownRanks->BeforeRank;
    KeepSeen(ranks.AfterRank);
    Show(ranks);
}

void RankUp::Show(const PlayerRankUpMessage& ranks)
{
    // Shown again for a rise that joined it, it keeps the screen that it stood over.
    if (!shownRanks)
        CaptureBlur();
    shownRanks = ranks;
    showObject->SetActive(true);
    PlayEntrance(VoicePlayType::PlayerRankup);
    PlaySe(SeType::RankUpPlayer);

    beforeRankText->Setup(ranks.BeforeRank);
    afterRankText->Setup(ranks.AfterRank);
    SetupLimit(ranks.AfterRank);
    SetupRewards(ranks);

    Broker::Publish(ShowPlayerRankUpMessage{});
    TakeBackKey();
}

void RankUp::Close()
{
    Broker::Publish(ClosePlayerRankUpEffectMessage{});
    showObject->SetActive(false);
    shownRanks.reset();
    gridScroll->Clear();
    rewardModels.clear();
    DestroyBlur();
    Broker::Publish(HidePlayerRankUpMessage{});
    ReleaseBackKey();
}

void RankUp::SetupLimit(int rank)
{
    const PlayerPlayer& player = *EntityRepository::Get<PlayerEntity>()->Player;
    // At her limit, which is the rank before the first one that needs an evolution.
    const auto condition = rank == player.RankLimit() ? player.EvolutionCondition() : nullptr;
    const bool hasNextRank = bool(Table<PlayerRankData>().FirstWhere(&PlayerRankData::Rank, rank + 1));

    limitRankRoot->SetActive(condition || !hasNextRank);
    rankUpConditionText->SetLocalizationKey(condition ? releaseRankConditionLocalizationKey
                                                      : limitRankConditionLocalizationKey);
    if (condition) {
        const auto stage = Table<ProduceStageData>().FirstOrDefaultWithErrorLog(condition->StageId);
        rankUpConditionText->Format(stage ? stage->Number : 0);
    }
}

void RankUp::SetupRewards(const PlayerRankUpMessage& ranks)
{
    const auto gained = Table<PlayerRankBonusData>().Where([&](const PlayerRankBonusData& bonus) {
        return ranks.BeforeRank < bonus.Rank && bonus.Rank <= ranks.AfterRank;
    });
    const auto next = Table<PlayerRankBonusData>().Where(&PlayerRankBonusData::Rank, ranks.AfterRank + 1);
    const bool hasRewards = !gained.empty() || !next.empty();
    goRankUpReward->SetActive(hasRewards);
    goRewardAdjuster->SetActive(hasRewards);
    if (!hasRewards)
        return;

    rankUpRewardText->SetLocalizationKey(gained.empty() ? nextRankUpRewardLocalizationKey
                                                        : rankUpRewardLocalizationKey);
    rewardModels.clear();
    AddRewards(gained, false);
    AddRewards(next, true);

    const bool scrolls = rewardModels.size() > noScrollRewards.size();
    gridScroll->SetActive(scrolls);
    goNoScrollReward->SetActive(!scrolls);
    if (scrolls) {
        gridScroll->BindCells(Count(rewardModels), [this](InfiniteGridCell& cell) {
            cell.GetComponent<RankUpRewardCell>()->Setup(At(rewardModels, cell.Index()));
        });
        gridScroll->ScrollToTop();
        return;
    }
    for (size_t i = 0; i < noScrollRewards.size(); ++i) {
        noScrollRewards[i]->SetActive(i < rewardModels.size());
        if (i < rewardModels.size())
            noScrollRewards[i]->Setup(rewardModels[i]);
    }
}

void RankUp::AddRewards(const Rows<PlayerRankBonusData>& bonuses, bool isLock)
{
    for (const Row<PlayerRankBonusData>& bonus : bonuses) {
        if (bonus->RankBonusType != PlayerRankBonusType::acquire_main_unit_battle_skill) {
            rewardModels.push_back({bonus, nullptr, isLock});
            continue;
        }
        const UnitType unitType = EntityRepository::Get<DeckEntity>()->CenterUnitType();
        for (const auto& skill : Table<MainUnitSkillData>().Where(&MainUnitSkillData::OpenPlayerRank, bonus->Rank)) {
            if (skill->UnitType == unitType)
                rewardModels.push_back({bonus, skill, isLock});
        }
    }
}

} // namespace Orvel
