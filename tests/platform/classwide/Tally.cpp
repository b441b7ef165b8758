/*
 * Defines Tally's fields with their start values; keep other definitions out.
 */
#include "classwide/Tally.h"

#include "platform/ClassWide.h"

namespace velquora::testing {

VELQUORA_CLASS_WIDE(int, Tally::count, 7);
VELQUORA_CLASS_WIDE(std::string, Tally::label, "start");

}  // namespace velquora::testing
