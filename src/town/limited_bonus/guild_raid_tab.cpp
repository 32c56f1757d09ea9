/*
 * Draws the week of guild raid bosses and, for the chosen day and round, the boss, the members
 * with changed damage and the memoria of its themes. UpdateTab reads the current schedule and
 * builds the week; taps on a day, a round or a detail tab then change the selection. Day and round
 * changes meet in OnChangedRound, which filters the themes first, because the bonus, the boss
 * panel and the memoria rows read selectMemoriaModels. The scroll cells are filled by callbacks
 * that read the tab's own lists, so those lists are replaced before a grid is bound and refreshed.
 */
#include "base/containers/collections.h"
#include "base/log.h"
#include "common/thumbnails/avatar_thumbnails.h"
#include "common/thumbnails/memoria_thumbnails.h"
#include "common/toast/toast.h"
#include "common/widgets/buttons/common_push_button.h"
#include "core/system/server_date_time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/cards/memoria.h"
#include "masterdata/guild/guild_raid.h"
#include "masterdata/localization_text.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/character.h"
#include "messages/town_broker.h"
#include "town/limited_bonus/guild_raid_tab_models.h"
#include "ui/loaders/ui_texture_loader.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel::LimitedBonus {

/// One day of the week strip.
class BonusGuildraidScheduleThumbnail final : public Component {
public:
    void OnWake() override
    {
        // The handler reads both fields when the tap comes, so one subscription serves every later
        // Setup.
        button->OnClickUp().Subscribe(this, [this] { tapped.Publish(ScheduleDayTap{index, castState}); });
    }

    Stream<ScheduleDayTap> OnTap() const { return tapped; }

    void SetFormat(std::string format) { dateFormat = std::move(format); }

    // The state decides which layers show, and a date is written just for past and future days.
    // SetFormat must come first, since the date is written with the stored format.
    void Setup(const BonusGuildraidScheduleModel& model, int dayIndex)
    {
        index = dayIndex;
        castState = model.CastState;
        nowPrinting->SetActive(castState == CastState::Prepare);
        onAirLabel->SetActive(castState == CastState::Today);
        overlay->SetActive(castState == CastState::Past);
        for (const Handle<EngineObject>& fragment : {fragmentFrameObject, fragmentTypeIconObject, fragmentMaskObject})
            fragment->SetActive(castState != CastState::Prepare);
        const bool isDated = castState == CastState::Past || castState == CastState::Future;
        dateText->SetActive(isDated);
        if (isDated)
            dateText->SetText(model.Date.ToString(dateFormat));
        // A day has no avatar when it lies past the schedule's end or when no boss or avatar row
        // was found. The picture is then hidden, so that one from an earlier Setup does not stay.
        avatarThumbnail->SetActive(static_cast<bool>(model.Avatar));
        if (model.Avatar)
            avatarThumbnail->Setup(model.Avatar->GetAvatarId(), model.Avatar->GetUnitType(), false, true);
    }

    // Each thumbnail of the strip gets the same index, so the frame moves: the one that matches
    // lights up and the one chosen before goes dark.
    void UpdateSelect(int selectIndex) { selectFrame->SetActive(selectIndex == index); }

private:
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<EngineObject> overlay;
    Handle<EngineObject> onAirLabel;
    Handle<EngineObject> nowPrinting;
    Handle<EngineObject> selectFrame;
    Handle<EngineObject> fragmentFrameObject;
    Handle<EngineObject> fragmentTypeIconObject;
    Handle<EngineObject> fragmentMaskObject;
    Handle<Text> dateText;
    Handle<CommonPushButton> button;
    FIELDS(avatarThumbnail, overlay, onAirLabel, nowPrinting, selectFrame, fragmentFrameObject, fragmentTypeIconObject,
           fragmentMaskObject, dateText, button)

    int index = 0;
    CastState castState{};
    Subject<ScheduleDayTap> tapped;
    std::string dateFormat;
};

// What CastInfo draws for one day and round. UpdateCast leaves AvatarId at 0 and Name empty when
// the boss has no row, and both hours at 0 when the round has none.
struct CastInfoModel {
    int AvatarId = 0;
    std::string Name;
    std::string RoundTime;
    int RoundIndex = 0;
    std::vector<std::string> Themes;
    int StartHour = 0;
    int EndHour = 0;
};

