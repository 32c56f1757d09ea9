#pragma once

#include "masterdata/table.h"

namespace Orvel {

struct CenterPhotoData;
struct CharacterRankRewardData;
struct PassiveSkillData;

/// Where a step of a member's trust stands.
NAMED_ENUM(RankUpStatus, Progress, Received, Already);

/// One step of a member's trust, and what it brings.
struct ArchiveCharacterRankUpRewardModel {
    /// A text of this many lines or more makes its cell taller.
    static constexpr int VariableLine = 1;

    int CharacterId = 0;
    int ConditionId = 0;
    /// The name of the rank that it reaches.
    std::string Title;
    int StarLevel = 0;
    int64_t CharacterTotalBattlePoint = 0;
    RankUpStatus Status = RankUpStatus::Progress;
    Rows<CharacterRankRewardData> Rewards;
    Row<PassiveSkillData> PassiveSkill;
    Row<CenterPhotoData> CenterPhoto;
};

/// The member's steps that have started: the one she can take now, then those ahead, then those passed, each by the
/// star level that it asks for. What she can take is judged by her star level and her highest power.
std::vector<Ref<ArchiveCharacterRankUpRewardModel>> CreateRewardModels(int characterId, int starLevel,
                                                                       int64_t checkCharacterTotalBattlePoint);

/// The height of a step's cell: the base, and for each of its two optional texts the padding and what the text adds.
/// `textHeight` measures a text in the style of the centre photo's or of the status up's.
float RewardCellHeight(const ArchiveCharacterRankUpRewardModel& model, float heightBase, float heightPadding,
                       const std::function<float(std::string_view text, bool isCenterPhoto)>& textHeight);

} // namespace Orvel
