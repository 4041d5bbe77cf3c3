#pragma once
// The document chains' archive ("xx") as every documents routine opens,
// locks and reports it.

#include <QString>

namespace documents {

// The archive's number in the report of a failed operation.
inline constexpr int kDocumentsArchive = 12;
// Where a failed open of the archive is reported.
inline constexpr int kDocumentsOpenPosition = 37;
// The counter whose lock holds all document numbering.
inline const QString kNumberingCounter = QStringLiteral("xx");

}  // namespace documents