/// The chosen day's boss, its round's hours and its themes.
class CastInfo final : public Component {
public:
    struct ThemeInfo {
        Handle<EngineObject> Content;
        Handle<Text> ThemeNameText;
        FIELDS(Content, ThemeNameText)
    };

    /// Each round chosen on its buttons (0 the first half, 1 the second), by a tap or by `SelectedRoundIndex`.
    Stream<int> OnRoundChosen() const { return roundChosen; }

    void OnWake() override
    {
        roundToggleGroup->OnUpdateSelectButton().Subscribe(
            this, [this](Handle<CommonPushButton> button) { roundChosen.Publish(button->Index); });
    }

    void SelectedRoundIndex(int index) { roundToggleGroup->SelectedIndex(index); }

    void Setup(const CastInfoModel& model)
    {
        // The key is set before Format, since it chooses the text that RoundTime is put into.
        castTitle->SetLocalizationKey(model.RoundIndex == 0 ? dateAmKey : datePmKey);
        castTitle->Format(model.RoundTime);
        castTime->Format(model.StartHour, model.EndHour);
        castName->SetText(model.Name);
        // The slots are fixed in number: with three slots, two themes hide the third, and a fourth
        // theme is not shown.
        for (size_t i = 0; i < themes.size(); ++i) {
            themes[i].Content->SetActive(i < model.Themes.size());
            if (i < model.Themes.size())
                themes[i].ThemeNameText->SetText(model.Themes[i]);
        }
        // Setup also runs when just the round changes, so the texture is loaded only for a new
        // avatar. The field starts at 0, so the first boss with another id loads.
        if (model.AvatarId != avatarId) {
            avatarId = model.AvatarId;
            loader->LoadAssetBundle(ResourcePaths::Format(PathType::AvatarThumbnail, avatarId), true, true);
        }
    }

private:
    Handle<UITextureLoader> loader;
    Handle<UILocalizationText> castTitle;
    Handle<UILocalizationText> castTime;
    Handle<Text> castName;
    std::vector<ThemeInfo> themes;
    Handle<CommonPushButtonGroup> roundToggleGroup;
    std::string dateAmKey = "TownLimitedBonusLayer-GuildRaidTab-Am";
    std::string datePmKey = "TownLimitedBonusLayer-GuildRaidTab-Pm";
    FIELDS(loader, castTitle, castTime, castName, themes, roundToggleGroup, dateAmKey, datePmKey)

    int avatarId = 0;
    Subject<int> roundChosen;
};

/// One memoria of a theme. Its row and its description grow by the model's extra height.
class BonusGuildraidMemoriaInformation final : public Component {
public:
    void OnWake() override
    {
        // The first sizes are kept before Setup alters them. Setup adds to these and not to the
        // current size, so a reused row does not keep growing: from a base of 140, extras of 50
        // and then 25 give 190 and then 165.
        rowSize = GetRectTransform()->SizeDelta();
        descriptionSize = descriptionText->GetRectTransform()->SizeDelta();
    }

    /// Its card, when tapped.
    Stream<MemoriaThumbnailTap> OnMemoriaTapped() const { return memoriaThumbnail->OnTapped(); }

    // The model's Memoria must not be null; CreateMemoriaModels leaves out entries without a valid
    // one. ExtraHeight must be set already, which UpdateMemoriaTab does before it refreshes the
    // scroll.
    void Setup(const BonusMemoriaModel& model)
    {
        GetRectTransform()->SetSizeDelta({rowSize.x, rowSize.y + model.ExtraHeight});
        descriptionText->GetRectTransform()->SetSizeDelta({descriptionSize.x, descriptionSize.y + model.ExtraHeight});
        memoriaNameText->SetText(model.Memoria->FullName);
        descriptionText->SetText(model.Description);
        memoriaThumbnail->Setup(*model.Memoria, true, model.Memoria->MaxAwakening(), false, true);
        possessionMemoriaObject->SetActive(model.IsPossession);
    }

private:
    Handle<MemoriaThumbnail> memoriaThumbnail;
    Handle<Text> memoriaNameText;
    Handle<Text> descriptionText;
    Handle<EngineObject> possessionMemoriaObject;
    FIELDS(memoriaThumbnail, memoriaNameText, descriptionText, possessionMemoriaObject)

