/*
 * Drives the card that leads into the guild war. OnWake leaves it refused and wires taps and
 * messages; Setup then takes the war data of a battle list answer, drops the timers of the
 * previous set-up, and lets SetupState decide about entry and SetEditButton about the deck. Both
 * leave their verdict in members that the tap handlers read later: isEnabled with toastText for
 * the entry, editToastText for the deck. Timers change these members when a period starts or ends,
 * without a new answer. A permitted tap on the entry opens the war map when there is a battle
 * group, otherwise the class information.
 */
#include "town/menu/battle_button_gvg.h"

#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/menu/menu_wiring.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/objects/component_locator.h"
#include "core/settings/stored_settings_keys.h"
#include "core/system/game_calendar.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings_json.h"
#include "masterdata/common_setting.h"
#include "masterdata/localization_text.h"
#include "messages/badge_messages.h"
#include "messages/global_menu_messages.h"
#include "messages/unit_messages.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "town/gvg/gvg_map_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_layer_queue.h"
#include "view/view_names.h"

namespace Orvel {

namespace {

constexpr std::string_view NotOpenToday = "BattleButtonGvg-04";
constexpr std::string_view PreparingForMatching = "BattleButtonGvg-05";
constexpr std::string_view NotOpenTodayToast = "BattleButtonGvg-06";
constexpr std::string_view NotMatchingToast = "BattleButtonGvg-07";
constexpr std::string_view PreparingForMatchingToast = "BattleButtonGvg-08";
constexpr std::string_view KeptResult = "BattleButtonGvg-10";
constexpr std::string_view MaintenanceToast = "BattleButtonGvg-11";
constexpr std::string_view ConquerStandbyToast = "BattleButtonGvg-12";
constexpr std::string_view ConquerAggregationToast = "BattleButtonGvg-13";
constexpr std::string_view RegularHolidayToast = "BattleButtonGvg-14";
constexpr std::string_view SuspensionWeekToast = "BattleButtonGvg-15";
constexpr std::string_view GuildJoinToEditToast = "BattleButtonGvg-16";
constexpr std::string_view UneditableToast = "BattleButtonGvg-17";

/// When the player was last told that the guild had not qualified.
struct NotMatchingDialogFirstLook {
    int seasonId = 0;
    int weekNumber = 0;
    int guildId = 0;
    FIELDS(seasonId, weekNumber, guildId)

    static NotMatchingDialogFirstLook Current()
    {
        // A missing season counts as id 0, but the guild is read without a check, so the player
        // must be in one when this is called.
        const auto war = EntityRepository::Get<GvgEntity>();
        return {war->CurrentSeason ? war->CurrentSeason->id : 0, war->CurrentWeekNumber,
                EntityRepository::Get<GuildEntity>()->Guild->guild_id};
    }

    // Compares the stored record with the present. A record of season 3, week 2, guild 7 read in
    // week 3 differs, so the notice is due again; a change of season or guild has the same effect.
    // Between seasons the answer is false whatever was stored.
    bool IsFirstLook() const { return EntityRepository::Get<GvgEntity>()->CurrentSeason && *this != Current(); }
    bool operator==(const NotMatchingDialogFirstLook&) const = default;
};

bool IsGuildJoined()
{
    return EntityRepository::Get<GuildEntity>()->IsGuildJoined();
}

// The suspension week wins over the Sunday text, so a Sunday inside such a week still names the
// week. The range is inclusive: a start on the 3rd is shown as the 3rd to the 9th, which is start
// plus six days.
std::string SuspensionToast(const GvgSchedule& schedule)
{
    if (schedule.IsWithinSuspensionWeek(ServerDateTime::Now())) {
        const DateTimeOffset start = schedule.GetCurrentSuspensionWeek();
        return LocalizationText::Format(SuspensionWeekToast, start, start.AddDays(6));
    }
    const bool isSunday = GameCalendar::CurrentDayOfWeek() == DayOfWeek::Sunday;
    return LocalizationText::Get(isSunday ? RegularHolidayToast : NotOpenTodayToast);
}

void OpenMap(GvgEntity& war)
{
    // Both messages go out before the early return below, so the menu and the list close even when
    // the map is already on top and stays there.
    Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = false});
    Broker::Publish(OpenBattleListMessage{false});
    // The map is kept only if it shows the player's own tour. With another tour on top, it is
    // replaced by one for the own battle group.
    if (MenuWiring::IsTopView(ViewNames::TownGvgMap) && war.IsOwnTour)
        return war.UpdateBadge();

    const auto arguments = New<GvgMapProperties>();
    arguments->SetBattleGroupId(war.BattleGroupId);
    ViewDirector::Current().Replace(0, ViewNames::TownGvgMap, arguments);
}

