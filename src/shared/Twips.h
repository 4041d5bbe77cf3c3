#pragma once
// Window geometry given in twips: 1440 to the inch, 15 to the pixel at 96 dpi.

inline int twips(int t) { return (t + 7) / 15; }
