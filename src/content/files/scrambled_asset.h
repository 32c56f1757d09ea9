#pragma once

#include "core/tasks/operation.h"

/// The enciphered files of the content, by logical path. What is not a routine throws unless the index is ready.
namespace Orvel::ScrambledAsset {

using Callback = std::function<void(const std::string&)>;

bool ExistsEntry(const std::string& path);
/// Whether it is listed, and whole on the device.
bool ExistsFile(const std::string& path);

/// The deciphered bytes. Throws when the file is not listed or not on the device.
std::string ReadBytesWithResolvePath(const std::string& path);
/// Deletes the device's copy of a file that cannot be read, so that the next download fetches it again.
void DeleteFile(const std::string& path);

/// Fetches the file if need be, and gives `onLoad` its device path even if that failed. Throws when it is not listed.
Routine DownloadTask(std::string path, Callback onLoad = {});
RoutineHandle DownloadAsync(std::string path);

/// `onLoad` gets the deciphered bytes. A failure is logged instead.
RoutineHandle ReadBytesAsync(std::string path, Owner owner, Callback onLoad);

/// Fetches what is missing of the files under a prefix. The result tells whether all of it came.
Ref<Operation<bool>> DownloadAll(std::string prefix, Owner owner = Forever, std::function<void()> done = {});

} // namespace Orvel::ScrambledAsset
