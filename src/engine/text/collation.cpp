/*
 * Compares two UTF-8 texts through one ICU collator, opened on the first call and kept for later
 * ones; without a collator, the call throws.
 */
#include "engine/text/collation.h"

#include <unicode/ucol.h>

#include <stdexcept>

namespace Orvel {

int CompareCollated(std::string_view a, std::string_view b)
{
    UErrorCode status = U_ZERO_ERROR;
    static const icu::LocalUCollatorPointer collator(ucol_open("", &status));
    if (collator.isNull())
        throw std::runtime_error("The collation tables are missing");
    return ucol_strcollUTF8(collator.getAlias(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                            static_cast<int32_t>(b.size()), &status);
}

} // namespace Orvel
