/*
 * Runs the raid's top view from one status answer. Initialize wires the buttons and shows empty
 * values, then Setup stores the status and fills boss, lists, bonus, counts and clocks from it. A
 * null status means there is no round to act on: the tick idles, taps are refused and the parts
 * that need it return early. A tick each second moves the clocks and, once the round has ended,
 * drops the status and asks for an update. isStartingBattle and isPlayingRewardEffect hold back
 * both taps and that ending, from the start of a battle until FinishRewardEffect clears them.
 */
#include "town/guild/raid/guild_raid_top.h"

#include "base/containers/collections.h"
#include "common/arguments/party_select_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/server_date_time.h"
#include "engine/reactive/broker.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/storage/stored_settings.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/cards/memoria_skill.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/localization_text.h"
#include "masterdata/table.h"
#include "masterdata/text_utility.h"
#include "messages/guild_messages.h"
#include "messages/suppress_messages.h"
#include "messages/town_broker.h"
#include "network/api.h"
#include "network/apis/guild/guild_raid.h"
#include "network/entities/cards/memoria_entities.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_raid_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "town/guild/raid/guild_raid_dialog_properties.h"
#include "town/guild/raid/guild_raid_memoria_bonus_slot.h"
#include "town/guild/raid/guild_raid_messages.h"
#include "town/guild/raid/guild_raid_profile_thumbnail.h"
#include "town/guild/raid/guild_raid_ranking_effect.h"
#include "town/guild/raid/guild_raid_scroll_tween.h"
#include "town/limited_bonus/limited_bonus_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

#include <cctype>

namespace Orvel::Guild {
namespace {

namespace Keys = StoredSettingsKeys;

// An id without a row gives an empty result, which the callers test before they read from it.
Row<GuildRaidBossData> BossRow(int bossId)
{
    return Table<GuildRaidBossData>().FirstWhere(&GuildRaidBossData::Id, bossId);
}

// False when the attacker is null or no player entity exists yet, so nobody is marked as oneself
// then.
bool IsMyself(const Ref<GuildRaidAttackPlayer>& player)
{
    const auto own = EntityRepository::GetOrNull<PlayerEntity>();
    return player && own && own->IsMyself(player->player_id, own->Player->world_id);
}

/// The number a count-up shows now; 0 when its text is no number.
int64_t ShownNumber(const Handle<UILocalizationText>& text)
{
    // Separators and other signs are dropped and a minus counts only before the first digit:
    // "1,234" gives 1234 and "-50" gives -50. A decimal point would be dropped too, so this suits
    // whole numbers only.
    std::string digits;
    for (const char c : text->GetComponent<Text>()->GetText())
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && digits.empty()))
            digits += c;
    try {
        return digits.empty() ? 0 : std::stoll(digits);
    } catch (const std::exception&) {
        // Reached by a lone minus or by more digits than 64 bits hold.
        return 0;
    }
}

} // namespace

void GuildRaidTop::OnWake()
{
    // Hidden from the start because SetupBuffMemoria, which decides about the badge, returns early
    // until there is a status.
    partyButtonMemoriaBadge->SetActive(false);
}

bool GuildRaidTop::IsSkipWeeklyCountCheckDialog()
{
    // An unset key reads as 0, so the confirmation is shown until the player opts out.
    return StoredSettings::GetInt(Keys::SkipGuildRaidWeeklyCountCheckDialog(), 0) != 0;
}

void GuildRaidTop::SetIsSkipWeeklyCountCheckDialog(bool isSkip)
{
    StoredSettings::SetInt(Keys::SkipGuildRaidWeeklyCountCheckDialog(), isSkip ? 1 : 0);
    StoredSettings::Save();
}

