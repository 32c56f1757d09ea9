#pragma once

#include "common/thumbnails/avatar_thumbnails.h"
#include "masterdata/table.h"
#include "town/limited_bonus/limited_bonus_board.h"

#include <optional>

namespace Orvel {

class CommonPushButton;
class InfiniteGridScroll;
class UILocalizationText;
struct CharacterData;
struct PvpExRankingPointBonusUnit;
struct SubUnitAvatarData;

namespace LimitedBonus {

/// A sub-unit avatar as a named thumbnail: its title and name together.
class BonusAvatarModel final : public IAvatarThumbnailCell {
public:
    explicit BonusAvatarModel(Row<SubUnitAvatarData> avatar);

    bool GetIsMainUnit() const override;
    int GetAvatarId() const override;
    UnitType GetUnitType() const override;
    int GetUnitId() const override;
    AvatarRarity GetRarity() const override;
    std::string GetName() const override;
    Row<CharacterData> Character() const;

private:
    Row<SubUnitAvatarData> avatar;
};

/// One row of the ranking-point list; only a group's first row names its points.
struct BonusPvpExRankingPtModel {
    std::optional<std::string> BonusUpText;
    std::vector<Ref<const BonusAvatarModel>> Avatars;
};

/// Groups by points, most first; in each, rarity first, then generation and reading; rows of at most four.
std::vector<BonusPvpExRankingPtModel> MakeRankingPtModels(const std::vector<Ref<PvpExRankingPointBonusUnit>>& units,
                                                          std::string_view bonusKey);

/// The action that a row of members reports for the one in that place.
inline std::string AvatarAction(size_t place)
{
    return fmt::format("avatar{}", place);
}

/// A row of members with the points they raise; a member's tap is reported as `AvatarAction` of her place.
class BonusPvpExRankingPtCell final : public VariableScrollSizeCell {
public:
    void Setup(const BonusPvpExRankingPtModel& model);
    void SetSize(Vector2 size) override;
    void OnWake() override;

private:
    Handle<EngineObject> bonusUpTextContainer;
    Handle<UILocalizationText> bonusUpText;
    std::vector<Handle<AvatarThumbnailName>> avatarThumbnailNames;
    FIELDS(bonusUpTextContainer, bonusUpText, avatarThumbnailNames)
};

/// Award Live's members in excellent condition and those that raise the ranking points.
class PvpExTab final : public TabBase {
public:
    static constexpr int SelectedAvatarsMaxLength = 4;

    void OnWake() override;
    void UpdateTab() override;

private:
    void UpdateExcellentConditionMember();
    void UpdateRankingPtBonusAvatar();
    void SetupRankingPtBonusAvatarScroll();
    void OnClickAvatar(int avatarId);
    static void OnClickFormationButton();

    Handle<InfiniteGridScroll> excellentConditionMemberGridScroll;
    Handle<UILocalizationText> upEffectHpText;
    Handle<UILocalizationText> upEffectAppealText;
    Handle<UILocalizationText> rankingPtBonusEventDataTimeText;
    Handle<InfiniteGridScroll> rankingPtBonusAvatarGridScroll;
    Vector2 cellSize{598, 126};
    float addHeightSize = 62;
    Handle<CommonPushButton> formationButton;
    std::string bonusKey = "TownLimitedBonusLayer-PvpExTab-Bonus";
    FIELDS_WITH_BASE(TabBase, excellentConditionMemberGridScroll, upEffectHpText, upEffectAppealText,
                     rankingPtBonusEventDataTimeText, rankingPtBonusAvatarGridScroll, cellSize, addHeightSize,
                     formationButton, bonusKey)

    std::vector<CharacterThumbnailCellModel> upMembers;
    std::vector<BonusPvpExRankingPtModel> bonusPvpExRankingPtModels;
};

} // namespace LimitedBonus

} // namespace Orvel
