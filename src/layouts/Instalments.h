#pragma once
// The instalments of a printed document: its total due split into at most
// four amounts, each with a due date, by the payment condition of its party.
// No operation prints them yet; the document printer offers them.

#include "shared/records/PaymentTermRecord.h"

#include <QString>
#include <array>

namespace layouts {

struct DocumentInstalments {
    std::array<QString, 5> dates{};   // 1-4: "dd/mm/yy", or "a vista"; empty when not needed
    std::array<double, 5> amounts{};  // 1-4
};

// Pure: the instalments of `totalDue` for a document dated "dd/mm/yyyy" under
// `term`.  A condition without payment kind gives none.  The calendar decides
// leap years.
DocumentInstalments PlanDocumentInstalments(double totalDue, const QString& documentDate, const PaymentTermRecord& term);

// Reads the party's condition by name and plans with it; an empty name gives
// none, a condition no longer stored is said so ("La condizione di pagamento
// … non risulta più registrata") and gives none.
DocumentInstalments computeDocumentDeadlines(double totalDue, const QString& documentDate,
                                             const QString& paymentTermName);

}  // namespace layouts
