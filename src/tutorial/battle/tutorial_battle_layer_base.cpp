/*
 * Loads a canned battle log and a tutorial script, rewrites the log so that the player's own units
 * fight in it, and replays it through a state machine. The order matters: the centre is written
 * first, then the members who would double her, then the deck's members and their health, and last
 * the rivals, who are compared with her finished side. The rewrites change the loaded log in place
 * and leave each unit's uuid alone, which keeps the turn logs tied to their units. The states run
 * on the layer's own broker and call back into the layer for effects, music and fades. When the
 * script exits, the tutorial's current step decides which view follows.
 */
#include "tutorial/battle/tutorial_battle_layer_base.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "common/tutorial/tutorial_manager.h"
#include "common/tutorial/tutorial_messages.h"
#include "common/widgets/buttons/common_push_button.h"
#include "common/widgets/effects/music_title_effect.h"
#include "content/bundles/asset_bundle_spawner.h"
#include "masterdata/produce/produce_npc.h"
#include "masterdata/resource_paths.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/unit.h"
#include "messages/global_menu_messages.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/units/deck_entity.h"
#include "network/entities/units/player_unit_entity.h"
#include "network/entity_repository.h"
#include "network/models/deck/deck.h"
#include "stage/offscreen_rendering_camera.h"
#include "town/battle/effects/opening_effects.h"
#include "town/battle/model/constants.h"
#include "town/battle/result/result_effect.h"
#include "town/produce/loop/playback_stage_battle_data.h"
#include "tutorial/battle/tutorial_event_sequence.h"
#include "tutorial/battle/tutorial_states.h"
#include "view/effects/fader.h"
#include "view/view_names.h"

#include <set>

