#pragma once

#include "engine/scene/component.h"
#include "masterdata/units/unit_types.h"

namespace Orvel {

class AvatarLargeMask;
class AvatarThumbnail;
class Text;
class UILocalizationText;

struct LiveResultUserInfo {
    /// The type is kept only for an avatar that exists.
    LiveResultUserInfo(int64_t deckPower, std::string name, int mainUnitAvatarId, Orvel::UnitType unitType);

    int64_t DeckPower;
    std::string Name;
    int MainUnitAvatarId;
    Orvel::UnitType UnitType{};
};

struct LiveResultUnit {
    int64_t DealDamage = 0;
    int AvatarId = 0;
};

/// A side's centre, name and power.
class LiveResultProfile final : public Component {
public:
    void SetupStartResult(const LiveResultUserInfo& info, bool isMineProfile);

private:
    Handle<Text> nameText;
    Handle<AvatarThumbnail> avatarThumbnail;
    Handle<UILocalizationText> deckPowerText;
    FIELDS(nameText, avatarThumbnail, deckPowerText)
};

/// One place in a line-up.
class LiveResultAvaterLarge final : public Component {
public:
    void Setup(const LiveResultUnit& unit);
    void SetupEmpty() { ShowFilled(false); }

private:
    void ShowFilled(bool isFilled);

    Handle<AvatarLargeMask> avatarLargeMask;
    Handle<EngineObject> emptyLabel, avatarLarge;
    FIELDS(avatarLargeMask, emptyLabel, avatarLarge)
};

/// A line-up of members, as many as it has places for.
class LiveResultSetupUnit final : public Component {
public:
    void SetupStartResult(const std::vector<LiveResultUnit>& units);

private:
    std::vector<Handle<LiveResultAvaterLarge>> avatarLargeMasks;
    FIELDS(avatarLargeMasks)
};

} // namespace Orvel
