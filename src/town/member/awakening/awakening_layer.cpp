/*
 * Shows the result of a breakthrough once, from the properties that the view was opened with. The
 * layer writes the counts, sets up one marker per possible breakthrough, fills in the skill if one
 * opened, and only then starts the sound and the timeline. Each marker is a component of its own
 * that switches its light and may play its own timeline. The skill's data comes from one of two
 * table chains, depending on whether it is active or passive.
 */
#include "base/log.h"
#include "common/thumbnails/pictures.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/tables/media/sound_types.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "sound/se_playback.h"
#include "stage/timeline/timeline_player.h"
#include "town/member/awakening/awakening_properties.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Awakening {

/// One possible breakthrough of the member: lit once reached, and played as it is reached.
class BreakthroughCountEffect final : public Component {
public:
    void Setup(bool isBreakthrough, bool isAnimation)
    {
        lightObject->SetActive(isBreakthrough);
        if (isAnimation)
            TimelinePlayer::PlayEffect(director);
    }

private:
    Handle<EngineObject> lightObject;
    Handle<TimelineDirector> director;
    FIELDS(lightObject, director)
};

namespace {

/// Celebrates a finished breakthrough: the counts before and after, a marker per possible breakthrough, and the skill
/// that it opened, if any.
class TownMemberAwakeningLayer final : public ViewLayerOf<TownMemberAwakeningProperties> {
    void InitializeOnce() override;

    void ShowSkill(const TownMemberAwakeningProperties& arguments);

    Handle<TimelineDirector> director;
    // Compared with the names of the timeline asset's root groups, so it has to match the skill
    // group's name there exactly; otherwise that group would be kept even when no skill opened.
    std::string skillTrackName = "Skill";
    Handle<UILocalizationText> beforeCountText;
    Handle<UILocalizationText> afterCountText;
    std::vector<Handle<BreakthroughCountEffect>> breakthroughCountEffects;
    Handle<CommonPushButton> closeButton;
    /// Where the skill stands; without one the card closes up under its markers.
    Handle<EngineObject> skillArea;
    Handle<SkillIcon> skillIcon;
    Handle<Text> skillNameText;
    Handle<Text> skillDescriptionText;
    Handle<EngineObject> spObject;
    Handle<UILocalizationText> spText;
    FIELDS(director, skillTrackName, beforeCountText, afterCountText, breakthroughCountEffects, closeButton, skillArea,
           skillIcon, skillNameText, skillDescriptionText, spObject, spText)
};

void TownMemberAwakeningLayer::InitializeOnce()
{
    const TownMemberAwakeningProperties& arguments = *GetProperties();
    closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
    const int count = arguments.BreakthroughCount();
    // The properties carry only the count after the breakthrough, so the earlier one is derived: a
    // count of 3 shows 2 and then 3.
    beforeCountText->Set(count - 1);
    afterCountText->Set(count);
    for (int i = 0; i < static_cast<int>(breakthroughCountEffects.size()); ++i) {
        const Handle<BreakthroughCountEffect>& marker = breakthroughCountEffects[i];
        marker->SetActive(i < arguments.MaxBreakthroughCount());
        // With a maximum of 5 and a count of 3, markers 0 to 2 are lit, 3 and 4 stay dark, and
        // only marker 2, the one just reached, plays its effect. Markers from index 5 on are
        // hidden and not set up.
        if (i < arguments.MaxBreakthroughCount())
            marker->Setup(i < count, i + 1 == count);
    }

    // Names of the root groups that go to the player. The skill group is left out when no skill
    // opened, and root tracks that are not groups are never listed.
    std::vector<std::string> kept;
    const bool hasSkill = arguments.SkillId() >= 1;
    for (const Ref<Track>& track : director->Asset()->rootTracks)
        if (track->IsGroup() && (hasSkill || track->name != skillTrackName))
            kept.push_back(track->name);
    skillArea->SetActive(hasSkill);
    if (hasSkill)
        ShowSkill(arguments);
    PlaySe(hasSkill ? SeType::LessonAwakeningGetSkill : SeType::LessonAwakening);
    TimelinePlayer::PlayWithMute(director, kept);
}

// Picks the table by the kind of skill, because the same id number means a different row in each.
// A missing row is logged and leaves the texts as they were.
void TownMemberAwakeningLayer::ShowSkill(const TownMemberAwakeningProperties& arguments)
{
    if (!arguments.IsActiveSkill()) {
        const Row<PassiveSkillData> skill = Table<PassiveSkillData>().FirstOrDefault(arguments.SkillId());
        if (!skill) {
            LogError("PassiveSkill has no row {}.", arguments.SkillId());
            return;
        }
        skillIcon->Setup(SkillIcon::Type::Passive, skill->Id);
        skillNameText->SetText(skill->Name);
        skillDescriptionText->SetText(skill->Text);
        spObject->SetActive(false);
        return;
    }
    const Row<SubUnitSkillData> skill = Table<SubUnitSkillData>().FirstOrDefault(arguments.SkillId());
    // A member's skill row leads on to the battle skill, for its name, and to the level row, for
    // its text and SP. Each step tolerates a missing first row, so one check below covers all
    // three.
    const Row<BattleSkillData> battleSkill = skill ? skill->BattleSkill() : nullptr;
    const Row<BattleSkillLevelData> level = skill ? skill->BattleSkillLevel() : nullptr;
    if (!battleSkill || !level) {
        LogError("SubUnitSkill {} has no battle skill to show.", arguments.SkillId());
        return;
    }
    skillIcon->Setup(SkillIcon::Type::Battle, skill->BattleSkillId);
    skillNameText->SetText(battleSkill->Name);
    skillDescriptionText->SetText(level->BaseSkillEffectText);
    spObject->SetActive(true);
    spText->Set(level->MaxSp);
}

} // namespace

REGISTER_COMPONENT(BreakthroughCountEffect);
REGISTER_COMPONENT(TownMemberAwakeningLayer);

} // namespace Orvel::Awakening
