/*
 * Walks through the login bonuses the player has received, one at a time, and picks the voice line
 * for a step. The constructor gathers the received bonuses into a list per kind; Next goes through
 * those lists in step order, then to the monthly bonus and last to the VIP one, passing over what
 * has nothing to show. The position has two halves that belong together: the step, kept in the
 * entity, and campaignIndex, kept in the sequence. HasNextLoginBonus looks ahead without moving
 * either.
 */
#include "town/login_bonus/login_bonus_sequence.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/text/format.h"
#include "masterdata/units/character.h"
#include "network/entities/units/deck_entity.h"

namespace Orvel::LoginBonus {

namespace {

template <class Bonus>
std::vector<Ref<ICampaignLoginBonusModel>> Received(const std::vector<Ref<Bonus>>& bonuses)
{
    std::vector<Ref<ICampaignLoginBonusModel>> received;
    for (const Ref<Bonus>& bonus : bonuses) {
        if (bonus->is_received)
            received.push_back(bonus);
    }
    return received;
}

/// The step that follows a step of a list.
LoginBonusStep After(LoginBonusStep step)
{
    return static_cast<LoginBonusStep>(ToInt(step) + 1);
}

// A range test on the enum's order: the steps that have lists must stay next to one another, from
// Lottely to Comeback.
bool IsListStep(LoginBonusStep step)
{
    return step >= LoginBonusStep::Lottely && step <= LoginBonusStep::Comeback;
}

} // namespace

ShowLoginBonusType CampaignTopOf(const ICampaignLoginBonus& bonus)
{
    // Tested first, so a still campaign gets the still top whether it has one day or more.
    if (bonus.GetLoginBonusType() == CampaignLoginBonusType::still)
        return ShowLoginBonusType::Still;
    return bonus.IsOneDay() ? ShowLoginBonusType::OneDayCampaign : ShowLoginBonusType::MultiDayCampaign;
}

// The lists are fixed here, so a bonus marked received later does not enter them, whereas the
// monthly and VIP flags are read from the entity at each call.
LoginBonusSequence::LoginBonusSequence(const Ref<LoginBonusEntity>& entity)
    : entity(entity),
      lotteryLoginBonusList(Received(entity->LotteryBonus)),
      beginnerLoginBonusList(Received(entity->BeginnerLoginBonus)),
      oneDayCampaignLoginBonusList(Received(entity->OneDayCampaignLoginBonus)),
      multiDayCampaignLoginBonusList(Received(entity->MultiDayCampaignLoginBonus)),
      comebackLoginBonusList(Received(entity->ComebackLoginBonus))
{
}

const std::vector<Ref<ICampaignLoginBonusModel>>& LoginBonusSequence::ListOf(LoginBonusStep step) const
{
    // The method returns a reference, so the empty list must outlive the call. Steps without a
    // list, such as Monthly, get this one.
    static const std::vector<Ref<ICampaignLoginBonusModel>> none;
    switch (step) {
    case LoginBonusStep::Lottely: return lotteryLoginBonusList;
    case LoginBonusStep::Beginner: return beginnerLoginBonusList;
    case LoginBonusStep::OneDayCampaign: return oneDayCampaignLoginBonusList;
    case LoginBonusStep::MultiDayCampaign: return multiDayCampaignLoginBonusList;
    case LoginBonusStep::Comeback: return comebackLoginBonusList;
    default: return none;
    }
}

Ref<ICampaignLoginBonusModel> LoginBonusSequence::CurrentCampaignLoginBonus() const
{
    return AtOrDefault(ListOf(entity->CurrentStep), campaignIndex);
}

ShowLoginBonusType LoginBonusSequence::CurrentShowLoginBonusType() const
{
    switch (entity->CurrentStep) {
    case LoginBonusStep::Lottely: return ShowLoginBonusType::Lottely;
    case LoginBonusStep::Monthly: return ShowLoginBonusType::Monthly;
    case LoginBonusStep::Vip: return ShowLoginBonusType::Vip;
    case LoginBonusStep::None: return ShowLoginBonusType::None;
    default: break;
    }
    // For the remaining kinds the step does not settle the top: a beginner or comeback bonus is
    // shown according to its own data.
    const auto item = CurrentCampaignLoginBonus();
    const auto bonus = item ? item->LoginBonus() : nullptr;
    return bonus ? CampaignTopOf(*bonus) : ShowLoginBonusType::None;
}

bool LoginBonusSequence::HasReceivedMonthlyLoginBonus() const
{
    return Any(entity->MonthlyLoginBonuses, &LoginBonusMonthlyLoginBonus::is_received) ||
           entity->VipLoginBonus->is_received;
}

/// Something of a later kind than `step` is to be shown. Any type of monthly bonus counts here, though the walk goes to
/// the monthly top only for the normal one.
bool LoginBonusSequence::HasAfter(LoginBonusStep step) const
{
    for (LoginBonusStep later = After(step); IsListStep(later); later = After(later)) {
        if (!ListOf(later).empty())
            return true;
    }
    return HasReceivedMonthlyLoginBonus();
}

bool LoginBonusSequence::HasNextLoginBonus() const
{
    const LoginBonusStep step = entity->CurrentStep;
    if (IsListStep(step))
        return campaignIndex + 1 < Count(ListOf(step)) || HasAfter(step);
    if (step == LoginBonusStep::Monthly)
        return entity->VipLoginBonus->is_received;
    return false;
}

bool LoginBonusSequence::Next()
{
    while (true) {
        const LoginBonusStep step = entity->CurrentStep;
        if (IsListStep(step)) {
            // From the first of two lotteries, with no beginner bonus and one one-day campaign,
            // the first call moves to index 1 and the second to the one-day campaign at index 0.
            // On an empty list, 1 is not below 0, so the walk moves on.
            if (++campaignIndex < Count(ListOf(step)))
                return true;
            campaignIndex = 0;
            entity->CurrentStep = After(step);
            if (step != LoginBonusStep::Comeback) {
                if (!ListOf(entity->CurrentStep).empty())
                    return true;
                continue;
            }
            // A missing monthly bonus is logged but does not end the walk: the loop goes round
            // again from the new step.
            const auto monthly = entity->GetMonthlyLoginBonus(MonthlyLoginBonusType::normal);
            if (!monthly)
                LogError("No monthly login bonus for today. The master data must set it.");
            if (monthly && monthly->is_received)
                return true;
        } else if (step == LoginBonusStep::Monthly) {
            // The step moves to Vip even if that bonus was not received; the next turn then ends
            // the walk with false.
            entity->CurrentStep = LoginBonusStep::Vip;
            if (entity->VipLoginBonus->is_received)
                return true;
        } else {
            return step != LoginBonusStep::Vip;
        }
    }
}

std::optional<VoiceCue> ChooseLoginVoice(LoginBonusStep step, const Ref<ICampaignLoginBonusModel>& item)
{
    using enum LoginBonusStep;
    // Beginner, monthly and VIP steps have no voice here.
    if (step != Lottely && step != OneDayCampaign && step != MultiDayCampaign && step != Comeback)
        return std::nullopt;
    // A walk that has no item at its step, as a campaign shown again may find it, has nothing to say.
    const auto bonus = item ? item->LoginBonus() : nullptr;
    if (!bonus || bonus->GetVoiceLoginId() == 0)
        return std::nullopt;
    const auto voice = Table<VoiceLoginData>().FirstOrDefaultWithErrorLog(bonus->GetVoiceLoginId());
    if (!voice)
        return std::nullopt;

    int characterId = 0;
    switch (voice->LoginVoiceType) {
    case LoginVoiceType::random: {
        const auto joined = Where(Table<CharacterData>().All(), [](const auto& row) { return row->IsJoin(); });
        // With nobody joined yet there is nobody to speak.
        if (joined.empty())
            return std::nullopt;
        characterId = RandomChoice(joined)->Id;
        break;
    }
    case LoginVoiceType::select_character: characterId = voice->CharacterId; break;
    default: characterId = EntityRepository::Get<DeckEntity>()->CenterCharacterId(); break;
    }
    // Zero counts as no character, so no file name is built from it.
    if (characterId == 0) {
        LogError("Login Voice Error -- characterId:{0}, VoiceLoginId:{1}", characterId, voice->Id);
        return std::nullopt;
    }
    // CueName serves as a format pattern filled with the character's id, so one voice row can fit
    // different characters.
    return VoiceCue{GetCharacterVoiceFileName(characterId), Format(voice->CueName, characterId)};
}

} // namespace Orvel::LoginBonus
