#pragma once

#include "tutorial/tasks/tutorial_request_task.h"

namespace Orvel::Canned {

/// Answers a request from a canned file of the content instead of the server, for screens tried out without one. It
/// loads as the tutorial's own canned answers do: the file's first line is a note, the rest the response as the server
/// writes it, whose applier then runs; taps are blocked meanwhile, and a file that is missing or does not parse fails
/// the task until the queue retries it.
///
///     AddToTaskQueue(DummyRequestTask<DeckListRequest>::ToDummyTask(request, "Dummy/deck_list.txt")
///                        ->OnResponse([this](const Ref<DeckListResponse>& response) { Show(response); }));
template <class Request>
class DummyRequestTask final : public TutorialTask {
public:
    using Response = typename Request::Response;

    /// The request itself is never sent.
    static Ref<DummyRequestTask> ToDummyTask(const Request&, std::string filePath)
    {
        return New<DummyRequestTask>(std::move(filePath));
    }

    explicit DummyRequestTask(std::string filePath) : filePath(std::move(filePath)) {}

    Ref<DummyRequestTask> OnResponse(std::function<void(const Ref<Response>&)> action)
    {
        onSuccessResponse = [action = std::move(action)](const std::shared_ptr<void>& response) {
            if (action)
                action(Ref<Response>(std::static_pointer_cast<Response>(response)));
        };
        return RefTo(this);
    }

protected:
    std::string AssetPath() const override { return filePath; }
    std::shared_ptr<void> Parse(std::string_view body) const override { return FromJson<Response>(body).Pointer(); }

private:
    std::string filePath;
};

} // namespace Orvel::Canned
