#pragma once

#include "engine/reactive/broker.h"
#include "engine/reactive/stream.h"
#include "engine/routine/routine.h"
#include "engine/state/state_machine.h"
#include "masterdata/row_interfaces.h"
#include "town/battle/battle_layer_base.h"
#include "town/battle/playback/state_context.h"
#include "tutorial/battle/tutorial_model.h"

namespace Orvel {

struct MainUnitAvatarData;

namespace Produce {
class PlaybackStageBattleData;
} // namespace Produce

namespace Effects {
class MusicTitleEffect;
} // namespace Effects

namespace Battle {
class PlaybackBattleData;
class ResultEffect;
} // namespace Battle

namespace TutorialBattles {

class TutorialEventSequence;
class TutorialStateContext;

/// A tutorial screen that replays a battle log of the content, with the player's chosen main unit in it, and stops at
/// the points that its script names to explain what goes on. Nothing is sent to the server. The script's exit ends it.
class TutorialBattleLayerBase : public Battle::BattleLayerBase {
public:
    TutorialBattles::TutorialEventSequence& TutorialEventSequence() const;
    Battle::ResultEffect& ResultEffect() const;
    const Row<MainUnitAvatarData>& MainUnitAvatar() const { return mainUnitAvatar; }
    MessageBroker& Broker() { return broker; }
    /// The screen leaves, by its script's exit or its close button: what its states play stops.
    Stream<> OnExiting() const { return exiting; }
    /// Leaves for where the tutorial's step goes on, and stops what the states play.
    void Exit();
    /// Empty until the log and the script have been loaded.
    const TutorialStateContext* Context() const;

    virtual void SetStart(const std::vector<int>& useCharacterIds);
    virtual void SetResult(const std::vector<int>& useCharacterIds) = 0;
    virtual void OnEnterAction() {}
    virtual void OnEnterResult() {}
    /// Each tap on a skip button, which the fight's actions hear to go to its end.
    Stream<> OnSkipTapped() const { return skipTapped; }
    /// Each tap on a close button, which the result hears to lead on.
    Stream<> OnCloseTapped() const { return closeTapped; }

    /// Covers the stage until its dance scene has loaded.
    void SetFilter(bool isActive);
    void SetMusicTitle(const std::vector<int>& useCharacterIds);
    void ReleaseLoopMusicTitle();
    bool IsLoopingMusicTitleEffect() const;
    void FadeOut();
    void FadeIn();

    void OnUpdate() override;

protected:
    void InitializeOnce() override;
    void OnLayerExit() override;
    void OnFinishResumeAnimationFrom(const std::string& viewName, const Ref<Properties>& result) override;

    /// The main unit's avatar, the log and the script. With `isType` the log is the one for the unit type of the
    /// main unit, and keeps its costume.
    Routine LoadData(std::string battleDataName, std::string modelDataName, bool isStage, bool isType);
    /// Puts the members of the produce deck, in their places, where the log's members beside the centre stand, so
    /// that the live is played by the unit that she built.
    void WriteDeckMembers() const;
    void InitializeFSM(bool isSkip);
    Battle::VoiceCharacter ResultVoiceCharacter(const std::vector<int>& useCharacterIds) const;

    Ref<Battle::PlaybackBattleData> battleData;
    /// The same log, when it is that of a produce stage.
    Ref<Produce::PlaybackStageBattleData> stageBattleData;
    Ref<TutorialModel> model;
    Row<MainUnitAvatarData> mainUnitAvatar;

    Handle<Battle::ResultEffect> resultEffect;
    Handle<EngineObject> filter;
    Handle<TutorialBattles::TutorialEventSequence> tutorialEventSequence;
    std::vector<Handle<CommonPushButton>> invalidButtons;
    Handle<Effects::MusicTitleEffect> musicTitleEffect;
    FIELDS_WITH_BASE(BattleLayerBase, resultEffect, filter, tutorialEventSequence, invalidButtons, musicTitleEffect)

private:
    void WriteMainUnit(bool isType) const;
    /// A member of the canned side who is her centre's member gives her place to another, so that nobody stands twice.
    void WriteOthersThanTheCentre() const;
    /// Her centre and the members whom she holds fight with the health that their records show, which her member pages
    /// read as their stamina.
    void WriteHerHealth() const;
    /// Gives each rival who is one of the members on her side the place of a member who is on neither side: the log's
    /// figures stay, and the name and picture are the other's. The canned lives were written for one centre, and a
    /// newcomer's may be anyone.
    void WriteRivals() const;

    void OnTutorialExitEvent();

    MessageBroker broker;
    Subject<> exiting;
    std::unique_ptr<StateMachine<TutorialStateContext>> fsm;

protected:
    Subject<> skipTapped;
    Subject<> closeTapped;
};

} // namespace TutorialBattles
} // namespace Orvel
