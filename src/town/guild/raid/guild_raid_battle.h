#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Orvel {

class CanvasGroup;
class TimelineDirector;
struct GuildRaidBattleResponse;
struct GuildRaidDamageResult;
class TeamUnit;

namespace Guild {

class GuildRaidBattlePVCounter;
class GuildRaidPartyThumbnail;
class GuildRaidSkillCutin;

/// The front team of the raid deck, its empty positions left out, in the order of the positions.
std::vector<Ref<TeamUnit>> GuildRaidFrontTeam();

/// Shows a raid battle that the server has fought: the start, then a cut-in for each hit, left and right in turn,
/// while the counter adds the damage up against the treasure boxes; then the score.
class GuildRaidBattle final : public Component {
public:
    /// Puts the screen's party on the battle's own tiles, hidden or not, so that their pictures are there by the time
    /// the battle shows them.
    void ShowParty(const std::vector<Handle<GuildRaidPartyThumbnail>>& partyThumbnails);
    /// Puts the party and the score before the battle on the panels, which show nothing of their own until then.
    /// `partyThumbnails` are the screen's own, set up already.
    void Fill(const GuildRaidBattleResponse& battle,
              const std::vector<Handle<GuildRaidPartyThumbnail>>& partyThumbnails);
    /// Fills the panels, and plays the battle. `startBattleCamera` runs once the start has played.
    void Setup(Ref<GuildRaidBattleResponse> battle, const std::vector<Handle<GuildRaidPartyThumbnail>>& partyThumbnails,
               std::function<void()> startBattleCamera);

    /// The waits after each cut-in, in seconds, as they were taken.
    const std::vector<float>& Intervals() const { return intervals; }

private:
    Routine BattleSequence();
    Routine CutinSequence();
    Routine CutinAnimation(Ref<GuildRaidDamageResult> result, int avatarId, bool isLeft, bool isCenter);

    float initialDelayTime = 0.5f;
    float finishDelayTime = 0.5f;
    float fromLeftToRightInterval = 0.2f;
    float fromRightToLeftInterval = 1.5f;
    Handle<GuildRaidSkillCutin> skillCutinRight;
    Handle<GuildRaidSkillCutin> skillCutinLeft;
    Handle<TimelineDirector> playableDirectorStart;
    Handle<GuildRaidBattlePVCounter> scoreCounter;
    Handle<CanvasGroup> backUICanvasGroup;
    std::vector<Handle<GuildRaidPartyThumbnail>> thumbnails;
    FIELDS(initialDelayTime, finishDelayTime, fromLeftToRightInterval, fromRightToLeftInterval, skillCutinRight,
           skillCutinLeft, playableDirectorStart, scoreCounter, backUICanvasGroup, thumbnails)

    Ref<GuildRaidBattleResponse> response;
    std::function<void()> startBattleCamera;
    bool isDoneStartAnimation = false;
    Subscription startStopped;
    RoutineHandle sequence;
    std::vector<float> intervals;
};

} // namespace Guild
} // namespace Orvel
