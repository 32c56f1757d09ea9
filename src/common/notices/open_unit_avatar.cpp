/*
 * Gathers the openable avatars, puts them in order and pushes one view that unveils them all.
 * Enqueue messages only record ids, which settle the order and not which avatars are shown; the
 * start message, or a direct call to StartEffect, does the rest. The push runs as a coroutine, so
 * StartEffect answers before the view is there.
 */
#include "common/notices/open_unit_avatar.h"

#include "base/containers/collections.h"
#include "core/tasks/coroutine_runner.h"
#include "engine/reactive/broker.h"
#include "engine/scene/component_registry.h"
#include "masterdata/units/avatar.h"
#include "messages/item_messages.h"
#include "messages/unit_messages.h"
#include "network/entities/units/player_avatar_entity.h"
#include "view/view_director.h"

namespace Orvel {
namespace {

/// A unit's avatars open in order, so none of its earlier ones may be out of reach.
bool CheckOpenable(const Row<SubUnitAvatarData>& avatar)
{
    // Index 3 passes only if the same unit's 1 and 2 are each open or openable; an index of 1 or
    // less passes at once.
    return avatar->Index <= 1 || All(Table<SubUnitAvatarData>(), [&](const SubUnitAvatarData& other) {
               const bool isEarlier = other.UnitId() == avatar->UnitId() && other.Index < avatar->Index;
               return !isEarlier || IsOpen(other) || IsOpenable(other);
           });
}

Rows<SubUnitAvatarData> InOrder(const Rows<SubUnitAvatarData>& openable, const std::vector<int>& requestedIds)
{
    if (requestedIds.empty())
        return OrderBy(openable, &SubUnitAvatarData::WearableSubUnitId, &SubUnitAvatarData::Index);

    // Requests count by unit: one for a unit's second avatar places its first there too, ahead of
    // it by Index. Ids no longer openable are skipped.
    std::vector<int> unitIds;
    for (const int id : requestedIds) {
        if (const auto avatar = FindEquals(openable, &SubUnitAvatarData::Id, id))
            unitIds.push_back(avatar->UnitId());
    }
    const auto placeOfUnit = [&](const auto& avatar) { return IndexOf(unitIds, avatar->UnitId()); };
    return OrderBy(openable, placeOfUnit, &SubUnitAvatarData::Index);
}

} // namespace

REGISTER_COMPONENT(OpenUnitAvatar);

void OpenUnitAvatar::OnWake()
{
    Broker::Receive<OpenUnitAvatarEnqueueMessage>().Subscribe(
        this, [this](const OpenUnitAvatarEnqueueMessage& message) { requestedAvatarIds.push_back(message.AvatarId); });
    Broker::Receive<OpenUnitAvatarEffectStartMessage>().Subscribe(this, [this] { StartEffect(); });
}

bool OpenUnitAvatar::StartEffect()
{
    // A push still waiting is dropped, as the list built below is read afresh from the table.
    pushing.Stop();
    const auto openable = Table<SubUnitAvatarData>().Where([](const auto& avatar) { return IsOpenable(avatar); });
    const auto avatars = Where(InOrder(openable, requestedAvatarIds), CheckOpenable);
    if (avatars.empty())
        return false;

    // Reached only when something is shown: with nothing to unveil, the requests stay for the next
    // start.
    requestedAvatarIds.clear();
    pushing = CoroutineRunner::Run(
        Push(Select(avatars, [](const auto& avatar) { return std::pair(avatar->Id, avatar->UnitId()); })));
    return true;
}

Routine OpenUnitAvatar::Push(OpenUnitAvatarProperties::Avatars avatars)
{
    co_await WaitWhile([this] {
        return IsPause || ViewDirector::Current().IsTransitionRunning() || ViewDirector::Current().AreViewsLoading();
    });
    // Looked up after the wait, during which the top view may have changed.
    const Ref<View> top = ViewDirector::Current().TopView();
    if (top && top->Name() == ViewNames::CommonOpenUnitAvatar)
        co_return;

    const auto arguments = New<OpenUnitAvatarProperties>();
    arguments->SetOpenUnitAvatars(std::move(avatars));
    ViewDirector::Current().Push(ViewNames::CommonOpenUnitAvatar, arguments);
}

} // namespace Orvel