    Vector2 rowSize{0};
    Vector2 descriptionSize{0};
};

/// A theme and its memoria, one row each.
class BonusGuildraidMemoriaInformationCell final : public VariableScrollSizeCell {
public:
    // The template is just the source of the rows that UpdateCell clones, so it stays hidden
    // itself.
    void OnWake() override { memoriaTemplate->SetActive(false); }

    void UpdateCell(const BonusGuildRaidMemoriaModel& model)
    {
        if (model.Memorias.empty())
            LogError("{0} : no memoria of a valid theme",
                     model.TagName.empty() ? std::to_string(model.TagId) : model.TagName);
        // Rows are made on demand and kept: a cell that showed five memorias and now shows two has
        // five rows, three of them hidden. Each row is subscribed to once, when it is made, and
        // since rows are never removed or moved, the captured place stays its position in
        // Memorias.
        while (memoriaInfoList.size() < model.Memorias.size()) {
            const size_t place = memoriaInfoList.size();
            memoriaInfoList.push_back(Instantiate(memoriaTemplate, parent->GetTransform()));
            memoriaInfoList.back()->OnMemoriaTapped().Subscribe(this,
                                                                [this, place] { ReportAction(MemoriaAction(place)); });
        }
        for (size_t i = 0; i < memoriaInfoList.size(); ++i) {
            memoriaInfoList[i]->SetActive(i < model.Memorias.size());
            if (i < model.Memorias.size())
                memoriaInfoList[i]->Setup(model.Memorias[i]);
        }
        themeTitleText->SetText(model.TagName);
    }

    void SetSize(Vector2 size) override { GetRectTransform()->SetSizeDelta(size); }

private:
    Handle<Text> themeTitleText;
    Handle<BonusGuildraidMemoriaInformation> memoriaTemplate;
    Handle<EngineObject> parent;
    FIELDS(themeTitleText, memoriaTemplate, parent)

    std::vector<Handle<BonusGuildraidMemoriaInformation>> memoriaInfoList;
};

/// The guild raid's week: each day's boss, and for the chosen day and round its members and memoria.
class GuildRaidTab final : public TabBase {
public:
    void OnWake() override;
    void UpdateTab() override;

private:
    void OnChangedSchedule(int index, CastState castState);
    void SelectDay(int index);
    void OnChangedRound(int roundIndex);
    void OnChangedTab(int index);
    Row<GuildRaidDamageCorrectionScheduleData> DamageCorrection() const;
    void UpdateCast();
    void UpdateMemberTab();
    void UpdateMemoriaTab();
    /// What a description adds to its memoria's row: nothing below `variableLine` lines, and a line's height for each
    /// line from there.
    float ExtraHeight(const std::string& description) const;
    std::vector<BonusGuildRaidMemoriaModel> GetMemoriaThemes(int bossId, GuildRaidRoundType round) const;

    Handle<CastInfo> castInfo;
    std::vector<Handle<BonusGuildraidScheduleThumbnail>> scheduleThumbnails;
    Handle<CommonPushButtonGroup> detailTabGroup;
    std::vector<Handle<EngineObject>> detailContents;
    Handle<UILocalizationText> bonusUpText;
    Handle<InfiniteGridScroll> upMemberGridScroll;
    Handle<InfiniteGridScroll> downMemberGridScroll;
    Handle<UILocalizationText> upEffectText;
    Handle<UILocalizationText> downEffectText;
    Handle<InfiniteGridScroll> memoriaGridScroll;
    // Just the width is used, for the theme cells and as a cap on the width at which descriptions
    // are measured. Each cell's height is worked out from its rows.
    Vector2 cellSize{1000, 0};
    float titleHeight = 64;
    float cellHeight = 140;
    /// Lays descriptions out as the rows show them; its width is theirs.
    Handle<Text> targetPrototypeText;
    float lineHeightDiff = 25;
    float textLimitHeight = 1000;
    int variableLine = 3;
    std::string castPrepareKey = "TownLimitedBonusLayer-GuildRaidTab-Prepare";
    std::string castPastKey = "TownLimitedBonusLayer-GuildRaidTab-Past";
    std::string dateFormatKey = "TownLimitedBonusLayer-GuildRaidTab-DateFormat";
    FIELDS_WITH_BASE(TabBase, castInfo, scheduleThumbnails, detailTabGroup, detailContents, bonusUpText,
                     upMemberGridScroll, downMemberGridScroll, upEffectText, downEffectText, memoriaGridScroll,
                     cellSize, titleHeight, cellHeight, targetPrototypeText, lineHeightDiff, textLimitHeight,
                     variableLine, castPrepareKey, castPastKey, dateFormatKey)

