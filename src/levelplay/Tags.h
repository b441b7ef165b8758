#pragma once
// The tags the scripts tell objects apart by.

namespace velquora::Tags {

inline constexpr const char* Player = "Player";  // the avatar's collider: the one task volumes react to
inline constexpr const char* Passenger = "Passenger";

}  // namespace velquora::Tags
