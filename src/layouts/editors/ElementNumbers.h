#pragma once
// The older layout editor's element numbers: its spin runs 1 to 999 and its
// arrow steps pass over the elements deleted since the layout was loaded.

#include <functional>

namespace layouts::editors {

constexpr int kOlderElementSlots = 999;
constexpr int kOlderColumnSlots = 30;
constexpr int kDeletedElement = 3;

// After an up step to `n`: on past deleted elements.  When every number up
// to 999 is deleted the step goes back to the last number below `n` that is
// not, or stays on 999 when there is none; the number never leaves 1 to 999.
int SkipDeletedUp(int n, const std::function<bool(int)>& deleted);
// After a down step to `n`: back past deleted elements; at 1 it turns upward.
int SkipDeletedDown(int n, const std::function<bool(int)>& deleted);

}  // namespace layouts::editors