    Row<GuildRaidScheduleData> schedule;
    // Boss ids keyed by the weekday as DateTime counts it, with Sunday as 0, and not by the master
    // data's day number.
    std::map<int, int> weekBoss;
    // One entry for each round, in the order in which the rounds first come in the table.
    // DamageCorrection finds both round and day by position, so the first half's rows must come
    // first and each round needs a row for each day.
    std::vector<std::pair<GuildRaidRoundType, Rows<GuildRaidDamageCorrectionScheduleData>>> damageCorrectionInfo;
    std::string dateFormat;
    std::vector<BonusGuildraidScheduleModel> scheduleModels;
    // It is -1 until a day is chosen, and DamageCorrection answers null for that.
    int selectScheduleIndex = -1;
    int selectRoundIndex = 0;
    int selectBossId = 0;
    // The themes of the game mode, rebuilt by UpdateTab. The list below holds copies of those that
    // count for the chosen boss and round, and ExtraHeight is written into the copies.
    std::vector<BonusGuildRaidMemoriaModel> memoriaModels;
    std::vector<BonusGuildRaidMemoriaModel> selectMemoriaModels;
    /// The places of a theme's row whose cards are heard.
    size_t heardMemoriaPlaces = 0;
    std::vector<CharacterThumbnailCellModel> upAvatars;
    std::vector<CharacterThumbnailCellModel> downAvatars;
};

namespace {

// The callback keeps a reference to the list, so the list must outlive the binding; both calls
// pass fields of the tab and not locals. The index is checked against the size at the time of the
// call, because a shorter list can take its place while the old binding still stands.
void ShowMembers(const Handle<InfiniteGridScroll>& grid, const std::vector<CharacterThumbnailCellModel>& members)
{
    grid->BindCells(Count(members), [&members](InfiniteGridCell& cell) {
        if (const auto member = cell.GetComponentInChildren<CharacterThumbnail>();
            member && cell.Index() < Count(members))
            member->Setup(members[cell.Index()]);
    });
    grid->Refresh();
}

// An id without a row is logged and still gets a cell, with an empty name.
CharacterThumbnailCellModel MemberModel(int characterId)
{
    const auto member = Table<CharacterData>().FirstOrDefaultWithErrorLog(characterId);
    return {false, characterId, member ? member->Name : "", CharacterThumbnailCellModel::ThumbnailType::Character};
}

} // namespace

void GuildRaidTab::OnWake()
{
    castInfo->OnRoundChosen().Subscribe(this, [this](int round) { OnChangedRound(round); });
    for (const auto& thumbnail : scheduleThumbnails)
        thumbnail->OnTap().Subscribe(
            this, [this](const ScheduleDayTap& tap) { OnChangedSchedule(tap.Index, tap.CastState); });
    detailTabGroup->OnUpdateSelectButton().Subscribe(
        this, [this](Handle<CommonPushButton> button) { OnChangedTab(button->Index); });
    upMemberGridScroll->Initialize();
    downMemberGridScroll->Initialize();
    memoriaGridScroll->Initialize();
}

