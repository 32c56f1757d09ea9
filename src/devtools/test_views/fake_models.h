#pragma once

namespace Orvel::Test::FakeModels {

/// What the test scenes dress every member in.
inline constexpr int TestCostumeId = 2001;

} // namespace Orvel::Test::FakeModels
