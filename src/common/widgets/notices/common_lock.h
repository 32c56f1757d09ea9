#pragma once

#include "engine/reactive/timers.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

/// The cover over a feature that is not open yet, which says what will open it.
class CommonLock final : public Component {
public:
    NESTED_ENUM(LockType, PlayerRank, VipRank, VipRankShort, UnlockPlayerRank, MemoriaAwakeningCount, Other, Backstage,
                AvailablePlayerRank);

    struct LockLocalization {
        LockType lockType{};
        std::string localizationKey;
        FIELDS(lockType, localizationKey)
    };

    static constexpr int DelayOneFrame = 1;

    /// Fills the text of its type with these, a frame from now. They are copied, so pass no views.
    template <class... Args>
    void Setup(Args... args)
    {
        if (TakeKeyOfType())
            unlockTargetText->Format((static_cast<void>(args), "")...);
        RunAfterFrames(this, DelayOneFrame, [this, args...] { unlockTargetText->Format(args...); });
    }

    template <class... Args>
    void Setup(LockType type, Args... args)
    {
        lockType = type;
        Setup(args...);
    }

private:
    /// Answers whether the text has a new key.
    bool TakeKeyOfType();

    Handle<UILocalizationText> unlockTargetText;
    LockType lockType = LockType::PlayerRank;
    std::vector<LockLocalization> lockLocalizations;
    FIELDS(unlockTargetText, lockType, lockLocalizations)
};

} // namespace Orvel
