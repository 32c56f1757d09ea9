#pragma once

#include "base/colour.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "town/produce/produce_screen_messages.h"

namespace Orvel {

class CommonLock;
class PushedView;
class CommonPushButton;
class UILocalizationText;

namespace Produce {

/// Today's, of bosses or of lessons. 0 for any other type, and until the first stage has started.
int RemainingChallengeCount(ProduceType type);

/// Opens the dialog that buys more challenges of that type: with tickets for a player who has any, and coins otherwise.
PushedView OpenAddChallengeDialog(ProduceType type);

/// Today's boss and lesson challenges, each with a button that asks for more.
class RemainingChallenge final : public Component {
public:
    void Setup();
    /// The type of which the player asks for more challenges.
    Stream<ProduceType> OnAskForMore() const { return askedForMore; }

    void OnWake() override;

private:
    Handle<UILocalizationText> bossCountText;
    Handle<UILocalizationText> lessonCountText;
    Handle<EngineObject> lessonRoot;
    Handle<CommonPushButton> addBossChallengeButton;
    Handle<CommonPushButton> addLessonStageChallengeButton;
    FIELDS(bossCountText, lessonCountText, lessonRoot, addBossChallengeButton, addLessonStageChallengeButton)

    Subject<ProduceType> askedForMore;
};

/// The player's choice to skip the fights of cleared stages. The device remembers it, and a VIP level unlocks it.
class ChallengeSkipButton final : public Component {
public:
    void Setup();
    bool IsEnableSkip() const;

    void OnWake() override;

private:
    static bool IsLiveSkip();
    bool IsUnlocked() const;
    void EnableSkip(bool isEnable);
    void Choose(bool isEnable);

    /// Shown while skipping is on, and while it is off.
    Handle<CommonPushButton> enableSkipButton;
    Handle<CommonPushButton> disableSkipButton;
    Handle<CommonPushButton> lockButton;
    Handle<CommonLock> commonLock;
    FIELDS(enableSkipButton, disableSkipButton, lockButton, commonLock)

    int unlockVipLevel = 0;
};

/// The button that challenges the next boss, with the challenges left.
class ChallengeButton final : public Component {
public:
    void Setup(int count);
    Handle<CommonPushButton> Button() const { return button; }

private:
    Handle<CommonPushButton> button;
    Handle<UILocalizationText> countText;
    Color validCountTextColor = Color::FromBytes(0xCE, 0x5A, 0xE7);
    Color invalidCountTextColor = Color::FromBytes(0xFF, 0xB2, 0x39);
    FIELDS(button, countText, validCountTextColor, invalidCountTextColor)
};

} // namespace Produce
} // namespace Orvel
