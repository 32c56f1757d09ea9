#pragma once

#include "base/ref.h"

#include <string>
#include <vector>

namespace Orvel {

struct AcbInfo;

/// Keeps voice cue sheets loaded while it lives, however long they stay silent, so that a scene which speaks now and
/// then reads each sheet once. `SoundManager::HoldVoices` makes one.
class VoiceSheetHold {
public:
    VoiceSheetHold();
    explicit VoiceSheetHold(std::vector<Ref<AcbInfo>> entries);
    VoiceSheetHold(VoiceSheetHold&& other) noexcept;
    VoiceSheetHold& operator=(VoiceSheetHold&& other) noexcept;
    ~VoiceSheetHold();

    /// Whether every sheet has been read, or has failed to be.
    bool IsLoaded() const;

private:
    void Release();

    std::vector<Ref<AcbInfo>> entries;
};

} // namespace Orvel
