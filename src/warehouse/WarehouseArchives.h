#pragma once
// Where the opens of the warehouse's two archives, the articles ("ma") and
// their movements ("mm"), are reported: one position each, whichever routine
// opens them.

namespace warehouse {

inline constexpr int kArticlesOpenPosition = 26;
inline constexpr int kMovementsOpenPosition = 28;

}  // namespace warehouse
