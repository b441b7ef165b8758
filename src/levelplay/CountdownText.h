#pragma once
// The countdown as the heads-up display writes it.

#include <string>

namespace velquora {

// "0" + whole minutes + ":" + two-digit seconds, from `seconds` rounded to whole seconds
// (halves to the even neighbour) before it is split, so 59.6 reads "01:00", never "00:60".
// A negative time reads as 0.
std::string countdownText(double seconds);

}  // namespace velquora
