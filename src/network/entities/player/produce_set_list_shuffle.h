#pragma once

#include "base/json/fields.h"

namespace Orvel {

/// Plays the stage set list in rounds, each a random order of all its indexes. A round goes on after a restart.
class ProduceSetListShuffle {
public:
    struct SaveData {
        bool isEnable = false;
        /// Played in this round, ending with the current one.
        std::vector<int> playIndexList;
        FIELDS(isEnable, playIndexList)
    };

    /// `maxIndex` is the length of the set list.
    explicit ProduceSetListShuffle(int maxIndex);

    bool IsEnable() const { return saveData.isEnable; }
    const std::vector<int>& PlayIndexList() const { return saveData.playIndexList; }

    void SetEnable(int currentIndex);
    void SetDisable();
    /// Begins a new round, in which `currentIndex` has been played.
    void Clear(int currentIndex);
    /// Never the current one again, unless it is the only one. 0 for an empty set list.
    int GetNextIndex();
    void CheckDebugLog() const;

private:
    void DrawUnplayedIndexes();
    void Save() const;

    SaveData saveData;
    int maxIndex;
    std::vector<int> nextIndexList;
};

} // namespace Orvel
