#pragma once

#include "base/colour.h"
#include "town/guild/grouplinks/group_links_cell_models.h"
#include "town/guild/grouplinks/group_links_sort.h"
#include "ui/scroll/scroll_settings.h"

namespace Orvel {
class ColorAmount;
class CommonGroupLinksThumbnail;
class CommonPushButton;
class InfiniteGridScroll;
class Text;
class UILocalizationText;
class UITextureLoader;
} // namespace Orvel

namespace Orvel::GroupLinks {

/// How far a board has come, and its skill, in the board list. Its list opens the board on a tap.
class GroupLinksBannerCell final : public InfiniteGridCell {
public:
    void Setup(const GroupLinksBannerCellModel& model);
    void UpdateSkillInfo();

    void OnWake() override;

private:
    std::string enableRankKey = "GroupLinksBannerCell-Rank";
    std::string disableRankKey = "GroupLinksBannerCell-Rank";
    std::string enableLevelKey = "GroupLinksBannerCell-Level";
    std::string disableLevelKey = "GroupLinksBannerCell-NoLevel";
    Color enableColor = Color::FromBytes(255, 79, 152);
    Color disableColor = Color::FromBytes(150, 140, 160);
    Handle<UITextureLoader> banner;
    Handle<EngineObject> supportIcon;
    Handle<EngineObject> activeTag;
    Handle<EngineObject> inactiveTag;
    Handle<CommonPushButton> cellButton;
    Handle<UILocalizationText> bannerText;
    Handle<EngineObject> badge;
    Handle<UILocalizationText> skillRank;
    Handle<UILocalizationText> skillLevel;
    Handle<Text> skillDescription;
    Handle<ColorAmount> descriptionColor;
    FIELDS(enableRankKey, disableRankKey, enableLevelKey, disableLevelKey, enableColor, disableColor, banner,
           supportIcon, activeTag, inactiveTag, cellButton, bannerText, badge, skillRank, skillLevel, skillDescription,
           descriptionColor)

    std::optional<GroupLinksBannerCellModel> model;
};

/// A card that could fill a frame, with whose it is and its level. Its list picks it on a tap.
class GroupLinksSelectCell final : public InfiniteGridCell {
public:
    void Setup(const Ref<GroupLinksSelectCellModel>& model);

    void OnWake() override;

private:
    Handle<Text> playerName;
    Handle<UILocalizationText> levelText;
    Handle<EngineObject> frameMark;
    Handle<EngineObject> supportMark;
    Handle<EngineObject> chosenMark;
    Handle<CommonPushButton> cellButton;
    Handle<CommonGroupLinksThumbnail> thumbnail;
    FIELDS(playerName, levelText, frameMark, supportMark, chosenMark, cellButton, thumbnail)
};

/// One of the player's cards, with its level, fragments and marks. Its list opens the card's enhancement on a tap.
class GroupLinksCardListCell final : public InfiniteGridCell {
public:
    void Setup(const GroupLinksCardListCellModel& model);

    void OnWake() override;

private:
    Handle<UILocalizationText> levelText;
    Handle<CommonGroupLinksThumbnail> thumbnail;
    Handle<CommonPushButton> cellButton;
    Handle<EngineObject> badge;
    Handle<EngineObject> requestIcon;
    FIELDS(levelText, thumbnail, cellButton, badge, requestIcon)
};

/// A board that holds a card, which it opens: the board screen already on the stack, or a new one.
class GroupLinksBoardLinkCell final : public Component {
public:
    void Setup(const GroupLinksData& board);

    void OnWake() override;

private:
    Handle<CommonPushButton> button;
    FIELDS(button)

    int groupLinksId = 0;
};

/// A frame of a board in its detail. A tap opens the frame's choice.
class DetailCardListCell final : public InfiniteGridCell {
public:
    void Setup(const DetailCardListCellModel& model);

    void OnWake() override;

private:
    std::string emptyLevelLocalizationKey = "TownGroupLinksDetailDialogLayer-14";
    std::string levelLocalizationKey = "TownGroupLinksDetailDialogLayer-05";
    Handle<UILocalizationText> levelText;
    Handle<Text> cardName;
    Handle<EngineObject> borrowIcon;
    Handle<ColorAmount> colorAmount;
    Handle<CommonGroupLinksThumbnail> thumbnail;
    Handle<CommonPushButton> cellButton;
    FIELDS(emptyLevelLocalizationKey, levelLocalizationKey, levelText, cardName, borrowIcon, colorAmount, thumbnail,
           cellButton)

    int groupLinksId = 0;
    int groupLinksCardId = 0;
};

/// A tier of a board's skill in its detail: locked, reached, or the one in effect.
class DetailSkillListCell final : public InfiniteGridCell {
public:
    void Setup(const DetailSkillListCellModel& model);

private:
    Handle<EngineObject> lockIcon;
    Handle<EngineObject> activeIcon;
    Handle<EngineObject> levelGroup;
    Handle<UILocalizationText> rankText;
    Handle<UILocalizationText> totalLevelText;
    Handle<UILocalizationText> unlockText;
    Handle<ColorAmount> colorAmount;
    Handle<Text> descriptionText;
    FIELDS(lockIcon, activeIcon, levelGroup, rankText, totalLevelText, unlockText, colorAmount, descriptionText)
};

/// The frames of a board, with how many are set.
class DetailCardListTab final : public Component {
public:
    void Setup(const GroupLinksCache& cache);

    void OnWake() override;

private:
    Handle<UILocalizationText> titleText;
    Handle<UILocalizationText> setCountText;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(titleText, setCountText, scroll)
};

/// The tiers of a board's skill.
class DetailSkillListTab final : public Component {
public:
    void Setup(const GroupLinksCache& cache);

    void OnWake() override;

private:
    Handle<UILocalizationText> titleText;
    Handle<UILocalizationText> setCountText;
    Handle<InfiniteGridScroll> scroll;
    FIELDS(titleText, setCountText, scroll)
};

/// A board whose skill is in effect.
class GroupLinksSkillCell final : public InfiniteGridCell {
public:
    void Setup(const GroupLinksSkillCellModel& model);

private:
    Handle<Text> nameText;
    Handle<Text> descriptionText;
    Handle<UILocalizationText> levelText;
    Handle<UILocalizationText> rankText;
    FIELDS(nameText, descriptionText, levelText, rankText)
};

} // namespace Orvel::GroupLinks