// Meant to run once, before Setup: a second call would subscribe the handlers again, and Setup
// binds cells to the scrolls that are initialized here.
void GuildRaidTop::Initialize()
{
    runButton->OnClickUp().Subscribe(this, [this] { OnRunClick(); });
    rewardButton->OnClickUp().Subscribe(this, [this] { OnRewardClick(); });
    rankingButton->OnClickUp().Subscribe(this, [this] { OnRankingClick(); });
    partyButton->OnClickUp().Subscribe(this, [this] { OnPartyClick(); });
    bonusButton->OnClickUp().Subscribe(this, [this] { OnBonusClick(); });
    weeklyCountCheckBox->OnClickUp().Subscribe(this, [this] { OnCheckBoxClick(); });
    Broker::Receive<UpdateGuildRaidEntity>().Subscribe(this, [this] { UpdateRemainingCounts(); });
    tabGroup->OnUpdateSelectButton().Subscribe(
        this, [this](const Handle<CommonPushButton>& button) { SelectTab(IndexOf(tabGroup->Buttons(), button)); });
    historyScroll->Initialize();
    rankingScroll->Initialize();
    remainingChallengeCountObject->SetActive(false);
    // With a duration of 0 the zeros are written at once, which gives the first real count-up a
    // number to start from.
    StartCountAnimation(0, 0, 0);
    const auto guild = EntityRepository::GetOrNull<GuildEntity>();
    groupNameText->Format(guild && guild->Guild ? guild->Guild->name : std::string());
    UpdateRunButton();
    SetupBuffMemoria();
    UpdateRemainingCounts();
    UpdateClocks();
    // Runs on real time for as long as the view lives. The check for a status makes it idle before
    // Setup and after the round's end, without having to unsubscribe.
    Streams::Interval(1, TimeMode::Real).Subscribe(this, [this](int64_t) {
        if (status)
            OnTick();
    });
}

void GuildRaidTop::Setup(Ref<GuildRaidStatusResponse> newStatus, bool isBattlePlayed)
{
    // The status and its end time come first, since the lists, button, bonus and clocks below all
    // read them.
    status = std::move(newStatus);
    finishedAt = ServerDateOrDefault(status->info->battle_finished_at);
    if (const auto boss = BossRow(status->boss->boss_id)) {
        bossNameText->SetText(boss->Name);
        bossThumbnail->Setup(boss->AvatarId, boss->UnitType);
    } else {
        bossNameText->SetText({});
    }
    SetupLists(isBattlePlayed);
    UpdateRunButton();
    SetupBuffMemoria();
    UpdateRemainingCounts();
    // The count goes on from the numbers now shown, so a second Setup after a battle counts up
    // from the old damage instead of from zero.
    StartCountAnimation(status->boss->total_damage, status->boss->total_hp, countUpDuration);
    RestartTweens(inTopAnimationId);
    UpdateCheckBox();
    UpdateClocks();
}

// Takes in again what may have changed while another view was open, the deck and the stored
// setting, without touching the lists or restarting the count-up.
void GuildRaidTop::UpdateTop()
{
    SetupBuffMemoria();
    UpdateCheckBox();
}

