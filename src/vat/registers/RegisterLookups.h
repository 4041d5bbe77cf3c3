#pragma once
// What a register print looks up for each of its lines: the party's name by
// its account number and the description of the line's VAT code.  Each code
// and account is read once per print; a code missing from the table is
// reported for every line that carries it, as each line reads it.

#include "shared/archive/Vmx.h"

#include <QHash>
#include <QString>

namespace vat {

class RegisterLookups {
public:
    // `codePosition`: where a failed code lookup is reported (archive 9).
    RegisterLookups(vmx::Handle chart, vmx::Handle vatCodes, int codePosition)
        : chart_(chart), vatCodes_(vatCodes), codePosition_(codePosition) {}

    // The account's name; empty (silently) when no account has the number.
    QString partyName(const QString& accountCode);
    // The code's description; empty for an empty code, and for a code the
    // table does not hold (reported).
    QString vatDescription(const QString& vatCode);

private:
    struct Code {
        qint16 status = 0;
        QString description;
    };
    vmx::Handle chart_;
    vmx::Handle vatCodes_;
    int codePosition_;
    QHash<QString, QString> names_;
    QHash<QString, Code> codes_;
};

}  // namespace vat
