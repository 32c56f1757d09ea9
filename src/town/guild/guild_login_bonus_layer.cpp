/*
 * Turns a day's guild bonus into one flat list of items and shows it in a scrolling grid, next to
 * the experience and points that the guild itself got. The layer builds its models once, as it
 * first appears, and binds the cells to those shared objects, so a mark that a cell leaves on its
 * model outlasts the cell's reuse. The opener must put the bonus record into the properties before
 * pushing the view. Closing hands the same properties back, which is how the opener learns whether
 * a guild level-up is still to be played.
 */
#include "base/containers/collections.h"
#include "common/thumbnails/item_thumbnails.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/buttons/touch_buttons.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/tween_animation.h"
#include "masterdata/tables/media/sound_types.h"
#include "network/apis/guild/guild_records.h"
#include "sound/se_playback.h"
#include "town/guild/guild_login_bonus.h"
#include "town/guild/guild_login_bonus_properties.h"
#include "ui/scroll/infinite_grid_scroll.h"
#include "ui/text/ui_localization_text.h"
#include "view/view_layer.h"

namespace Orvel::Guild {

GuildLoginBonusModel::GuildLoginBonusModel(const ItemEntity& item, bool isBonus)
    : ItemType(item.ItemType()), ItemId(item.id), ItemQuantity(item.quantity), IsBonus(isBonus)
{
}

std::vector<Ref<GuildLoginBonusModel>> GuildLoginBonusModels(const GuildGuildDailyBonus& bonus)
{
    std::vector<Ref<GuildLoginBonusModel>> models;
    for (const Ref<ItemEntity>& item : bonus.flower_stand_player_rewards)
        models.push_back(New<GuildLoginBonusModel>(*item, true));
    // Nothing is merged: with two stand items and three of the player's own, entries 0 and 1 are
    // bonus and 2 to 4 are not, even where an item is in both lists.
    for (const Ref<ItemEntity>& item : bonus.player_rewards)
        models.push_back(New<GuildLoginBonusModel>(*item, false));
    return models;
}

int GuildRewardQuantity(const GuildGuildDailyBonus& bonus, GuildRewardType type)
{
    // Rewards of one kind are not added up: entries of 100 and 50 with the same type give 100.
    const auto reward = FirstOrDefault(
        bonus.guild_rewards, [type](const Ref<GuildRewardEntity>& entry) { return entry->RewardType() == type; });
    return reward ? reward->quantity : 0;
}

namespace {

/// One item that the player received, the flower stand's marked as bonus.
class GuildLoginBonusCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<GuildLoginBonusModel>& model)
    {
        thumbnail->Setup(model->ItemType, model->ItemId, model->ItemQuantity, true, {}, false);
        // Set both ways, since a reused cell may still show the mark of its former item.
        goBonus->SetActive(model->IsBonus);
        // A cell that the list reuses shows a bonus that has played already without playing it again.
        if (model->IsBonus && !std::exchange(model->IsPlayBonusAnimation, true)) {
            // The flag means "has played": the exchange above sets it on the model before the
            // animations start.
            for (const Handle<TweenAnimation>& animation : animations)
                animation->Restart();
        }
    }

private:
    Handle<CommonItemTypeThumbnail> thumbnail;
    Handle<EngineObject> goBonus;
    std::vector<Handle<TweenAnimation>> animations;
    FIELDS(thumbnail, goBonus, animations)
};

/// What the guild and the player got from today's guild login bonus.
class TownGuildLoginBonusLayer final : public ViewLayerOf<GuildLoginBonusProperties> {
    void OnLayerAppearOnce() override;

    void ScrollByItself();

    Handle<CommonTouchCloseButton> closeButton;
    Handle<UILocalizationText> guildExpText;
    Handle<UILocalizationText> guildPointText;
    Handle<InfiniteGridScroll> scroll;
    // Divides the viewport's height to give the scroll's duration, so it must not be zero: a
    // height of 600 at 100 takes 6 seconds, however long the list is.
    float scrollAnimationSpeed = 100;
    float scrollAnimationDelay = 0.5f;
    FIELDS(closeButton, guildExpText, guildPointText, scroll, scrollAnimationSpeed, scrollAnimationDelay)

    std::vector<Ref<GuildLoginBonusModel>> models;
};

void TownGuildLoginBonusLayer::OnLayerAppearOnce()
{
    closeButton->Button()->OnClickUp().Subscribe(this, [this] { PopOwnView(GetProperties()); });

    // Dereferenced at once, so a view pushed without its bonus cannot open.
    const GuildGuildDailyBonus& bonus = *GetProperties()->LoginBonus;
    guildExpText->Set(GuildRewardQuantity(bonus, GuildRewardType::guild_exp));
    guildPointText->Set(GuildRewardQuantity(bonus, GuildRewardType::guild_point));

    models = GuildLoginBonusModels(bonus);
    scroll->Initialize();
    scroll->Bind<GuildLoginBonusCell>(models);
    ScrollByItself();
    PlaySe(SeType::InLoginBonus);
}

void TownGuildLoginBonusLayer::ScrollByItself()
{
    const Handle<ScrollRect> rect = scroll->GetScrollRect();
    const float seconds = scroll->ViewportSize().y / scrollAnimationSpeed;
    // Drives the vertical position to 0, slowing towards the end.
    Tweens::Property(
        this, rect, [](ScrollRect& view) { return view.NormalizedPosition().y; },
        [](ScrollRect& view, float position) { view.SetNormalizedPosition(Axis::Vertical, position); }, 0.0f, seconds)
        .SetDelay(scrollAnimationDelay)
        .SetEase(Ease::OutQuad);
}

REGISTER_COMPONENT(GuildLoginBonusCell);
REGISTER_COMPONENT(TownGuildLoginBonusLayer);

} // namespace
} // namespace Orvel::Guild
