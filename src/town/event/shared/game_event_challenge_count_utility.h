#pragma once

#include "base/enum.h"
#include "engine/scene/handle.h"

#include <functional>

namespace Orvel {

class Component;
struct GameEventRaidInfo;

/// Offers more challenges of an event: for its item when the player holds some, else for coins, or tells that there
/// are none to buy.
namespace GameEventChallengeCountUtility {

NAMED_ENUM(AddCountOffer, Nothing, ItemDialog, CoinDialog, ShortenToast);

/// What `PushAddCountDialog` does.
AddCountOffer ChooseAddCountOffer(const GameEventRaidInfo& model, bool toastIfRemainingAddCount);

/// With `toastIfRemainingAddCount`, a purchase that cannot be made is told in a toast of `requester`'s instead of a
/// dialog. An event that sells no challenges does nothing. `onClosed` hears, for `requester`, that the dialog has been
/// left, bought from or not, even when the item dialog gave way to the coin one.
void PushAddCountDialog(Handle<Component> requester, const GameEventRaidInfo& model, bool toastIfRemainingAddCount,
                        std::function<void()> onClosed = {});

void ShowChallengeCountShortenToast(Handle<Component> requester);

} // namespace GameEventChallengeCountUtility

} // namespace Orvel
