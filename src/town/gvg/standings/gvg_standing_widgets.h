#pragma once

#include "base/colour.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "masterdata/guild/gvg.h"

#include <string>
#include <vector>

namespace Orvel {

class CommonItemTypeThumbnail;
class EngineObject;
class Image;
struct Sprite;
class Text;
class UILocalizationText;
enum class ItemType : int32_t;

/// The badge of a class group.
class GvgClassIcon final : public Component {
public:
    struct Parameter {
        GvgClassGroupType gvgClassGroupType{};
        Ref<Sprite> sprite;
        FIELDS(gvgClassGroupType, sprite)
    };

    void Setup(GvgClassGroupType groupType);
    /// Hidden for a guild with no class.
    void Setup(GvgClassType classType);

private:
    std::vector<Parameter> parameters;
    Handle<Image> image;
    FIELDS(parameters, image)
};

/// A place in a ranking: the first few have plates of their own, the rest share one.
class GvgRankingIcon final : public Component {
public:
    struct Parameter {
        int ranking = 0;
        Ref<Sprite> sprite;
        Color richOutlineColor;
        Color shadowColor;
        FIELDS(ranking, sprite, richOutlineColor, shadowColor)
    };

    void Setup(int ranking);

private:
    std::vector<Parameter> parameters;
    Parameter defaultParameter;
    Handle<UILocalizationText> rankingText;
    Handle<Image> image;
    /// The number's own label, which draws both effects.
    Handle<Text> shadow;
    Handle<Text> richOutline;
    FIELDS(parameters, defaultParameter, rankingText, image, shadow, richOutline)
};

/// The player's guild: its class, its place in the class and its season's points.
class GvgClassGroupInformation final : public Component {
public:
    void Setup(const std::string& groupName, GvgClassType classType, int ranking, int tourPoint);
    /// For a guild that takes no part this week.
    void Setup(const std::string& groupName);
    /// Whichever of the two the guild war's entity calls for.
    void SetupFromEntity();

private:
    Handle<Text> groupNameText;
    Handle<Text> classDivisionNameText;
    Handle<UILocalizationText> classRankingText;
    Handle<UILocalizationText> tourPointText;
    std::string nonDataKey;
    std::string nonParticipationKey;
    FIELDS(groupNameText, classDivisionNameText, classRankingText, tourPointText, nonDataKey, nonParticipationKey)
};

/// One item of a reward, with its quantity beside it.
class GvgRewardItem final : public Component {
public:
    void Setup(ItemType itemType, int id, int64_t quantity);

private:
    Handle<CommonItemTypeThumbnail> itemThumbnail;
    Handle<UILocalizationText> quantityText;
    FIELDS(itemThumbnail, quantityText)
};

/// Shows the first items in the slots, and hides the slots that are left.
template <class Item>
void SetupRewardItems(const std::vector<Handle<GvgRewardItem>>& slots, const std::vector<Item>& items)
{
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i]->SetActive(i < items.size());
        if (i < items.size())
            slots[i]->Setup(items[i].ItemType, items[i].ItemId, items[i].Quantity);
    }
}

} // namespace Orvel
