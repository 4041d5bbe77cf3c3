#pragma once
// The duplication of the current company: a free slot of the register takes
// a new company whose archives of the current fiscal year, and two of its
// company archives, are copies of the current company's.

#include <QString>
#include <QStringList>
#include <functional>

namespace company {

// The window's starting name: "COPIA " and the current company's name, cut
// to the 40 characters of a company name.
QString DuplicateNameProposal();

// The archive codes a duplication copies: the fifteen of the company and
// year, then the two of the company.
const QStringList& DuplicatedYearArchives();
const QStringList& DuplicatedCompanyArchives();

enum class DuplicationOutcome {
    Duplicated,    // registered, copied, logged
    NameMissing,   // "Non è stata inserita la descrizione": the focus goes to the name
    NotConfirmed,  // the operator did not answer Yes
    NameTaken,     // "Archivi già creati con la stessa descrizione"
    NoSlot,        // "Non si possono aprire più aziende"
    CopyFailed,    // the archives named in the message could not be copied; nothing kept
    Failed,        // the register could not be read or written (reported); nothing kept
};

struct DuplicationResult {
    DuplicationOutcome outcome = DuplicationOutcome::Failed;
    QString code;            // the new company's code when duplicated
    QStringList copied;      // archive names copied
    QStringList failed;      // archive names that could not be copied
};

// "OK" of the duplication window: the checks and the question, the slot,
// the copies, the register entry and the log entry.  Messages and beeps are
// shown here.  `busy` is told when the copy starts (true) and ends (false), so
// that the window shows the hourglass meanwhile.
DuplicationResult DuplicateCompany(const QString& name, const std::function<void(bool)>& busy = {});

}  // namespace company