// Finds the memorias whose skills help against this boss. The boss and round give tags, the tags
// give the mode groups of the guild raid, and a skill counts when its group is one of these. From
// that come the bonus percentage, the badge on the party button, the slots shown as matched and
// the ids handed to the party view.
void GuildRaidTop::SetupBuffMemoria()
{
    if (!status)
        return;
    const int bossId = status->boss->boss_id;
    const auto round = static_cast<GuildRaidRoundType>(status->info->round);
    const std::vector<int> tags = Select(Table<GuildRaidBossTagSettingData>().Where([&](const auto& row) {
        return row.Round == round && row.GuildRaidBossId == bossId;
    }),
                                         &GuildRaidBossTagSettingData::TagId);
    const std::vector<int> groups = Select(Table<MemoriaModeSettingData>().Where([&](const auto& row) {
        return row.GameMode == GameMode::guild_raid && Contains(tags, row.Value);
    }),
                                           &MemoriaModeSettingData::GameModeGroupId);

    struct DeckMemoria {
        int id = 0;
        MemoriaSlotType slot{};
    };
    // Entries with id 0 are left out, so an empty slot is never taken for an equipped memoria.
    std::vector<DeckMemoria> deckMemorias;
    if (const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->GetDeck(GameMode::guild_raid))
        for (const auto& memoria : deck->PlayerDeck()->player_deck_memorias)
            if (memoria->memoria_id != 0)
                deckMemorias.push_back({memoria->memoria_id, static_cast<MemoriaSlotType>(memoria->slot_type)});
    const auto isInDeck = [&](int id) {
        return Any(deckMemorias, [id](const DeckMemoria& memoria) { return memoria.id == id; });
    };

    bonusMemorias.clear();
    float sum = 0;
    for (const auto& memoria : EntityRepository::Get<MemoriaEntity>()->Memorias()) {
        for (const auto& mapping : memoria->SkillMappings()) {
            const auto skill = mapping->Skill();
            if (mapping->IsOutOfDate() || !skill || !Contains(groups, skill->GameModeGroupId))
                continue;
            // Added before the deck is looked at, so the list also holds memorias that are not
            // equipped. A memoria with two matching skills is in it twice, which does no harm to
            // the lookups with Contains below.
            bonusMemorias.push_back(mapping->MemoriaId);
            if (!isInDeck(mapping->MemoriaId))
                continue;
            const auto effect = Table<MemoriaSkillEffectData>().FirstWhere(&MemoriaSkillEffectData::MemoriaSkillId,
                                                                           mapping->MemoriaSkillId);
            // Only equipped memorias get this far, and each matching skill adds its own value, so
            // two skills of one memoria both count. A skill without an effect row or a parameter
            // bonus adds nothing.
            if (const auto up = effect ? effect->ParameterUp() : nullptr)
                sum += up->Value;
        }
    }

    // The badge means that some slot type has a bonus memoria to offer but none equipped. With
    // bonus memorias for type_a and type_c and only the type_a one in the deck, matched holds
    // type_a and the badge is on.
    bool isBadge = false;
    std::vector<MemoriaSlotType> matched;
    for (const MemoriaSlotType slot :
         {MemoriaSlotType::type_a, MemoriaSlotType::type_b, MemoriaSlotType::type_c, MemoriaSlotType::type_d}) {
        const auto bonusOfSlot = Table<MemoriaData>().Where(
            [&](const MemoriaData& row) { return row.MemoriaSlotType == slot && Contains(bonusMemorias, row.Id); });
        // A slot type without any bonus memoria neither matches nor raises the badge, as there is
        // nothing to equip there.
        if (bonusOfSlot.empty())
            continue;
        const bool isEquipped = Any(deckMemorias, [&](const DeckMemoria& memoria) {
            // Both the deck slot and the memoria's own slot type must be this one.
            return memoria.slot == slot && Any(bonusOfSlot, [&](const auto& row) { return row->Id == memoria.id; });
        });
        if (isEquipped)
            matched.push_back(slot);
        else
            isBadge = true;
    }
    // The values are fractions: 0.05 and 0.1 add up to 0.15 and are shown as 15.
    memoriaBonusUpText->Format(sum * 100);
    memoriaBonusUpText->SetColor(sum > 0 ? memoriaBonusUpColor : memoriaBonusNoneColor);
    partyButtonMemoriaBadge->SetActive(isBadge);
    memoriaBonusSlot->Setup(tags, matched);
}

void GuildRaidTop::UpdateCheckBox()
{
    weeklyCountCheckBox->SetStateOn(IsSkipWeeklyCountCheckDialog(), true);
}

void GuildRaidTop::UpdateRunButton()
{
    // The inactive colour is the default, so each early return below leaves the button in it. The
    // colour does not stop taps: OnRunClick answers them with a toast that gives the reason.
    runButton->SetColor(false);
    if (!status)
        return;
    const GuildRaidInfo& info = *status->info;
    remainingChallengeCountObject->SetActive(info.can_join_battle);
    battleJoinableAtObject->SetActive(!info.can_join_battle);
    if (!info.can_join_battle) {
        battleJoinableAtText->Format(TimeUtility::GetRemainingTimeString(ServerDateOrDefault(info.battle_joinable_at)));
        return;
    }
    // Either kind of attempt is enough: 0 daily and 2 weekly ones still light the button.
    runButton->SetColor(info.remaining_challenge_count >= 1 || info.remaining_weekly_challenge_count > 0);
}

