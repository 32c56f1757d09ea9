#pragma once

#include "content/download/buffer_recycler.h"
#include "content/download/stream_file.h"
#include "engine/net/http.h"

#include <exception>
#include <memory>
#include <optional>

namespace Orvel {

/// Streams a body into a file, in place of any that was there.
class IWriter : public HttpBodyHandler {
public:
    /// The whole body has come, and nothing more will happen to the file.
    virtual bool IsDone() const { return isCompleted; }
    /// Whether writing has failed where the HTTP client could not hear of it.
    virtual bool HasFailed() const { return false; }
    /// How much has been written.
    virtual uint64_t Position() const = 0;
    /// Ends once the file is closed and deleted, and another writer may take its path.
    virtual Routine Discard() = 0;
    /// Called before the body comes, which may be before what it starts is over.
    virtual void Open() {}

    /// The first four bytes of the body, or as many as have come.
    const std::string& Header() const { return header; }
    /// As announced, or 0.
    uint64_t ContentLength() const { return contentLength; }
    uint64_t ReceivedSize() const { return receivedSize; }

    void ReceiveContentLengthHeader(uint64_t length) final { contentLength = length; }
    bool ReceiveData(std::string_view data) final;
    void CompleteContent() final;

protected:
    explicit IWriter(std::string filePath) : filePath(std::move(filePath)) {}

    virtual void Write(std::string_view data) = 0;
    /// Also makes the file of an empty body.
    virtual void Close() = 0;

    const std::string filePath;

private:
    std::string header;
    uint64_t contentLength = 0;
    uint64_t receivedSize = 0;
    bool isCompleted = false;
};

/// Writes on the main thread, as the data comes. `Open` has a worker delete what was at its path and make its file: on
/// a busy disk, either can take the main thread milliseconds. What comes before that is done waits in memory. Without
/// `Open`, it makes the file itself.
class FastWriter final : public IWriter {
public:
    static constexpr size_t BufferSize = 64 << 10;

    explicit FastWriter(std::string filePath) : IWriter(std::move(filePath)) {}

    bool IsDone() const override { return IWriter::IsDone() && IsOpen(); }
    bool HasFailed() const override { return output->failure != nullptr; }
    uint64_t Position() const override { return ReceivedSize(); }
    Routine Discard() override;
    void Open() override;

private:
    /// Shared with the worker that makes the file, which may outlive the writer.
    struct Output {
        Output() = default;
        Output(const Output&) = delete;
        ~Output();

        /// Once the file is open: writes what came before, and closes it if the body has ended.
        void CatchUp();

        BufferRecycler::Buffer buffer = BufferRecycler::Alloc(BufferSize);
        std::optional<StreamFile> file;
        std::string early;
        bool hasEnded = false;
        std::exception_ptr failure;
    };

    void Write(std::string_view data) override;
    void Close() override;
    StreamFile& FileStream();
    /// Whether the worker has done what `Open` gave it, or there was nothing to do.
    bool IsOpen() const { return !opening || opening->IsDone(); }

    std::shared_ptr<Output> output = std::make_shared<Output>();
    Ref<AsyncOperation> opening;
};

/// Leaves the writing to the `SlowWriteWorker`, in pieces of at most `bufferSize`.
class SlowWriter final : public IWriter {
public:
    SlowWriter(std::string filePath, size_t bufferSize);

    bool IsDone() const override;
    bool HasFailed() const override;
    uint64_t Position() const override;
    Routine Discard() override;

private:
    void Write(std::string_view data) override;
    void Close() override;

    const size_t bufferSize;
};

} // namespace Orvel
