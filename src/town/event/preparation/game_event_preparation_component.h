#pragma once

#include "base/enum.h"
#include "engine/reactive/stream.h"
#include "engine/scene/component.h"
#include "masterdata/events/raid_type.h"

namespace Orvel {

class AvatarThumbnailCell;
class CommonPushButton;
class GameEventPreparationContextBase;
class GameEventPresentChanceTag;
class IGameEventRoomMember;
class MemoriaSlotThumbnail;
class ProfileEmblem;
class Text;
class TownGameEventCorpsChoiceLayer;
class UILocalizationText;
struct GameEventPlayerDeckUnit;
struct GameEventRaidInfo;
struct GameEventRoomViewCondition;
struct MemoriaMemoria;
enum class MemoriaSlotType : int32_t;

NAMED_ENUM(GameEventCorpsPreparationDisplayMode, Member, Memoria);

/// The panel switched between the members of the decks and their memorias. On the town broker.
struct GameEventCorpsMemberMemoriaToggleMessage {
    GameEventCorpsPreparationDisplayMode DisplayMode{};
};

/// One member of a deck in a row of the panel.
class GameEventPreparationMemberCell final : public Component {
public:
    /// The centre mark shows only on the player's own main unit.
    void Setup(const Ref<GameEventPlayerDeckUnit>& unit, bool isMyself);
    void SetEmpty();

private:
    Handle<AvatarThumbnailCell> avatarThumbnailCell;
    Handle<EngineObject> emptyRoot;
    FIELDS(avatarThumbnailCell, emptyRoot)
};

/// One memoria slot of a deck in a row of the panel.
class GameEventPreparationMemoriaCell final : public Component {
public:
    void Setup(const Ref<MemoriaMemoria>& memoria, bool isOtherPlayer);
    void SetEmpty();
    MemoriaSlotType SlotType() const;

private:
    Handle<MemoriaSlotThumbnail> memoriaSlotThumbnail;
    Handle<EngineObject> emptyRoot;
    FIELDS(memoriaSlotThumbnail, emptyRoot)
};

/// One player of the battle: name, rank, power, readiness and deck, or an empty place.
class GameEventPreparationMember final : public Component {
public:
    void Setup(const Ref<IGameEventRoomMember>& member, GameEventCorpsPreparationDisplayMode displayMode,
               bool isRoomOwner);
    void SetEmpty(const GameEventPreparationContextBase* context);
    void Hide();
    void UpdateReadyState(bool isReady);

    const Ref<IGameEventRoomMember>& Model() const { return model; }
    std::string PlayerId() const;
    bool IsShowingEmpty() const;
    /// The member, each time the room's owner taps to remove her.
    Stream<Ref<IGameEventRoomMember>> OnKickTapped() const { return kickTapped; }

    void OnWake() override;

private:
    void Show(GameEventCorpsPreparationDisplayMode displayMode);
    void ShowMembers();
    void ShowMemorias();
    bool IsMyself() const;

    Handle<ProfileEmblem> profileEmblem;
    Handle<Text> playerNameText;
    Handle<EngineObject> readyObject;
    Handle<EngineObject> notReadyObject;
    Handle<CommonPushButton> kickButton;
    Handle<UILocalizationText> rankText;
    Handle<UILocalizationText> totalBattlePointText;
    Handle<EngineObject> detailRoot;
    Handle<UILocalizationText> emptyText;
    Handle<EngineObject> memberRoot;
    Handle<EngineObject> memoriaRoot;
    std::vector<Handle<GameEventPreparationMemberCell>> memberCells;
    std::vector<Handle<GameEventPreparationMemoriaCell>> memoriaCells;
    FIELDS(profileEmblem, playerNameText, readyObject, notReadyObject, kickButton, rankText, totalBattlePointText,
           detailRoot, emptyText, memberRoot, memoriaRoot, memberCells, memoriaCells)

    Ref<IGameEventRoomMember> model;
    Subject<Ref<IGameEventRoomMember>> kickTapped;
};

/// What a room asks of those who join: a password and a deck's power. Its owner can change them.
class RaidCorpsPreparationCondition final : public Component {
public:
    struct Change {
        Ref<GameEventRoomViewCondition> Condition;
        std::string Password;
    };

    void Setup(int roomId, const Ref<GameEventRoomViewCondition>& condition, const std::string& password,
               RaidType raidType);
    void Hide() { SetActive(false); }
    bool IsOwner() const { return settingsButton != nullptr; }
    /// The conditions that the owner has set, each time the server has taken them.
    Stream<Change> OnChanged() const { return conditionsChanged; }

