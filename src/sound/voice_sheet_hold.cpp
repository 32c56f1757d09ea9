/*
 * Counts voice cue sheets as held until the hold is released, destroyed or assigned over; the last
 * hold to let go of a sheet hands it to KeepAWhile.
 */
#include "sound/voice_sheet_hold.h"

#include "sound/cue_sheet_cache.h"

namespace Orvel {

VoiceSheetHold::VoiceSheetHold() = default;

// The entries must arrive already counted, since Release lowers holds and nothing here raises it.
VoiceSheetHold::VoiceSheetHold(std::vector<Ref<AcbInfo>> entries) : entries(std::move(entries)) {}

VoiceSheetHold::VoiceSheetHold(VoiceSheetHold&& other) noexcept : entries(std::exchange(other.entries, {})) {}

VoiceSheetHold& VoiceSheetHold::operator=(VoiceSheetHold&& other) noexcept
{
    if (this != &other) {
        Release();
        // Emptying the source keeps it from releasing the same sheets again.
        entries = std::exchange(other.entries, {});
    }
    return *this;
}

VoiceSheetHold::~VoiceSheetHold()
{
    Release();
}

bool VoiceSheetHold::IsLoaded() const
{
    return std::ranges::none_of(entries, [](const Ref<AcbInfo>& entry) { return entry->isLoading; });
}

void VoiceSheetHold::Release()
{
    // Let go, a sheet is as idle as one that has just spoken.
    for (const Ref<AcbInfo>& entry : std::exchange(entries, {})) {
        if (--entry->holds == 0)
            entry->KeepAWhile();
    }
}

} // namespace Orvel