void OpenClassInformation(const GvgEntity& war)
{
    const auto seen =
        StoredSettingsJson::GetPrefs<NotMatchingDialogFirstLook>(StoredSettingsKeys::GvgNotMatchingDialogFirstLook());
    // The order of the tests matters: IsFirstLook reads the guild, so membership is checked first.
    // A player in a guild with no stored record falls through to the notice, as does one whose
    // record is out of date.
    if (!IsGuildJoined() || (seen && !seen->IsFirstLook())) {
        ViewDirector::Current().Push(ViewNames::TownGvgClassInformationDialog);
        return;
    }

    const auto box = New<CommonDialogProperties>();
    box->SetTitle(LocalizationText::Get("TownGvgNotMeetParticipationConditionsDialog-Title"));
    box->SetMessage(LocalizationText::Format("TownGvgNotMeetParticipationConditionsDialog-Message",
                                             ToValue(CommonSettingType::gvg_participation_threshold_guild_point),
                                             war.LastWeekGuildPoint));
    box->SetBackButton(LocalizationText::Get("dialog_button_ok"));
    const Ref<View> notice = ViewDirector::CreateView(ViewNames::CommonDialog, box);
    // The record is written when the notice is answered with its back button, not when it is
    // shown. Closed in another way, it leaves the old record and can appear again at the next tap.
    notice->OnResult(Forever, [](const PopCommonDialogProperties& answer) {
        if (answer.ClickButtonType() == ViewButtonType::Back)
            StoredSettingsJson::SetPrefs(StoredSettingsKeys::GvgNotMatchingDialogFirstLook(),
                                         NotMatchingDialogFirstLook::Current());
    });

    // The notice is queued ahead of the class information, so the player reads why the guild is
    // not taking part before the general dialog.
    const auto queue = ComponentLocator::Create<ViewLayerQueue>();
    queue->Enqueue(notice);
    queue->Enqueue(ViewNames::TownGvgClassInformationDialog, nullptr);
    queue->Dequeue();
}

} // namespace

void BattleButtonGvg::OnWake()
{
    MenuWiring::OnTap(this, gvgButton, [this] { OnClickMode(); });
    MenuWiring::OnTap(this, editButton, [this] { OnClickEdit(); });
    // A hidden card ignores this message. It catches up at the next Setup, which ends with
    // UpdateBadges.
    MenuWiring::OnAny<UpdateGvgBadgeMessage>(this, [this] {
        if (IsActiveInHierarchy())
            UpdateBadges();
    });
    Broker::Receive<UpdateAllUnitDeckMessage>().Subscribe(this, [this](const UpdateAllUnitDeckMessage& message) {
        if (message.DeckType == AllUnitDeckType::gvg)
            UpdateBadges();
    });
    // Until the first Setup there is no label, no entry and no usable edit button. The toast is
    // still empty too, so an early tap on the entry does nothing.
    notOpen->SetActive(false);
    notOpenText->SetDirectText("");
    SetOpen(false);
    SetEditButton(false, nullptr);
}

void BattleButtonGvg::Setup(const BattleListResponseGvg& war)
{
    if (const auto& season = war.current_season) {
        // EndAt is treated as exclusive, so the last day shown is the one before: an end on the
        // 15th is displayed as the 14th. A default EndAt is passed on without the subtraction.
        // With no season at all, the text keeps its former content.
        const DateTimeOffset lastDay = season->EndAt == DateTimeOffset() ? season->EndAt : season->EndAt.AddDays(-1);
        seasonPeriodText->Format(season->StartAt, lastDay);
    }
    const GvgSchedule& schedule = *war.schedule;
    declareWarPeriodText->Format(schedule.DeclareWarStartAt, schedule.DeclareWarEndAt);
    conquerPeriodText->Format(schedule.ConquerStartAt, schedule.ConquerEndAt);

    const GvgTourStatusType status = war.TourStatusType();
    // Must come before SetupState and SetEditButton, since both may add timers to this lifetime.
    // Dropped later, the new timers would be lost; not dropped, those of the old schedule could
    // still reopen the entry or recolour the edit button.
    timers.DropAll();
    SetupState(status, schedule);
    SetEditButton(status == GvgTourStatusType::active, war.schedule);
    information->SetActive(status != GvgTourStatusType::out_of_season);
    lockInformation->SetActive(status == GvgTourStatusType::out_of_season);
    informationTime->SetActive(status != GvgTourStatusType::keep_result);
    UpdateBadges();
}

