#include "company/CompanyChoice.h"

#include "company/CompanyRegister.h"
#include "company/CompanyStatus.h"
#include "company/YearArchives.h"
#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/archive/Records.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace company {

namespace {

const QString kNotOpened = QStringLiteral("Archivi azienda non aperti");
// Where the choice opens the year marker.
constexpr int kYearMarkerPosition = 1304;

QString yearMarkerName(const QString& year, const QString& code) {
    return G.DataPath + year + code + QStringLiteral("ct");
}

// The status of an open of the year's marker (closed again at once).
qint16 yearMarkerStatus(const QString& year, const QString& code) {
    vmx::Handle own = 0;
    const qint16 st = vmx::VmxOpen(yearMarkerName(year, code), 0, 3, own, ArchivePassword());
    if (own) vmx::VmxClose(own);
    return st;
}

// A marker that is there but does not open (its database damaged, cut short
// or a link) is reported as the reporter reports any archive, so that the
// operator learns of it; the file is left as it is.
qint16 reportYearMarker(qint16 status) {
    return status == vmx::Missing ? status : ReportStatus(status, OpOpen, 2, kYearMarkerPosition);
}

}  // namespace

bool IsChoiceYear(const QString& text) {
    if (text.size() != 4) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int y = text.toInt();
    return y >= kFirstChoiceYear && y <= kLastChoiceYear;
}

QStringList ListCompanyYears(const QString& companyName, QString* codeOut) {
    QStringList years;
    if (companyName.isEmpty()) return years;
    CompanyRecord r;
    QString code;
    const qint16 st = ReportStatus(FindCompanyByName(companyName, code, r), OpRead, 3, 1294);
    if (codeOut) *codeOut = code;
    // A name the register does not hold has no years: probing with an empty
    // code would list the archives of no company.
    if (st != vmx::Ok) return years;
    for (int y = kFirstChoiceYear; y <= kLastChoiceYear; ++y) {
        const QString year = QString::number(y);
        // A damaged year stays in the list: it is there, and the operator
        // has been told what is wrong with it.
        if (reportYearMarker(yearMarkerStatus(year, code)) != vmx::Missing) years << year;
    }
    return years;
}

int DefaultYearIndex(const QStringList& years, int calendarYear) {
    if (years.isEmpty()) return -1;
    const int i = years.indexOf(QString::number(calendarYear));
    return i >= 0 ? i : int(years.size()) - 1;
}

QString FirstFieldOfDataFile(const QString& fileName) {
    QFile f(G.DataPath + fileName);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString line = QString::fromUtf8(f.readLine());
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const int comma = int(line.indexOf(QLatin1Char(',')));
    return comma >= 0 ? line.left(comma) : line;
}

bool InformationWindowTurnedOff() { return FirstFieldOfDataFile(QStringLiteral("sugg6.dat")) == QLatin1String("n"); }

