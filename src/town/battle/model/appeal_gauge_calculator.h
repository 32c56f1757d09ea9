#pragma once

#include "base/numbers/random.h"
#include "town/battle/model/avatar.h"

namespace Orvel::Battle {

/// The tug of war between the sides, from 0 (the rivals have it) to 100, and the cut-ins that a lead can set off.
/// Its draws are seeded from the battle, so a log gives the same cut-ins however it is played.
class AppealGaugeCalculator {
public:
    /// A cut-in that can play once, when the gauge has reached its target.
    struct CutInInfo {
        static constexpr int DefaultActivatePercentage = 50;

        /// Once played, it has no chance left.
        void SetActivated(bool isActivate)
        {
            IsActivate = isActivate;
            if (isActivate)
                ActivatePercentage = 0;
        }

        int TargetAppealGaugePercentage = 0;
        Constants::CutInType CutInType{};
        /// The chance.
        int ActivatePercentage = DefaultActivatePercentage;
        bool IsActivate = false;
    };

    AppealGaugeCalculator(const AvatarList& avatars, int remainingTurn);

    void Calculation(int remainingTurn);
    /// For a skill of the player's side. A skill that sets nothing off improves the chance of the next.
    Constants::CutInType JudgeCutIn(bool isAddActivatePercentageOnly);
    /// What the last judgement was about. Null if nothing.
    const CutInInfo* CurrentCutInInfo() const { return currentIndex ? &infoList[*currentIndex] : nullptr; }

    int Percentage = 0;
    float PlayerScoreValue = 0;
    /// With the penalty.
    float EnemyScoreValue = 0;
    /// 0 until the last turns.
    float PenaltyRatio = 0;
    float CurrentRatio = 0;
    float PreviousRatio = 0;

private:
    AvatarList players;
    AvatarList enemies;
    Xorshift xorshift;
    std::array<CutInInfo, 2> infoList;
    std::optional<size_t> currentIndex;
    int reachTargetAppealGaugePercentage = 0;
    /// The percentage of a ratio goes through decimal text, and most actions leave the ratio as it was.
    std::optional<std::pair<float, int>> roundedRatio;
};

} // namespace Orvel::Battle
