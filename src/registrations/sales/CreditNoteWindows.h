#pragma once
// What the customer credit note windows (mccv, mccv2) add to the sales
// invoice's entry: their texts and the box "Check1" that marks a credit note
// on invoices of an earlier fiscal year.
#include "registrations/common/RegistrationWindow.h"

class QCheckBox;

namespace registrations::sales {

// The layout of a credit note window: the invoice's with the credit note's
// labels, taller to hold Check1 under the rows.
RegistrationLayout CreditNoteLayout(const char* name, const QString& title, bool revision);

// Makes room in the header for the credit note's longer labels.
void WidenHeaderLabels(QLabel* numberLabel, QLineEdit* number, QLabel* dateLabel, QLineEdit* date);

}  // namespace registrations::sales