namespace Orvel::TutorialBattles {

using Battle::Constants::StateEventId;

TutorialEventSequence& TutorialBattleLayerBase::TutorialEventSequence() const
{
    return *tutorialEventSequence;
}

Battle::ResultEffect& TutorialBattleLayerBase::ResultEffect() const
{
    return *resultEffect;
}

const TutorialStateContext* TutorialBattleLayerBase::Context() const
{
    // Null until `InitializeFSM` has got past its checks. `SetStart` and `SetMusicTitle`
    // dereference it unchecked, so they may be called from the running states but not before.
    return fsm ? fsm->GetContext().Get() : nullptr;
}

void TutorialBattleLayerBase::InitializeOnce()
{
    BattleLayerBase::InitializeOnce();
    // The script's end and a direct call of `Exit` take the same way out.
    tutorialEventSequence->OnExit().Subscribe(this, [this] { Exit(); });

    SetFilter(true);
    // `broker` belongs to this layer and carries the script's events, while the static `Broker`
    // calls below reach listeners outside it, such as the global menu.
    tutorialEventSequence->Initialize(broker);
    for (const Handle<CommonPushButton>& button : invalidButtons)
        button->SetInteractable(false);

    Broker::Publish(ForceSwitchGlobalMenuMessage{.IsOpen = false, .IsHome = false});
    Broker::Publish(GlobalHeaderButtonsActiveMessage{false});
    Broker::Publish(OffscreenCameraKeepDisplayMessage{true});
}

void TutorialBattleLayerBase::OnUpdate()
{
    BattleLayerBase::OnUpdate();
    // Frames go by while the load is still awaiting its assets, and after a failed load there is
    // no state machine at all.
    if (fsm)
        fsm->Update();
}

void TutorialBattleLayerBase::OnLayerExit()
{
    BattleLayerBase::OnLayerExit();
    Broker::Publish(OffscreenCameraKeepDisplayMessage{false});
}

void TutorialBattleLayerBase::OnFinishResumeAnimationFrom(const std::string& /*viewName*/,
                                                          const Ref<Properties>& /*result*/)
{
    // The script waits while another view lies on top; coming back from it, whichever it was,
    // moves the script on by one event.
    broker.Publish(NextTutorialEvent{});
}

// The names are taken by value so that the coroutine's frame owns them across its suspensions.
// Every failure logs and returns early, leaving `battleData` or `model` empty, which
// `InitializeFSM` checks before it starts anything.
Routine TutorialBattleLayerBase::LoadData(std::string battleDataName, std::string modelDataName, bool isStage,
                                          bool isType)
{
    const int mainUnitId = TutorialManager::Instance()->CurrentTutorialMainUnitId();
    // Looked up before the log, because the path by type and the rewriting of the centre both need
    // it.
    mainUnitAvatar = Table<MainUnitAvatarData>().FirstWhere(&MainUnitAvatarData::WearableMainUnitId, mainUnitId);
    if (!mainUnitAvatar) {
        LogError("The main unit avatar does not exist");
        co_return;
    }

    const std::string battlePath = isType ? ResourcePaths::Format(PathType::TutorialProduceBattleByType, battleDataName,
                                                                  ToString(mainUnitAvatar->WearableUnit()->UnitType))
                                          : ResourcePaths::Format(PathType::TutorialProduceBattle, battleDataName);
    const auto battleText = AssetBundleSpawner::LoadAsync<TextAsset>(battlePath, this);
    co_await battleText;
    if (!battleText->Result) {
        LogError("LoadBattleData : {}", battlePath);
        co_return;
    }
    // A stage log is held under both pointers, which share one object: what is written through
    // `battleData` is also seen through `stageBattleData`.
    if (isStage) {
        stageBattleData = Produce::PlaybackStageBattleData::CreateFromJson(battleText->Result->text);
        battleData = stageBattleData;
    } else {
        battleData = Battle::PlaybackBattleData::CreateFromJson(battleText->Result->text);
    }
    // Runs before the script is awaited, so a missing script leaves a rewritten log but no model,
    // and the replay does not start.
    WriteMainUnit(isType);

    const std::string modelPath = ResourcePaths::Format(PathType::TutorialProduceModel, modelDataName);
    const auto modelText = AssetBundleSpawner::LoadAsync<TextAsset>(modelPath, this);
    co_await modelText;
    if (!modelText->Result) {
        LogError("LoadModelError : {}", modelPath);
        co_return;
    }
    model = TutorialModel::CreateFromJson(modelText->Result->text);
}

namespace {

// Rivals are compared by character and not by row id, since several rows may show the same
// character.
int RivalCharacterId(const ProduceNpcData& rival)
{
    return UnitAvatar::AvatarIdToCharacterId(rival.ThumbnailId);
}

// Takes in the reserves too, so that a character on the bench also counts as present.
std::set<int> DeckCharacterIds(const BattleUnitDeck& deck)
{
    std::set<int> characters;
    for (const auto* units : {&deck.forward_units, &deck.reserve_units})
        for (const Ref<BattleUnitInfo>& unit : *units)
            characters.insert(UnitAvatar::AvatarIdToCharacterId(unit->avatar_id));
    return characters;
}

} // namespace

void TutorialBattleLayerBase::WriteMainUnit(bool isType) const
{
    // Her rank beside her name is the one that her header shows.
    const auto players = EntityRepository::GetOrNull<PlayerEntity>();
    // Without a player record the rank written in the log stays.
    if (players && players->Player)
        battleData->BattleResult()->RealtimeBattleResult()->attack_player_rank = players->Player->rank;
    for (const Ref<BattleUnitInfo>& unit :
         battleData->BattleResult()->RealtimeBattleResult()->attack_unit_deck->forward_units) {
        if (!unit->is_main_unit)
            continue;
        unit->unit_id = mainUnitAvatar->WearableMainUnitId;
        unit->avatar_id = mainUnitAvatar->Id;
        unit->hair_id = mainUnitAvatar->DefaultHairId;
        // The log by type keeps its own costume for the centre, though her hair is replaced either
        // way.
        if (!isType)
            unit->costume_id = mainUnitAvatar->DefaultCostumeId;
        // The first main unit in the front line is the centre; the search ends with her.
        break;
    }
    // Needs the centre's new avatar in the log, because it looks for other members who share her
    // character. Health comes last, as it is looked up by the unit ids that these steps settle.
    WriteOthersThanTheCentre();
    WriteHerHealth();
}

// Runs once after the centre is written and again after the deck's members are. The second run
// skips whoever already has the right health and shifts the others from the figure that the first
// run left.
void TutorialBattleLayerBase::WriteHerHealth() const
{
    const auto units = EntityRepository::GetOrNull<PlayerUnitEntity>();
    if (!battleData || !units)
        return;
    const auto decks = EntityRepository::GetOrNull<DeckEntity>();
    const Ref<Deck> deck = decks ? decks->ProduceDeck() : nullptr;
    // Without a deck, the centre is looked up under deck number 1.
    const Ref<UnitPlayerMainUnit> centre = units->GetMainUnitOrNull(deck ? deck->DeckNumber() : 1);
    BattleBattleResult& result = *battleData->BattleResult()->RealtimeBattleResult();
    for (const auto* line : {&result.attack_unit_deck->forward_units, &result.attack_unit_deck->reserve_units})
        for (const Ref<BattleUnitInfo>& unit : *line) {
            // Zero stands for "no record found" and leaves the unit's figures as the log has them.
            int64_t hp = 0;
            if (unit->is_main_unit && centre)
                hp = centre->battle_parameter.max_hp;
            else if (const Ref<UnitPlayerSubUnit> member =
                         unit->is_main_unit ? nullptr : units->GetSubUnitOrNull(unit->unit_id))
                hp = member->battle_parameter.max_hp;
            if (hp <= 0 || hp == unit->max_hp)
                continue;
            // The canned log counts from the health that it was written with: every figure of hers moves by as much,
            // so that she falls where the log has her fall.
            const int64_t shift = hp - unit->max_hp;
            // Zero stays zero, so a fall remains a fall, and any other figure stays between 1 and
            // the new maximum. With a log health of 1000 and a record of 1500, the shift is 500:
            // 800 becomes 1300 and 0 stays 0. With a record of 600 the shift is -400: 300 would
            // give -100 and becomes 1, so that she does not fall early.
            const auto moved = [&](int64_t figure) {
                return figure > 0 ? std::clamp<int64_t>(figure + shift, 1, hp) : 0;
            };
            // The shift was taken from the old maximum above, so the overwriting must come after
            // it.
            unit->max_hp = hp;
            unit->hp_at_start = moved(unit->hp_at_start);
            for (const Ref<BattleTurnLog>& turn : result.turn_logs)
                for (const Ref<BattleActionLog>& action : turn->action_logs)
                    for (const Ref<BattleEffectLog>& effect : action->effect_logs)
                        if (HealthOwner(*action, *effect) == unit->uuid &&
                            (effect->before_hp != 0 || effect->after_hp != 0)) {
                            // An effect with zero on both sides is passed over, while one with a
                            // single zero is still moved: 200 to 0 with a shift of 500 becomes 700
                            // to 0.
                            effect->before_hp = moved(effect->before_hp);
                            effect->after_hp = moved(effect->after_hp);
                        }
        }
}

void TutorialBattleLayerBase::WriteOthersThanTheCentre() const
{
    BattleUnitDeck& deck = *battleData->BattleResult()->RealtimeBattleResult()->attack_unit_deck;
    const int centre = UnitAvatar::AvatarIdToCharacterId(mainUnitAvatar->Id);
    // Holds the characters of the whole deck, the centre's included, and grows with each
    // replacement, so two replaced members cannot get the same character.
    std::set<int> taken = DeckCharacterIds(deck);
    for (auto* units : {&deck.forward_units, &deck.reserve_units})
        for (const Ref<BattleUnitInfo>& unit : *units) {
            // Compares characters, so a member is replaced even when her avatar is a different one
            // of the centre's character.
            if (unit->is_main_unit || UnitAvatar::AvatarIdToCharacterId(unit->avatar_id) != centre)
                continue;
            // Of the members on none of her places, the first of the same type as the one whose place she takes.
            const auto others = Table<SubUnitAvatarData>().Where([&](const SubUnitAvatarData& avatar) {
                return avatar.WearableUnit() && !taken.contains(avatar.WearableUnit()->CharacterId);
            });
            const Row<SubUnitAvatarData> other = MinBy(others, [&](const Row<SubUnitAvatarData>& candidate) {
                // `false` sorts before `true`, so a candidate of the same type wins over any
                // other, and the lowest avatar id settles a tie. With avatar 30 of the same type
                // and avatar 10 of another, 30 is taken.
                return std::tuple(UnitAvatar::GetUnitType(candidate->Id) != UnitAvatar::GetUnitType(unit->avatar_id),
                                  candidate->Id);
            });
            if (!other) {
                LogError("No member is left to stand beside the centre in place of {}", unit->unit_id);
                // The member then stays as the log has her, beside the centre.
                continue;
            }
            taken.insert(other->WearableUnit()->CharacterId);
            // The four ids change together so that name, avatar, costume and hair belong to one
            // member. The log's battle figures and the uuid stay.
            unit->unit_id = other->WearableSubUnitId;
            unit->avatar_id = other->Id;
            unit->costume_id = other->DefaultCostumeId;
            unit->hair_id = other->DefaultHairId;
        }
}

void TutorialBattleLayerBase::WriteDeckMembers() const
{
    const auto decks = EntityRepository::GetOrNull<DeckEntity>();
    const Ref<Deck> deck = decks ? decks->ProduceDeck() : nullptr;
    // Without a produce deck the log's own members play on, with the health already written for
    // them.
    if (!battleData || !deck)
        return;
    // Empty slots and the main unit's are dropped, which closes the gaps: slots A, empty, C give
    // the members A and C.
    std::vector<Ref<TeamUnit>> members;
    for (const Ref<TeamUnit>& slot : deck->SubUnitSlots())
        if (slot && slot->IsSubUnit())
            members.push_back(slot);
    size_t next = 0;
    for (const Ref<BattleUnitInfo>& unit :
         battleData->BattleResult()->RealtimeBattleResult()->attack_unit_deck->forward_units) {
        // The centre uses up no member, so with A and C the places left and right of her get A and
        // C in order. Once the members run out, the remaining places keep the log's units.
        if (unit->is_main_unit || next == members.size())
            continue;
        const Ref<TeamUnit>& member = members[next++];
        unit->unit_id = member->UnitId();
        unit->avatar_id = member->AvatarId();
        unit->costume_id = UnitAvatar::GetDefaultCostumeId(unit->avatar_id);
        unit->hair_id = UnitAvatar::GetDefaultHairId(unit->avatar_id);
    }
    // The units have changed since the first pass, so their health has to be read again under the
    // new ids.
    WriteHerHealth();
}

void TutorialBattleLayerBase::WriteRivals() const
{
    const BattleBattleResult& result = *battleData->BattleResult()->RealtimeBattleResult();
    const std::set<int> hers = DeckCharacterIds(*result.attack_unit_deck);
    std::vector<std::pair<Ref<BattleUnitInfo>, Row<ProduceNpcData>>> rivals;
    std::set<int> taken = hers;
    for (const auto* units : {&result.defense_unit_deck->forward_units, &result.defense_unit_deck->reserve_units})
        for (const Ref<BattleUnitInfo>& unit : *units)
            if (const auto rival = Table<ProduceNpcData>().FirstWhere(&ProduceNpcData::Id, unit->unit_id)) {
                // A defender whose id has no row in the table is left out, and nothing of hers is
                // changed.
                rivals.emplace_back(unit, rival);
                taken.insert(RivalCharacterId(*rival));
            }

    for (auto& [unit, rival] : rivals) {
        // A rival is replaced when her character stands on the player's side, be it in front or in
        // reserve.
        if (hers.contains(RivalCharacterId(*rival))) {
            // The nearest in kind: of her type, then of her rarity, then the closest row.
            const auto others = Table<ProduceNpcData>().Where(
                [&](const ProduceNpcData& other) { return !taken.contains(RivalCharacterId(other)); });
            const Row<ProduceNpcData> other = MinBy(others, [&](const Row<ProduceNpcData>& candidate) {
                // The tuple is compared from left to right: a matching type outweighs a matching
                // rarity, and that outweighs the distance between ids. For rival 100, rows 98 and
                // 102 that match equally are both 2 away, and the last field picks 98.
                return std::tuple(candidate->UnitType != rival->UnitType, candidate->Rarity != rival->Rarity,
                                  std::abs(candidate->Id - rival->Id), candidate->Id);
            });
            if (!other) {
                LogError("No member is left to stand in for the rival {}", rival->Id);
                // This also skips the looks below, so the rival keeps everything that the log gave
                // her.
                continue;
            }
            taken.insert(RivalCharacterId(*other));
            unit->unit_id = other->Id;
            rival = other;
        }
        // Her looks on stage and in the skills' pictures are the rival's whom the log now names.
        if (unit->avatar_id != rival->ThumbnailId) {
            // Costume and hair follow the avatar, so they are reset to its defaults together with
            // it. When the avatar already matches, the log's costume and hair stay.
            unit->avatar_id = rival->ThumbnailId;
            unit->costume_id = UnitAvatar::GetDefaultCostumeId(rival->ThumbnailId);
            unit->hair_id = UnitAvatar::GetDefaultHairId(rival->ThumbnailId);
        }
    }
}

void TutorialBattleLayerBase::InitializeFSM(bool isSkip)
{
    // Without both there is nothing to replay; the loader has said why.
    if (!battleData || !model)
        return;
    // Her members are in the log by now.
    WriteRivals();
    const auto context = New<TutorialStateContext>(this, broker, battleSetting);
    // The context gets its result after the rewrites, so the states start from the finished log.
    context->SetBattleResult(battleData->BattleResult());
    context->Reward = battleData->Reward();
    context->TutorialModel = model;
    context->IsSkip = isSkip;

    // The member is set before the start state is chosen, so that a state can reach its context
    // through the layer.
    fsm = std::make_unique<StateMachine<TutorialStateContext>>(context);
    // The replay runs one way, from start to action to result; no transition leads back.
    fsm->AddTransition<TutorialStartState, TutorialActionState>(StateEventId::Action);
    fsm->AddTransition<TutorialActionState, TutorialResultState>(StateEventId::Result);
    fsm->SetStartState<TutorialStartState>();
}

void TutorialBattleLayerBase::Exit()
{
    // The next view is requested before `exiting` tells the states' listeners to stop what they
    // play.
    OnTutorialExitEvent();
    exiting.Publish();
}

void TutorialBattleLayerBase::OnTutorialExitEvent()
{
    const Handle<TutorialManager> tutorial = TutorialManager::Instance();
    switch (tutorial->CurrentStep()) {
    case TutorialStepType::DemoProduce:
        tutorial->SendPassingPointLog(TutorialLogPassingPointType::DemoProduce);
        // The step is moved on before the view is replaced, so that the next view already finds
        // the tutorial at its own step.
        tutorial->SetStep(TutorialStepType::AfterDemoProduceMovie);
        Director().Replace(0, ViewNames::TutorialStepMoviePlayer);
        break;
    case TutorialStepType::EquipmentAdv:
        tutorial->SetStep(TutorialStepType::EquipmentMember);
        Director().Replace(0, ViewNames::TutorialMember);
        break;
    // At any other step the layer just closes and leaves the step as it is.
    default: PopView(); break;
    }
}

void TutorialBattleLayerBase::SetStart(const std::vector<int>& useCharacterIds)
{
    // Clears what is still playing before the opening effect starts.
    ClearEffects();
    startEffect->Play(Context()->GameMode(), useCharacterIds);
}

void TutorialBattleLayerBase::SetFilter(bool isActive)
{
    filter->SetActive(isActive);
}

void TutorialBattleLayerBase::SetMusicTitle(const std::vector<int>& useCharacterIds)
{
    musicTitleEffect->Play(Context()->BattleMusicId(), useCharacterIds);
}

void TutorialBattleLayerBase::ReleaseLoopMusicTitle()
{
    musicTitleEffect->ReleaseLoop();
}

bool TutorialBattleLayerBase::IsLoopingMusicTitleEffect() const
{
    return musicTitleEffect->IsLooping();
}

void TutorialBattleLayerBase::FadeOut()
{
    // Zero seconds covers the screen at once, whereas `FadeIn` uncovers it over `fadeSeconds`.
    fader->FadeOut(0);
}

void TutorialBattleLayerBase::FadeIn()
{
    fader->FadeIn(fadeSeconds);
}

Battle::VoiceCharacter TutorialBattleLayerBase::ResultVoiceCharacter(const std::vector<int>& useCharacterIds) const
{
    // Pairs the character of the player's centre with the characters in use, from which the result
    // effect takes its voice.
    return {UnitAvatar::AvatarIdToCharacterId(mainUnitAvatar->Id), useCharacterIds};
}

} // namespace Orvel::TutorialBattles
