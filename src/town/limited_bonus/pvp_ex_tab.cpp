/*
 * Fills a tab from the repository's `PvpExEntity`: the characters with an advantage, and the
 * avatars that raise ranking points, grouped into rows by points. `UpdateTab` rebuilds both lists
 * on every call and keeps their models in the tab, where the scrolls' cell callbacks find them by
 * index, so the models have to be replaced before a scroll is bound again. A tap travels the other
 * way: the row cell reports a place in its row, the scroll supplies the row's index, and the tab
 * resolves both against the stored models to open the avatar's detail.
 */
#include "town/limited_bonus/pvp_ex_tab.h"

#include "base/containers/collections.h"
#include "common/arguments/member_detail_properties.h"
#include "common/arguments/party_select_properties.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "messages/town_broker.h"
#include "network/apis/pvp/pvp_ex_records.h"
#include "network/entities/events/pvp_ex_entity.h"
#include "network/entities/units/player_avatar_entity.h"
#include "network/entity_repository.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::LimitedBonus {

BonusAvatarModel::BonusAvatarModel(Row<SubUnitAvatarData> avatar) : avatar(std::move(avatar)) {}

bool BonusAvatarModel::GetIsMainUnit() const
{
    return avatar->GetIsMainUnit();
}

int BonusAvatarModel::GetAvatarId() const
{
    return avatar->Id;
}

UnitType BonusAvatarModel::GetUnitType() const
{
    return avatar->GetUnitType();
}

int BonusAvatarModel::GetUnitId() const
{
    return avatar->GetUnitId();
}

AvatarRarity BonusAvatarModel::GetRarity() const
{
    return avatar->Rarity;
}

std::string BonusAvatarModel::GetName() const
{
    return avatar->Title + avatar->Name;
}

Row<CharacterData> BonusAvatarModel::Character() const
{
    return avatar->Character();
}

std::vector<BonusPvpExRankingPtModel> MakeRankingPtModels(const std::vector<Ref<PvpExRankingPointBonusUnit>>& units,
                                                          std::string_view bonusKey)
{
    // Collects each points value once, so that units worth 50, 30 and 50 make two groups, 50 and
    // then 30.
    std::vector<int> points;
    for (const auto& unit : units)
        if (!Contains(points, unit->bonus_point))
            points.push_back(unit->bonus_point);
    points = OrderBy(points, Descending([](int point) { return point; }));

    std::vector<BonusPvpExRankingPtModel> rows;
    for (const int point : points) {
        std::vector<Ref<const BonusAvatarModel>> avatars;
        // A unit whose avatar the table lacks is logged and left out. If a group loses all its
        // avatars this way, the slicing below makes no row for it, and its points text does not
        // appear either.
        for (const auto& unit : units)
            if (unit->bonus_point == point)
                if (const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(unit->sub_unit_avatar_id))
                    avatars.push_back(New<BonusAvatarModel>(avatar));
        // An avatar without a character sorts as generation 0 with an empty reading, which keeps
        // the comparison from reading through a null row.
        avatars = OrderBy(
            avatars, Descending([](const auto& each) { return each->GetRarity(); }),
            [](const auto& each) { return each->Character() ? each->Character()->Generation : 0; },
            [](const auto& each) { return each->Character() ? each->Character()->Phonetic : ""; });
        const std::string text = LocalizationText::Format(bonusKey, point);
        // Cuts the group into rows of `SelectedAvatarsMaxLength`. Six avatars give a row of places
        // 0 to 3 with the text and a row of places 4 and 5 without it; the `std::min` stops the
        // second slice at 6 instead of 8.
        for (size_t start = 0; start < avatars.size(); start += PvpExTab::SelectedAvatarsMaxLength) {
            const auto end = std::min(avatars.size(), start + PvpExTab::SelectedAvatarsMaxLength);
            rows.push_back(
                {start == 0 ? std::optional(text) : std::nullopt,
                 {avatars.begin() + static_cast<ptrdiff_t>(start), avatars.begin() + static_cast<ptrdiff_t>(end)}});
        }
    }
    return rows;
}

void BonusPvpExRankingPtCell::Setup(const BonusPvpExRankingPtModel& model)
{
    // Both an absent and an empty text hide the container. `SetupRankingPtBonusAvatarScroll` makes
    // the same test for the row's height, so the two must change together.
    const bool hasText = model.BonusUpText && !model.BonusUpText->empty();
    bonusUpTextContainer->SetActive(hasText);
    bonusUpText->Set(model.BonusUpText.value_or(""));
    for (size_t i = 0; i < avatarThumbnailNames.size(); ++i) {
        // Switches thumbnails on as well as off, so a cell that last showed two avatars can show
        // four the next time.
        avatarThumbnailNames[i]->SetActive(i < model.Avatars.size());
        if (i < model.Avatars.size())
            avatarThumbnailNames[i]->Setup(model.Avatars[i], true);
    }
}

void BonusPvpExRankingPtCell::OnWake()
{
    // The place is captured by value and equals the index that `Setup` uses for `model.Avatars`;
    // that match is what lets the tab find the tapped avatar.
    for (size_t place = 0; place < avatarThumbnailNames.size(); ++place)
        avatarThumbnailNames[place]->OnTapped().Subscribe(
            this, [this, place](const AvatarThumbnailTap&) { ReportAction(AvatarAction(place)); });
}