// The order matters, as each step feeds the next: the schedule filters the correction and boss
// rows, the boss map fills the week, and the week and the themes must be ready before SelectDay
// draws them. Without a current schedule or a day to choose, the tab hides itself and stops.
void GuildRaidTab::UpdateTab()
{
    schedule =
        FirstOrDefault(Table<GuildRaidScheduleData>().All(), [](const auto& row) { return !row->IsOutOfDate(); });
    if (!schedule) {
        TownBroker::PublishIfInTown(CheckAssertMessage{true});
        SetActive(false);
        return;
    }
    damageCorrectionInfo.clear();
    for (const auto& row : Table<GuildRaidDamageCorrectionScheduleData>().All()) {
        if (row->ScheduleId != schedule->Id)
            continue;
        // Groups the rows by round. An insert can move the vector's storage, so the iterator it
        // returns is taken before the row is added.
        auto round = std::find_if(damageCorrectionInfo.begin(), damageCorrectionInfo.end(),
                                  [&](const auto& each) { return each.first == row->Round; });
        if (round == damageCorrectionInfo.end())
            round = damageCorrectionInfo.insert(damageCorrectionInfo.end(), {row->Round, {}});
        round->second.push_back(row);
    }
    if (damageCorrectionInfo.empty())
        LogError("The boost period settings have no ScheduleId : {0}", schedule->Id);
    // DamageCorrection picks a row by the day's position in the strip, so the rows have to follow
    // the week whatever their order in the table.
    for (auto& [round, rows] : damageCorrectionInfo)
        rows = OrderBy(rows, &GuildRaidDamageCorrectionScheduleData::DayOfWeek);
    weekBoss.clear();
    // The table's day number is turned into DateTime's, which CreateScheduleModel looks up. If two
    // rows name the same day, the later one wins.
    for (const auto& row : Table<GuildRaidBossScheduleData>().All())
        if (row->ScheduleId == schedule->Id)
            weekBoss[Constants::MasterDayOfWeek().at(row->DayOfWeek)] = row->GuildRaidBossId;
    dateFormat = LocalizationText::Get(dateFormatKey);
    for (const auto& thumbnail : scheduleThumbnails)
        thumbnail->SetFormat(dateFormat);
    scheduleModels = CreateScheduleModels(*schedule, weekBoss);
    int found = IndexOf(Select(scheduleModels, [](const auto& day) { return day.CastState; }), CastState::Today);
    if (found < 0)
        found = IndexOf(Select(scheduleModels, [](const auto& day) { return day.CastState; }), CastState::Future);
    TownBroker::PublishIfInTown(CheckAssertMessage{found < 0});
    if (found < 0) {
        SetActive(false);
        return;
    }
    memoriaModels = CreateMemoriaModels();
    for (size_t i = 0; i < scheduleThumbnails.size() && i < scheduleModels.size(); ++i)
        scheduleThumbnails[i]->Setup(scheduleModels[i], static_cast<int>(i));
    // Called directly and not through OnChangedSchedule, which would return early if the same day
    // is still chosen and leave the rebuilt data undrawn.
    SelectDay(found);
    const auto first = FirstOrDefault(Table<GuildRaidRoundScheduleData>().All(),
                                      [](const auto& row) { return row->Round == GuildRaidRoundType::FirstHalf; });
    // Outside the first half's hours, or with no row for it, the second half is chosen. This comes
    // after SelectDay so that the round's handler finds a chosen day.
    castInfo->SelectedRoundIndex(first && first->IsWithinPeriod() ? 0 : 1);
}

// A tap on the day already chosen does nothing. Past days and days beyond the schedule's end
// answer with a toast and keep the selection, so only today and future days reach SelectDay.
void GuildRaidTab::OnChangedSchedule(int index, CastState castState)
{
    if (index == selectScheduleIndex)
        return;
    if (castState == CastState::Past)
        return ShowLocalizedToast(this, castPastKey);
    if (castState == CastState::Prepare)
        return ShowLocalizedToast(this, castPrepareKey);
    SelectDay(index);
}

void GuildRaidTab::SelectDay(int index)
{
    selectScheduleIndex = index;
    // The strip starts at 0 with Monday while the master data's days start at 1, so index 2, the
    // Wednesday, looks up day 3. A day without a boss sets the id to 0, so that the boss chosen
    // before does not linger.
    const auto boss = weekBoss.find(Constants::MasterDayOfWeek().at(index + 1));
    selectBossId = boss != weekBoss.end() ? boss->second : 0;
    for (const auto& thumbnail : scheduleThumbnails)
        thumbnail->UpdateSelect(index);
    // The round is kept when the day changes, and going through OnChangedRound redraws what
    // depends on either.
    OnChangedRound(selectRoundIndex);
}

