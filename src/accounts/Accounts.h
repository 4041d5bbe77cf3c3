#pragma once
// The chart of accounts: the logic its windows share.
