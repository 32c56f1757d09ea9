/*
 * Leads the player through the dialogs after the centre or her type has changed, and back to where
 * the change began. ReplaceWithChangeResult picks the dialog that reports the change,
 * ReplaceEnhanceSkill goes on to the skills, and PopTo closes the views. One
 * CenterTypeChangeParameter travels through all of them: FromSceneName decides the way back, and
 * the server's response must be in it before either Replace function is called, since both read
 * it.
 */
#include "common/center_member/center_type_change_utility.h"

#include "common/arguments/center_type_properties.h"
#include "common/arguments/character_rank_properties.h"
#include "common/arguments/member_skill_properties.h"
#include "common/dialogs/common_dialog_properties.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/battle_skill.h"
#include "network/apis/player/item_records.h"
#include "network/apis/units/unit.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/models/deck/deck.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::CenterTypeChangeUtility {
namespace {

/// Returns to `target`. When the change began on a screen that `target` did not open, so that `target` is not there,
/// it closes `firstView`, the first view of the change, and all above it instead; else the player would be stranded.
void Return(std::string_view target, std::string_view firstView, Ref<Properties> result = {})
{
    ViewDirector& director = ViewDirector::Current();
    // With false the target stays open and receives the result; with true `firstView` is closed as
    // well, and the result goes along in either case.
    if (!director.PopTo(target, false, result))
        director.PopTo(firstView, true, result);
}

} // namespace

bool IsCenterSkillUnlocked()
{
    const int rank = EntityRepository::Get<PlayerEntity>()->Player->rank;
    // One skill within reach is enough. If the lowest OpenPlayerRank were 10, rank 9 would give
    // false and rank 10 true.
    return static_cast<bool>(Table<MainUnitSkillData>().FirstWhere(
        [&](const MainUnitSkillData& skill) { return skill.OpenPlayerRank <= rank; }));
}

void PopTo(const CenterTypeChangeParameter& parameter)
{
    // Each known origin has its own target and result. Any other name matches none of the
    // branches, and no view is closed.
    const std::string& from = parameter.FromSceneName;
    if (from == ViewNames::TownMember)
        return Return(ViewNames::TownMember, ViewNames::TownMemberCenterTypeSelect);

    // The carousel opened the type screen, so the carousel is the first view of this change. The
    // profile receives the server's response as its result.
    if (from == ViewNames::CommonCenterMemberSelect) {
        const auto result = New<PopCenterChangeConfirmProperties>();
        result->Response = parameter.UnitMainUnitChangeResponse;
        return Return(ViewNames::TownMyProfile, ViewNames::CommonCenterMemberSelect, result);
    }

    // This change also ran through the carousel, which is why the fallback is the same as above.
    // The rank dialog gets its own title back.
    if (from == ViewNames::CommonGetCenterPhoto) {
        const auto rankUp = New<PopTownArchiveCharacterRankUpProperties>();
        rankUp->SetTitle(parameter.CharacterRankDialogTitle);
        return Return(ViewNames::TownArchiveCharacterRankDialog, ViewNames::CommonCenterMemberSelect, rankUp);
    }
}

