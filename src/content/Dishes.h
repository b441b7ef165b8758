#pragma once
// The galley's dishes. A dish's number is its place on the menu; its name names its menu
// button, the order points of the passengers who want it and its serve points ("Serve" + name).

#include <array>

namespace velquora::dishes {

inline constexpr const char* Tea = "Tea";
inline constexpr const char* Coffee = "Coffee";
inline constexpr const char* Juice = "Juice";
inline constexpr const char* Burger = "Burger";
inline constexpr const char* Pizza = "Pizza";
inline constexpr const char* Sandwich = "Sandwich";

// The menu, dish number 0 first.
inline constexpr std::array<const char*, 6> Menu = {Tea, Coffee, Juice, Burger, Pizza, Sandwich};
// The model each dish is drawn as, in menu order.
inline constexpr std::array<const char*, 6> MenuModels = {"tea", "coffee", "juice", "burger", "pizza", "sandwich"};

}  // namespace velquora::dishes
