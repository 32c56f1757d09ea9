/*
 * Turns an event live demo's row, the song and the scene's cast settings into a numbered list of
 * dancers. A fixed cast for the event wins over everything else; otherwise the dancers come from
 * the deck or from the row's member group. The group is unpacked into three parallel lists of
 * avatars, costumes and hairs, which serve either as the whole line-up or as the reserve that
 * fills free places beside the deck. One costume from the row, when set, replaces everybody's.
 */
#include "media/live_demo/live_demo_line_up.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "masterdata/events/game_mode.h"
#include "masterdata/tables/media/music.h"
#include "masterdata/units/avatar.h"
#include "messages/live_demo_messages.h"
#include "network/apis/units/unit_records.h"
#include "network/entities/player/player_standing.h"
#include "network/models/deck/deck.h"
#include "network/models/deck/team.h"
#include "network/models/deck/team_unit.h"

namespace Orvel {
namespace {

struct AvatarDefaults {
    int CostumeId = 0;
    int HairId = 0;
};

/// An avatar id names a main-unit avatar or, failing that, a sub-unit one.
std::optional<AvatarDefaults> FindAvatar(int avatarId)
{
    if (const auto main = Table<MainUnitAvatarData>().FirstOrDefault(avatarId))
        return AvatarDefaults{main->DefaultCostumeId, main->DefaultHairId};
    if (const auto sub = Table<SubUnitAvatarData>().FirstOrDefault(avatarId))
        return AvatarDefaults{sub->DefaultCostumeId, sub->DefaultHairId};
    return std::nullopt;
}

void LogUnknownAvatar(int avatarId)
{
    LogError("No such avatar ID => {0}", avatarId);
}

// Keeps an avatar from dancing twice in one line-up.
bool HasAvatar(const std::vector<LiveDemoLineUp::AvatarCostumeInfo>& infos, int avatarId)
{
    return Any(infos, [&](const auto& info) { return info.AvatarId == avatarId; });
}

} // namespace

LiveDemoLineUp::LiveDemoLineUp(Row<EventLiveDemoData> eventLiveDemo, Row<BattleMusicData> battleMusic,
                               std::vector<CustomLoadAvatarInfo> customLoadAvatars, bool isUseEventDeck)
    : currentEventLiveDemo(std::move(eventLiveDemo)),
      currentBattleMusic(std::move(battleMusic)),
      customLoadAvatars(std::move(customLoadAvatars)),
      isUseEventDeck(isUseEventDeck)
{
}

bool LiveDemoLineUp::IsEnabledCustomLoadMode() const
{
    return CurrentCustomLoad() != nullptr;
}

// The result points into `customLoadAvatars`, so it lives no longer than this object. Without an
// event row there is no id to match and thus no fixed cast; if two entries name the same event,
// the first is taken.
const CustomLoadAvatarInfo* LiveDemoLineUp::CurrentCustomLoad() const
{
    if (!currentEventLiveDemo)
        return nullptr;
    const auto found =
        std::ranges::find(customLoadAvatars, currentEventLiveDemo->Id, &CustomLoadAvatarInfo::eventLiveDemoId);
    return found == customLoadAvatars.end() ? nullptr : &*found;
}

bool LiveDemoLineUp::IsDeckSource() const
{
    return isUseEventDeck || (currentEventLiveDemo && currentEventLiveDemo->IsDefaultDeckMember);
}

// 0 means that everybody keeps a costume of their own.
int LiveDemoLineUp::OverrideCostumeId() const
{
    return currentEventLiveDemo ? currentEventLiveDemo->OverrideCostumeId : 0;
}

// The three lists are read with one shared index, so they are always emptied together.
void LiveDemoLineUp::ClearOverrides()
{
    overrideAvatars.clear();
    overrideCostumes.clear();
    overrideAvatarHairs.clear();
}

std::vector<LiveDemoLineUp::AvatarCostumeInfo>
LiveDemoLineUp::CreateAvatarCostumeInfo(const std::function<std::vector<AvatarCostumeInfo>()>& deckMembers)
{
    if (IsEnabledCustomLoadMode())
        return CreateCustomAvatarCostumeInfo();
    // Runs for a deck line-up too, since the group's members may be needed below to fill its
    // blanks.
    OverrideMemberSetting();

    std::vector<AvatarCostumeInfo> source;
    if (IsDeckSource()) {
        source = deckMembers();
    } else {
        for (size_t i = 0; i < overrideAvatars.size(); ++i)
            source.push_back({overrideAvatars[i], overrideCostumes[i], overrideAvatarHairs[i]});
    }
    memberLength = static_cast<int>(source.size());

    const int overrideCostume = OverrideCostumeId();
    std::vector<AvatarCostumeInfo> infos;
    for (int i = 0; i < memberLength; ++i) {
        AvatarCostumeInfo info = source[i];
        if (overrideCostume != 0)
            info.CostumeId = overrideCostume;
        // Numbers the members by their place in the list, whatever index the source carried.
        info.Index = i;
        infos.push_back(info);
        LogInfo("[{0}]Avatar:{1}, Costume:{2}, Hair:{3}", i, info.AvatarId, info.CostumeId, info.HairId);
    }

    // The limit governs only the filling below: members already placed are not cut to it, and
    // without a song it is 0, so nobody is added.
    const int maxDancers = currentBattleMusic ? currentBattleMusic->MaxDanceAvatarNum : 0;
    if (!currentEventLiveDemo || !currentEventLiveDemo->IsFillingInBlanks)
        return infos;
    // With three deck members, a limit of 5 and a group of five of whom one is already in the
    // deck, the first two others get indexes 3 and 4 and the loop stops. When the group itself is
    // the source, all its avatars are already placed and nothing is added.
    for (size_t i = 0; i < overrideAvatars.size() && static_cast<int>(infos.size()) < maxDancers; ++i) {
        if (HasAvatar(infos, overrideAvatars[i]))
            continue;
        const int costume = overrideCostume != 0 ? overrideCostume : overrideCostumes[i];
        const int index = static_cast<int>(infos.size());
        infos.push_back({overrideAvatars[i], costume, overrideAvatarHairs[i], index});
        LogInfo("[{0}]FillingInBlanks Avatar:{1}, Costume:{2}", index, overrideAvatars[i], costume);
    }
    return infos;
}

// Rebuilds the three lists from scratch, so it can be called again. They stay empty when the row
// names no group or the group is not found.
void LiveDemoLineUp::OverrideMemberSetting()
{
    ClearOverrides();
    if (!currentEventLiveDemo || currentEventLiveDemo->OverrideMemberGroupId == 0)
        return;
    const auto group =
        Table<EventLiveDemoMemberGroupData>().FirstOrDefaultWithErrorLog(currentEventLiveDemo->OverrideMemberGroupId);
    if (!group)
        return;

    const auto add = [this](int avatarId, int costumeId, int hairId) {
        overrideAvatars.push_back(avatarId);
        overrideCostumes.push_back(costumeId);
        overrideAvatarHairs.push_back(hairId);
    };
    // The center goes first and so gets index 0 when the group is the line-up.
    add(group->AvatarIdCenter, group->CostumeIdCenter, group->HairIdCenter);
    const std::array others{
        std::tuple{group->AvatarId2, group->CostumeId2, group->HairId2},
        std::tuple{group->AvatarId3, group->CostumeId3, group->HairId3},
        std::tuple{group->AvatarId4, group->CostumeId4, group->HairId4},
        std::tuple{group->AvatarId5, group->CostumeId5, group->HairId5},
        std::tuple{group->AvatarId6, group->CostumeId6, group->HairId6},
    };
    // An avatar id of 0 marks an unused place. It is left out and the rest close up: a center 11
    // followed by 12, 0 and 14 gives 11, 12, 14.
    for (const auto& [avatarId, costumeId, hairId] : others) {
        if (avatarId != 0)
            add(avatarId, costumeId, hairId);
    }

    for (size_t i = 0; i < overrideAvatars.size(); ++i) {
        const std::optional<AvatarDefaults> avatar = FindAvatar(overrideAvatars[i]);
        // One unknown avatar discards the whole group, not just that member. The line-up is then
        // empty if the group was its source, or the deck goes unfilled.
        if (!avatar) {
            LogUnknownAvatar(overrideAvatars[i]);
            return ClearOverrides();
        }
        // A hair id of 0 asks for the avatar's default hair.
        if (overrideAvatarHairs[i] == 0)
            overrideAvatarHairs[i] = avatar->HairId;
    }
}

std::vector<LiveDemoLineUp::AvatarCostumeInfo> LiveDemoLineUp::CreateCustomAvatarCostumeInfo()
{
    std::vector<AvatarCostumeInfo> infos;
    const CustomLoadAvatarInfo* custom = CurrentCustomLoad();
    if (!custom)
        return infos;
    const int overrideCostume = OverrideCostumeId();
    for (const CustomAvatarSetting& setting : custom->avatarList) {
        // The first entry for an avatar stands and later ones are dropped.
        if (HasAvatar(infos, setting.avatarId))
            continue;
        const std::optional<AvatarDefaults> avatar = FindAvatar(setting.avatarId);
        if (!avatar) {
            LogUnknownAvatar(setting.avatarId);
            ClearOverrides();
            continue;
        }
        // The cast settings carry no costume or hair, so both come from the avatar's defaults
        // unless the row dresses everybody.
        const int costume = overrideCostume != 0 ? overrideCostume : avatar->CostumeId;
        // Taken from the dancers placed so far and not from the place in the settings, so skipped
        // entries leave no gap: avatars 21, 21, 22 get indexes 0 and 1 for 21 and 22.
        const int index = static_cast<int>(infos.size());
        infos.push_back({setting.avatarId, costume, avatar->HairId, index});
        LogInfo("[{0}] Avatar:{1}, Costume:{2}", index, setting.avatarId, costume);
    }
    return infos;
}

void LiveDemoLineUp::PublishCustomAvatarBoard()
{
    const CustomLoadAvatarInfo* custom = CurrentCustomLoad();
    if (!custom)
        return;
    // Sends one message for each known avatar with a replacement board; an entry of 0 sends none.
    for (const CustomAvatarSetting& setting : custom->avatarList) {
        if (!FindAvatar(setting.avatarId)) {
            LogUnknownAvatar(setting.avatarId);
            ClearOverrides();
            continue;
        }
        if (setting.overrideAvatarBoardId != 0)
            Broker::Publish(OverrideAvatarLargeBoardMessage{setting.avatarId, setting.overrideAvatarBoardId});
    }
}

std::vector<LiveDemoLineUp::AvatarCostumeInfo> LiveDemoLineUp::DeckMembers()
{
    const bool isRaidLocked = IsLocked(GameMode::raid);
    const Ref<Deck> deck = PlayerDeck(isRaidLocked ? GameMode::stage : GameMode::raid);
    // A missing deck or front team gives an empty line-up, not an error.
    const Ref<Team> front = deck ? deck->GetTeam(TeamType::Front) : nullptr;
    if (!front)
        return {};
    // The order matters because `CreateAvatarCostumeInfo` numbers the members as they come: units
    // at positions 1, 2 and 4 dance at indexes 0, 1 and 2.
    const auto units =
        OrderBy(Where(front->TeamUnits(), [](const auto& unit) { return !unit->IsEmpty(); }), &TeamUnit::TeamPosition);

    std::vector<AvatarCostumeInfo> members;
    for (const Ref<TeamUnit>& unit : units) {
        // Costume and hair are read from the player's unit, so a team unit without one cannot be
        // dressed and is left out.
        const auto player = unit->PlayerUnit();
        if (!player)
            continue;
        members.push_back({unit->AvatarId(), player->Character()->costume_id, player->Character()->hair_id});
    }
    return members;
}

} // namespace Orvel
