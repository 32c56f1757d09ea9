/*
 * Shows the personal, produce and guild rankings of the world group. The three lists work alike:
 * `Setup` stores the tab and the member, switches the grids and queues a request, and `OnResponse`
 * fills the grid of the tab asked for and publishes the player's own standing through
 * `TownBroker`. A member chosen in the dialog is just published; the list changes when `Setup` is
 * called with it. Cells take a whole model at a time and may be handed another one while
 * scrolling.
 */
#include "town/ranking/ranking_lists.h"

#include "base/log.h"
#include "common/arguments/other_player_profile_properties.h"
#include "common/dialogs/members/member_dialog_properties.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/guild_thumbnails.h"
#include "common/thumbnails/profile_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/guild.h"
#include "masterdata/localization_text.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/character.h"
#include "masterdata/units/unit.h"
#include "messages/town_broker.h"
#include "network/api_request_task.h"
#include "network/apis/player/profile.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/player/player_entity.h"
#include "network/entity_repository.h"
#include "town/ranking/ranking_my_data.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_director.h"
#include "view/view_names.h"

namespace Orvel::Ranking {

namespace {

void SetBackGround(int place, const Handle<EngineObject>& first, const Handle<EngineObject>& second,
                   const Handle<EngineObject>& third, const Handle<EngineObject>& other)
{
    // Exactly one of the four is on afterwards, which matters as a cell may have shown another
    // place before. Place 0, like 4 and above, gets the common one.
    first->SetActive(place == 1);
    second->SetActive(place == 2);
    third->SetActive(place == 3);
    other->SetActive(place < 1 || place > 3);
}

/// The member select dialog, on `selectId`; its pick goes to `chosen`.
void OpenMemberSelectDialog(Component* owner, int selectId, const Subject<int>& chosen)
{
    // `chosen` is held by reference until the dialog answers, so it has to live as long as
    // `owner`.
    const auto arguments = New<CommonMemberSelectDialogProperties>();
    arguments->SetSelectCharacterId(selectId);
    arguments->SetTitleLocalizeKey("TownRankingLayer-SelectCharacterTitle");
    arguments->SetDisplayAllSelect(true);
    // No member and the all choice are the same thing: the constant selects the all entry on the
    // way in, and that entry turns back into the constant on the way out.
    arguments->SetIsSelectedAll(selectId == Constants::CharacterNotSelected);
    ViewDirector::Current()
        .Push(ViewNames::CommonMemberSelectDialog, arguments)
        .OnResult(owner, [&chosen](const CommonMemberSelectDialogExitProperties& picked) {
            chosen.Publish(picked.IsAllSelect() ? Constants::CharacterNotSelected : picked.SelectCharacterId());
        });
}

/// The filter button is on, and named after the member, while one is chosen.
void ShowFilter(CommonPushButton& button, Text& label, int character)
{
    if (character == Constants::CharacterNotSelected) {
        button.SetStateOn(false, false);
        label.SetText(LocalizationText::Get("CommonMemberSelectDialogLayer-AllMember"));
        return;
    }
    button.SetStateOn(true, false);
    // A member without a row is logged and leaves the label empty, while the button stays on.
    const auto row = Table<CharacterData>().FirstOrDefaultWithErrorLog(character);
    label.SetText(row ? row->Name : std::string{});
}

} // namespace

void RankingListPersonalCell::OnWake()
{
    avatarThumbnailButton->OnClickUp().Subscribe(this, [this] { OnClickAvatarThumbnail(); });
}

void RankingListPersonalCell::SetRankingBackGround(int place)
{
    SetBackGround(place, backGroundFirst, backGroundSecond, backGroundThird, backGroundDefault);
}

void RankingListPersonalCell::Setup(const RankingListPersonalCellModel& shown)
{
    // Kept for the later tap. `record` is read through this copy, so the copy has to be made
    // first.
    model = shown;
    const auto& record = *model.RankingData;
    // The avatar and the profile picture exclude each other, and the button goes with the avatar,
    // so a row with avatar id 0 cannot be tapped through it.
    const bool hasAvatar = record.avatar_id >= 1;
    profileThumbnail->SetActive(!hasAvatar);
    avatarThumbnail->SetActive(hasAvatar);
    avatarThumbnailButton->SetActive(hasAvatar);
    if (hasAvatar)
        avatarThumbnail->Setup(record.avatar_id, static_cast<UnitType>(model.UnitType), false, true, true);
    else
        profileThumbnail->SetupProfile(model.RankingData, GameMode::stage);
    profileEmblem->SetupById(record.emblem_id);
    playerName->SetText(record.player_name);
    guildRoot->SetActive(!record.guild_name.empty());
    guildName->SetText(record.guild_name);
    playerRank->Set(record.player_rank);
    rank->Set(record.ranking);
    totalPower->Set(record.total_battle_point);
    SetRankingBackGround(record.ranking);
}

void RankingListPersonalCell::OnClickAvatarThumbnail()
{
    const auto& record = model.RankingData;
    // Computer players and rows without a player or world id have no profile to ask for. The model
    // is also empty before the first `Setup`.
    if (!record || record->IsNpc() || record->player_id.empty() || record->world_id == EmptyWorldId)
        return;
    const auto player = EntityRepository::GetOrNull<PlayerEntity>();
    // The player's own row asks the server for nothing: the action goes up through the grid, where
    // `RankingListPersonal::OnWake` turns it into `myProfileTapped`. Without a player entity the
    // row counts as someone else's.
    if (player && player->IsMyself(record->player_id, record->world_id))
        return ReportAction(MyProfileAction);
    // Settled now: the grid may hand this cell to another row before the answer comes. A player of another world
    // is offered neither a friend request nor guild actions.
    const auto properties = New<OtherPlayerProfileProperties>();
    properties->SetGameMode(ToInt(GameMode::stage));
    properties->IsOtherWorld = player && record->world_id != player->Player->world_id;
    PlayerDetailRequest request;
    request.player_id = record->player_id;
    request.world_id = record->world_id;
    QueueRequest(std::move(request), this, [properties](const Ref<PlayerDetailResponse>& response) {
        properties->PlayerDetail = response;
        ViewDirector::Current().Push(ViewNames::TownOtherPlayerProfile, properties);
    });
}

void RankingListPersonal::OnWake()
{
    // `characterId` is read at the press and not now, so the dialog opens on the member last given
    // to `Setup`.
    filterButton->OnClickUp().Subscribe(this, [this] { OpenMemberSelectDialog(this, characterId, memberChosen); });
    for (const DisplayUnitType value :
         {DisplayUnitType::All, DisplayUnitType::Strength, DisplayUnitType::Agility, DisplayUnitType::Intelligence})
        UnitTypeButton(value)->OnClickUp().Subscribe(this, [this, value] { OnSelectDisplayUnitType(value); });
    totalPowerScroll->Initialize();
    rankScroll->Initialize();
    for (const auto& scroll : {totalPowerScroll, rankScroll})
        scroll->OnCellAction(RankingListPersonalCell::MyProfileAction).Subscribe(this, [this](int) {
            myProfileTapped.Publish();
        });
}

Handle<CommonPushButton> RankingListPersonal::UnitTypeButton(DisplayUnitType value) const
{
    switch (value) {
    case DisplayUnitType::Strength: return unitTypeStrengthButton;
    case DisplayUnitType::Agility: return unitTypeAgilityButton;
    case DisplayUnitType::Intelligence: return unitTypeIntelligenceButton;
    default: return unitTypeAllButton;
    }
}

void RankingListPersonal::InitializeOnce(DisplayUnitType unitType)
{
    // Stores the choice and marks its button, but sends no request. It belongs before `Setup`, so
    // that the first request carries this type.
    displayUnitType = unitType;
    UpdateUnitTypeButton();
}

void RankingListPersonal::UpdateUnitTypeButton()
{
    unitTypeButtonGroup->UpdateSelectButton(UnitTypeButton(displayUnitType));
}

void RankingListPersonal::Setup(TabType tab, int character)
{
    // Stored first: `UpdateRankingList` takes the member from the field, and a later change of
    // unit type repeats the request with the stored tab.
    tabType = tab;
    characterId = character;
    totalPowerRoot->SetActive(tab == TabType::DeckPower);
    rankScroll->SetActive(tab == TabType::Rank);
    UpdateRankingList(tab);
    SetFilterLabel(character);
}

void RankingListPersonal::SetFilterLabel(int character)
{
    ShowFilter(*filterButton, *filterLabel, character);
}

RankingListPersonal::RankingType RankingListPersonal::GetRankingType(TabType tab)
{
    switch (tab) {
    case TabType::DeckPower: return RankingType::TotalBattlePoint;
    case TabType::Rank: return RankingType::PlayerRank;
    // A tab that is not one of this list's is logged and becomes `None`.
    default: LogWarning("【個人】表示できないタブタイプ:{}", ToString(tab)); return RankingType::None;
    }
}

void RankingListPersonal::UpdateRankingList(TabType tab)
{
    WorldgroupRankingPlayerRankingRequest request;
    request.character_id = characterId;
    request.ranking_type = ToInt(GetRankingType(tab));
    request.unit_type = ToInt(displayUnitType);
    // The tab travels with the request. `tabType` may have changed when the answer comes, and then
    // the rows would go into the wrong grid.
    QueueRequest(std::move(request), this,
                 [this, tab](const Ref<WorldgroupRankingPlayerRankingResponse>& answer) { OnResponse(tab, *answer); });
}

void RankingListPersonal::OnResponse(TabType tab, const WorldgroupRankingPlayerRankingResponse& response)
{
    const auto& grid = tab == TabType::DeckPower ? totalPowerScroll : rankScroll;
    noneObject->SetActive(response.ranking_list.empty());
    grid->SetActive(!response.ranking_list.empty());
    UpdateMyDataCellMessage summary;
    for (const auto& mine : response.personal_rankings)
        summary.Models.emplace_back(*mine, characterId);
    TownBroker::PublishIfInTown(summary);
    // Rebuilt in full before `Bind`, so no row of the last answer is left over. The unit type is
    // worked out per row now and not while scrolling.
    cellModels.clear();
    for (const auto& row : response.ranking_list)
        cellModels.push_back({row, GetUnitType(displayUnitType, row->avatar_id)});
    grid->Bind<RankingListPersonalCell>(cellModels);
}

void RankingListPersonal::OnSelectDisplayUnitType(DisplayUnitType value)
{
    if (value == displayUnitType)
        return;
    // Changed before the two calls, since both the button and the request read it.
    displayUnitType = value;
    UpdateUnitTypeButton();
    UpdateRankingList(tabType);
}

int RankingListPersonal::GetUnitType(DisplayUnitType displayUnitType, int avatarId)
{
    constexpr int fallback = ToInt(UnitType::agility);
    // A chosen type answers for every row, whatever the avatar. This relies on `DisplayUnitType`
    // and `UnitType` using the same numbers for the three types, as the cell casts the result to
    // `UnitType`.
    if (displayUnitType != DisplayUnitType::All)
        return ToInt(displayUnitType);
    // Returned before the tables are searched, since an id of 0 would end in a logged error there.
    if (avatarId == 0)
        return fallback;
    // Sub units are tried first and without an error, as a main unit's avatar is rightly absent
    // there; the main table logs, since by then the id is in neither. The type is that of the unit
    // that wears the avatar: from the avatar to `WearableSubUnitId` to that unit's `UnitType`.
    if (const auto sub = Table<SubUnitAvatarData>().FirstOrDefault(avatarId)) {
        const auto unit = Table<SubUnitData>().FirstOrDefaultWithErrorLog(sub->WearableSubUnitId);
        return unit ? ToInt(unit->UnitType) : fallback;
    }
    if (const auto main = Table<MainUnitAvatarData>().FirstOrDefaultWithErrorLog(avatarId)) {
        const auto unit = Table<MainUnitData>().FirstOrDefaultWithErrorLog(main->WearableMainUnitId);
        return unit ? ToInt(unit->UnitType) : fallback;
    }
    return fallback;
}

void RankingListProduceCell::Setup(const Ref<WorldGroupRankingProduceRanking>& model, TabType tabType)
{
    // Mind the names: the stage tab takes `GameMode::boss`, while `GameMode::stage` is the
    // fallback for tabs not listed.
    const GameMode mode = tabType == TabType::Stage    ? GameMode::boss
                          : tabType == TabType::Lesson ? GameMode::lesson
                                                       : GameMode::stage;
    profileThumbnail->SetupProfile(model, mode);
    profileEmblem->SetupById(model->emblem_id);
    playerName->SetText(model->player_name);
    playerRank->SetText(std::to_string(model->player_rank));
    guildNameRoot->SetActive(!model->guild_name.empty());
    if (!model->guild_name.empty())
        guildName->SetText(model->guild_name);
    rankingValue->SetText(std::to_string(model->ranking));
    SetupProgress(*model, tabType);
    SetBackGround(model->ranking, backGroundFirst, backGroundSecond, backGroundThird, backGroundDefault);
}

void RankingListProduceCell::SetupProgress(const WorldGroupRankingProduceRanking& model, TabType tabType)
{
    // Both tabs show `stage_order`, in a root of their own; with any other tab both roots are
    // hidden and no text is written.
    stageProgressRoot->SetActive(tabType == TabType::Stage);
    lessonProgressRoot->SetActive(tabType == TabType::Lesson);
    if (tabType == TabType::Stage)
        stageProgressValue->SetText(std::to_string(model.stage_order));
    else if (tabType == TabType::Lesson)
        lessonProgressValue->SetText(std::to_string(model.stage_order));
}

void RankingListProduce::OnWake()
{
    stageScroll->Initialize();
    lessonScroll->Initialize();
}

RankingListProduce::RankingType RankingListProduce::GetRankingType(TabType tab)
{
    switch (tab) {
    case TabType::Stage: return RankingType::Stage;
    case TabType::Lesson: return RankingType::Lesson;
    default: LogWarning("【プロデュース】表示できないタブタイプ:{}", ToString(tab)); return RankingType::None;
    }
}

Handle<InfiniteGridScroll> RankingListProduce::GetGridScroll(TabType tab) const
{
    // Unlisted tabs give an empty handle, so callers must test it before use, as `OnResponse`
    // does.
    if (tab == TabType::Lesson)
        return lessonScroll;
    if (tab == TabType::Stage)
        return stageScroll;
    LogWarning("【プロデュース】表示できないタブタイプ:{}", ToString(tab));
    return {};
}

void RankingListProduce::Setup(TabType tab, int character)
{
    tabType = tab;
    characterId = character;
    stageScroll->SetActive(tab == TabType::Stage);
    lessonScroll->SetActive(tab == TabType::Lesson);
    // The member is not part of this request; it is kept for the summary entry that `OnResponse`
    // builds.
    WorldgroupRankingProduceRankingRequest request;
    request.ranking_type = ToInt(GetRankingType(tab));
    QueueRequest(std::move(request), this,
                 [this, tab](const Ref<WorldgroupRankingProduceRankingResponse>& answer) { OnResponse(tab, *answer); });
}

void RankingListProduce::OnResponse(TabType tab, const WorldgroupRankingProduceRankingResponse& response)
{
    const auto grid = GetGridScroll(tab);
    noneObject->SetActive(response.ranking_list.empty());
    if (grid)
        grid->SetActive(!response.ranking_list.empty());
    UpdateMyDataCellMessage summary;
    // The two entries are told apart by how they are built: the power ranking carries the member,
    // the produce ranking a fixed index and the tab. Either may be missing, so the message holds
    // none, one or two, in this order.
    if (response.total_battle_point_ranking)
        summary.Models.emplace_back(*response.total_battle_point_ranking, characterId);
    if (response.personal_produce_ranking)
        summary.Models.emplace_back(*response.personal_produce_ranking, PersonalProduceRankingDataIndex, tab);
    TownBroker::PublishIfInTown(summary);
    // The tab is captured by value, as the grid goes on filling cells after this call has
    // returned.
    if (grid)
        grid->Bind<RankingListProduceCell>(
            response.ranking_list, [tab](RankingListProduceCell& cell,
                                         const Ref<WorldGroupRankingProduceRanking>& row) { cell.Setup(row, tab); });
}

void RankingListGuildCell::Setup(const Ref<WorldGroupRankingGuildRanking>& model, TabType tabType)
{
    const auto guild = EntityRepository::GetOrNull<GuildEntity>();
    // 0 stands for no guild, which leaves the listed guilds open to a press. For a player of guild
    // 7, the row with id 7 is the one that cannot be pressed.
    const int64_t joinedId = guild && guild->IsGuildJoined() ? guild->Guild->guild_id : 0;
    guildThumbnail->Setup(*model, true);
    // Compared whole: the thumbnail's own id keeps only the low 32 bits.
    guildThumbnail->SetButtonIsInteractable(model->guild_id != joinedId);
    guildName->SetText(model->guild_name);
    guildComment->Set(model->invite_message);
    rank->Set(model->ranking);
    // The member limit is not taken from the ranking row; it comes from the level's row, and shows
    // 0 when the table lacks that level.
    const auto level = Table<GuildLevelData>().FirstWhere(&GuildLevelData::Level, model->guild_level);
    memberMax->Set(level ? level->MaxMemberNumber : 0);
    memberCurrent->Set(model->current_member_number);
    SetBackGround(model->ranking, backGroundFirst, backGroundSecond, backGroundThird, backGroundDefault);
    SetTopText(*model, tabType);
}

void RankingListGuildCell::SetTopText(const WorldGroupRankingGuildRanking& model, TabType tabType)
{
    // The roots follow the tab, and the one shown gets its figure: total power, level or points.
    // An unexpected tab hides all three and is logged.
    totalPowerRoot->SetActive(tabType == TabType::DeckPower);
    guildLevelRoot->SetActive(tabType == TabType::Level);
    guildPointRoot->SetActive(tabType == TabType::Point);
    if (tabType == TabType::Point)
        guildPoint->Set(model.total_guild_point);
    else if (tabType == TabType::Level)
        guildLevel->Set(model.guild_level);
    else if (tabType == TabType::DeckPower)
        totalPower->Set(model.total_battle_point);
    else
        LogError("タブタイプがありません。");
}

void RankingListGuild::OnWake()
{
    filterButton->OnClickUp().Subscribe(this, [this] { OpenMemberSelectDialog(this, characterId, memberChosen); });
    totalPowerScroll->Initialize();
    levelScroll->Initialize();
    pointScroll->Initialize();
}

RankingListGuild::RankingType RankingListGuild::GetRankingType(TabType tab)
{
    switch (tab) {
    case TabType::DeckPower: return RankingType::TotalBattlePoint;
    case TabType::Level: return RankingType::GuildLevel;
    case TabType::Point: return RankingType::GuildPoint;
    default: LogWarning("【グループ】表示できないタブタイプ:{}", ToString(tab)); return RankingType::None;
    }
}

Handle<InfiniteGridScroll> RankingListGuild::GetGridScroll(TabType tab) const
{
    switch (tab) {
    case TabType::DeckPower: return totalPowerScroll;
    case TabType::Level: return levelScroll;
    case TabType::Point: return pointScroll;
    default: LogWarning("【グループ】表示できないタブタイプ:{}", ToString(tab)); return {};
    }
}

void RankingListGuild::SetFilterLabel(int character)
{
    ShowFilter(*filterButton, *filterLabel, character);
}

void RankingListGuild::Setup(TabType tab, int character)
{
    tabType = tab;
    characterId = character;
    // The power tab switches a root and the other two their grids. `OnResponse` then works on the
    // grids alone, so a power grid hidden after an empty answer comes back with the next filled
    // one.
    totalPowerRoot->SetActive(tab == TabType::DeckPower);
    levelScroll->SetActive(tab == TabType::Level);
    pointScroll->SetActive(tab == TabType::Point);
    WorldgroupRankingGuildRankingRequest request;
    request.character_id = characterId;
    request.ranking_type = ToInt(GetRankingType(tab));
    QueueRequest(std::move(request), this,
                 [this, tab](const Ref<WorldgroupRankingGuildRankingResponse>& answer) { OnResponse(tab, *answer); });
    SetFilterLabel(character);
}

void RankingListGuild::OnResponse(TabType tab, const WorldgroupRankingGuildRankingResponse& response)
{
    const auto grid = GetGridScroll(tab);
    noneObject->SetActive(response.ranking_list.empty());
    if (grid)
        grid->SetActive(!response.ranking_list.empty());
    UpdateMyDataCellMessage summary;
    // The position in the answer is handed on with the entry, so skipping or sorting entries here
    // would change what the summary receives.
    for (size_t index = 0; index < response.personal_rankings.size(); ++index)
        summary.Models.emplace_back(*response.personal_rankings[index], static_cast<int>(index), tab, characterId);
    TownBroker::PublishIfInTown(UpdateMyGuildMessage{response.guild});
    TownBroker::PublishIfInTown(summary);
    if (grid)
        grid->Bind<RankingListGuildCell>(
            response.ranking_list,
            [tab](RankingListGuildCell& cell, const Ref<WorldGroupRankingGuildRanking>& row) { cell.Setup(row, tab); });
}

REGISTER_COMPONENT(RankingListGuildCell);
REGISTER_COMPONENT(RankingListGuild);
REGISTER_COMPONENT(RankingListProduceCell);
REGISTER_COMPONENT(RankingListProduce);
REGISTER_COMPONENT(RankingListPersonalCell);
REGISTER_COMPONENT(RankingListPersonal);

} // namespace Orvel::Ranking
