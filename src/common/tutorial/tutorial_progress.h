#pragma once

#include "base/json/fields.h"
#include "base/time/date_time.h"
#include "masterdata/tables/guides/tutorial_types.h"

namespace Orvel {

struct WorldWorld;

/// How far the first-run tutorial has come in one world.
struct ProgressInformation {
    int worldId = 0;
    /// 0 until one is chosen.
    int mainUnitId = 0;
    std::string playerName;
    TutorialStepType step{};
    std::string lastUpdateAt;
    FIELDS(worldId, mainUnitId, playerName, step, lastUpdateAt)

    /// When it was last resumed.
    DateTimeOffset LastUpdateAt;

    void OnBeforeSerialize();
    void OnAfterDeserialize();

    bool IsTutorialEnd() const { return step == TutorialStepType::End; }
    /// The last step up to this one at which it may be resumed.
    TutorialStepType GetReturnPointStep() const;
};

struct ProgressInformationList {
    std::vector<Ref<ProgressInformation>> informationList;
    FIELDS(informationList)
};

/// The progress of every world. The tutorial runs before the server knows the player, so the device alone keeps it.
class TutorialProgressInformation {
public:
    void Load();
    void Save() const;
    void Clear();

    /// Empty for a world in which nothing has been set.
    Ref<ProgressInformation> GetCurrentWorldProgressInformation(int worldId) const;
    const std::vector<Ref<ProgressInformation>>& GetAllWorldProgressInformations() const
    {
        return progressInformationList.informationList;
    }

    // These save at once.
    void SetStep(TutorialStepType step, int worldId);
    void SetPlayerName(const std::string& name, int worldId);
    void SetMainUnitId(int mainUnitId, int worldId);
    /// A world in which the player has a character needs no tutorial.
    void SetCreatedUser(const WorldWorld& world);

    /// It is stored with the next save.
    void UpdateTimestamp(int worldId);

private:
    ProgressInformation& GetOrCreate(int worldId);

    ProgressInformationList progressInformationList;
};

} // namespace Orvel
