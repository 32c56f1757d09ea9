#pragma once

#include "network/entity_repository.h"

#include <map>
#include <vector>

// What the lottery screens have fetched, so that opening a lottery again asks the server nothing. Adding never replaces
// what is held: a screen removes an entry once it is out of date.

namespace Orvel::Lottery {
class DetailModelBase;
} // namespace Orvel::Lottery

namespace Orvel {

struct GachaHistory;
struct GachaStepupGachaBonusResponse;

/// The lotteries of each menu group.
class GachaDetailEntity : public Entity<GachaDetailEntity> {
public:
    using Details = std::vector<Ref<Lottery::DetailModelBase>>;

    GachaDetailEntity(int menuGroupId, Details models);
    ~GachaDetailEntity() override;

    void AddGachaDetail(int menuGroupId, Details models);
    /// Empty for a group that is not held.
    Details GetachaDetail(int menuGroupId) const;
    void Remove(int menuGroupId);
    void Clear() override;

private:
    std::map<int, Details> details;
};

/// The rate pages. A key id is that of a lineup or, in a duplication lottery, of a step.
class GachaRateEntity : public Entity<GachaRateEntity> {
public:
    GachaRateEntity(int menuGroupId, int menuItemId, int keyId, std::string rate);
    ~GachaRateEntity() override;

    void Add(int menuGroupId, int menuItemId, int keyId, std::string rate);
    /// Empty for a page that is not held.
    std::string Get(int menuGroupId, int menuItemId, int keyId) const;
    void Remove(int menuGroupId);
    void Clear() override;

private:
    /// By menu group, then by key and menu item.
    std::map<int, std::map<std::pair<int, int>, std::string>> rates;
};

/// The descriptions, by the id of their text.
class GachaAnnouncementEntity : public Entity<GachaAnnouncementEntity> {
public:
    GachaAnnouncementEntity(const std::string& id, std::string announcement);
    ~GachaAnnouncementEntity() override;

    void Add(const std::string& id, std::string announcement);
    /// Empty for a text that is not held.
    std::string Get(const std::string& id) const;
    void Remove(const std::string& id);
    void Clear() override;

private:
    std::map<std::string, std::string> announcements;
};

/// The bonus tables of the step-up lotteries. Every call takes the lottery's menu item id, never its group's.
class StepupGachaEntity : public Entity<StepupGachaEntity> {
public:
    StepupGachaEntity();
    ~StepupGachaEntity() override;

    void Add(int menuItemId, const Ref<GachaStepupGachaBonusResponse>& response);
    Ref<GachaStepupGachaBonusResponse> GetOrNull(int menuItemId) const;
    void Remove(int menuItemId);
    void Clear() override;

private:
    std::map<int, Ref<GachaStepupGachaBonusResponse>> stepupDict;
};

/// The draws of all lotteries. A draw empties it, which tells the history dialog to ask the server.
class GachaHistoryEntity : public Entity<GachaHistoryEntity> {
public:
    explicit GachaHistoryEntity(std::vector<Ref<GachaHistory>> history);
    ~GachaHistoryEntity() override;

    const std::vector<Ref<GachaHistory>>& Get() const { return history; }
    void Clear() override;

private:
    std::vector<Ref<GachaHistory>> history;
};

} // namespace Orvel
