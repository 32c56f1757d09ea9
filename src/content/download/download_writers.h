#pragma once

#include "content/download/buffer_recycler.h"
#include "content/download/stream_file.h"
#include "engine/net/http.h"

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

    /// The first four bytes of the body, or as many as have come.
    const std::string& Header() const { return header; }
    /// As announced, or 0.
    uint64_t ContentLength() const { return contentLength; }
    uint64_t ReceivedSize() const { return receivedSize; }

    void ReceiveContentLengthHeader(uint64_t length) final { contentLength = length; }
    bool ReceiveData(std::string_view data) final;
    void CompleteContent() final;

protected:
    explicit IWriter(std::string filePath);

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

/// Writes on the main thread, as the data comes.
class FastWriter final : public IWriter {
public:
    static constexpr size_t BufferSize = 64 << 10;

    explicit FastWriter(std::string filePath) : IWriter(std::move(filePath)) {}
    ~FastWriter() override;

    uint64_t Position() const override { return ReceivedSize(); }
    Routine Discard() override;

private:
    void Write(std::string_view data) override { FileStream().Write(data); }
    void Close() override { FileStream().Close(); }
    StreamFile& FileStream();

    BufferRecycler::Buffer preallocatedBuffer = BufferRecycler::Alloc(BufferSize);
    std::optional<StreamFile> fileStream;
};

/// Leaves the writing to the `SlowWriteWorker`, in pieces of at most `bufferSize`.
class SlowWriter final : public IWriter {
public:
    SlowWriter(std::string filePath, size_t bufferSize) : IWriter(std::move(filePath)), bufferSize(bufferSize) {}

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
