/*
 * Builds the grid once from the dialog's arguments, and answers a pick by closing the dialog,
 * which in turn pops the view with a result. That result is seeded with the opening selection and
 * is overwritten only by a pick, so closing without one hands the opening selection back. A tap
 * arrives as an index into the same models that the grid is bound to, so their order is what ties
 * a cell to its member.
 */
#include "base/containers/collections.h"
#include "common/dialogs/common_dialog_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/widgets/dialogs/dialog_frame.h"
#include "engine/scene/component_registry.h"
#include "engine/text/collation.h"
#include "masterdata/units/character.h"
#include "network/entities/player/player_standing.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

using ThumbnailType = CharacterThumbnailCellModel::ThumbnailType;

/// Present members come before former ones, and then it goes by generation and by the reading of the name.
Rows<CharacterData> MembersOnOffer(const std::vector<int>& ids)
{
    const auto members = Table<CharacterData>().Where([&](const CharacterData& member) {
        return (ids.empty() ? IsBrowseForSelfPlayer(member) : Contains(ids, member.Id)) && member.IsValid();
    });
    // The reading is sorted first and the other keys after it, so it decides only between members
    // who are equal in all of those. That relies on OrderBy leaving equal rows in the order in
    // which it finds them.
    const auto byReading =
        Sorted(members, [](const auto& a, const auto& b) { return CompareCollated(a->Phonetic, b->Phonetic) < 0; });
    // False sorts before true, so members for whom IsOgValid holds go last, while IsJoin is turned
    // round to put its true values first.
    return OrderBy(
        byReading, [](const auto& member) { return IsOgValid(*member); }, Descending(&CharacterData::IsJoin),
        &CharacterData::GraduateAtForSort, &CharacterData::Generation);
}

/// A grid of members to pick one from.
class CommonMemberSelectDialogLayer final : public ViewLayerOf<CommonMemberSelectDialogProperties> {
    void InitializeOnce() override;
    void OnLayerAppearOnce() override;

    void OnClickReceive(const CharacterThumbnailCellModel& picked);
    void Select(const CharacterThumbnailCellModel& picked);

    Handle<CommonUniqueDialog> dialog;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(dialog, scroll)

    std::vector<CharacterThumbnailCellModel> models;
    Ref<CommonMemberSelectDialogExitProperties> exitProperties = New<CommonMemberSelectDialogExitProperties>();
};

void CommonMemberSelectDialogLayer::InitializeOnce()
{
    const CommonMemberSelectDialogProperties& arguments = *GetProperties();
    exitProperties->SetSelectCharacterId(arguments.SelectCharacterId());
    exitProperties->SetIsAllSelect(arguments.IsSelectedAll());
    dialog->OnClosed().Subscribe(this, [this] { PopOwnView(exitProperties); });
    scroll->OnCellTapped().Subscribe(this, [this](int index) {
        if (IsInRange(models, index))
            OnClickReceive(models[static_cast<size_t>(index)]);
    });

    // This goes in before the members, so it is the first cell, and its type rather than its id is
    // what marks it.
    if (arguments.DisplayAllSelect())
        models.push_back({.IsSelected = arguments.IsSelectedAll(), .Type = ThumbnailType::All});
    for (const Row<CharacterData>& member : MembersOnOffer(arguments.DisplayCharacterIds()))
        models.push_back({member->Id == arguments.SelectCharacterId(), member->Id, member->Name});
}

void CommonMemberSelectDialogLayer::OnLayerAppearOnce()
{
    dialog->CurrentParameters().titleLocalization = GetProperties()->TitleLocalizeKey();
    dialog->Open();

    scroll->Initialize();
    scroll->Bind<CharacterThumbnailCell>(models);
}

void CommonMemberSelectDialogLayer::OnClickReceive(const CharacterThumbnailCellModel& picked)
{
    const auto& questions = GetProperties()->QuestionsBeforePick;
    // The cell for all members never asks, whatever id it carries.
    const auto question = picked.Type == ThumbnailType::All ? questions.end() : questions.find(picked.MemberId);
    if (question == questions.end())
        return Select(picked);
    // The answer may come long after this call has returned, so the model is captured by copy. An
    // answer other than the primary button changes nothing, and the dialog stays open for another
    // pick.
    Director()
        .Push(ViewNames::CommonDialog, question->second)
        .OnResult(this, [this, picked](const PopCommonDialogProperties& answer) {
            if (answer.ClickButtonType() == ViewButtonType::Primary)
                Select(picked);
        });
}

void CommonMemberSelectDialogLayer::Select(const CharacterThumbnailCellModel& picked)
{
    exitProperties->SetSelectCharacterId(picked.MemberId);
    exitProperties->SetIsAllSelect(picked.Type == ThumbnailType::All);
    // The result has to be filled in by now, as closing is what hands it over.
    dialog->Close();
}

REGISTER_COMPONENT(CommonMemberSelectDialogLayer);

} // namespace
} // namespace Orvel
