/*
 * Drives the guild raid panel in the battle list. OnWake sets the locked or open state and
 * subscribes to the messages that can change it, while Setup refreshes the text and counts for
 * each opening of the list. SetEnabled handles the lock and UpdateCounts the numbers and the
 * badge, both from the entities held by the client, without a request.
 */
#include "town/guild/tamsu_web_parts.h"

#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_lock.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/localization_text.h"
#include "masterdata/table.h"
#include "messages/global_menu_messages.h"
#include "messages/guild_messages.h"
#include "messages/player_messages.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/guild_raid_entity.h"
#include "ui/effects/color_amount.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel {
namespace {

// A guild entity that has not been loaded counts as no guild, so the panel starts out locked.
bool IsInGuild()
{
    const auto guild = EntityRepository::GetOrNull<GuildEntity>();
    return guild && guild->IsGuildJoined();
}

} // namespace

void TamsuWebParts::OnWake()
{
    button->OnClickUp().Subscribe(this, [this] {
        // A locked panel hides its information, and takes no taps.
        if (information->IsActiveSelf())
            OnClick();
    });
    // The messages below tell of changes, so the state at waking has to be set by hand.
    SetEnabled(IsInGuild());
    Broker::Receive<UpdatePlayerEntityMessage>().Subscribe(this, [this] { SetEnabled(IsInGuild()); });
    // Her guild also changes with no change of her own record: let in by a guild's leaders or sent away, which the
    // battle list's answer tells as it opens, or joined or left on the guild's pages.
    Broker::Receive<UpdateGuildEntityMessage>().Subscribe(this, [this] { SetEnabled(IsInGuild()); });
    Broker::Receive<UpdateGuildRaidEntity>().Subscribe(this, [this] {
        if (IsInGuild())
            UpdateCounts();
    });
}

// Locking switches the badge off, but unlocking does not bring it back; that is left to
// UpdateCounts, which knows whether one is due.
void TamsuWebParts::SetEnabled(bool isEnabled)
{
    information->SetActive(isEnabled);
    lockedInformation->SetActive(!isEnabled);
    commonLock->SetActive(!isEnabled);
    if (isEnabled)
        return colorAmount->SetAmount(1);
    colorAmount->SetAmount();
    commonLock->Setup(CommonLock::LockType::Other, LocalizationText::Get(lockedLocalization));
    badge->SetActive(false);
}

void TamsuWebParts::Setup()
{
    // With no row for the first half, or outside its period, the text for the second half is
    // shown.
    const auto firstHalf = Table<GuildRaidRoundScheduleData>().FirstWhere(&GuildRaidRoundScheduleData::Round,
                                                                          GuildRaidRoundType::FirstHalf);
    const bool isFirstHalf = firstHalf && firstHalf->IsWithinPeriod();
    informationText->SetLocalizationKey(isFirstHalf ? firstHalfLocalization : secondHalfLocalization);
    UpdateCounts();
}

void TamsuWebParts::UpdateCounts()
{
    // Without a raid entity the count is 0 in the zero colour and the badge is off.
    const auto raid = EntityRepository::GetOrNull<GuildRaidEntity>();
    const int remaining = raid ? raid->RemainingDailyCount() : 0;
    // The order matters: `raid` is tested before its overview is read.
    badge->SetActive(IsInGuild() && raid && raid->ChallengeOverview->is_show_badge);
    remainingCountText->SetText(std::to_string(remaining));
    remainingCountText->SetColor(remaining > 0 ? Color::White() : zeroCountColor);
}

// If the raid's view is already on top, a message to the battle list is enough; replacing the view
// with itself would build it anew.
void TamsuWebParts::OnClick()
{
    ViewDirector& director = ViewDirector::Current();
    const Ref<View> top = director.TopView();
    if (top && top->Name() == ViewNames::TownGuildRaid)
        return Broker::Publish(OpenBattleListMessage{false});
    director.Replace(ViewNames::TownGuildRaid);
}

REGISTER_COMPONENT(TamsuWebParts);

} // namespace Orvel
