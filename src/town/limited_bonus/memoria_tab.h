#pragma once

#include "masterdata/events/raid_type.h"
#include "masterdata/table.h"
#include "town/limited_bonus/limited_bonus_board.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {

class CommonPushButton;
class InfiniteGridScroll;
class MemoriaThumbnail;
class Text;
class UILocalizationText;
class UITextureLoader;
struct MemoriaSkillData;

namespace LimitedBonus {

/// One event and one bonus period of its memoria skills.
struct BonusEventBannerModel {
    Orvel::RaidType RaidType{};
    int RaidId = 0;
    std::string EventName;
    DateTime StartAt;
    DateTime EndAt;
    Rows<MemoriaSkillData> MemoriaSkills;
};

/// The running events' banners, in the order of their tables, a banner per bonus period.
std::vector<BonusEventBannerModel> CreateBannerModels();
/// Of one memoria's skills in an event: a ranking event's running term only, then the most awakened.
Row<MemoriaSkillData> GetAwakingMemoriaSkill(const Rows<MemoriaSkillData>& skills, Orvel::RaidType type);

class BonusEventBannerCell final : public InfiniteGridCell {
public:
    void OnWake() override;
    void UpdateCell(const BonusEventBannerModel& model, int selectIndex);

private:
    Handle<UITextureLoader> banner;
    Handle<CommonPushButton> button;
    Handle<Text> eventNameText;
    Handle<EngineObject> selectFrameObject;
    FIELDS(banner, button, eventNameText, selectFrameObject)

    int raidId = 0;
    Orvel::RaidType raidType{};
};

class BonusMemoriaEffectCell final : public VariableScrollSizeCell {
public:
    void UpdateCell(const std::pair<int, std::vector<int>>& group);
    void SetSize(Vector2 size) override;
    /// A card's tap is reported as `TabBase::MemoriaAction` of its place.
    void OnWake() override;

private:
    Handle<Text> effectTitleText;
    std::vector<Handle<MemoriaThumbnail>> memoriaThumbnails;
    FIELDS(effectTitleText, memoriaThumbnails)
};

/// The running events and, for the chosen one, the memoria whose skills give its bonus.
class MemoriaTab final : public TabBase {
public:
    void OnWake() override;
    void UpdateTab() override;

private:
    void OnSelectBanner(int index, bool isInitialize);
    void SetupMemoria(const BonusEventBannerModel& banner);
    void SetupMemoriaScroll();

    Handle<InfiniteGridScroll> gridScrollEventBanner;
    Handle<InfiniteGridScroll> gridScrollMemoria;
    Handle<UILocalizationText> limitedText;
    Handle<Text> eventName;
    Vector2 cellSize{606, 146};
    float addHeightSize = 116;
    FIELDS_WITH_BASE(TabBase, gridScrollEventBanner, gridScrollMemoria, limitedText, eventName, cellSize, addHeightSize)

    int selectBannerIndex = 0;
    std::vector<BonusEventBannerModel> bannerModels;
    std::vector<std::pair<int, std::vector<int>>> memoriaSkillGroups;
};

} // namespace LimitedBonus

} // namespace Orvel
