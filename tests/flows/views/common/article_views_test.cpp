#include "common/article/information_properties.h"
#include "tests/support/every_view.h"

namespace Orvel {
namespace {

TEST_F(EveryView, CommonInformationComponent)
{
    const auto arguments = New<CommonInformationProperties>();
    arguments->SetInformationId(1);
    Check(ViewNames::CommonInformationComponent, arguments);
}

} // namespace
} // namespace Orvel
