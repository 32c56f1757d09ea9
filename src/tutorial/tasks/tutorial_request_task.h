#pragma once

#include "base/json/json.h"
#include "core/tasks/task.h"
#include "engine/scene/lifetime.h"

#include <typeinfo>

namespace Orvel {

class JsonValue;
struct Endpoint;
enum class PathType : int32_t;

/// What a failed tutorial task tells its supervisor: nothing, since no server was asked.
class TutorialTaskProperty final : public ITaskProperty {
public:
    std::string InquireMessage() const override { return {}; }
};

/// The text after the first line break of a canned answer; the first line is a note for whoever edits the file.
std::string_view CannedResponseBody(std::string_view text);

/// Stands in for a request to the server while the player does not exist there: it answers from a canned document of
/// the content, whose hooks fold it into the entity cache as the server's answer would be.
class TutorialTask : public ITask {
public:
    NESTED_ENUM(State, Initial, Requesting, Ok, ErrorHandle);

    bool IsDone() override { return isDone; }
    Orvel::TaskResult TaskResult() override
    {
        return isDone && state == State::Ok ? TaskResult::Success : TaskResult::Failure;
    }
    Ref<ITaskProperty> TaskProperty() override { return taskProperty; }
    void Execute() override;
    void Retry() override;
    void OnSuccess() override;

    State GetState() const { return state; }

protected:
    /// Empty, after an error in the log, when there is no document to read.
    virtual std::string AssetPath() const = 0;
    /// Reads the body into a new record and hands it back. Throws what the reader or the record's hooks throw.
    virtual std::shared_ptr<void> Parse(std::string_view body) const = 0;

    std::function<void(const std::shared_ptr<void>&)> onSuccessResponse;

private:
    void StartLoad();
    Routine Load();

    State state = State::Initial;
    bool isDone = false;
    std::shared_ptr<void> response;
    Ref<TutorialTaskProperty> taskProperty = New<TutorialTaskProperty>();
    RoutineHandle loading;
};

template <class Request>
class TutorialRequestTaskOf;

/// A tutorial request: the request's type and a file name choose the canned answer, whatever the request holds.
///
///     AddToTaskQueue(TutorialRequestTask::ToTutorialTask(UnitOpenUnitRequest(), "2021")
///                        ->OnResponse(this, [this](const Ref<UnitOpenUnitResponse>& response) { Reveal(response); }));
class TutorialRequestTask : public TutorialTask {
public:
    template <class Request>
    static Ref<TutorialRequestTaskOf<Request>> ToTutorialTask(const Request&, std::string fileName)
    {
        return New<TutorialRequestTaskOf<Request>>(std::move(fileName));
    }

    /// The content path type of each request the tutorial answers, or none.
    static std::optional<PathType> PathTypeOf(const std::type_info& requestType);

    TutorialRequestTask(const std::type_info& requestType, std::string fileName);

    std::string ToString() const override;

protected:
    std::string AssetPath() const override;
    std::shared_ptr<void> Parse(std::string_view body) const override;

    /// Changes the canned document before it is read; none when it is read as it stands.
    std::function<void(JsonValue&)> adjust;

private:
    const std::type_info& requestType;
    std::string fileName;
};

template <class Request>
class TutorialRequestTaskOf final : public TutorialRequestTask {
public:
    using ResponseType = typename Request::Response;
    using Callback = std::function<void(const Ref<ResponseType>&)>;

    explicit TutorialRequestTaskOf(std::string fileName) : TutorialRequestTask(typeid(Request), std::move(fileName)) {}

    /// `onResponse` runs after the record's hooks, and not once `owner` is gone.
    Ref<TutorialRequestTaskOf> OnResponse(Owner owner, Callback onResponse)
    {
        onSuccessResponse = owner.Guard([onResponse = std::move(onResponse)](const std::shared_ptr<void>& response) {
            if (onResponse)
                onResponse(Ref<ResponseType>(std::static_pointer_cast<ResponseType>(response)));
        });
        return RefTo(this);
    }

    /// Fits the canned document to this player before it is read, as the server would have answered her.
    Ref<TutorialRequestTaskOf> Adjusting(std::function<void(JsonValue&)> adjustDocument)
    {
        adjust = std::move(adjustDocument);
        return RefTo(this);
    }
};

/// A canned document of any record type, at a fixed content path.
template <HasFields T>
class TutorialCommonTask final : public TutorialTask {
public:
    using Callback = std::function<void(const Ref<T>&)>;

    explicit TutorialCommonTask(std::string filePath) : filePath(std::move(filePath)) {}

    Ref<TutorialCommonTask> OnResponse(Owner owner, Callback onResponse)
    {
        onSuccessResponse = owner.Guard([onResponse = std::move(onResponse)](const std::shared_ptr<void>& response) {
            if (onResponse)
                onResponse(Ref<T>(std::static_pointer_cast<T>(response)));
        });
        return RefTo(this);
    }

protected:
    std::string AssetPath() const override { return filePath; }
    std::shared_ptr<void> Parse(std::string_view body) const override { return FromJson<T>(body).Pointer(); }

private:
    std::string filePath;
};

} // namespace Orvel