void BonusPvpExRankingPtCell::SetSize(Vector2 size)
{
    GetRectTransform()->SetSizeDelta(size);
}

void PvpExTab::OnWake()
{
    excellentConditionMemberGridScroll->Initialize();
    rankingPtBonusAvatarGridScroll->Initialize();
    // The action's name carries the place and its argument the row, hence one subscription for
    // each possible place. The row is checked against the models of the moment, and the place
    // against a row's own length, as a group's last row may hold fewer than four.
    for (size_t place = 0; place < SelectedAvatarsMaxLength; ++place)
        rankingPtBonusAvatarGridScroll->OnCellAction(AvatarAction(place)).Subscribe(this, [this, place](int row) {
            if (!IsInRange(bonusPvpExRankingPtModels, row))
                return;
            const auto& avatars = bonusPvpExRankingPtModels[static_cast<size_t>(row)].Avatars;
            if (place < avatars.size())
                OnClickAvatar(avatars[place]->GetAvatarId());
        });
    formationButton->OnClickUp().Subscribe(this, [] { OnClickFormationButton(); });
}

void PvpExTab::OnClickFormationButton()
{
    const auto party = New<TownMemberPartySelectProperties>();
    party->SetGameMode(3); // Award Live's attack
    ViewDirector::Current().Push(ViewNames::TownMemberPartySelect, party);
}

void PvpExTab::UpdateTab()
{
    TownBroker::PublishIfInTown(CheckAssertMessage{false});
    UpdateExcellentConditionMember();
    UpdateRankingPtBonusAvatar();
}

void PvpExTab::UpdateExcellentConditionMember()
{
    const PvpExEntity& pvpEx = *EntityRepository::Get<PvpExEntity>();
    upEffectHpText->Format(pvpEx.AdvantageHpValue);
    upEffectAppealText->Format(pvpEx.AdvantageAppealValue);
    rankingPtBonusEventDataTimeText->Format(pvpEx.BonusStartDate, pvpEx.BonusEndDate);
    // Ids that the table lacks are skipped without a log entry, so the list may be shorter than
    // `AdvantageCharacterIds`.
    Rows<CharacterData> members;
    for (const int id : pvpEx.AdvantageCharacterIds)
        if (const auto member = Table<CharacterData>().FirstOrDefault(id))
            members.push_back(member);
    // Emptied first because the tab can be updated repeatedly; otherwise each update would append
    // the same members again.
    upMembers.clear();
    for (const auto& member : OrderBy(members, &CharacterData::Generation, &CharacterData::Phonetic))
        upMembers.push_back({false, member->Id, member->Name, CharacterThumbnailCellModel::ThumbnailType::Character});
    // The callback reads the member `upMembers` and not the local rows, which are gone once this
    // method returns.
    excellentConditionMemberGridScroll->BindCells(Count(upMembers), [this](InfiniteGridCell& cell) {
        if (const auto member = cell.GetComponentInChildren<CharacterThumbnail>();
            member && cell.Index() < Count(upMembers))
            member->Setup(upMembers[cell.Index()]);
    });
    excellentConditionMemberGridScroll->Refresh();
}

void PvpExTab::UpdateRankingPtBonusAvatar()
{
    // Replaced before the scroll is set up, since both the row sizes and the cell callback come
    // from this vector.
    bonusPvpExRankingPtModels =
        MakeRankingPtModels(EntityRepository::Get<PvpExEntity>()->RankingPointBonusUnits, bonusKey);
    SetupRankingPtBonusAvatarScroll();
}

/// A row with a bonus line is taller by the room for it.
void PvpExTab::SetupRankingPtBonusAvatarScroll()
{
    // One size per model, in the same order, so that a cell's index means the same row in both.
    // With the default sizes, a group's first row is 126 + 62 = 188 high and its further rows are
    // 126.
    std::vector<Vector2> sizes;
    for (const auto& row : bonusPvpExRankingPtModels)
        sizes.push_back({cellSize.x, cellSize.y + (row.BonusUpText && !row.BonusUpText->empty() ? addHeightSize : 0)});
    rankingPtBonusAvatarGridScroll->BindCells(sizes, [this](InfiniteGridCell& cell) {
        if (const auto row = cell.GetComponent<BonusPvpExRankingPtCell>();
            row && cell.Index() < Count(bonusPvpExRankingPtModels))
            row->Setup(bonusPvpExRankingPtModels[cell.Index()]);
    });
    rankingPtBonusAvatarGridScroll->Refresh();
}

void PvpExTab::OnClickAvatar(int avatarId)
{
    // Only the id arrives from the tap, so the row is looked up again; an unknown id is logged and
    // opens nothing.
    const auto avatar = Table<SubUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId);
    if (!avatar)
        return;
    const auto detail = New<TownMemberSubUnitDetailProperties>();
    detail->SetSubUnitAvatarId(avatar->Id);
    detail->SetIsUnlock(IsOpen(*avatar));
    ViewDirector::Current().Push(ViewNames::TownMemberSubUnitDetail, detail);
}

REGISTER_COMPONENT(BonusPvpExRankingPtCell);
REGISTER_COMPONENT(PvpExTab);

} // namespace Orvel::LimitedBonus
