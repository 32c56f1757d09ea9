/*
 * Turns a battle's result into the state that a replay runs on. SetBattleResult stores the result
 * and rebuilds from it, in a fixed order, the avatars, the dancers among them, the action timeline
 * and the appeal gauge; the later steps read the avatars that the first one makes. Many of the
 * queries read the stored result, so they need that call to have come first. Song and stage come
 * from the result's resource where it names them, and otherwise from the player's set list.
 */
#include "town/battle/playback/state_context.h"

#include "base/containers/collections.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/units/avatar.h"
#include "masterdata/units/voice_extensions.h"
#include "network/apis/player/player_records.h"
#include "network/entities/player/player_entity.h"
#include "network/entities/player/player_set_list_entity.h"
#include "network/models/gvg/gvg_battle_detail_result.h"
#include "sound/sound_manager.h"

namespace Orvel::Battle {
namespace {

using Constants::FieldType;

int PlayerWorldId()
{
    return EntityRepository::Get<PlayerEntity>()->Player->world_id;
}

} // namespace

StateContextBase::StateContextBase(Handle<Component> host, MessageBroker& broker, Battle::BattleSetting battleSetting)
    : Host(host), Broker(broker), BattleSetting(battleSetting)
{
}

void StateContextBase::SetBattleResult(Ref<IBattleResult> result)
{
    // Stored before anything else, because the steps below read the member and are not handed the
    // result.
    battleResult = std::move(result);
    const bool isPvpEx = IsBattleForPvpEx(battleResult);
    CreateAvatars(isPvpEx);
    CreateDanceUuIds(isPvpEx);
    // These actions belong to the former timeline and would otherwise stand beside the new one as
    // if already applied.
    ExecutionBattleActions.clear();
    BattleActions = CreateBattleActions(*battleResult->RealtimeBattleResult(),
                                        battleResult->BattleResource()->BattleStartMilliseconds(), avatars);
    // The turn is not reset here, so the calculator starts with the turns left from
    // CurrentTurnNumber.
    AppealGaugeCalculator = New<Battle::AppealGaugeCalculator>(avatars, RemainingTurnNumber());
    HoldVoices();
}

void StateContextBase::HoldVoices()
{
    // With no sound manager, `voices` keeps whatever it held before.
    const auto sound = ComponentLocator::GetOrNull<SoundManager>();
    if (!sound)
        return;
    // An avatar speaks by its own id or by its member's.
    std::vector<std::string> files;
    for (const Ref<Avatar>& avatar : avatars) {
        for (const int id : {avatar->AvatarId(), UnitAvatar::AvatarIdToCharacterId(avatar->AvatarId())}) {
            // Two avatars of one member lead to the same member file, which is listed once. An id
            // with no file gives an empty name and is passed over.
            if (std::string file = GetVoiceFileName(id); !file.empty() && !Contains(files, file))
                files.push_back(std::move(file));
        }
    }
    voices = sound->HoldVoices(files);
}

void StateContextBase::CreateAvatars(bool isPvpEx)
{
    avatars.clear();
    // The player's side goes first: CreateDanceUuIds takes the owner of the front avatar when it
    // finds no unit of the player's own.
    AddSide(true, isPvpEx);
    AddSide(false, isPvpEx);
    ApplyStartingGauges();
}

void StateContextBase::AddSide(bool isPlayer, bool isPvpEx)
{
    const auto log = battleResult->RealtimeBattleResult();
    // Maps a side of the screen to a side of the log. With IsPlayerAttack false, the player gets
    // `true == false`, the defending deck, and the rivals get `false == false`, the attacking one.
    const bool isAttack = isPlayer == IsPlayerAttack;
    const auto deck = isAttack ? log->attack_unit_deck : log->defense_unit_deck;
    const auto givenBonus =
        isAttack ? log->attack_deck_avatar_bonus_memoria_skill : log->defense_deck_avatar_bonus_memoria_skill;
    const auto bonus = givenBonus ? *givenBonus : BattleAvatarBonusMemoriaSkill();
    (isPlayer ? PlayerRank : EnemyRank) = isAttack ? log->attack_player_rank : log->defense_player_rank;
    // The rank is set by now, so a side without a deck still has its rank but adds no avatars.
    if (!deck)
        return;

    const auto add = [&](const std::vector<Ref<BattleUnitInfo>>& units, FieldType fieldType) {
        // The order starts at 0 in each call, so forward and reserve units are numbered apart.
        // ApplyStartingGauges uses that number as an index into the matching list.
        for (int order = 0; const auto& unit : units) {
            // The owner is written into the log's own unit, not into a copy. EnemyPlayerId and
            // EnemyWorldId must therefore be set before the result is.
            if (isPvpEx) {
                unit->PlayerId = isPlayer ? PlayerEntity::PlayerId() : EnemyPlayerId;
                unit->WorldId = isPlayer ? PlayerWorldId() : EnemyWorldId;
            }
            avatars.push_back(New<Avatar>(GameMode(), isPvpEx, unit, isPlayer, fieldType, order++,
                                          bonus.current_bonus_num, bonus.current_bonus_num >= bonus.max_bonus_num));
        }
    };
    add(deck->forward_units, FieldType::Forward);
    add(deck->reserve_units, FieldType::Reserve);
}

/// In guild wars and encore events, units carry their wounds from one battle to the next.
void StateContextBase::ApplyStartingGauges()
{
    const auto war = battleResult.As<GvgBattleDetailResult>();
    for (const auto& avatar : avatars) {
        if (war) {
            // The same comparison as in AddSide, so that each avatar reads the side of the log
            // that it was built from.
            const auto& side = avatar->IsPlayer == IsPlayerAttack ? war->Extra.attack : war->Extra.defense;
            const auto& units = avatar->IsForward() ? side.forward_units : side.reserve_units;
            // A unit with no entry in the war's record keeps the gauges that it was created with.
            if (IsInRange(units, avatar->Order)) {
                avatar->SetCurrentHp(units[avatar->Order].before_hp, false);
                avatar->CurrentSp = units[avatar->Order].before_sp;
            }
        } else if (IsBattleForEncoreEvent(battleResult)) {
            avatar->SetCurrentHp(avatar->UserInfo->hp_at_start, false);
            avatar->CurrentSp = avatar->UserInfo->sp_at_start;
        }
    }
}

void StateContextBase::CreateDanceUuIds(bool isPvpEx)
{
    const AvatarList forward = Where(avatars, &Avatar::IsForward);
    AvatarList dancers = Where(forward, [&](const auto& avatar) {
        return avatar->UserInfo->IsSameUser(PlayerEntity::PlayerId(), PlayerWorldId(), isPvpEx);
    });
    // With no forward unit of this player's, the dancers are the forward units that share the
    // first avatar's owner. `front()` is read only while a forward avatar is being tested, so an
    // empty list is not asked for its first element.
    if (dancers.empty())
        dancers = Where(forward, [&](const auto& avatar) {
            return avatar->UserInfo->owner_id == avatars.front()->UserInfo->owner_id;
        });
    SetDancers(OrderBy(dancers, &Avatar::Order));
}

void StateContextBase::SetDancers(const AvatarList& dancers)
{
    DanceUuIds.clear();
    for (const auto& dancer : dancers) {
        // The count is taken before the push, so the first dancer gets position 0 and the second
        // 1. Only Target is filled; Current stays empty.
        dancer->MotionPositionIndex = Count(DanceUuIds);
        DanceUuIds.push_back({.Target = dancer->Uuid()});
    }
}

int StateContextBase::RemainingTurnNumber() const
{
    const int limit = battleResult->RealtimeBattleResult()->escape_turn_count;
    // The current turn counts as one still to come: with a limit of 20, turn 5 leaves 20 - 5 + 1 =
    // 16. An unlimited battle keeps its marker, which must not enter the sum.
    return limit == Constants::UnlimitedTurn ? Constants::UnlimitedTurn : limit - CurrentTurnNumber + 1;
}

Row<BattleMusicData> StateContextBase::CurrentBattleMusic(Orvel::GameMode mode)
{
    return EntityRepository::Get<PlayerSetListEntity>()->GetCurrentBattleMusic(mode);
}

std::string StateContextBase::SoundName() const
{
    // An empty name means that the resource overrides nothing, and the player's current song for
    // this mode decides.
    if (std::string name = battleResult->BattleResource()->OverwriteSoundName(); !name.empty())
        return name;
    const auto song = CurrentBattleMusic(GameMode());
    return song ? song->SoundName : "";
}

int StateContextBase::BattleMusicId() const
{
    if (const int id = battleResult->BattleResource()->battle_music_id; id != BattleBattleResource::NotMusicId)
        return id;
    const auto song = CurrentBattleMusic(GameMode());
    return song ? song->Id : 0;
}

int StateContextBase::BackgroundId() const
{
    // The same test as in BattleMusicId, so the song's id and the stage come from the same source.
    if (const auto resource = battleResult->BattleResource();
        resource->battle_music_id != BattleBattleResource::NotMusicId)
        return resource->StageResourceId();
    const auto song = CurrentBattleMusic(GameMode());
    return song ? song->StageResourceId : 0;
}

bool StateContextBase::IsUseCharacterIds() const
{
    return GameMode() == GameMode::gvg || IsBattleForEncoreEvent(battleResult);
}

std::vector<int> StateContextBase::UseCharacterIds() const
{
    // Reserve units are included, and a member with two avatars is listed twice.
    return Select(Where(avatars, &Avatar::IsPlayer),
                  [](const auto& avatar) { return UnitAvatar::AvatarIdToCharacterId(avatar->AvatarId()); });
}

VoiceCharacter StateContextBase::VoiceCharacter() const
{
    const int center = battleResult->RealtimeBattleResult()->PlayerCenterAvatarId(IsBattleForPvpEx(battleResult));
    // A centre of 0 stands for none and becomes the empty id without going through the conversion.
    return {center == 0 ? UnitAvatar::EmptyCharacterId : UnitAvatar::AvatarIdToCharacterId(center), UseCharacterIds()};
}

std::string StateContextBase::GetAvatarLogColor(bool isPlayer) const
{
    return isPlayer ? BattleSetting.PlayerLogColorString() : BattleSetting.EnemyLogColorString();
}

} // namespace Orvel::Battle
