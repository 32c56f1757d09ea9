#pragma once

#include "engine/scene/lifetime.h"
#include "masterdata/table.h"
#include "view/properties.h"
#include "view/view_director.h"

#include <optional>

namespace Orvel {

struct ErrorData;
struct GameEventRaidInfo;
enum class ErrorNameType : int32_t;

/// What the event top is handed when an event turned out closed: it reloads its index.
struct PopGameEventNotOpenErrorProperties : Properties {
    Row<Orvel::ErrorData> ErrorData;
    /// Tell the player that the room they were in is gone.
    bool IsToastRoomDissolutionOnTop = false;
};

/// Shows an event's not-open and not-active errors in one message box, and once it is closed returns to the event top.
/// The event screens' own handlers derive from it for the errors of their own.
///
/// Only one such box is ever pending; a second error meanwhile shows nothing more.
class GameEventErrorHandlerBase : public Shared {
public:
    /// Handles `error` at once, and for as long as `owner` lives waits for its message box to close.
    void Handle(Owner owner, const Row<ErrorData>& error);

    /// The same with a new `T`, for the first error of the table that has that name.
    template <class T>
    static void Raise(Owner owner, ErrorNameType name)
    {
        New<T>()->Handle(owner, FindError(name));
    }

    /// Refreshes the raid, and raises its error if it is over or closed at this hour. Answers whether it did: nothing
    /// is raised while it is open.
    static bool RaiseIfNotOpenOrNotActive(Owner owner, GameEventRaidInfo& raid);

    virtual bool IsToastRoomDissolutionOnTop() const { return false; }

    /// A box that leads back to the event top is showing.
    static bool IsBackToGameEventTop() { return isBackToGameEventTop; }
    /// Drops a pending return, as the reboot does: the handler that would have seen the box close is gone.
    static void ForgetPendingReturn();

protected:
    /// Answers whether it showed anything.
    virtual bool HandleInternal(const Row<ErrorData>& error);

    /// "CommonDialog" with the error's title and message, and a close button.
    static PushedView PushErrorDialog(const ErrorData& error);

private:
    static Row<ErrorData> FindError(ErrorNameType name);
    void BackToGameEventTop();

    Row<ErrorData> errorData;
    /// The box that leads back to the event top, from its push until `Handle` listens to it.
    std::optional<PushedView> boxBackToTop;
    static inline bool isBackToGameEventTop = false;
};

} // namespace Orvel
