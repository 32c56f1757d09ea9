/*
 * Turns the health and numbers of two sides into a gauge percentage, and decides when a lead sets
 * off a cut-in. Calculation scores both sides, weighs the rivals up in the last turns, and
 * stretches and rounds the player's share. JudgeCutIn then reads that percentage, so Calculation
 * has to run first after a change in HP. The chances, the reached target and the random generator
 * carry over from one judgement to the next, which makes the order of calls part of the result.
 */
#include "town/battle/model/appeal_gauge_calculator.h"

#include "base/containers/collections.h"
#include "base/numbers/decimal.h"
#include "base/numbers/numeric.h"
#include "base/text/text.h"

#include <cmath>

namespace Orvel::Battle {
namespace {

using Constants::CutInType;

constexpr int MinPercentageOfAlive = 1;
constexpr int MaxPercentageOfAlive = 99;
constexpr int StartPenaltyRemainingTurn = 5;
constexpr float PenaltyRatioByRemainingTurn = 0.2f;
constexpr float MidwayRatio = 0.5f;
constexpr float MulAndDivOffsetRatio = 2;
constexpr int RatioToPercentage = 100;

// A side's value is weighed from its health, its standing avatars and a base; the weights add up to 100.
constexpr float HpWait = 78;
constexpr float AliveWait = 20;
constexpr float BasicWait = 2;

constexpr int LowCutInAppealGaugePercentage = 60;
constexpr int HighCutInAppealGaugePercentage = 75;
constexpr int AddActivatePercentage = 5;
constexpr int MinActivatePercentage = 0;
constexpr int MaxActivatePercentage = 100;

/// From 0, with no HP left, to 100.
float ScoreOf(const AvatarList& side)
{
    int64_t hp = 0;
    int64_t maxTotalHp = 0;
    for (const auto& avatar : side) {
        hp += avatar->CurrentHp;
        maxTotalHp += avatar->UserInfo->max_hp;
    }
    // Also keeps an empty side from reaching the divisions below.
    if (hp < 1 || maxTotalHp < 1)
        return 0;
    const float health = static_cast<float>(hp) / static_cast<float>(maxTotalHp);
    const auto maxTotalAlive = static_cast<float>(side.size());
    const float standing = static_cast<float>(Count(side, &Avatar::IsAlive)) / maxTotalAlive;
    // A side with half its health and 3 of 5 avatars standing scores 2 + 39 + 12 = 53. The base
    // keeps a side with any HP above 0.
    return BasicWait + (health * HpWait + standing * AliveWait);
}

/// Pulls a share away from the middle, so that a small lead shows.
float Emphasise(float share)
{
    // A share of 0.52 gives sqrt(2 * 0.02) / 2 = 0.1 and so becomes 0.6. The ends and the middle
    // stay put: 0, 0.5 and 1 map to themselves.
    const float offset = std::sqrt(MulAndDivOffsetRatio * std::abs(share - MidwayRatio)) / MulAndDivOffsetRatio;
    return share >= MidwayRatio ? MidwayRatio + offset : MidwayRatio - offset;
}

/// In decimal, with halves going up.
int ToPercentage(float ratio)
{
    // 0.625 becomes 62.5 + 0.5, which floors to 63.
    return (Decimal(ratio) * RatioToPercentage + Decimal(0.5)).Floor().ToInt();
}

/// The first characters of the first unit's uuid, padded if it is short.
Xorshift::Seed SeedOf(const AvatarList& avatars)
{
    Xorshift::Seed seed{'0', '0', '0', '0'};
    const std::u16string uuid = avatars.empty() ? u"" : ToUtf16(avatars.front()->Uuid());
    // A uuid of "ab" gives the seed a, b, 0, 0. An empty list keeps four '0' characters.
    std::copy_n(uuid.begin(), std::min(uuid.size(), seed.size()), seed.begin());
    return seed;
}

} // namespace

AppealGaugeCalculator::AppealGaugeCalculator(const AvatarList& avatars, int remainingTurn)
    : players(Where(avatars, &Avatar::IsPlayer)),
      enemies(Where(avatars, std::not_fn(&Avatar::IsPlayer))),
      xorshift(SeedOf(avatars)),
      infoList{{{LowCutInAppealGaugePercentage, CutInType::Low}, {HighCutInAppealGaugePercentage, CutInType::High}}}
{
    Calculation(remainingTurn);
    // Calculation has just set this to the initial 0, and without this line the gauge would seem
    // to have moved before the first action.
    PreviousRatio = CurrentRatio;
}

void AppealGaugeCalculator::Calculation(int remainingTurn)
{
    PlayerScoreValue = ScoreOf(players);
    EnemyScoreValue = ScoreOf(enemies);
    // Avoids dividing 0 by 0 below. The gauge keeps its last values.
    if (PlayerScoreValue == 0 && EnemyScoreValue == 0)
        return;

    if (remainingTurn != Constants::UnlimitedTurn && remainingTurn <= StartPenaltyRemainingTurn) {
        // The factor is 1.2 with 5 turns remaining and 2.0 with 1, so the player's share shrinks
        // as the end nears.
        PenaltyRatio =
            PenaltyRatioByRemainingTurn * static_cast<float>(StartPenaltyRemainingTurn - remainingTurn + 1) + 1;
        EnemyScoreValue *= PenaltyRatio;
    }
    PreviousRatio = CurrentRatio;
    CurrentRatio = Emphasise(PlayerScoreValue / (PlayerScoreValue + EnemyScoreValue));
    if (!roundedRatio || roundedRatio->first != CurrentRatio)
        roundedRatio = {CurrentRatio, ToPercentage(CurrentRatio)};
    // A side that still has a score is never shown as wiped out: a ratio of 0.996 rounds to 100
    // but gives 99 while the rivals have HP.
    Percentage =
        Clamp(roundedRatio->second, PlayerScoreValue > 0 ? MinPercentageOfAlive : Constants::MinAppealGaugePercentage,
              EnemyScoreValue > 0 ? MaxPercentageOfAlive : Constants::MaxAppealGaugePercentage);
}

CutInType AppealGaugeCalculator::JudgeCutIn(bool isAddActivatePercentageOnly)
{
    // The high cut-in is the last one, so after it has played no lower one may follow.
    if (infoList.back().IsActivate)
        return CutInType::None;

    currentIndex.reset();
    for (size_t index = 0; index < infoList.size(); ++index) {
        const int target = infoList[index].TargetAppealGaugePercentage;
        // The last match wins, which relies on infoList being in ascending order. Targets below
        // one already reached are passed over: after a judgement at 80, a fall to 65 no longer
        // selects the 60 target.
        if (target <= Percentage && target >= reachTargetAppealGaugePercentage)
            currentIndex = index;
    }
    if (!currentIndex || infoList[*currentIndex].IsActivate)
        return CutInType::None;

    CutInInfo& info = infoList[*currentIndex];
    reachTargetAppealGaugePercentage = info.TargetAppealGaugePercentage;
    // The flag is tested first, so a call that only adds to the chance uses up no draw. Changing
    // that would shift the later draws and give a replay other cut-ins.
    if (!isAddActivatePercentageOnly &&
        info.ActivatePercentage >= xorshift.Range(MinActivatePercentage, MaxActivatePercentage)) {
        info.SetActivated(true);
        return info.CutInType;
    }
    // Each miss adds 5, from 50 to 55 to 60, and stops at 100.
    info.ActivatePercentage = std::min(MaxActivatePercentage, info.ActivatePercentage + AddActivatePercentage);
    return CutInType::None;
}

} // namespace Orvel::Battle
