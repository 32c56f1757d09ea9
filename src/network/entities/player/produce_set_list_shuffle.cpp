/*
 * Deals out set list indexes from a shuffled queue and records the ones played. Only the switch
 * and the played indexes are stored; the queue is always derived from them by DrawUnplayedIndexes,
 * so it must be redrawn whenever the played list is reset.
 */
#include "network/entities/player/produce_set_list_shuffle.h"

#include "base/containers/list_operations.h"
#include "base/log.h"
#include "base/text/format.h"
#include "core/settings/stored_settings_keys.h"
#include "engine/storage/stored_settings_json.h"

namespace Orvel {

ProduceSetListShuffle::ProduceSetListShuffle(int maxIndex) : maxIndex(maxIndex)
{
    if (const auto stored = StoredSettingsJson::GetPrefs<SaveData>(StoredSettingsKeys::SetListShuffle()))
        saveData = *stored;
    // The order drawn before a restart isn't stored, so the rest of the round gets a new one.
    if (IsEnable())
        DrawUnplayedIndexes();
}

void ProduceSetListShuffle::SetEnable(int currentIndex)
{
    saveData.isEnable = true;
    Clear(currentIndex);
}

void ProduceSetListShuffle::SetDisable()
{
    saveData.isEnable = false;
    Save();
}

void ProduceSetListShuffle::Clear(int currentIndex)
{
    saveData.playIndexList = {currentIndex};
    DrawUnplayedIndexes();
    Save();
}

int ProduceSetListShuffle::GetNextIndex()
{
    if (maxIndex <= 0)
        return 0;

    // Read before the played list is cleared for a new round, or the check for a repeat would lose
    // it.
    const int current = LastOrDefault(saveData.playIndexList);
    if (nextIndexList.empty()) {
        saveData.playIndexList.clear();
        DrawUnplayedIndexes();
    }
    // The current index goes back in behind the first remaining one. With 2 current, [2, 0, 1]
    // becomes [0, 2, 1], and 0 plays next.
    if (nextIndexList.front() == current && nextIndexList.size() > 1) {
        Pop(nextIndexList, 0);
        nextIndexList.insert(nextIndexList.begin() + Random::Range(1, Count(nextIndexList)), current);
    }

    const int next = Pop(nextIndexList, 0);
    saveData.playIndexList.push_back(next);
    Save();
    return next;
}

void ProduceSetListShuffle::CheckDebugLog() const
{
    const auto describe = [](const std::vector<int>& indexes) {
        return Join(Select(indexes, [](int index) { return index + 1; }), " → ");
    };
    LogInfo("Shuffle: played {}: to come {}", describe(saveData.playIndexList), describe(nextIndexList));
}

void ProduceSetListShuffle::DrawUnplayedIndexes()
{
    nextIndexList = Except(Shuffle(IntRange(0, maxIndex)), saveData.playIndexList);
}

void ProduceSetListShuffle::Save() const
{
    StoredSettingsJson::SetPrefs(StoredSettingsKeys::SetListShuffle(), saveData);
    StoredSettings::Save();
}

} // namespace Orvel