// Themes come out in the order of memoriaModels, not of the setting rows, and a tag set twice for
// the boss still gives one theme.
std::vector<BonusGuildRaidMemoriaModel> GuildRaidTab::GetMemoriaThemes(int bossId, GuildRaidRoundType round) const
{
    std::vector<int> tags;
    for (const auto& row : Table<GuildRaidBossTagSettingData>().All())
        if (row->Round == round && row->GuildRaidBossId == bossId)
            tags.push_back(row->TagId);
    std::vector<BonusGuildRaidMemoriaModel> themes;
    for (const auto& theme : memoriaModels)
        if (Contains(tags, theme.TagId))
            themes.push_back(theme);
    return themes;
}

void GuildRaidTab::OnChangedRound(int roundIndex)
{
    selectRoundIndex = roundIndex;
    selectMemoriaModels = GetMemoriaThemes(selectBossId, roundIndex != 0 ? GuildRaidRoundType::SecondHalf
                                                                         : GuildRaidRoundType::FirstHalf);
    bonusUpText->Format(ReachableBonus(selectMemoriaModels));
    UpdateCast();
    // Just the open detail tab is redrawn, and OnChangedTab brings the other up to date when it is
    // opened. With no button selected, neither is drawn.
    if (const auto selected = detailTabGroup->SelectButton())
        selected->Index == 1 ? UpdateMemoriaTab() : UpdateMemberTab();
}

// Index 1 is the memoria tab; any other index fills the members. The content is filled again on
// each switch, since a change of day or round made while it was hidden did not reach it.
void GuildRaidTab::OnChangedTab(int index)
{
    for (size_t i = 0; i < detailContents.size(); ++i)
        detailContents[i]->SetActive(static_cast<int>(i) == index);
    index == 1 ? UpdateMemoriaTab() : UpdateMemberTab();
}

// Null when no day is chosen or when the round or the day has no row; UpdateCast and
// UpdateMemberTab then return and leave what they showed before. Round 1 and day 3 give the fourth
// row of the second group.
Row<GuildRaidDamageCorrectionScheduleData> GuildRaidTab::DamageCorrection() const
{
    if (selectRoundIndex < 0 || selectRoundIndex >= Count(damageCorrectionInfo))
        return nullptr;
    const auto& rows = damageCorrectionInfo[static_cast<size_t>(selectRoundIndex)].second;
    return selectScheduleIndex >= 0 && selectScheduleIndex < Count(rows)
               ? rows[static_cast<size_t>(selectScheduleIndex)]
               : nullptr;
}

void GuildRaidTab::UpdateCast()
{
    const auto correction = DamageCorrection();
    if (!correction)
        return;
    CastInfoModel model;
    if (const auto boss = Table<GuildRaidBossData>().FirstOrDefault(selectBossId)) {
        model.AvatarId = boss->AvatarId;
        model.Name = boss->Name;
    }
    model.RoundTime = scheduleModels[static_cast<size_t>(selectScheduleIndex)].Date.ToString(dateFormat);
    model.RoundIndex = selectRoundIndex;
    // Themes that share a name take one slot between them.
    for (const auto& theme : selectMemoriaModels)
        if (!Contains(model.Themes, theme.TagName))
            model.Themes.push_back(theme.TagName);
    if (const auto round = FirstOrDefault(Table<GuildRaidRoundScheduleData>().All(),
                                          [&](const auto& row) { return row->Round == correction->Round; })) {
        model.StartHour = round->StartHour;
        model.EndHour = round->EndHour;
    }
    castInfo->Setup(model);
}

