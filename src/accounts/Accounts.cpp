// The chart of accounts: the logic its windows share.
#include "accounts/Accounts.h"
