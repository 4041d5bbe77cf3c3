#pragma once
// The daily takings as their windows call them.  The lines are
// ReceiptsRegisterLine (`ic`, keyed by counter "iv", indexes 2
// registrationDateKey, 9 counterAccountCode, 10 registrationNumber), one per
// row with a taxable amount, and RegistrationAccountLine (`tt`), one per row
// with an account, all under one registration number drawn under the lock of
// counter "iv" (registrations::TakingsKind()).

#include "registrations/common/Entry.h"
#include "registrations/common/Posting.h"

namespace registrations::sales {

// The checks at "&Registra": the registration date (checked when left, again
// here), then the five checks of each row, then what the row fields check when
// left (accounts of kind "cc", VAT codes without a non-deductible share).
// Nothing else: an entry with every row empty passes.
Refusal CheckTakings(const Entry& e, int fiscalYear);

// "&Registra" of the daily takings: the checks, then the posting.  With every
// row empty a registration number is drawn and nothing else is written.
// `revising`: the registration under revision, replaced in the same operation.
PostingResult RegisterTakings(const Entry& e, const QString& revising = QString());

}  // namespace registrations::sales
