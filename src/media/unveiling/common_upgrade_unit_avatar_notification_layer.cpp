/*
 * Fills a view that sets two avatars side by side, the one before an upgrade and the one after it.
 * The ids come from the view's properties; `AvatarUpgradeComparison::Of` turns them into
 * breakthrough and skill counts from the master tables, and `InitializeOnce` hands those to the
 * widgets. Both sides go through `ShowRarity`, while `ShowFirst` lights the rows of marks. The
 * effect plays once everything is filled in, and the close button pops the view.
 */
#include "common/thumbnails/marks.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/battle_skill.h"
#include "masterdata/units/passive_skill.h"
#include "masterdata/units/unit_types.h"
#include "media/unveiling/upgrade_unit_avatar_notification.h"
#include "stage/timeline/timeline_player.h"
#include "view/view_layer.h"

namespace Orvel {

namespace {

// A missing avatar and a missing rarity setting both give 0, so callers may pass an empty row.
int MaxBreakthroughCount(const Row<SubUnitAvatarData>& avatar)
{
    const auto setting = avatar ? avatar->RaritySetting() : nullptr;
    return setting ? setting->MaxBreakthroughCount : 0;
}

// Adds the rows of two tables that belong to the avatar; an id found in neither gives 0.
int SkillCount(int avatarId)
{
    return static_cast<int>(Table<SubUnitSkillData>().Where(&SubUnitSkillData::SubUnitAvatarId, avatarId).size() +
                            Table<PassiveSkillAvatarData>().Where(&PassiveSkillAvatarData::AvatarId, avatarId).size());
}

// Lights the leading marks and puts out the rest: with five marks and a count of 2, marks 0 and 1
// are lit. A count above the number of marks lights them all.
void ShowFirst(const std::vector<Handle<EngineObject>>& marks, int count)
{
    // The index is cast so that the comparison stays signed. As an unsigned number, a negative
    // count would turn huge and light every mark.
    for (size_t i = 0; i < marks.size(); ++i)
        marks[i]->SetActive(static_cast<int>(i) < count);
}

} // namespace

AvatarUpgradeComparison AvatarUpgradeComparison::Of(int beforeAvatarId, int currentAvatarId)
{
    return {
        .BeforeMaxBreakthroughCount = MaxBreakthroughCount(Table<SubUnitAvatarData>().FirstOrDefault(beforeAvatarId)),
        .CurrentMaxBreakthroughCount = MaxBreakthroughCount(Table<SubUnitAvatarData>().FirstOrDefault(currentAvatarId)),
        .BeforeSkillCount = SkillCount(beforeAvatarId),
        .CurrentSkillCount = SkillCount(currentAvatarId),
    };
}

namespace {

/// Compares a member's avatar before and after an upgrade: rarity, the most breakthroughs, the slots added and skills.
class CommonUpgradeUnitAvatarNotificationLayer final : public ViewLayerOf<UpgradeUnitAvatarNotificationProperties> {
    void InitializeOnce() override;

    // The widgets of one half of the view, gathered so that `ShowRarity` can fill either half.
    struct Side {
        Handle<AvatarRarityIcon> image;
        Handle<Text> text;
        Handle<Text> goldText;
        Handle<Text> breakthroughCountText;
        Handle<EngineObject> particle;
    };
    static void ShowRarity(const Side& side, const SubUnitAvatarData& avatar, int maxBreakthroughCount);

    Handle<TimelineDirector> avatarUpgradeEffect;
    Handle<CommonPushButton> closeButton;
    Handle<AvatarRarityIcon> beforeRarityImage;
    Handle<Text> beforeRarityText;
    Handle<Text> goldBeforeRarityText;
    Handle<Text> beforeBreakthroughCountText;
    Handle<EngineObject> beforeRarityParticle;
    std::vector<Handle<EngineObject>> beforeMaxBreakthroughCountObject;
    Handle<AvatarRarityIcon> currentRarityImage;
    Handle<Text> currentRarityText;
    Handle<Text> goldCurrentRarityText;
    Handle<Text> currentBreakthroughCountText;
    Handle<EngineObject> currentRarityParticle;
    // Marks only the slots gained, not the new total.
    std::vector<Handle<EngineObject>> afterNewLimitBreakthroughCountObject;
    Handle<EngineObject> addSkillTextObject;
    FIELDS(avatarUpgradeEffect, closeButton, beforeRarityImage, beforeRarityText, goldBeforeRarityText,
           beforeBreakthroughCountText, beforeRarityParticle, beforeMaxBreakthroughCountObject, currentRarityImage,
           currentRarityText, goldCurrentRarityText, currentBreakthroughCountText, currentRarityParticle,
           afterNewLimitBreakthroughCountObject, addSkillTextObject)
};

void CommonUpgradeUnitAvatarNotificationLayer::InitializeOnce()
{
    const auto options = GetProperties();
    // Either row may be empty, so each is checked before it is dereferenced below.
    const auto before = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(options->BeforeAvatarId());
    const auto current = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(options->CurrentAvatarId());
    const auto comparison = AvatarUpgradeComparison::Of(options->BeforeAvatarId(), options->CurrentAvatarId());

    if (before) {
        ShowRarity({beforeRarityImage, beforeRarityText, goldBeforeRarityText, beforeBreakthroughCountText,
                    beforeRarityParticle},
                   *before, comparison.BeforeMaxBreakthroughCount);
    }
    // Stands outside the check: for an unknown avatar the count is 0, which puts out all the
    // marks.
    ShowFirst(beforeMaxBreakthroughCountObject, comparison.BeforeMaxBreakthroughCount);
    if (current) {
        ShowRarity({currentRarityImage, currentRarityText, goldCurrentRarityText, currentBreakthroughCountText,
                    currentRarityParticle},
                   *current, comparison.CurrentMaxBreakthroughCount);
    }
    // Going from 3 breakthroughs to 5 lights two marks. If the maximum stays the same or drops,
    // the difference is 0 or negative and none is lit.
    ShowFirst(afterNewLimitBreakthroughCountObject, comparison.NewLimitBreakthroughCount());
    addSkillTextObject->SetActive(comparison.HasAddedSkill());

    TimelinePlayer::PlayEffect(avatarUpgradeEffect);
    closeButton->OnClickUp().Subscribe(this, [this] { PopView(); });
}

void CommonUpgradeUnitAvatarNotificationLayer::ShowRarity(const Side& side, const SubUnitAvatarData& avatar,
                                                          int maxBreakthroughCount)
{
    // LR avatars use the gold text and the particle, the others the plain text. Both texts are
    // switched each time, so just one of them shows whatever state they were in.
    const bool isLr = IsLrUnitAvatar(avatar.Rarity);
    side.image->Setup(avatar.Rarity);
    side.text->SetActive(!isLr);
    side.goldText->SetActive(isLr);
    (isLr ? side.goldText : side.text)->SetText(ToName(avatar.Rarity));
    side.breakthroughCountText->SetText(std::to_string(maxBreakthroughCount));
    side.particle->SetActive(isLr);
}

REGISTER_COMPONENT(CommonUpgradeUnitAvatarNotificationLayer);

} // namespace
} // namespace Orvel
