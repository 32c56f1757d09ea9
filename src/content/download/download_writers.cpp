/*
 * An HTTP body becomes a file in one of two ways behind one interface: written directly as it is
 * received, or copied into pieces for a queue. A writer may be opened first, data then comes in
 * order, and completion closes the file. Failures that arise on a worker or in a callback are
 * kept, and `HasFailed` reports them.
 */
#include "content/download/download_writers.h"

#include "content/download/download_workers.h"
#include "content/index/disk_cache.h"
#include "engine/services/workers.h"

namespace Orvel {
namespace {

constexpr size_t HeaderSize = 4;

} // namespace

bool IWriter::ReceiveData(std::string_view data)
{
    // Chunks of 3 and 5 bytes add 3 bytes and then 1; after that the count is 0.
    header += data.substr(0, HeaderSize - header.size());
    Write(data);
    receivedSize += data.size();
    return !HasFailed();
}

void IWriter::CompleteContent()
{
    Close();
    isCompleted = true;
}

FastWriter::Output::~Output()
{
    // The stream was given this buffer to work in, so it must be gone before the buffer is.
    file.reset();
    BufferRecycler::Free(std::move(buffer));
}

void FastWriter::Output::CatchUp()
{
    if (failure)
        return;
    try {
        file->Write(std::exchange(early, {}));
        if (hasEnded)
            file->Close();
    } catch (const std::system_error&) {
        // No caller is there to catch this, so it is kept for `FileStream` to rethrow.
        failure = std::current_exception();
    }
}

Routine FastWriter::Discard()
{
    // Otherwise the worker could make the file after it was deleted.
    if (opening)
        co_await opening;
    output->file.reset();
    co_await RunOnWorker([path = filePath] { DiskCache::DeleteFile(path); });
}

void FastWriter::Open()
{
    opening = RunOnWorker([path = filePath, output = output] {
        DiskCache::DeleteFile(path);
        try {
            output->file.emplace(path, StreamFile::Mode::Create, output->buffer);
        } catch (const std::system_error&) {
            output->failure = std::current_exception();
        }
    });
    opening->OnCompleted(Forever, [output = output] { output->CatchUp(); });
}

void FastWriter::Write(std::string_view data)
{
    if (!IsOpen())
        return static_cast<void>(output->early.append(data));
    FileStream().Write(data);
}

void FastWriter::Close()
{
    if (!IsOpen())
        return static_cast<void>(output->hasEnded = true);
    FileStream().Close();
}

StreamFile& FastWriter::FileStream()
{
    if (output->failure)
        std::rethrow_exception(output->failure);
    if (!output->file)
        output->file.emplace(filePath, StreamFile::Mode::Create, output->buffer);
    return *output->file;
}

SlowWriter::SlowWriter(std::string filePath, size_t bufferSize) : IWriter(std::move(filePath)), bufferSize(bufferSize)
{
    DiskCache::DeleteFile(this->filePath);
}

bool SlowWriter::IsDone() const
{
    return IWriter::IsDone() && !SlowWriteWorker::Instance().IsProcessing(filePath);
}

bool SlowWriter::HasFailed() const
{
    return SlowWriteWorker::Instance().HasFailed(filePath);
}

uint64_t SlowWriter::Position() const
{
    return SlowWriteWorker::Instance().GetPosition(filePath).value_or(ContentLength());
}

Routine SlowWriter::Discard()
{
    SlowWriteWorker::Instance().Discard(filePath);
    // The queued `Discard` matches the path too, so the wait covers the deletion itself.
    co_await WaitWhile([path = filePath] { return SlowWriteWorker::Instance().IsProcessing(path); });
}

void SlowWriter::Write(std::string_view data)
{
    // With pieces of 256 KiB, 600 KiB are queued as 256, 256 and 88. Each buffer keeps its full
    // size, by which the recycler matches it again, and `length` tells how much is used.
    while (!data.empty()) {
        BufferRecycler::Buffer buffer = BufferRecycler::Alloc(bufferSize);
        const size_t length = data.copy(buffer.data(), bufferSize);
        data.remove_prefix(length);
        SlowWriteWorker::Instance().Enqueue({filePath, SlowWriteParam::Action::Write, std::move(buffer), length});
    }
}

void SlowWriter::Close()
{
    SlowWriteWorker::Instance().Enqueue({filePath, SlowWriteParam::Action::End});
}

} // namespace Orvel
