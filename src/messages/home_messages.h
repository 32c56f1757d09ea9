#pragma once

namespace Orvel {

/// The home screen's badges, notices or instant missions changed.
struct UpdateHomeEntity {};

struct UpdateOpenedCampaignMissionMessage {};

struct UpdateOpenedUnitCampaignMissionMessage {};

struct UpdateOpenedPickupMissionMessage {};

struct UpdateGlobalMenuStageUpPassMessage {};

/// A limited lottery was drawn.
struct UpdateLimitedGachaMessage {};

struct UpdateSpecialMemberShopEntityMessage {};

struct UpdateBonusShopEntityMessage {};

} // namespace Orvel
