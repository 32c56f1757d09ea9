/*
 * Shows how many boss and lesson challenges are left, opens the dialogs that add more, and keeps
 * the player's choice to skip fights. The counts come from the produce entity at `Setup` and then
 * follow the update messages. The add buttons only publish a type, so whoever listens to that
 * stream decides what to open. The skip choice lives in which of two buttons is active, with a
 * copy in the device's settings, and each change by the player is broadcast as `ChangeSkipMode`.
 */
#include "town/produce/schedule/challenge_controls.h"

#include "common/dialogs/spend/add_count_properties.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/notices/common_lock.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "engine/storage/stored_settings.h"
#include "masterdata/tables/items/items.h"
#include "masterdata/tables/player/player_ranks.h"
#include "masterdata/tables/shop/vip.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_standing.h"
#include "network/entities/player/produce_entity.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Produce {

int RemainingChallengeCount(ProduceType type)
{
    const Ref<ProduceEntity> produce = EntityRepository::Get<ProduceEntity>();
    // The boss record can be absent. `Boss` then falls through to the last line, where it is not
    // `Lesson` and so gives 0.
    if (type == ProduceType::Boss && produce->Boss)
        return produce->Boss->RemainingChallengeCount();
    return type == ProduceType::Lesson ? produce->LessonStage->RemainingChallengeCount() : 0;
}

PushedView OpenAddChallengeDialog(ProduceType type)
{
    const bool isBoss = type == ProduceType::Boss;
    const auto ticket = Table<ConsumableItemData>().FirstWhere(
        &ConsumableItemData::EffectType, isBoss ? ConsumableItemEffectType::produce_boss_challenge_ticket
                                                : ConsumableItemEffectType::produce_lesson_stage_challenge_ticket);
    // A ticket that the table doesn't list and a ticket that the player has run out of both lead
    // to the coin dialog. With 3 boss tickets the item dialog opens, with 0 the coin dialog.
    if (ticket && ToPossession(ItemType::consumable_item, ticket->Id) > 0) {
        const auto arguments = New<CommonAddCountUsingItemDialogProperties>();
        arguments->SetDialogType(isBoss ? AddCountItemDialogType::ProduceBoss
                                        : AddCountItemDialogType::ProduceLessonStage);
        arguments->SetIsMountDialog(true);
        return ViewDirector::Current().Push(ViewNames::CommonAddCountUsingItemDialog, arguments);
    }
    const auto arguments = New<CommonAddCountUsingCoinDialogProperties>();
    arguments->SetDialogType(isBoss ? AddCountCoinDialogType::ProduceBoss : AddCountCoinDialogType::ProduceLessonStage);
    arguments->SetIsMountDialog(true);
    return ViewDirector::Current().Push(ViewNames::CommonAddCountUsingCoinDialog, arguments);
}

void RemainingChallenge::OnWake()
{
    Broker::Receive<UpdateProduceBossMessage>().Subscribe(this, [this](const UpdateProduceBossMessage& message) {
        // Updates that arrive while the widget is hidden are dropped. `Setup` reads the entity
        // afresh, so it has to run when the widget is shown again.
        if (IsActiveInHierarchy())
            bossCountText->Set(message.Boss->RemainingChallengeCount());
    });
    Broker::Receive<UpdateProduceLessonStageMessage>().Subscribe(
        this, [this](const UpdateProduceLessonStageMessage& message) {
            if (IsActiveInHierarchy())
                lessonCountText->Set(message.LessonStage->RemainingChallengeCount());
        });
    addBossChallengeButton->OnClickUp().Subscribe(this, [this] { askedForMore.Publish(ProduceType::Boss); });
    addLessonStageChallengeButton->OnClickUp().Subscribe(this, [this] { askedForMore.Publish(ProduceType::Lesson); });
}

void RemainingChallenge::Setup()
{
    const bool hasLessons = !IsLocked(PlayerRankBonusType::unlock_lesson);
    bossCountText->Set(RemainingChallengeCount(ProduceType::Boss));
    lessonRoot->SetActive(hasLessons);
    // While lessons are locked the conditional never makes the lookup, so the entity's lesson
    // record isn't touched for such a player.
    lessonCountText->Set(hasLessons ? RemainingChallengeCount(ProduceType::Lesson) : 0);
}

void ChallengeSkipButton::OnWake()
{
    // The values look crossed but aren't: `enableSkipButton` is the one shown while skipping is
    // on, so clicking it turns skipping off.
    enableSkipButton->OnClickUp().Subscribe(this, [this] { Choose(false); });
    disableSkipButton->OnClickUp().Subscribe(this, [this] { Choose(true); });
    lockButton->OnClickUp().Subscribe(this, [this] { ShowLocalizedToast(this, "ProduceSchedule-Toast-SkipUnlock"); });

    // Must be read before `IsUnlocked` is asked below. Against the initial 0, a player of VIP
    // level 0 would count as unlocked.
    unlockVipLevel = Table<VipBonusData>()
                         .FirstWhere(&VipBonusData::VipBonusType, VipBonusType::produce_skip_limited_battle_unlock)
                         ->VipLevel;
    // Calls `EnableSkip` and not `Choose`, so restoring the choice neither writes the setting nor
    // broadcasts a change. A stored "on" is shown as off while the VIP level is too low, but stays
    // stored.
    EnableSkip(IsUnlocked() && IsLiveSkip());
    commonLock->Setup(unlockVipLevel);
}

// Refreshes the lock alone; the on or off state is left as the player or `OnWake` set it.
void ChallengeSkipButton::Setup()
{
    lockButton->SetActive(!IsUnlocked());
}

// There is no separate flag to keep in step: the active button is the state, and `EnableSkip` is
// what changes it.
bool ChallengeSkipButton::IsEnableSkip() const
{
    return enableSkipButton->IsActiveSelf();
}

bool ChallengeSkipButton::IsLiveSkip()
{
    return StoredSettings::GetInt(StoredSettingsKeys::LiveSkip()) != 0;
}

// Reaching the level is enough: if the table says 5, level 4 is locked and level 5 is open.
bool ChallengeSkipButton::IsUnlocked() const
{
    return EntityRepository::Get<PlayerEntity>()->Player->VipLevel() >= unlockVipLevel;
}

void ChallengeSkipButton::EnableSkip(bool isEnable)
{
    enableSkipButton->SetActive(isEnable);
    disableSkipButton->SetActive(!isEnable);
}

void ChallengeSkipButton::Choose(bool isEnable)
{
    // The buttons and the setting change before the broadcast, so a listener that asks
    // `IsEnableSkip` already gets the new answer.
    EnableSkip(isEnable);
    StoredSettings::SetInt(StoredSettingsKeys::LiveSkip(), isEnable ? 1 : 0);
    Broker::Publish(ChangeSkipMode{isEnable});
}

void ChallengeButton::Setup(int count)
{
    // The text takes the colour as its first argument and the count as its second. A count of 1
    // gets the valid colour, a count of 0 the invalid one.
    countText->Format(ToHtmlStringRGB(count > 0 ? validCountTextColor : invalidCountTextColor), count);
}

REGISTER_COMPONENT(RemainingChallenge);
REGISTER_COMPONENT(ChallengeSkipButton);
REGISTER_COMPONENT(ChallengeButton);

} // namespace Orvel::Produce
