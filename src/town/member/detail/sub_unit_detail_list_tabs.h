#pragma once

#include "base/time/date_time.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/table.h"

#include <optional>
#include <vector>

namespace Orvel {

class InfiniteGridCell;
class InfiniteGridScroll;
class RectTransform;
class Text;
struct ArcanumConditionTap;
struct ArcanumData;
struct MemoriaMemoria;
struct PassiveSkillAvatarData;
struct SubUnitSkillData;
struct UnitPlayerAvatar;

/// A list tab of the member detail. The screen fills the visible one through one of three forms: the player's view,
/// another player's member at its own rarity, and an encore event's member.
class SubUnitDetailListTabBase : public Component {
public:
    Handle<InfiniteGridScroll> GridScroll() const { return gridScroll; }

    virtual void Setup(const std::optional<std::vector<Ref<MemoriaMemoria>>>& /*otherPlayerMemorias*/,
                       const std::optional<std::vector<Ref<UnitPlayerAvatar>>>& /*otherPlayerAvatars*/,
                       const std::optional<std::vector<int>>& /*otherPlayerOpenArcanumIds*/,
                       DateTimeOffset /*otherPlayerStartAt*/, bool /*isOtherPlayer*/)
    {
    }
    /// The tab is left.
    virtual void Close() {}
    virtual void UpdateDisplay(bool isGrayout, int avatarId) = 0;
    virtual void UpdateDisplay(bool isGrayout, int breakthrough, int avatarId) = 0;
    virtual void UpdateDisplay(int breakthrough, int avatarId) = 0;

protected:
    Handle<InfiniteGridScroll> gridScroll;
    FIELDS(gridScroll)
};

/// The active skills of the shown avatar and then her passive ones, each kind under its title.
class SkillListTab final : public SubUnitDetailListTabBase {
public:
    void UpdateDisplay(bool isGrayout, int avatarId) override;
    void UpdateDisplay(bool isGrayout, int breakthrough, int avatarId) override;
    void UpdateDisplay(int breakthrough, int avatarId) override;

    int PassiveSkillIndex() const { return passiveSkillIndex; }
    int Breakthrough() const { return breakthrough; }
    bool IsGrayout() const { return isGrayout; }
    const Rows<SubUnitSkillData>& ActiveSkills() const { return activeSkillDataList; }
    const Rows<PassiveSkillAvatarData>& PassiveSkills() const { return passiveSkillDataList; }
    /// A cell's height for that description; the first of a section carries its title too.
    float GetHeightOfCell(int index, const std::string& description) const;

    void OnWake() override;

private:
    void Fill();
    void OnUpdateCell(InfiniteGridCell& cell) const;

    /// The parts of the cell prototype that its height is made of.
    Handle<RectTransform> titleLayout;
    Handle<RectTransform> spacingLayout;
    Handle<RectTransform> informationLayout;
    /// Around the description, inside the information rectangle.
    float informationVerticalPadding = 20;
    /// Hidden; in the style and at the width of a cell's description.
    Handle<Text> descriptionText;
    FIELDS_WITH_BASE(SubUnitDetailListTabBase, titleLayout, spacingLayout, informationLayout,
                     informationVerticalPadding, descriptionText)

    Rows<SubUnitSkillData> activeSkillDataList;
    Rows<PassiveSkillAvatarData> passiveSkillDataList;
    int passiveSkillIndex = 0;
    int breakthrough = 0;
    bool isGrayout = false;
    bool isFirstView = false;
    float cellWidth = 0;
    float titleHight = 0;
    float descriptionMinHight = 0;
    Subscription firstViewTimer;
};

/// The arcana in whose conditions the shown avatar takes part, for the player or another.
class ArcanumListTab final : public SubUnitDetailListTabBase {
public:
    void Setup(const std::optional<std::vector<Ref<MemoriaMemoria>>>& otherPlayerMemorias,
               const std::optional<std::vector<Ref<UnitPlayerAvatar>>>& otherPlayerAvatars,
               const std::optional<std::vector<int>>& otherPlayerOpenArcanumIds, DateTimeOffset otherPlayerStartAt,
               bool isOtherPlayer) override;
    void Close() override;
    void UpdateDisplay(bool isGrayout, int avatarId) override;
    /// The breakthrough does not change what an arcanum asks.
    void UpdateDisplay(bool isGrayout, int /*breakthrough*/, int avatarId) override
    {
        UpdateDisplay(isGrayout, avatarId);
    }
    /// An encore member has no arcana to show.
    void UpdateDisplay(int /*breakthrough*/, int /*avatarId*/) override {}

    const Rows<ArcanumData>& Models() const { return models; }
    /// The condition of each icon tapped in its cells.
    Stream<ArcanumConditionTap> OnConditionTapped() const { return conditionTapped; }

    void OnWake() override;

private:
    void SetEmptyMessage(bool isShown);
    void OnUpdateCell(InfiniteGridCell& cell) const;

    Handle<EngineObject> emptyMessage;
    FIELDS_WITH_BASE(SubUnitDetailListTabBase, emptyMessage)

    Rows<ArcanumData> models;
    bool isGrayout = false;
    bool isOtherPlayer = false;
    std::vector<Ref<MemoriaMemoria>> otherPlayerMemorias;
    std::vector<Ref<UnitPlayerAvatar>> otherPlayerAvatars;
    std::vector<int> otherPlayerOpenArcanumIds;
    DateTimeOffset otherPlayerStartAt;
    Subject<ArcanumConditionTap> conditionTapped;
};

} // namespace Orvel