// Settles the entry's label, toast and open state for one status. Pre-matching is tested before
// the switch and overrides two statuses; the others are handled as usual even while it runs.
void BattleButtonGvg::SetupState(GvgTourStatusType status, const GvgSchedule& schedule)
{
    using enum GvgTourStatusType;
    // Active and maintenance rows leave the label as an earlier set-up left it.
    if (schedule.is_pre_matching && (status == active || status == condition_unmet)) {
        ShowNotOpen(PreparingForMatching);
        return Refuse(LocalizationText::Format(PreparingForMatchingToast, schedule.PreMatchingEndAt));
    }

    switch (status) {
    case active:
        // On an active day the entry is closed during these two periods and a timer reopens it at
        // the end of the one found. Standby is tested first, so it decides if both apply.
        if (schedule.IsWithinPeriodOfStandbyConquer())
            return RefuseUntil(schedule.StandbyConquerEndAt, ConquerStandbyToast);
        if (schedule.IsWithinPeriodOfAggregate())
            return RefuseUntil(schedule.AggregateEndAt, ConquerAggregationToast);
        return SetOpen(true);
    case out_of_season:
        notOpen->SetActive(false);
        notOpenText->SetDirectText("");
        // The empty toast makes OnClickMode ignore the tap silently.
        return Refuse("");
    case suspension: ShowNotOpen(NotOpenToday); return Refuse(SuspensionToast(schedule));
    case condition_unmet: ShowNotOpen(NotOpenToday); return Refuse(LocalizationText::Get(NotMatchingToast));
    // The one status here that shows the label and still lets the player in.
    case keep_result: ShowNotOpen(KeptResult); return SetOpen(true);
    case maintenance: return Refuse(LocalizationText::Get(MaintenanceToast));
    default: ShowNotOpen(NotOpenToday); return Refuse(LocalizationText::Get(NotOpenTodayToast));
    }
}

void BattleButtonGvg::Refuse(std::string toast)
{
    toastText = std::move(toast);
    SetOpen(false);
}

// The toast stays in toastText after the timer has fired. That does no harm, because OnClickMode
// looks at it only while isEnabled is false.
void BattleButtonGvg::RefuseUntil(DateTimeOffset endAt, std::string_view toastKey)
{
    Refuse(LocalizationText::Get(toastKey));
    MenuWiring::RunAt(&timers, endAt, [this] { SetOpen(true); });
}

void BattleButtonGvg::SetOpen(bool isOpen)
{
    isEnabled = isOpen;
    gvgButton->SetColor(isOpen);
}

void BattleButtonGvg::ShowNotOpen(std::string_view key)
{
    notOpen->SetActive(true);
    notOpenText->SetLocalizationKey(key);
}

// Starts from a clean verdict, then fixes the deck now, plans to fix it later, or does nothing if
// the fixed period is over. A null schedule, as OnWake passes, disables the button altogether.
// Runs after timers.DropAll in Setup, as it may add a timer.
void BattleButtonGvg::SetEditButton(bool isActiveDay, const Ref<GvgSchedule>& schedule)
{
    editToastText.clear();
    editButton->SetInteractable(schedule != nullptr);
    if (!schedule)
        return;
    // Without a guild the button is greyed but still takes taps, so that OnClickEdit can tell the
    // player to join one.
    editButton->SetColor(IsGuildJoined());
    if (!IsGuildJoined() || !isActiveDay)
        return;
    if (schedule->IsWithinPeriodOfDeckFixed())
        FixDeck(*schedule);
    else if (ServerDateTime::Now() < schedule->DeckFixedStartAt)
        MenuWiring::RunAt(&timers, schedule->DeckFixedStartAt, [this, schedule] { FixDeck(*schedule); });
}

// Reached directly or from the timer that waits for the start. The filled text is what blocks
// OnClickEdit; the colour is only the visible sign, so the two are changed together here and again
// at the end.
void BattleButtonGvg::FixDeck(const GvgSchedule& schedule)
{
    editToastText = LocalizationText::Format(UneditableToast, schedule.DeckFixedStartAt, schedule.DeckFixedEndAt);
    editButton->SetColor(false);
    MenuWiring::RunAt(&timers, schedule.DeckFixedEndAt, [this] {
        editToastText.clear();
        editButton->SetColor(true);
    });
}

void BattleButtonGvg::UpdateBadges()
{
    const auto war = EntityRepository::Get<GvgEntity>();
    commonBadge->SetActive(war->IsGvgButtonBadge());
    goEditBadge->SetActive(war->IsGvgDeckEditBadge());
}

void BattleButtonGvg::OnClickMode()
{
    if (!isEnabled) {
        if (!toastText.empty())
            ShowToast(this, toastText);
        return;
    }
    const auto war = EntityRepository::Get<GvgEntity>();
    if (war->BattleGroupId != 0)
        OpenMap(*war);
    else
        OpenClassInformation(*war);
}

// Membership is checked at the tap rather than at set-up, and before the fixed period, so a player
// without a guild is told to join.
void BattleButtonGvg::OnClickEdit()
{
    if (!IsGuildJoined())
        return ShowLocalizedToast(this, GuildJoinToEditToast);
    if (!editToastText.empty())
        return ShowToast(this, editToastText);

    const auto arguments = New<AllUnitDeckEditProperties>();
    arguments->SetAllUnitDeckType(AllUnitDeckType::gvg);
    arguments->SetIsEditableDeck(true);
    arguments->SetCommentLocalizationKey("CommonAllUnitDeckEditLayer-GvgComment");
    ViewDirector::Current().Push(ViewNames::CommonAllUnitDeckEdit, arguments);
}

REGISTER_COMPONENT(BattleButtonGvg);

} // namespace Orvel