    void OnWake() override;

private:
    void OpenSettings();

    Handle<UILocalizationText> minimumTotalBattlePointText;
    Handle<UILocalizationText> passwordText;
    OptionalHandle<CommonPushButton> settingsButton;
    std::string minimumTotalBattlePointLocalizationKey = "RaidCorpsPreparationCondition-MinimumTotalBattlePoint";
    std::string noConditionLocalizationKey = "RaidCorpsPreparationCondition-NoCondition";
    FIELDS(minimumTotalBattlePointText, passwordText, settingsButton, minimumTotalBattlePointLocalizationKey,
           noConditionLocalizationKey)

    Ref<GameEventRoomViewCondition> condition;
    std::string password;
    RaidType raidType{};
    int roomId = 0;
    Subject<Change> conditionsChanged;
};

/// The challenges that a raid has left, with a way to buy more where it sells them.
class GameEventPreparationChallengeCount final : public Component {
public:
    void Setup(const Ref<GameEventRaidInfo>& raid);
    void Hide() { SetActive(false); }
    void OnClickAddCountOfSoloRemainingChallenge();

    void OnWake() override;

private:
    Handle<UILocalizationText> challengeCountText;
    Handle<CommonPushButton> addCountButton;
    FIELDS(challengeCountText, addCountButton)

    Ref<GameEventRaidInfo> model;
};

/// The lower half of "TownGameEventCorpsChoice": who fights with which deck, and the buttons to go or to leave. What
/// it shows and what its buttons do is its context's.
class GameEventPreparationComponent final : public Component {
public:
    /// The screen's; it must be set before the panel wakes.
    Handle<TownGameEventCorpsChoiceLayer> OwnerLayer;
    /// Set by the screen before `Show`.
    std::unique_ptr<GameEventPreparationContextBase> Context;
    GameEventCorpsPreparationDisplayMode DisplayMode = GameEventCorpsPreparationDisplayMode::Member;

    GameEventPreparationComponent();
    ~GameEventPreparationComponent() override;

    void Show(bool globalMenuButtonActive);
    void Hide() { SetActive(false); }
    /// Row `i` shows member `i`; the rows after the members show an empty place with `showEmpty`, else stay as they
    /// are.
    void RefreshMembers(const std::vector<Ref<IGameEventRoomMember>>& memberModels, bool isRoomOwner, bool showEmpty);
    void SetActivePasswordLockIcon(bool active);
    void SetActiveTouchCloseButton(bool active);
    void SetQuestName(const std::string& text);
    void SetRoomName(const std::string& text);
    void SetChallengeCount(const Ref<GameEventRaidInfo>& raid);
    void HideChallengeCount();
    void SetPresentChance(const Ref<GameEventRaidInfo>& raid, bool isActivePresentChanceTag);
    void HidePresentChance();

    const Handle<CommonPushButton>& CancelButton() const { return cancelButton; }
    const Handle<CommonPushButton>& OkButton() const { return okButton; }
    const std::vector<Handle<GameEventPreparationMember>>& Members() const { return members; }
    const Handle<RaidCorpsPreparationCondition>& Condition() const { return condition; }
    const Handle<GameEventPresentChanceTag>& PresentChanceTag() const { return presentChanceTag; }
    const Handle<GameEventPreparationChallengeCount>& ChallengeCount() const { return challengeCount; }
    /// The member of any row whose removal the room's owner taps.
    Stream<Ref<IGameEventRoomMember>> OnKickTapped() const { return kickTapped; }

    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ToggleDisplayMode();
    void ShowToggleLabel();

    Handle<CommonPushButton> cancelButton;
    Handle<CommonPushButton> okButton;
    Handle<CommonPushButton> memberMemoriaToggleButton;
    Handle<CommonPushButton> touchCloseButton;
    Handle<EngineObject> touchCloseButtonRoot;
    Handle<Text> questNameText;
    Handle<Text> roomNameText;
    Handle<EngineObject> passwordLockObject;
    std::vector<Handle<GameEventPreparationMember>> members;
    Handle<RaidCorpsPreparationCondition> condition;
    Handle<GameEventPresentChanceTag> presentChanceTag;
    Handle<GameEventPreparationChallengeCount> challengeCount;
    FIELDS(cancelButton, okButton, memberMemoriaToggleButton, touchCloseButton, touchCloseButtonRoot, questNameText,
           roomNameText, passwordLockObject, members, condition, presentChanceTag, challengeCount)

    Subject<Ref<IGameEventRoomMember>> kickTapped;
};

} // namespace Orvel
