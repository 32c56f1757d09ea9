#pragma once

#include "network/api_request_task.h"

#include <vector>

namespace Orvel {

/// Sends a screen's claims of rewards one at a time. A press that began before a claim went out and ends while it is
/// out, on the same reward or on "claim all", would ask again for what that claim is taking, and the server grants
/// nothing twice: while a claim is out no other goes, nor ever one that names nothing. The hold ends with the answer,
/// or when the request is given up; a failure that is retried is still out.
///
///     claims.Send(std::move(request), &MissionReceiveRequest::mission_ids, this, [this](const auto& response) { … });
class ClaimSender {
public:
    /// Whether a claim of `ids` would go out now.
    bool CanSend(const std::vector<int>& ids) const { return !isClaiming && !ids.empty(); }

    /// Sends `request`, whose `ids` name what it claims, if it `CanSend`; says whether it did. `done` and `onError` are
    /// those of `QueueRequest`, for `owner`, which holds this sender.
    template <class Request>
    bool Send(Request request, std::vector<int> Request::* ids, Owner owner,
              typename RequestTask<Request>::Callback done, APIRequestTask::ErrorCallback onError = {})
    {
        if (!CanSend(request.*ids))
            return false;
        Queue(std::move(request), owner, std::move(done), std::move(onError));
        return true;
    }

    /// The same for a request that claims one reward, whose `id` names it; 0 names none.
    template <class Request>
    bool Send(Request request, int Request::* id, Owner owner, typename RequestTask<Request>::Callback done,
              APIRequestTask::ErrorCallback onError = {})
    {
        if (isClaiming || request.*id == 0)
            return false;
        Queue(std::move(request), owner, std::move(done), std::move(onError));
        return true;
    }

private:
    template <class Request>
    void Queue(Request request, Owner owner, typename RequestTask<Request>::Callback done,
               APIRequestTask::ErrorCallback onError)
    {
        isClaiming = true;
        QueueRequest(
            std::move(request), owner,
            [this, done = std::move(done)](const Ref<typename Request::Response>& response) {
                isClaiming = false;
                if (done)
                    done(response);
            },
            std::move(onError))
            ->OnGivenUp(owner, [this] { isClaiming = false; });
    }

    bool isClaiming = false;
};

} // namespace Orvel
