/*
 * Four full layers that announce the guild war's news: last season's result, the season's music,
 * the week's class and the members with bonuses. Each fills its widgets once from the war entity
 * and the master tables, then waits for its close button. Closing calls the matching Save method
 * of GvgFirstLook before the view is popped. The first three also run a timeline with a sound, and
 * the music layer holds back closing until its timeline ends. The classes are local to this file,
 * and the registrations at its end make them known to the component registry.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "common/widgets/members/member_cells.h"
#include "core/settings/world_settings.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_object.h"
#include "engine/timeline/timeline_director.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/guild/gvg_reward.h"
#include "masterdata/item_type.h"
#include "masterdata/localization_text.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/tables/social/worlds.h"
#include "masterdata/units/character.h"
#include "network/apis/units/battle_list.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "sound/se_playback.h"
#include "town/gvg/bonus_character_status_parameter.h"
#include "town/gvg/first_look/gvg_first_look.h"
#include "town/gvg/gvg_utility.h"
#include "town/gvg/standings/gvg_standing_widgets.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel {
namespace {

/// How the guild ended the last season: its class, its place in it, and its and the player's points.
class TownGvgSeasonResultAnnouncementLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        // Without a ranking for the last season, the class, place and guild points keep whatever
        // the layout holds; the player's own points below are written in either case.
        if (const auto& result = GvgUtility::War().PreviousSeasonRanking) {
            classIcon->Setup(result->GvgClassType());
            // Class 0 means that there is no class to name, so the text is emptied.
            classText->SetText(result->guild_class != 0 ? ToName(result->GvgClassType()) : std::string());
            rankingText->Format(result->rank_in_guild_class);
            guildPointText->Format(result->season_total_tour_point);
        }
        playerPointText->Format(GvgUtility::War().PreviousSeasonPlayerTourPoint);
        closeButton->Button()->OnClickUp().Subscribe(this, [this] {
            // Called from the tap and not on appearing, so a layer that goes away by another route
            // does not reach it.
            GvgFirstLook::SaveLastSeasonResult();
            PopView();
        });
    }

    // The effect and its sound start when the layer appears, after InitializeOnce has filled in
    // the texts they present.
    void OnLayerAppearOnce() override
    {
        director->Play();
        PlaySe(SeType::GvGSeasonResult);
    }

    Handle<CommonTouchCloseButton> closeButton;
    Handle<TimelineDirector> director;
    Handle<GvgClassIcon> classIcon;
    Handle<Text> classText;
    Handle<UILocalizationText> rankingText;
    Handle<UILocalizationText> guildPointText;
    Handle<UILocalizationText> playerPointText;
    FIELDS(closeButton, director, classIcon, classText, rankingText, guildPointText, playerPointText)
};

/// The new season's battle music, which can be closed once its whole effect has played.
class TownGvgSeasonMusicLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        const auto& current = GvgUtility::War().CurrentSeason;
        // No current season gives an empty row without a lookup, while a season id absent from the
        // table is logged. Either way the texts stay as laid out, and the effect below still
        // plays.
        const auto season = current ? Table<GvgSeasonData>().FirstOrDefaultWithErrorLog(current->id) : nullptr;
        if (season) {
            seasonText->Format(season->Title, season->TitleSuffix);
            // A season may have no battle music; its title is then shown while the music's title
            // and thumbnail are left alone.
            if (const auto music = season->BattleMusic()) {
                titleText->SetText(music->Title);
                thumbnail->Setup(ItemType::music, music->Id, 0, true, {}, false);
            }
        }
        closeButton->Button()->OnClickUp().Subscribe(this, [this] {
            // Taps during the effect are dropped, not remembered: the player has to tap again once
            // it has ended.
            if (!canClose)
                return;
            GvgFirstLook::SaveSeasonMusic();
            PopView();
        });
        director->Play();
        PlaySe(SeType::GvGSeasonMusic);
        // Has to follow Play: the routine waits while the director is playing, and with nothing
        // playing yet it would allow closing at once.
        StartRoutine(AllowCloseAtTheEnd());
    }

    Routine AllowCloseAtTheEnd()
    {
        // Checks the director repeatedly instead of counting a fixed time, so the wait follows the
        // timeline's real length.
        co_await WaitWhile([this] { return director->IsPlaying(); });
        canClose = true;
    }

    Handle<CommonTouchCloseButton> closeButton;
    Handle<TimelineDirector> director;
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<Text> titleText;
    Handle<UILocalizationText> seasonText;
    FIELDS(closeButton, director, thumbnail, titleText, seasonText)

    bool canClose = false;
};

/// The guild's class for the week, with its world and name.
class TownGvgClassAnnouncementLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        const auto& ranking = GvgUtility::War().CurrentWeekRanking;
        // A guild without a ranking this week gets the zero class, which still goes to the icon
        // but leaves the class name empty.
        const GvgClassType classType = ranking ? ranking->GvgClassType() : GvgClassType{};
        classIcon->Setup(classType);
        classText->SetText(classType != GvgClassType{} ? ToName(classType) : std::string());
        const auto world = Table<WorldData>().FirstOrDefaultWithErrorLog(WorldSettings::CurrentWorldId());
        worldNameText->SetText(world ? world->Name : std::string());
        // The guild may be absent from the entity, and the name is then blank. The world's name is
        // handled likewise when its row is not found.
        const auto& guild = EntityRepository::Get<GuildEntity>()->Guild;
        guildNameText->SetText(guild ? guild->name : std::string());
        closeButton->Button()->OnClickUp().Subscribe(this, [this] {
            GvgFirstLook::SaveClassAnnouncement();
            PopView();
        });
    }

    void OnLayerAppearOnce() override
    {
        director->Play();
        PlaySe(SeType::GvGClassAnnouncement);
    }

    Handle<CommonTouchCloseButton> closeButton;
    Handle<TimelineDirector> director;
    Handle<GvgClassIcon> classIcon;
    Handle<Text> classText;
    Handle<Text> worldNameText;
    Handle<Text> guildNameText;
    FIELDS(closeButton, director, classIcon, classText, worldNameText, guildNameText)
};

/// The members who earn a bonus in this week's guild war, and what they raise.
class TownGvgBonusCharacterDialogLayer final : public ViewLayer {
    void InitializeOnce() override
    {
        // Without a season the id is 0, which is then compared with the table's rows like any
        // other id.
        const int seasonId = GvgUtility::War().CurrentSeason ? GvgUtility::War().CurrentSeason->id : 0;
        // Both season and week must match, so the same member can be listed in one week and not in
        // the next.
        const auto bonuses = Table<GvgCharacterBonusData>().Where([&](const GvgCharacterBonusData& row) {
            return row.SeasonId == seasonId && row.WeekNumber == GvgUtility::War().CurrentWeekNumber;
        });
        // The thumbnails are a fixed set from the layout. With 5 of them and 3 bonuses, the first
        // 3 are shown and filled and the last 2 hidden; bonuses beyond the number of thumbnails
        // are not shown. Visibility is set before the skip, so surplus thumbnails are always
        // switched off.
        for (size_t i = 0; i < bonusCharacterThumbnails.size(); ++i) {
            bonusCharacterThumbnails[i]->SetActive(i < bonuses.size());
            if (i >= bonuses.size())
                continue;
            // A member missing from the table is logged, and the thumbnail is still set up by id,
            // with an empty name.
            const auto character = Table<CharacterData>().FirstOrDefaultWithErrorLog(bonuses[i]->CharacterId);
            bonusCharacterThumbnails[i]->Setup(bonuses[i]->CharacterId, character ? character->Name : "");
        }

        // Several members can share one bonus group, so each group is noted once: members in
        // groups 4, 4 and 7 give 4 and 7.
        std::vector<int> groups;
        for (const auto& bonus : bonuses)
            if (!Contains(groups, bonus->CharacterBonusGroupId))
                groups.push_back(bonus->CharacterBonusGroupId);
        // Goes through the effect table and not through the members, so an effect shared by two
        // members takes a single row.
        const auto effects = Table<GvgCharacterBonusEffectData>().Where(
            [&](const GvgCharacterBonusEffectData& row) { return Contains(groups, row.CharacterBonusGroupId); });
        // Filled like the thumbnails: rows without an effect are hidden, and effects beyond the
        // last row are left out.
        for (size_t i = 0; i < statusParameters.size(); ++i) {
            const BonusCharacterStatusParameter& row = statusParameters[i];
            row.Content->SetActive(i < effects.size());
            if (i >= effects.size())
                continue;
            const GvgCharacterBonusEffectData& effect = *effects[i];
            // The text is made in two steps. The way the bonus is added and its value choose both
            // the format and the number put in it; the finished string then goes beside the
            // parameter's name in the row's own format.
            const std::string value = LocalizationText::Format(ToParameterLocalizationKey(effect.AddType, effect.Value),
                                                               ToDisplayedValue(effect.AddType, effect.Value));
            row.Text->Format(ToName(effect.ParameterType), value);
        }
        closeButton->Button()->OnClickUp().Subscribe(this, [this] { OnClosed(); });
    }

    void OnClosed()
    {
        GvgFirstLook::SaveRecommendMember();
        PopView();
    }

    Handle<CommonTouchCloseButton> closeButton;
    std::vector<Handle<BonusCharacterThumbnail>> bonusCharacterThumbnails;
    std::vector<BonusCharacterStatusParameter> statusParameters;
    FIELDS(closeButton, bonusCharacterThumbnails, statusParameters)
};

REGISTER_COMPONENT(TownGvgSeasonResultAnnouncementLayer);
REGISTER_COMPONENT(TownGvgSeasonMusicLayer);
REGISTER_COMPONENT(TownGvgClassAnnouncementLayer);
REGISTER_COMPONENT(TownGvgBonusCharacterDialogLayer);

} // namespace
} // namespace Orvel
