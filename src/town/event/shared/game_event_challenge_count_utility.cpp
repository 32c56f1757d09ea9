/*
 * Decides how a player is offered more challenges of an event, and opens the dialog or toast that
 * the decision calls for. `ChooseAddCountOffer` weighs whether the event takes items or coins,
 * whether the player holds enough of the item and whether additions remain; `PushAddCountDialog`
 * acts on its answer. Both dialogs are told the raid's id, mode and type, and the caller's
 * `onClosed` is attached to their result. Nothing is kept between calls.
 */
#include "town/event/shared/game_event_challenge_count_utility.h"

#include "common/dialogs/spend/add_count_properties.h"
#include "common/toast/toast.h"
#include "network/apis/events/raid_info.h"
#include "network/entities/player/item_possession.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::GameEventChallengeCountUtility {

namespace {

// Hands back the arguments it was given, so that creating either kind of dialog properties and
// naming the raid in them is one expression.
template <class T>
Ref<T> NameTheRaid(Ref<T> arguments, const GameEventRaidInfo& model)
{
    arguments->SetRaidId(model.raid_id);
    arguments->SetRaidMode(model.RaidMode());
    arguments->SetRaidType(model.RaidType());
    return arguments;
}

// With the flag off, the item dialog is chosen even when the player lacks the item.
AddCountOffer ItemOffer(const IGameEventChallengeCountAddable& addable, bool toastIfNoItem)
{
    return toastIfNoItem && !HasSufficientChallengeCountAddableItem(addable) ? AddCountOffer::ShortenToast
                                                                             : AddCountOffer::ItemDialog;
}

AddCountOffer CoinOffer(const GameEventRaidInfo& model, bool toastIfNoCoinAddable)
{
    return toastIfNoCoinAddable && !model.HasRemainingAddCount() ? AddCountOffer::ShortenToast
                                                                 : AddCountOffer::CoinDialog;
}

} // namespace

AddCountOffer ChooseAddCountOffer(const GameEventRaidInfo& model, bool toastIfRemainingAddCount)
{
    const Row<IGameEventChallengeCountAddable> addable = model.ChallengeCountAddable();
    if (!addable)
        return AddCountOffer::Nothing;
    const bool coin = addable->GetEnableChallengeCountByCoin();
    const bool item = addable->EnableChallengeCountAddableByItem();
    // Held items go before coins. Without enough of them the coin rules decide: with the flag on
    // and no additions left the answer is `ShortenToast`; with some left, or the flag off, it is
    // `CoinDialog`.
    if (coin && item)
        return HasSufficientChallengeCountAddableItem(*addable) ? AddCountOffer::ItemDialog
                                                                : CoinOffer(model, toastIfRemainingAddCount);
    if (item)
        return ItemOffer(*addable, toastIfRemainingAddCount);
    if (coin)
        return CoinOffer(model, toastIfRemainingAddCount);
    return AddCountOffer::Nothing;
}

void PushAddCountDialog(Handle<Component> requester, const GameEventRaidInfo& model, bool toastIfRemainingAddCount,
                        std::function<void()> onClosed)
{
    // Moves `onClosed` out, which works because at most one case runs per call. The toast and
    // `Nothing` leave it uncalled.
    const auto answer = [&](const PushedView& dialog) {
        if (onClosed)
            dialog.OnResult(requester, std::move(onClosed));
    };
    switch (ChooseAddCountOffer(model, toastIfRemainingAddCount)) {
    case AddCountOffer::Nothing: break;
    case AddCountOffer::ShortenToast: ShowChallengeCountShortenToast(requester); break;
    case AddCountOffer::ItemDialog: {
        const auto arguments = NameTheRaid(New<RaidAddCountUsingItemDialogProperties>(), model);
        arguments->SetDialogType(AddCountItemDialogType::RealEvent);
        // The row is read without a check because `ItemDialog` is answered only after
        // `ChallengeCountAddable` gave one.
        arguments->SetIsDisableCoinButton(!model.ChallengeCountAddable()->GetEnableChallengeCountByCoin());
        answer(ViewDirector::Current().Push(ViewNames::CommonAddCountUsingItemDialog, arguments));
        break;
    }
    case AddCountOffer::CoinDialog: {
        const auto arguments = NameTheRaid(New<RaidAddCountUsingCoinDialogProperties>(), model);
        arguments->SetDialogType(AddCountCoinDialogType::RealEvent);
        answer(ViewDirector::Current().Push(ViewNames::CommonAddCountUsingCoinDialog, arguments));
        break;
    }
    }
}

void ShowChallengeCountShortenToast(Handle<Component> requester)
{
    ShowLocalizedToast(requester, "GameEventChallengeCountShortenErrorMessage");
}

} // namespace Orvel::GameEventChallengeCountUtility