void GuildRaidTab::UpdateMemberTab()
{
    const auto correction = DamageCorrection();
    if (!correction)
        return;
    // A rate is shown in hundredths, rounded down: 0.125 gives 12, and -0.125 would give -13.
    upEffectText->Format(static_cast<int>(std::floor(correction->DamageUpRate * 100.0f)));
    downEffectText->Format(static_cast<int>(std::floor(correction->DamageDownRate * 100.0f)));
    std::vector<int> up;
    std::vector<int> down;
    for (const auto& row : Table<GuildRaidDamageCorrectionSettingData>().All()) {
        if (row->DamageCorrectionScheduleId != correction->Id)
            continue;
        if (row->CorrectionType == GuildRaidDamageCorrectionType::buff)
            up.push_back(row->CharacterId);
        else if (row->CorrectionType == GuildRaidDamageCorrectionType::debuff)
            down.push_back(row->CharacterId);
        else
            return LogError("{0}: no such type.", row->CorrectionType);
    }
    // Birthdays are checked against the chosen day and not today, so a future day lists the
    // members whose birthday falls on it. They come after the members that the table boosts, and
    // one already listed is not added twice.
    const auto day =
        ServerDateTime::MoveToServerTimeZone(scheduleModels[static_cast<size_t>(selectScheduleIndex)].Date);
    for (const auto& member : Table<CharacterData>().All())
        if (!Contains(up, member->Id) && member->IsJoin() && member->IsBirthDay(day))
            up.push_back(member->Id);
    upAvatars = Select(up, MemberModel);
    downAvatars = Select(down, MemberModel);
    ShowMembers(upMemberGridScroll, upAvatars);
    ShowMembers(downMemberGridScroll, downAvatars);
}

void GuildRaidTab::UpdateMemoriaTab()
{
    std::vector<Vector2> sizes;
    for (auto& theme : selectMemoriaModels) {
        // With the default sizes, a theme of two memorias whose descriptions take two and four
        // lines is 64 + 140 + (140 + 50) = 394 high. The extra height is stored as well as added,
        // so that each row grows by just what its cell has made room for.
        float height = titleHeight;
        for (BonusMemoriaModel& memoria : theme.Memorias) {
            memoria.ExtraHeight = ExtraHeight(memoria.Description);
            height += cellHeight + memoria.ExtraHeight;
        }
        sizes.push_back({cellSize.x, height});
    }
    // A theme with more memorias than any before has new places to hear.
    size_t most = 0;
    for (const auto& theme : selectMemoriaModels)
        most = std::max(most, theme.Memorias.size());
    // Only the new places are passed on: with 3 heard and a theme of 5, the call gets 3 and 5. The
    // lookup reads selectMemoriaModels when it is called, so one made for an earlier boss answers
    // from the themes shown now, or with null when the row or place is gone.
    if (most > heardMemoriaPlaces) {
        HearMemorias(*memoriaGridScroll, heardMemoriaPlaces, most, [this](int row, size_t place) -> Row<MemoriaData> {
            if (!IsInRange(selectMemoriaModels, row) ||
                place >= selectMemoriaModels[static_cast<size_t>(row)].Memorias.size())
                return nullptr;
            return selectMemoriaModels[static_cast<size_t>(row)].Memorias[place].Memoria;
        });
        heardMemoriaPlaces = most;
    }
    // There is one size for each theme, so a cell's index is also the theme's place in
    // selectMemoriaModels.
    memoriaGridScroll->BindCells(sizes, [this](InfiniteGridCell& cell) {
        if (const auto theme = cell.GetComponent<BonusGuildraidMemoriaInformationCell>();
            theme && cell.Index() < Count(selectMemoriaModels))
            theme->UpdateCell(selectMemoriaModels[cell.Index()]);
    });
    memoriaGridScroll->Refresh();
}

// With the default settings a description of two lines adds nothing, one of three adds 25 and one
// of five adds 75.
float GuildRaidTab::ExtraHeight(const std::string& description) const
{
    const float width = std::min(cellSize.x, targetPrototypeText->GetRectTransform()->Size().x);
    const TextLayout layout = targetPrototypeText->Measure(description, width);
    // A text taller than the limit counts just the share of its lines that fits, rounded down: 50
    // lines over a height of 1250 count as 40, which adds 38 * 25 = 950.
    int lines = Count(layout.lines);
    // Only so much of a description is laid out; what lies below that is cut.
    if (layout.size.y > textLimitHeight && lines > 0)
        lines = static_cast<int>(static_cast<float>(lines) * textLimitHeight / layout.size.y);
    return lines < variableLine ? 0 : static_cast<float>(lines - variableLine + 1) * lineHeightDiff;
}

REGISTER_COMPONENT(BonusGuildraidScheduleThumbnail);
REGISTER_COMPONENT(CastInfo);
REGISTER_COMPONENT(BonusGuildraidMemoriaInformation);
REGISTER_COMPONENT(BonusGuildraidMemoriaInformationCell);
REGISTER_COMPONENT(GuildRaidTab);

} // namespace Orvel::LimitedBonus
