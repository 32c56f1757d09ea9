#pragma once

#include "network/apis/player/profile_records.h"
#include "network/entity_repository.h"

namespace Orvel {

struct ItemUpdatedItem;

/// What the player owns for decorating the profile.
class PlayerProfileEntity : public Entity<PlayerProfileEntity> {
public:
    PlayerProfileEntity(std::vector<Ref<PlayerProfileIcon>> icons, std::vector<Ref<PlayerProfileIconFrame>> iconFrames,
                        std::vector<Ref<PlayerProfileFrame>> openFrames,
                        const std::vector<Ref<PlayerProfileFrame>>& activatedFrames,
                        std::vector<int> activatedSubUnitAvatarIds);

    /// Without those whose row is not valid.
    std::vector<Ref<PlayerProfileFrame>> Frames() const;
    Rows<ProfileIconData> GetPossessedIcons() const;
    Rows<ProfileIconData> GetCanPurchasedIcons() const;

    void ActivateFrame(const PlayerProfileFrame& activatedFrame);
    void AddActivatedSubUnitAvatarId(int id) { ActivatedSubUnitAvatarIds.push_back(id); }
    void ReceivedPresentItem(const ItemUpdatedItem& updatedItem);

    /// Each takes the place of the entry with the same id, or goes last.
    void Update(const Ref<PlayerProfileIcon>& icon);
    void Update(const Ref<PlayerProfileIconFrame>& iconFrame);
    void Update(const Ref<PlayerProfileFrame>& frame);

    std::vector<Ref<PlayerProfileIcon>> Icons;
    std::vector<Ref<PlayerProfileIconFrame>> IconFrames;
    /// The avatars whose profile stills were bought.
    std::vector<int> ActivatedSubUnitAvatarIds;

private:
    bool HasIcon(int iconId) const;

    std::vector<Ref<PlayerProfileFrame>> frames;
};

} // namespace Orvel
