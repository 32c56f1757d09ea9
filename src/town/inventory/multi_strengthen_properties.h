#pragma once

#include "common/enhance/strengthen_item.h"
#include "engine/reactive/stream.h"
#include "view/properties.h"

#include <vector>

namespace Orvel {

/// For "CommonDialogMultiStrenghen", which asks before a strengthen of several levels and then has the caller send it.
class CommonDialogMultiStrengthenProperties : public Properties {
public:
    /// Each yes of the player: the caller sends the strengthen, and says `TellSent` once its answer has come. The
    /// dialog stays open until then.
    Stream<> OnRequested() const { return requested; }
    void TellSent() const { sent.Publish(); }
    /// For the dialog.
    bool IsRequestHeard() const { return requested.HasSubscribers(); }
    void TellRequested() const { requested.Publish(); }
    Stream<> OnSent() const { return sent; }

    int ExecutableCount = 0;
    int64_t NeedMoney = 0;
    /// One material line each, in the order shown.
    std::vector<StrengthenItem::Parameters> StrengthenItemParameters;

private:
    Subject<> requested;
    Subject<> sent;
};

} // namespace Orvel
