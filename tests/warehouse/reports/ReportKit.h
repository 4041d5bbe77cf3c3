#pragma once
// What the tests of the warehouse reports share: the context every report is
// composed in, the rule under a heading and a page read as one text.

#include "accounts/AccountReports.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <string>

namespace reportkit {

// The rule of the reports 95 columns wide.
inline const QString kRule95 = QString(95, QChar(0x00AF));

// The date and the company every report of the tests is composed for.
inline accounts::ReportContext Context(int linesPerPage = 60) {
    return {QStringLiteral("13/12/2026"), QStringLiteral("Rossi S.r.l."), linesPerPage};
}

// A page's lines, one text, for a readable failure.
inline std::string Text(const QStringList& page) { return page.join(QLatin1Char('\n')).toStdString(); }

}  // namespace reportkit
