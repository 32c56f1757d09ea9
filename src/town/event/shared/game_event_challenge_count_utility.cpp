#include "town/event/shared/game_event_challenge_count_utility.h"

#include "common/dialogs/spend/add_count_properties.h"
#include "common/toast/toast.h"
#include "network/apis/events/raid_info.h"
#include "network/entities/player/item_possession.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::GameEventChallengeCountUtility {

namespace {

template <class T>
Ref<T> NameTheRaid(Ref<T> arguments, const GameEventRaidInfo& model)
{
    arguments->SetRaidId(model.raid_id);
    arguments->SetRaidMode(model.RaidMode());
    arguments->SetRaidType(model.RaidType());
    return arguments;
}

void PushAddCountUsingItemDialog(Handle<Component> requester, const GameEventRaidInfo& model,
                                 const IGameEventChallengeCountAddable& addable, bool toastIfNoItem)
{
    if (toastIfNoItem && !HasSufficientChallengeCountAddableItem(addable))
        return ShowChallengeCountShortenToast(requester);
    const auto arguments = NameTheRaid(New<RaidAddCountUsingItemDialogProperties>(), model);
    arguments->SetDialogType(AddCountItemDialogType::RealEvent);
    arguments->SetIsDisableCoinButton(!addable.GetEnableChallengeCountByCoin());
    ViewDirector::Current().Push(ViewNames::CommonAddCountUsingItemDialog, arguments);
}

void PushAddCountUsingCoinDialog(Handle<Component> requester, const GameEventRaidInfo& model, bool toastIfNoCoinAddable)
{
    if (toastIfNoCoinAddable && !model.HasRemainingAddCount())
        return ShowChallengeCountShortenToast(requester);
    const auto arguments = NameTheRaid(New<RaidAddCountUsingCoinDialogProperties>(), model);
    arguments->SetDialogType(AddCountCoinDialogType::RealEvent);
    ViewDirector::Current().Push(ViewNames::CommonAddCountUsingCoinDialog, arguments);
}

} // namespace

void PushAddCountDialog(Handle<Component> requester, const GameEventRaidInfo& model, bool toastIfRemainingAddCount)
{
    const Row<IGameEventChallengeCountAddable> addable = model.ChallengeCountAddable();
    if (!addable)
        return;
    const bool coin = addable->GetEnableChallengeCountByCoin();
    const bool item = addable->EnableChallengeCountAddableByItem();
    if (coin && item) {
        if (HasSufficientChallengeCountAddableItem(*addable))
            PushAddCountUsingItemDialog(requester, model, *addable, false);
        else
            PushAddCountUsingCoinDialog(requester, model, toastIfRemainingAddCount);
    } else if (item) {
        PushAddCountUsingItemDialog(requester, model, *addable, toastIfRemainingAddCount);
    } else if (coin) {
        PushAddCountUsingCoinDialog(requester, model, toastIfRemainingAddCount);
    }
}

void ShowChallengeCountShortenToast(Handle<Component> requester)
{
    ShowLocalizedToast(requester, "GameEventChallengeCountShortenErrorMessage");
}

} // namespace Orvel::GameEventChallengeCountUtility
