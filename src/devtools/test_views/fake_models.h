#pragma once

namespace Orvel::Test::FakeModels {

/// What the test scenes dress every member in.
inline constexpr int TestCostumeId = 2001;

/// The hair that an avatar wears when a test asks for none: hair 0 would fall back to it after an error in the log.
int DefaultHairId(int avatarId);

} // namespace Orvel::Test::FakeModels
