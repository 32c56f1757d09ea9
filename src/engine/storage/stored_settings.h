#pragma once

#include "engine/reactive/event.h"

#include <filesystem>
#include <string>
#include <string_view>

/// Integers and texts under text keys, kept on the device between runs. Main thread only.
///
/// The file is read on first use; one whose text is damaged is set aside and logged. One that cannot be read is kept,
/// and read again once a frame until it can be, nothing being written over it or its copy meanwhile: her choices are
/// read from its copy for that while, or are the defaults where the copy cannot be read either. Once read, what it
/// holds wins over the defaults set until then, what was set or deleted over the copy's choices wins over it, and
/// `OnReadAgain` tells those who read it meanwhile. Changes reach it at the end of the
/// frame in which they were made, on `Save`, and when the application pauses or quits. A key that holds the other kind
/// of value reads as the fallback.
namespace Orvel::StoredSettings {

bool HasKey(std::string_view key);

int GetInt(std::string_view key, int fallback = 0);
void SetInt(std::string_view key, int value);

std::string GetString(std::string_view key, std::string_view fallback = {});
void SetString(std::string_view key, std::string_view value);

void DeleteKey(std::string_view key);
void DeleteAll();

/// Writes only if something has changed. A failure is logged, and the next save tries again.
void Save();

/// Forgets what is in memory without saving it. The next use reads the file again.
void Unload();

std::filesystem::path FilePath();

/// Raised once a file that could not be read has been read: whoever applied what it read meanwhile, which were the
/// defaults, reads the player's values again.
const Event<>& OnReadAgain();

} // namespace Orvel::StoredSettings
