/*
 * Registers the present party's tables and resolves the links between their rows: an event leads
 * to its members, presents, ranks and tips, a member to its unit and reactions, and a rank to its
 * rewards. Rows are looked up on request, and most results are kept in cache fields of the row
 * that asked. Two lookups also leave something behind for other methods: MainUnit stores the
 * unit's avatar, and Ranks marks the highest rank.
 */
#include "masterdata/guild/present_party.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "base/numbers/numeric.h"
#include "core/system/server_date_time.h"
#include "masterdata/resource_paths.h"
#include "masterdata/table_registry.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"

namespace Orvel {

MASTER_TABLE(PresentPartyCharacter);
MASTER_TABLE(PresentPartyReaction);
MASTER_TABLE(PresentPartyMember);
MASTER_TABLE(PresentPartyPresent);
MASTER_TABLE(PresentPartyNormalReward);
MASTER_TABLE(PresentPartyMemberReward);
MASTER_TABLE(PresentPartyReward);
MASTER_TABLE(PresentPartyRank);
MASTER_TABLE(PresentPartyTips);
MASTER_TABLE(PresentParty);

namespace {

// Takes two steps, from the unit to its group and from the group to the avatar. Either missing
// link is logged under the sheet it belongs to and gives null.
Row<MainUnitAvatarData> AvatarOf(const MainUnitData& unit)
{
    const auto group = Table<MainUnitGroupData>().FirstWhere(&MainUnitGroupData::MainUnitId, unit.Id);
    if (!group) {
        LogError("unit.xlsx「メインユニットグループ」 has no unit Id ({0})", unit.Id);
        return nullptr;
    }
    const auto avatar = Table<MainUnitAvatarData>().FirstOrDefault(group->MainUnitAvatarId);
    if (!avatar)
        LogError("unit.xlsx「メインユニットアバター」 has no Id ({0})", group->MainUnitAvatarId);
    return avatar;
}

} // namespace

std::optional<VoiceCue> PresentPartyReactionData::Voice() const
{
    VoiceCue cue{GetCharacterVoiceFileName(CharacterId), CueName};
    if (cue.file.empty() || cue.cueName.empty())
        return std::nullopt;
    return cue;
}

Row<MainUnitData> PresentPartyMemberData::MainUnit() const
{
    return mainUnit.Get([&] {
        const auto unit = Table<MainUnitData>().FirstWhere(
            [&](const auto& row) { return row.CharacterId == CharacterId && row.UnitType == UnitType; });
        if (unit)
            mainUnitAvatar = AvatarOf(*unit);
        else
            LogError("unit.xlsx「メインユニット」 has no character Id ({0})", CharacterId);
        return unit;
    });
}

Row<MainUnitAvatarData> PresentPartyMemberData::MainUnitAvatar() const
{
    // MainUnit is called for its side effect as well: its loader sets mainUnitAvatar, which on a
    // fresh row is still empty and would lock to null.
    return MainUnit() ? mainUnitAvatar.Lock() : nullptr;
}

Row<CharacterData> PresentPartyMemberData::MainUnitCharacter() const
{
    const auto unit = MainUnit();
    return unit ? unit->Character() : nullptr;
}

Row<PresentPartyCharacterData> PresentPartyMemberData::CharacterForPresentParty() const
{
    return presentPartyCharacter.Lookup(CharacterIdForPresentParty);
}

std::string PresentPartyMemberData::Name() const
{
    // Generic because the two branches pass rows of different types that share the field. A
    // missing row gives an empty name.
    const auto nameOf = [](const auto& character) { return character ? character->Name : ""; };
    return HasCharacterIdForPresentParty() ? nameOf(CharacterForPresentParty()) : nameOf(MainUnitCharacter());
}

std::string PresentPartyMemberData::Phonetic() const
{
    const auto readingOf = [](const auto& character) { return character ? character->Phonetic : ""; };
    return HasCharacterIdForPresentParty() ? readingOf(CharacterForPresentParty()) : readingOf(MainUnitCharacter());
}

int PresentPartyMemberData::Generation() const
{
    const auto character = HasCharacterIdForPresentParty() ? nullptr : MainUnitCharacter();
    return character ? character->Generation : 0;
}

Rows<PresentPartyReactionData> PresentPartyMemberData::Reactions(PresentPartyReactionType reactionType) const
{
    // Reaction rows keep both kinds of id in one column, so the id of the event's own character
    // simply takes the member's place in the search.
    const int speakerId = HasCharacterIdForPresentParty() ? CharacterIdForPresentParty : CharacterId;
    const auto find = [&] {
        return Table<PresentPartyReactionData>().Where(
            [&](const auto& row) { return row.CharacterId == speakerId && row.ReactionType == reactionType; });
    };
    // Each type needs a cache of its own, since the loader's result depends on the type; a shared
    // one could return rank-up lines for a present. A value without a case gets an empty list.
    switch (reactionType) {
    case PresentPartyReactionType::present_received: return presentReceivedReactions.Get(find);
    case PresentPartyReactionType::rank_up: return rankUpReactions.Get(find);
    }
    return {};
}

int PresentPartyPresentData::PointUnit(bool hasBonus, int bonusUpPercentage) const
{
    if (!hasBonus)
        return Point;
    // A bonus of 25 on 10 points gives 125 / 100 = 1.25, times 10 = 12.5, so 12. The cast comes
    // before the division, which in whole numbers would give 1 and lose the bonus.
    return TruncateToInt(static_cast<float>(bonusUpPercentage + 100) / 100 * static_cast<float>(Point));
}

Rows<PresentPartyNormalRewardData> PresentPartyRewardData::NormalRewards() const
{
    // NormalRewards and MemberRewards each answer only for their own setting type, so Rewards can
    // call both without looking at the type.
    if (!IsNormalReward())
        return {};
    return normalRewards.Where(&PresentPartyNormalRewardData::PresentPartyRewardId, Id);
}

Rows<PresentPartyMemberRewardData> PresentPartyRewardData::MemberRewards() const
{
    if (RewardSettingType != PresentPartyRewardSettingType::member)
        return {};
    return memberRewards.Where(&PresentPartyMemberRewardData::PresentPartyRewardId, Id);
}

Rows<PresentPartyRewardData> PresentPartyRankData::RankRewards() const
{
    return rankRewards.Where(&PresentPartyRewardData::RankId, Id);
}

Rows<IReward> PresentPartyRankData::Rewards(int memberId) const
{
    Rows<IReward> rewards;
    for (const auto& setting : RankRewards()) {
        Append(rewards, setting->NormalRewards());
        Append(rewards, Where(setting->MemberRewards(), [&](const auto& row) { return row->MemberId == memberId; }));
    }
    return rewards;
}

std::string PresentPartyTipsData::GetResourcePath() const
{
    return ResourcePaths::Format(PathType::EventTipsImage, ResourceId, Page);
}

bool PresentPartyData::IsWithin() const
{
    return ServerDateTime::IsValidWith(StartAt, EndAt);
}

Rows<PresentPartyMemberData> PresentPartyData::Members() const
{
    return members.Where(&PresentPartyMemberData::PresentPartyId, Id);
}

Rows<PresentPartyPresentData> PresentPartyData::Presents() const
{
    using Present = PresentPartyPresentData;
    return presents.Get(
        [&] { return OrderBy(Table<Present>().Where(&Present::PresentPartyId, Id), &Present::UnitType); });
}

Rows<PresentPartyRankData> PresentPartyData::Ranks() const
{
    return ranks.Get([&] {
        using Step = PresentPartyRankData;
        // The sort has to come before the mark, which goes to the last step. The rows are const,
        // which is why isMaxRank is mutable.
        auto steps = OrderBy(Table<Step>().Where(&Step::PresentPartyId, Id), &Step::Rank);
        if (steps.empty())
            LogError("{0} has no rank for the present party {1}", Step::TableName, Id);
        else
            steps.back()->isMaxRank = true;
        return steps;
    });
}

Rows<PresentPartyTipsData> PresentPartyData::Tips() const
{
    using Tip = PresentPartyTipsData;
    // Not cached, unlike Presents and Ranks: each call filters and sorts anew.
    return OrderBy(Table<Tip>().Where(&Tip::PresentPartyId, Id), &Tip::Page);
}

Row<PresentPartyRankData> PresentPartyData::PointToRank(int point) const
{
    const auto steps = Ranks();
    auto reached = FirstOrDefault(steps);
    // Relies on TotalPoint rising with Rank, as the loop stops at the first step out of reach.
    // With totals of 0, 100 and 300, 250 points stop at 300 and give the second step, while
    // exactly 300 give the third.
    for (const auto& step : steps) {
        if (step->TotalPoint > point)
            break;
        reached = step;
    }
    return reached;
}

} // namespace Orvel
