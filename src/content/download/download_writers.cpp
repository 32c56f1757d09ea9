#include "content/download/download_writers.h"

#include "content/download/download_workers.h"
#include "content/index/disk_cache.h"

namespace Orvel {
namespace {

constexpr size_t HeaderSize = 4;

} // namespace

IWriter::IWriter(std::string path) : filePath(std::move(path))
{
    DiskCache::DeleteFile(filePath);
}

bool IWriter::ReceiveData(std::string_view data)
{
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

FastWriter::~FastWriter()
{
    fileStream.reset();
    BufferRecycler::Free(std::move(preallocatedBuffer));
}

Routine FastWriter::Discard()
{
    fileStream.reset();
    DiskCache::DeleteFile(filePath);
    co_return;
}

StreamFile& FastWriter::FileStream()
{
    if (!fileStream)
        fileStream.emplace(filePath, StreamFile::Mode::Create, preallocatedBuffer);
    return *fileStream;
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
    co_await WaitWhile([path = filePath] { return SlowWriteWorker::Instance().IsProcessing(path); });
}

void SlowWriter::Write(std::string_view data)
{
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
