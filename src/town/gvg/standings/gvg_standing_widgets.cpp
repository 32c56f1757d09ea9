/*
 * Fills the small widgets that the standings dialogs share: class icons, ranking badges, the
 * summary of the player's guild and reward items. The icons look up their sprite in a list of
 * parameters held by the widget. The summary reads the guild and guild war entities itself and
 * chooses between a form with numbers and one with placeholder texts.
 */
#include "town/gvg/standings/gvg_standing_widgets.h"

#include "common/thumbnails/item_thumbnails.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "masterdata/localization_text.h"
#include "network/entities/guild/guild_entity.h"
#include "network/entities/guild/gvg_entity.h"
#include "ui/text/ui_localization_text.h"

namespace Orvel {

void GvgClassIcon::Setup(GvgClassGroupType groupType)
{
    // The first entry for the group wins. A group without an entry leaves the previous sprite in
    // place.
    for (const Parameter& parameter : parameters) {
        if (parameter.gvgClassGroupType == groupType) {
            image->SetSprite(parameter.sprite);
            return;
        }
    }
}

void GvgClassIcon::Setup(GvgClassType classType)
{
    // Only this overload shows or hides the icon. The one by group changes the sprite alone, so an
    // icon hidden here stays hidden until a real class is passed here.
    SetActive(classType != GvgClassType{});
    if (classType != GvgClassType{})
        Setup(ToClassGroupType(classType));
}

void GvgRankingIcon::Setup(int ranking)
{
    // Places without an entry of their own share the default look, but the number written is still
    // the actual place.
    const Parameter* chosen = &defaultParameter;
    for (const Parameter& parameter : parameters) {
        if (parameter.ranking == ranking) {
            chosen = &parameter;
            break;
        }
    }
    rankingText->Format(ranking);
    image->SetSprite(chosen->sprite);
    shadow->SetShadow(chosen->shadowColor, {0, -3});
    richOutline->SetOutline(chosen->richOutlineColor, 3);
}

void GvgClassGroupInformation::Setup(const std::string& groupName, GvgClassType classType, int ranking, int tourPoint)
{
    groupNameText->SetText(groupName);
    classDivisionNameText->SetText(classType != GvgClassType{} ? ToName(classType)
                                                               : LocalizationText::Get(nonParticipationKey));
    classRankingText->Format(ranking);
    tourPointText->Format(tourPoint);
}

void GvgClassGroupInformation::Setup(const std::string& groupName)
{
    groupNameText->SetText(!groupName.empty() ? groupName : LocalizationText::Get(nonDataKey));
    classDivisionNameText->SetText(LocalizationText::Get(nonParticipationKey));
    // There are no numbers to format here, so both labels switch to a whole text of their own.
    classRankingText->SetLocalizationKey(nonDataKey);
    tourPointText->SetLocalizationKey(nonDataKey);
}

void GvgClassGroupInformation::SetupFromEntity()
{
    const GvgEntity& gvg = *EntityRepository::Get<GvgEntity>();
    // A guild that she has left is no longer hers, though its record stays with her until she joins another.
    const auto guildEntity = EntityRepository::Get<GuildEntity>();
    const std::string name = guildEntity->IsGuildJoined() ? guildEntity->Guild->name : std::string();
    // The numbers need both a battle group and a ranking for this week. With either missing the
    // placeholders are used, and an empty name, as for a player without a guild, is then replaced
    // as well.
    if (gvg.BattleGroupId != 0 && gvg.CurrentWeekRanking)
        Setup(name, gvg.CurrentWeekRanking->GvgClassType(), gvg.CurrentWeekRanking->rank_in_guild_class,
              gvg.CurrentWeekRanking->season_total_tour_point);
    else
        Setup(name);
}

void GvgRewardItem::Setup(ItemType itemType, int id, int64_t quantity)
{
    itemThumbnail->Setup(itemType, id, 0, true, {}, false);
    quantityText->Format(quantity);
}

REGISTER_COMPONENT(GvgClassIcon);
REGISTER_COMPONENT(GvgRankingIcon);
REGISTER_COMPONENT(GvgClassGroupInformation);
REGISTER_COMPONENT(GvgRewardItem);

} // namespace Orvel
