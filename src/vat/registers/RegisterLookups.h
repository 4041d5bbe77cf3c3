#pragma once
// What a register print looks up for each of its lines: the party's name by
// its account number and the description of the line's VAT code.  Each code
// and account is read once per print.  A code the table does not hold is
// not reported here: its status goes with the line, so that the print shows
// its message in the order of the lines, among the gaps in the numbers.

#include "shared/archive/Vmx.h"

#include <QHash>
#include <QString>

namespace vat {

class RegisterLookups {
public:
    RegisterLookups(vmx::Handle chart, vmx::Handle vatCodes) : chart_(chart), vatCodes_(vatCodes) {}

    // The account's name; empty (silently) when no account has the number.
    QString partyName(const QString& accountCode);

    struct Code {
        qint16 status = 0;     // of the read; 0 for an empty code, which is not read
        QString description;   // empty unless the read succeeded
    };
    // The code's description and the status of its read.
    Code vatCode(const QString& code);

private:
    vmx::Handle chart_;
    vmx::Handle vatCodes_;
    QHash<QString, QString> names_;
    QHash<QString, Code> codes_;
};

}  // namespace vat
