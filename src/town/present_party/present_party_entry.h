#pragma once

#include "base/ref.h"
#include "view/properties.h"

namespace Orvel {

struct ErrorData;
struct PresentPartyMember;

struct PresentPartyMemberSelectDialogProperties : Properties {
    BAG_ENTRY(int, SelectPresentPartyMemberId, "KeySelectPresentPartyMemberId")

    /// Gets the chosen member's id, or 0.
    std::function<void(int)> CloseAction;
};

/// The member chosen, or the one the dialog opened with when it was closed without a choice.
struct PresentPartyMemberSelectDialogExitProperties : Properties {
    BAG_ENTRY(int, SelectPresentPartyMemberId, "KeySelectPresentPartyMemberId")
};

/// The rewards of every trust rank for one member, and the member's points.
struct PresentPartyPointRewardProperties : Properties {
    BAG_ENTRY(int, TotalPoint, "KeyTotalPoint")
    BAG_ENTRY(int, PresentPartyId, "KeyPresentPartyId")
    BAG_ENTRY(int, PresentPartyMemberId, "KeyPresentPartyMemberId")
};

/// The party that the player entered last, and the member chosen for it. Both are kept on the device.
namespace PresentPartyPrefs {

bool HasPresentPartyId();
int PresentPartyId();
void SetPresentPartyId(int id);
bool HasPresentPartyMemberId();
int PresentPartyMemberId();
void SetPresentPartyMemberId(int id);
/// Logs both values and writes the store to disk. The setters call it.
void Save();
/// Writes nothing to disk.
void Reset();

} // namespace PresentPartyPrefs

/// The event's members in the picker's order: by generation, the event's own characters (of generation 0) first, then
/// by reading in the language's order.
std::vector<Ref<PresentPartyMember>> OrderedForPicker(const std::vector<Ref<PresentPartyMember>>& members);

/// The event's error, alone in its box, which runs `onClose` when it closes.
void ShowErrorDialog(const ErrorData& error, std::function<void()> onClose);

} // namespace Orvel