ChoiceOutcome OpenCompanyYear(const QString& companyText, const QString& yearText, const ChoiceWindows& windows) {
    if (companyText.isEmpty() || yearText.isEmpty()) return ChoiceOutcome::NothingToDo;

    CompanyRecord chosen;
    QString code;
    if (FindCompanyByName(companyText, code, chosen) != vmx::Ok) {
        ShowMessage(kNotOpened, MsgExclamation, QStringLiteral("Errore"));
        return ChoiceOutcome::Refused;
    }
    // The typed year becomes part of file names: only a year of the list's
    // range, written as four digits, goes that far.
    if (!IsChoiceYear(yearText) || reportYearMarker(yearMarkerStatus(yearText, code)) != vmx::Ok) {
        ShowMessage(kNotOpened, MsgExclamation, QStringLiteral("Errore"));
        return ChoiceOutcome::Refused;
    }

    G.CompanyCode = code;
    G.FiscalYear = yearText;
    G.dataz.rb = chosen;
    OpenCountersArchive();
    ShowYearOnStatusLine(G.FiscalYear);
    ShowCompanyOnStatusLine(chosen.companyName);
    G.DateMaskWithYear = QStringLiteral("__/__/") + G.FiscalYear;

    if (!chosen.companyPassword.isEmpty()) {
        if (!windows.askPassword || !windows.askPassword()) {
            // Without its password window a protected company stays closed.
            if (G.pr.handle) vmx::VmxClose(G.pr.handle);
            G.CompanyCode.clear();
            G.FiscalYear.clear();
            G.DateMaskWithYear.clear();
            rec::clear(G.dataz.rb);
            ShowYearOnStatusLine(QString());
            ShowCompanyOnStatusLine(QString());
            return ChoiceOutcome::Refused;
        }
    }

    OpenYearControlArchive();
    OpenChartArchive();

    QString found, account;
    if (vmx::VmxGet(G.pc.handle, 1, vmx::Find, G.param.rb.revenueAccountName, found, account, G.pc.rb) != vmx::Ok) {
        account.clear();
        Beep();
        ShowMessage(QStringLiteral("Non risulta registrato il conto al quale imputare i ricavi dall'emissione fatture. "
                                   "Vedi Parametri di gestione. Questo dato è molto importante per l'emissione di "
                                   "documenti."),
                    MsgExclamation, QStringLiteral("Attenzione"));
    }
    G.InvoiceRevenueAccount = account;

    if (!InformationWindowTurnedOff() && windows.showInformation) windows.showInformation();

    CounterRecord version;
    version.counterText = QString::fromLatin1(kProgramVersionText);
    vmx::VmxPut(G.pr.handle, QStringLiteral("versione"), version, vmx::Store);
    vmx::VmxFlush(G.pr.handle);
    return ChoiceOutcome::Opened;
}

QString CompanyCreationLockName() { return QStringLiteral("nuova azienda"); }

QString YearCreationLockName(const QString& code, const QString& year) {
    return QStringLiteral("anno %1 %2").arg(code, year);
}

int ClearCreationLeftovers() {
    const QString dir = G.DataPath;
    if (dir.isEmpty()) return 0;
    // No company is being made meanwhile, here or elsewhere: its files would
    // look like leftovers until its commit.
    vmx::NamedLock companies;
    if (companies.tryLock(CreationLockFile(), CompanyCreationLockName()) != vmx::Ok) return 0;
    // The companies the register names; without the register nothing is
    // known, and nothing is cleared.
    QSet<QString> named;
    vmx::Handle reg = 0;
    if (vmx::VmxOpen(dir + QStringLiteral("dataz"), 0, 3, reg, ArchivePassword()) != vmx::Ok) return 0;
    vmx::VmxBOF(reg, 0);
    CompanyRecord r;
    QString found, code;
    qint16 st;
    while ((st = vmx::VmxGet(reg, 0, vmx::Next, QString(), found, code, r)) == vmx::Ok)
        if (!r.companyName.isEmpty()) named.insert(code);
    vmx::VmxClose(reg);
    if (st != vmx::NotFound) return 0;

    // A company's database is named by its code, a year's by the year and
    // the code; their journals and lock files by the database and a suffix.
    static const QRegularExpression database(QStringLiteral("^((\\d{4})?([A-Za-z0-9]{2}))\\.tdb(-journal|\\.lck)?$"));
    QSet<QString> seen;
    int cleared = 0;
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& f : files) {
        const QRegularExpressionMatch m = database.match(f);
        if (!m.hasMatch() || seen.contains(m.captured(1))) continue;
        seen.insert(m.captured(1));
        const QString year = m.captured(2), company = m.captured(3);
        const QString file = vmx::databaseFile(dir + m.captured(1) + (year.isEmpty() ? QStringLiteral("ba") : QStringLiteral("ct")));
        if (year.isEmpty() && named.contains(company)) {
            // Made whole: only a journal its commit did not get to remove.
            vmx::settleJournal(file);
            continue;
        }
        // A year is made under a lock of its own as well.
        vmx::NamedLock yearLock;
        if (!year.isEmpty() && yearLock.tryLock(CreationLockFile(), YearCreationLockName(company, year)) != vmx::Ok) continue;
        if (vmx::removeEmptyDatabase(file)) ++cleared;
    }
    return cleared;
}

}  // namespace company
