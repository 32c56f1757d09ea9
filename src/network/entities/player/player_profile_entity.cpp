/*
 * Keeps the icons, icon frames and profile frames that the player owns, and works out which icons
 * she can still buy. Presents arrive as generic items, are turned into records and go through the
 * `Update` overloads, which keep one entry for an id that is received again. Frames are stored
 * unfiltered and checked against the master data only when read. Only an update of a frame
 * publishes a message.
 */
#include "network/entities/player/player_profile_entity.h"

#include "base/containers/collections.h"
#include "base/log.h"
#include "engine/reactive/broker.h"
#include "masterdata/units/character.h"
#include "messages/player_messages.h"
#include "network/apis/player/item_records.h"
#include "network/entities/units/player_avatar_entity.h"

namespace Orvel {

namespace {

// The id field is passed as a member pointer, so one template serves all three record types. A
// match is replaced in its place: with ids 3, 5, 8, a new 5 stays second, while a 9 goes last. The
// whole record is swapped, not its fields.
template <class T>
void ReplaceOrAppend(std::vector<Ref<T>>& records, const Ref<T>& record, int T::* id)
{
    const int index = FindIndex(records, [&](const Ref<T>& held) { return (*held).*id == (*record).*id; });
    if (index >= 0)
        records[index] = record;
    else
        records.push_back(record);
}

// The record is built by hand and not read from a response, so the hook that follows deserializing
// is called here, after the id and the time are filled in for it to use.
template <class T>
Ref<T> RecordOf(const ItemUpdatedItem& item, int T::* id)
{
    const auto record = New<T>();
    (*record).*id = item.id;
    record->inserted_at = item.inserted_at;
    record->OnAfterDeserialize();
    return record;
}

} // namespace

PlayerProfileEntity::PlayerProfileEntity(std::vector<Ref<PlayerProfileIcon>> icons,
                                         std::vector<Ref<PlayerProfileIconFrame>> iconFrames,
                                         std::vector<Ref<PlayerProfileFrame>> openFrames,
                                         const std::vector<Ref<PlayerProfileFrame>>& activatedFrames,
                                         std::vector<int> activatedSubUnitAvatarIds)
    : Icons(std::move(icons)),
      IconFrames(std::move(iconFrames)),
      ActivatedSubUnitAvatarIds(std::move(activatedSubUnitAvatarIds)),
      frames(std::move(openFrames))
{
    // `frames` must be filled before this loop, since `ActivateFrame` looks for each bought frame
    // among them and logs an error for one that is missing.
    for (const auto& frame : activatedFrames)
        ActivateFrame(*frame);
}

std::vector<Ref<PlayerProfileFrame>> PlayerProfileEntity::Frames() const
{
    return Where(frames, [](const auto& frame) {
        const auto row = frame->ProfileFrame();
        return row && row->IsValid();
    });
}

bool PlayerProfileEntity::HasIcon(int iconId) const
{
    return AnyEquals(Icons, &PlayerProfileIcon::profile_icon_id, iconId);
}

// Starts from the table, so an owned icon without a row there is left out, and the order is the
// table's.
Rows<ProfileIconData> PlayerProfileEntity::GetPossessedIcons() const
{
    return Table<ProfileIconData>().Where([&](const ProfileIconData& icon) { return HasIcon(icon.Id); });
}

// An icon is offered when it is not owned yet, its reference id is among the avatar ids, and its
// character exists and has joined. With avatar ids 10 and 12, an unowned icon that refers to 11 is
// refused before its character is looked up. The avatar entity must already be in the repository.
Rows<ProfileIconData> PlayerProfileEntity::GetCanPurchasedIcons() const
{
    const auto avatarIds = EntityRepository::Get<PlayerAvatarEntity>()->GetPreviousAvatarIdsFromHasAvatars(0);
    return Table<ProfileIconData>().Where([&](const ProfileIconData& icon) {
        if (HasIcon(icon.Id) || !Contains(avatarIds, icon.ReferenceId))
            return false;
        const auto character = icon.CharacterData();
        return character && character->IsJoin();
    });
}

// Changes the held record itself and adds none, and publishes no message.
void PlayerProfileEntity::ActivateFrame(const PlayerProfileFrame& activatedFrame)
{
    if (const auto owned = FindEquals(frames, &PlayerProfileFrame::profile_frame_id, activatedFrame.profile_frame_id))
        owned->ActivateFrame(activatedFrame);
    else
        LogError("Tried to mark PlayerProfileFrame [id: {0}], which is not held, as bought",
                 activatedFrame.profile_frame_id);
}

// The record type returned by `RecordOf` picks the `Update` overload. Other item types are ignored
// without a log.
void PlayerProfileEntity::ReceivedPresentItem(const ItemUpdatedItem& updatedItem)
{
    switch (updatedItem.ItemType()) {
    case ItemType::profile_icon_frame:
        return Update(RecordOf(updatedItem, &PlayerProfileIconFrame::profile_icon_frame_id));
    case ItemType::profile_icon: return Update(RecordOf(updatedItem, &PlayerProfileIcon::profile_icon_id));
    case ItemType::profile_frame: return Update(RecordOf(updatedItem, &PlayerProfileFrame::profile_frame_id));
    default: return;
    }
}

void PlayerProfileEntity::Update(const Ref<PlayerProfileIcon>& icon)
{
    ReplaceOrAppend(Icons, icon, &PlayerProfileIcon::profile_icon_id);
}

void PlayerProfileEntity::Update(const Ref<PlayerProfileIconFrame>& iconFrame)
{
    ReplaceOrAppend(IconFrames, iconFrame, &PlayerProfileIconFrame::profile_icon_frame_id);
}

void PlayerProfileEntity::Update(const Ref<PlayerProfileFrame>& frame)
{
    ReplaceOrAppend(frames, frame, &PlayerProfileFrame::profile_frame_id);
    Broker::Publish(UpdatePlayerProfileFrameMessage{});
}

} // namespace Orvel
