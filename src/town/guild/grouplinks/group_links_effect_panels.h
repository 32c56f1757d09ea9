#pragma once

#include "engine/scene/component.h"
#include "engine/scene/lifetime.h"

#include <functional>

namespace Orvel {
class CommonGroupLinksThumbnail;
class CommonTouchCloseButton;
class GetCardGroupLinksEffect;
class MosaicBoardContainer;
class RankupSkillGroupLinksEffect;
class ReleaseSkillGroupLinksEffect;
class CompleteSkillGroupLinksEffect;
class Text;
class TimelineDirector;
class TweenAnimation;
class ParticleEmitter;
class UILocalizationText;
} // namespace Orvel

namespace Orvel::GroupLinks {

/// The flourish of a card that has just gone up a level. Others may play it too.
class GroupLinksEnhanceEffect final : public Component {
public:
    void Play();

private:
    std::string seName = "group_links_enhance";
    Handle<TweenAnimation> tween;
    Handle<ParticleEmitter> particle;
    FIELDS(seName, tween, particle)
};

/// A card the player has just obtained. It ends when the player closes it.
class GetGroupLinksCardEffect final : public Component {
public:
    void Play(const GetCardGroupLinksEffect& effect, std::function<void()> onFinish);

    void OnWake() override;

private:
    Handle<CommonGroupLinksThumbnail> thumbnail;
    Handle<Text> cardName;
    Handle<TimelineDirector> timeline;
    Handle<CommonTouchCloseButton> closeButton;
    FIELDS(thumbnail, cardName, timeline, closeButton)

    std::function<void()> finishCallback;
};

/// A board's skill reached its first tier, or rose: the board, whose new cards flash at the timeline's marker.
class GroupLinksSkillEffect final : public Component {
public:
    void Play(const ReleaseSkillGroupLinksEffect& effect, std::function<void()> onFinish);
    void Play(const RankupSkillGroupLinksEffect& effect, std::function<void()> onFinish);
    /// The panel and everything that shows with it.
    void ActiveEffectTargets(bool isActive);

    void OnWake() override;

private:
    void Play(int groupLinksId, const std::vector<int>& cardIds, bool isRelease, std::function<void()> onFinish);
    void PlayTimeline();

    std::string releaseSeName = "group_links_skill_release";
    std::string rankupSeName = "group_links_skill_rankup";
    std::string flashMarkerId = "Flash";
    Handle<TimelineDirector> timeline;
    Handle<MosaicBoardContainer> mosaicBoardContainer;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<EngineObject> backgroundLoop;
    Handle<EngineObject> titleBackground;
    Handle<EngineObject> releaseTitle;
    Handle<EngineObject> rankupTitle;
    Handle<EngineObject> skillUpTag;
    Handle<Text> descriptionText;
    Handle<UILocalizationText> skillNameText;
    Handle<UILocalizationText> setCountText;
    std::vector<Handle<EngineObject>> targers;
    FIELDS(releaseSeName, rankupSeName, flashMarkerId, timeline, mosaicBoardContainer, closeButton, backgroundLoop,
           titleBackground, releaseTitle, rankupTitle, skillUpTag, descriptionText, skillNameText, setCountText,
           targers)

    std::vector<int> groupLinksCardIds;
    std::string seName;
    std::function<void()> finishCallback;
};

/// Every frame of a board holds one of the player's own cards. The timeline waits at its marker for a tap, and the
/// effect ends when it has played out.
class CompleteGroupLinksSkillEffect final : public Component {
public:
    void Play(const CompleteSkillGroupLinksEffect& effect, std::function<void()> onFinish);
    void ActiveEffectTargets(bool isActive);

    void OnWake() override;

private:
    void PlayTimeline();

    std::string stopMarkerId = "animationstop";
    Handle<TimelineDirector> timeline;
    Handle<MosaicBoardContainer> mosaicBoardContainer;
    Handle<CommonTouchCloseButton> closeButton;
    Handle<Text> boardNameText;
    std::vector<Handle<EngineObject>> targers;
    FIELDS(stopMarkerId, timeline, mosaicBoardContainer, closeButton, boardNameText, targers)

    std::function<void()> finishCallback;
    Subscription stopped;
};

} // namespace Orvel::GroupLinks