// The two flags are independent: isChangeCenterMember picks the wording, for a new member or just
// a new type, and isSkillUnlocked decides whether the box offers to enhance skills.
Ref<CommonDialogProperties> ChangedMessageBox(const Ref<CenterTypeChangeParameter>& parameter,
                                              bool isChangeCenterMember, bool isSkillUnlocked)
{
    const auto box = New<CommonDialogProperties>();
    box->SetIsMountDialog(true);
    box->SetTitle(LocalizationText::Get(isChangeCenterMember ? "TownMemberCenterTypeChangedDialog-CenterSelect-Title"
                                                             : "TownMemberCenterTypeChangedDialog-TypeSelect-Title"));
    box->SetIsLockOpened(true);
    if (isSkillUnlocked) {
        box->SetMessage(LocalizationText::Get(isChangeCenterMember
                                                  ? "TownMemberCenterTypeChangedDialog-CenterSelect-SkillEnhance"
                                                  : "TownMemberCenterTypeChangedDialog-TypeSelect-SkillEnhance"));
        box->SetBackButton(LocalizationText::Get("TownMemberCenterTypeChangedDialog-DontEnhanceButton"));
        box->SetPrimaryButton(LocalizationText::Get("TownMemberCenterTypeChangedDialog-EnhanceButton"));
        // A free function has no owner to tie the subscription to, hence Forever. The parameter is
        // captured by value, so the reference is still held when the button is pressed, long after
        // this function has returned.
        box->OnPressed().Subscribe(Forever, [parameter](ViewButtonType button) {
            if (button == ViewButtonType::Primary)
                ReplaceEnhanceSkill(parameter);
        });
    } else {
        box->SetMessage(LocalizationText::Get(isChangeCenterMember
                                                  ? "TownMemberCenterTypeChangedDialog-CenterSelect-CantEnhance"
                                                  : "TownMemberCenterTypeChangedDialog-TypeSelect-CantEnhance"));
        // With no primary button and no subscription, this box can only be closed.
        box->SetBackButton(LocalizationText::Get("TownMemberCenterTypeChangedDialog-CloseButton"));
    }
    return box;
}

void ReplaceWithChangeResult(const Ref<CenterTypeChangeParameter>& parameter, bool isChangeCenterMember)
{
    ViewDirector& director = ViewDirector::Current();
    // Items in the response need the dialog that can list them, and it gets the whole parameter to
    // carry on with. The plain box is used only when there are none.
    if (!ToCommonItemListContents(parameter->UnitMainUnitChangeResponse->updated_items).empty()) {
        const auto changed = New<TownMemberCenterTypeChangedProperties>();
        changed->SetIsChangeCenterMember(isChangeCenterMember);
        changed->SetCenterTypeChangeParameter(parameter);
        return director.Replace(ViewNames::TownMemberCenterTypeChangedDialog, changed);
    }

    // The box answers whoever asked for the confirmation.
    director.ReplaceAnswering(ViewNames::CommonDialog,
                              ChangedMessageBox(parameter, isChangeCenterMember, IsCenterSkillUnlocked()));
}

void ReplaceEnhanceSkill(const Ref<CenterTypeChangeParameter>& parameter)
{
    ViewDirector& director = ViewDirector::Current();
    const Ref<UnitRestoreMainUnitSkillInfo> restore =
        parameter->UnitMainUnitChangeResponse->restore_main_unit_skill_info;
    // The response may carry no restore info, or info with an empty list. Both mean there is
    // nothing to restore, and the player goes to the ordinary skill screen.
    if (restore && !restore->restore_skill_info.empty()) {
        const auto offer = New<TownMemberCenterSkillAutoEnhanceProperties>();
        offer->SetRestoreSkillInfo(restore);
        offer->SetCenterTypeChangeParameter(parameter);
        return director.Replace(ViewNames::TownMemberCenterSkillAutoEnhanceDialog, offer);
    }

    const Ref<Deck> deck = EntityRepository::Get<DeckEntity>()->ProduceDeck();
    const auto skills = New<TownMemberCenterSkillProperties>();
    skills->SetIsUpdate(true);
    skills->SetDeck(deck);
    // The skill screen starts from the skills the deck has now, marked as an update that came from
    // a type change.
    skills->SetSkillIds(ToIds(deck->PlayerDeck()->Skills()));
    skills->SetIsFromCenterTypeChange(true);
    skills->SetCenterTypeChangeParameter(parameter);
    // Replace takes the place of the present dialog, so it does not show up again on the way back.
    director.Replace(ViewNames::TownMemberCenterSkill, skills);
}

} // namespace Orvel::CenterTypeChangeUtility