// These numbers come from the raid entity and follow its update message, whereas the run button
// and OnRunClick go by the counts in the status. Without an entity both show 0 in the colour for
// no attempts.
void GuildRaidTop::UpdateRemainingCounts()
{
    const auto raid = EntityRepository::GetOrNull<GuildRaidEntity>();
    const int daily = raid ? raid->RemainingDailyCount() : 0;
    const int weekly = raid ? raid->RemainingWeeklyCount() : 0;
    remainingDailyChallengeCountText->Format(daily);
    remainingDailyChallengeCountText->SetColor(daily <= 0 ? cantChallengeCountColor : Color::White());
    remainingWeeklyChallengeCountText->Format(weekly);
    remainingWeeklyChallengeCountText->SetColor(weekly <= 0 ? cantChallengeCountColor : Color::White());
}

// Empty without a status or for a round that is neither half, so OnTick has to read it before it
// drops the status.
std::string GuildRaidTop::RoundKey() const
{
    if (!status)
        return {};
    switch (static_cast<GuildRaidRoundType>(status->info->round)) {
    case GuildRaidRoundType::FirstHalf: return timeCategoryFirstTextKey;
    case GuildRaidRoundType::SecondHalf: return timeCategorySecondTextKey;
    }
    return {};
}

std::string GuildRaidTop::WeekdayText(DateTimeOffset time)
{
    // The order must follow DayOfWeek, which counts from Sunday as 0.
    static constexpr const char* Names[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    return Names[static_cast<int>(time.DayOfWeek())];
}

void GuildRaidTop::UpdateClocks()
{
    const DateTimeOffset now = ServerDateTime::Now();
    // Held at zero once the end has passed, so the countdown never shows negative parts.
    const TimeSpan left = finishedAt > now ? finishedAt - now : TimeSpan();
    // Days are not shown: a span of more than a day shows its hours of the last day alone.
    timeText->Format(left.Hours(), left.Minutes(), left.Seconds());
    timeCategoryText->SetLocalizationKey(RoundKey());
    nowDayText->Format(now, WeekdayText(now));
    nowTimeText->Format(now);
}

void GuildRaidTop::OnTick()
{
    const DateTimeOffset now = ServerDateTime::Now();
    // The very moment of the end already counts as ended. While a battle is starting or a reward
    // effect plays, the ending waits for a later tick, so the dialog does not cut into either.
    if (!(finishedAt > now) && !isPlayingRewardEffect && !isStartingBattle) {
        const std::string roundName = LocalizationText::Get(RoundKey());
        // Dropping the status makes this branch run once per round, since the interval skips
        // OnTick without one, and it turns taps away until Setup brings a new status.
        status = nullptr;
        RestartTweens(outTopAnimationId);
        const auto box = New<CommonDialogProperties>();
        box->SetTitle(LocalizationText::Get(updateDialogTitleLocalizationKey));
        box->SetMessage(LocalizationText::Format(updateDialogMessageLocalizationKey, roundName));
        box->SetAnyButton(LocalizationText::Get(updateDialogOkButtonLocalizationKey));
        box->SetViewName(std::string(ViewNames::TownGuildRaid));
        box->SetIsMountDialog(false);
        ViewDirector::Current()
            .Push(ViewNames::CommonDialog, box)
            .OnResult(this, [this](const PopCommonDialogProperties& answer) {
                if (answer.ClickButtonType() == ViewButtonType::Primary)
                    goingOn.Publish();
            });
        TownBroker::CurrentOrGlobal().Publish(GuildRaidStatusResumeUpdateMessage{});
    }
    UpdateClocks();
}

void GuildRaidTop::StartCountAnimation(int64_t now, int64_t max, float duration)
{
    // Judged by the target numbers and not by the rising ones, so the mark and colour change as
    // the count-up begins.
    const bool isAchieved = now >= max;
    dayScoreAchievementObj->SetActive(isAchieved);
    scoreNowText->SetColor(isAchieved ? scoreNowAchieveColor : Color::White());
    // Emptied first, so that it holds the tweens of the latest count alone.
    counting.clear();
    CountUp(scoreNowText, now, duration);
    CountUp(scoreMaxText, max, duration);
    // The fraction is taken in floating point: damage and HP are far beyond what a float holds exactly.
    const float fill =
        max < 1 ? 0.0f : static_cast<float>(std::min(static_cast<double>(now) / static_cast<double>(max), 1.0));
    counting.push_back(Tweens::Property(this, scoreLineImage, &Image::FillAmount, &Image::SetFillAmount, fill, duration)
                           .SetEase(Ease::OutQuad));
}

void GuildRaidTop::CountUp(const Handle<UILocalizationText>& text, int64_t target, float duration)
{
    // Read from the text itself, so a count that begins while another is under way goes on from
    // the number on show.
    const int64_t start = ShownNumber(text);
    if (duration <= 0)
        return text->Format(target);
    counting.push_back(Tweens::Value(this, 0, 1, duration, [text, start, target](float progress) {
                           const double value = static_cast<double>(start) +
                                                static_cast<double>(target - start) * static_cast<double>(progress);
                           // The last step writes the target itself, because a double cannot hold
                           // every large 64-bit number exactly. Before that, going from 100 to 300
                           // shows 200 at progress 0.5.
                           text->Format(progress >= 1 ? target : static_cast<int64_t>(value));
                       }).SetEase(Ease::OutQuad));
}

int64_t GuildRaidTop::ShownScore() const
{
    // During a count-up this is the number reached so far, not the status's total.
    return ShownNumber(scoreNowText);
}

// Index of the first hit made before the current raid day began, or -1 when all hits belong to it
// or there are none. The times must run from newest to oldest, or the first match would not be the
// dividing line.
int GuildRaidTop::SeparationIndex(const std::vector<DateTimeOffset>& attackedAt, DateTimeOffset now, int resetHour)
{
    DateTimeOffset boundary{now.Date().AddHours(resetHour), now.Offset()};
    // Before the reset hour the raid day is still yesterday's. With a reset at 4 and now at 03:00,
    // the day began 23 hours ago, so hits 1, 22 and 24 hours old give index 2.
    if (now.Hour() < resetHour)
        boundary = boundary.AddDays(-1);
    const double sinceBoundary = (now - boundary).TotalSeconds();
    // Strictly greater: a hit at the exact moment of the reset belongs to the new day.
    for (size_t i = 0; i < attackedAt.size(); ++i)
        if ((now - attackedAt[i]).TotalSeconds() > sinceBoundary)
            return static_cast<int>(i);
    return -1;
}

void GuildRaidTop::SetupLists(bool isBattlePlayed)
{
    const DateTimeOffset now = ServerDateTime::Now();
    // A copy that the cell callback keeps, so cells can still be filled while scrolling after
    // OnTick has dropped the status. The rankings below are copied for the same reason.
    const std::vector<Ref<GuildRaidDamageLog>> logs = status->OrderedDamageLogs;
    separationCellIndex = SeparationIndex(Select(logs, &GuildRaidDamageLog::AttackedAt), now, resetHour);
    std::vector<Vector2> sizes;
    // The cell at the day's dividing line has its own size, and the callback below passes the same
    // height on, so sizes and logs must keep the same order and length.
    for (size_t i = 0; i < logs.size(); ++i)
        sizes.push_back(static_cast<int>(i) == separationCellIndex ? lineAddHistoryThumbnailSize
                                                                   : defaultHistoryThumbnailSize);
    historyScroll->BindCells(sizes, [this, logs, sizes](InfiniteGridCell& cell) {
        const size_t i = static_cast<size_t>(cell.Index());
        const GuildRaidDamageLog& log = *logs.at(i);
        dynamic_cast<GuildRaidProfileThumbnail&>(cell).SetupHistory(
            *log.attack_player, log.AttackedAt, log.damage, IsMyself(log.attack_player),
            static_cast<int>(i) == separationCellIndex, sizes.at(i).y);
    });
    historyScroll->Refresh(true);
    historyEmpty->SetActive(logs.empty());

    const std::vector<Ref<GuildRaidDailyMaxDamageRanking>> rankings = status->daily_max_damage_rankings;
    rankingScroll->BindCells(static_cast<int>(rankings.size()), [rankings](InfiniteGridCell& cell) {
        const GuildRaidDailyMaxDamageRanking& row = *rankings.at(static_cast<size_t>(cell.Index()));
        dynamic_cast<GuildRaidProfileThumbnail&>(cell).SetupRanking(*row.attack_player, row.AttackedAt, row.damage,
                                                                    IsMyself(row.attack_player), row.ranking);
    });
    rankingScroll->Refresh(true);
    rankingEmpty->SetActive(rankings.empty());

    // After a battle the history opens first, where the new hits are listed; otherwise the ranking
    // does.
    const int tab = ToInt(isBattlePlayed ? ScrollTabType::History : ScrollTabType::Ranking);
    tabGroup->SelectedIndex(tab);
    // Called directly too, so the right list shows even if setting the index on the group
    // announces nothing.
    SelectTab(tab);

    // 0 stands for having no place, whether the record is missing or holds 0 itself, and shows the
    // default text.
    const int myRanking = status->my_daily_max_damage_ranking ? status->my_daily_max_damage_ranking->ranking : 0;
    myRankingValue->SetText(myRanking == 0 ? LocalizationText::Get(defaultMyRanking) : std::to_string(myRanking));
}

void GuildRaidTop::SelectTab(int index)
{
    // At most one list shows; an index that is neither tab hides both.
    rankingScrollObj->SetActive(index == ToInt(ScrollTabType::Ranking));
    historyScrollObj->SetActive(index == ToInt(ScrollTabType::History));
}

void GuildRaidTop::RestartTweens(std::string_view id)
{
    // Inactive objects are included, so tweens under the list that is hidden at the moment restart
    // as well.
    for (const auto& tween : GetComponentsInChildren<TweenAnimation>(Inactive::Include))
        tween->RestartById(id);
}

// The shared gate of the button handlers. The check for a running transition keeps a quick second
// tap from pushing another view.
bool GuildRaidTop::IsClickable() const
{
    return status && !isStartingBattle && !isPlayingRewardEffect && !ViewDirector::Current().IsTransitionRunning();
}

void GuildRaidTop::StartBattle(int consumeType)
{
    // Set before the message goes out, so whatever handles it already finds taps refused and the
    // round's ending held back.
    isStartingBattle = true;
    TownBroker::CurrentOrGlobal().Publish(
        GuildRaidBattleStartMessage{static_cast<GuildRaidChallengeCountConsumeType>(consumeType)});
}

// Daily attempts are used up before weekly ones. With 1 daily and 2 weekly left, the battle takes
// the daily one without asking; with 0 and 2 it takes a weekly one, after a confirmation unless
// the player has switched that off.
void GuildRaidTop::OnRunClick()
{
    if (!IsClickable())
        return;
    const GuildRaidInfo& info = *status->info;
    if (!info.can_join_battle)
        return ShowToast(this, LocalizationText::Get(cantJoinToastTextFormat));
    if (info.remaining_challenge_count >= 1)
        return StartBattle(ToInt(GuildRaidChallengeCountConsumeType::daily));
    if (info.remaining_weekly_challenge_count < 1)
        return ShowToast(this, LocalizationText::Get(notChallengeCountTextKey));
    if (IsSkipWeeklyCountCheckDialog())
        return StartBattle(ToInt(GuildRaidChallengeCountConsumeType::weekly));
    const auto confirm = New<GuildRaidWeeklyCountConfirmDialogProperties>();
    confirm->WeeklyCount = info.remaining_weekly_challenge_count;
    ViewDirector::Current()
        .Push(ViewNames::TownGuildRaidWeeklyCountConfirmDialog, confirm)
        .OnResult(this, [this](const PopGuildRaidWeeklyCountConfirmDialogProperties& answer) {
            if (answer.ClickButtonType != ViewButtonType::Primary)
                return;
            StartBattle(ToInt(GuildRaidChallengeCountConsumeType::weekly));
            goingOn.Publish();
        });
}

void GuildRaidTop::OnCheckBoxClick()
{
    // A refused tap still sets the box again from the stored setting, so what it shows and what is
    // stored stay the same.
    if (!IsClickable())
        return UpdateCheckBox();
    const bool isSkip = !IsSkipWeeklyCountCheckDialog();
    SetIsSkipWeeklyCountCheckDialog(isSkip);
    UpdateCheckBox();
    ShowToast(this,
              LocalizationText::Get(isSkip ? skipWeeklyCountCheckDialogTextKey : showWeeklyCountCheckDialogTextKey));
}

void GuildRaidTop::OnRewardClick()
{
    if (!IsClickable())
        return;
    const auto boss = BossRow(status->boss->boss_id);
    // The experience, points and picture come from the boss's row, so without one the view is not
    // opened.
    if (!boss)
        return;
    const auto guild = EntityRepository::GetOrNull<GuildEntity>();
    const auto reward = New<TownGuildRaidRewardConfirmationProperties>();
    reward->SetBossId(status->boss->boss_id);
    reward->SetScheduleId(status->schedule->schedule_id);
    reward->SetBossAvatarId(boss->AvatarId);
    reward->SetGroupExperience(boss->Experience);
    reward->SetGroupPoint(boss->Point);
    reward->SetBossDamage(status->boss->total_damage);
    reward->SetBossHp(status->boss->total_hp);
    reward->SetGroupName(guild && guild->Guild ? guild->Guild->name : std::string());
    reward->SetGroupLeaderName(guild ? guild->LeaderName : std::string());
    ViewDirector::Current().Push(ViewNames::TownGuildRaidRewardConfirmation, reward);
}

void GuildRaidTop::OnRankingClick()
{
    if (IsClickable())
        ViewDirector::Current().Push(ViewNames::TownGuildRaidRanking);
}

void GuildRaidTop::OnPartyClick()
{
    if (!IsClickable())
        return;
    const auto party = New<TownMemberPartySelectProperties>();
    party->SetGameMode(ToInt(GameMode::guild_raid));
    // Holds every matching memoria found by SetupBuffMemoria, equipped or not.
    party->SetMemoriaIds(bonusMemorias);
    ViewDirector::Current().Push(ViewNames::TownMemberPartySelect, party);
}

void GuildRaidTop::OnBonusClick()
{
    if (!IsClickable())
        return;
    const auto bonus = New<LimitedBonusProperties>();
    bonus->SetTabType(LimitedBonusTabType::GuildRaid);
    ViewDirector::Current().Push(ViewNames::TownLimitedBonus, bonus);
}

// Does nothing while an effect is already playing or without a status. The routine does not wait
// for the ranking effect: it can end while the canvas still plays, and isPlayingRewardEffect tells
// when all is over.
Routine GuildRaidTop::StartRewardEffect(bool isFirst)
{
    if (isPlayingRewardEffect || !status)
        co_return;
    isPlayingRewardEffect = true;
    // Holds back the rank-up notice until FinishRewardEffect sends the same message with false, so
    // both paths below have to end there.
    Broker::Publish(PlayerRankUpSuppressMessage{{this, true}});
    if (isFirst && status->info->is_show_ranking_reward_dialog && rankingEffectCanvas)
        rankingEffectCanvas->Play(Owner(this).Guard([this] { FinishRewardEffect(); }));
    else
        FinishRewardEffect();
}

void GuildRaidTop::FinishRewardEffect()
{
    if (status && status->info->is_show_reward_dialog) {
        // A missing boss row skips just the reward view; the release of the notice and the flags
        // below still has to happen.
        if (const auto boss = BossRow(status->boss->boss_id)) {
            const auto reward = New<TownGuildRaidMissionRewardProperties>();
            reward->SetBossId(boss->Id);
            reward->SetGroupExperience(boss->Experience);
            reward->SetGroupPoint(boss->Point);
            ViewDirector::Current().Push(ViewNames::TownGuildRaidMissionReward, reward);
        }
    }
    // Sent after the reward view has been pushed, so the rank-up notice is not let through ahead
    // of it.
    Broker::Publish(PlayerRankUpSuppressMessage{{this, false}});
    // Ends the block that StartBattle set up, so taps and the check for the round's end work
    // again.
    isStartingBattle = false;
    isPlayingRewardEffect = false;
}

REGISTER_COMPONENT(GuildRaidTop);

} // namespace Orvel::Guild
