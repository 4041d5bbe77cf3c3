#include "app/StartupLogic.h"
#include "app/TrialCompany.h"
#include "maintenance/Restore.h"
#include "maintenance/WorkFolders.h"

#include "company/CompanyChoice.h"
#include "company/CompanyRegister.h"
#include "company/NewCompany.h"
#include "platform/Platform.h"
#include "shared/Catalogue.h"
#include "shared/Dates.h"
#include "shared/Errors.h"
#include "shared/FixedNameFiles.h"
#include "shared/Installer.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/Workstation.h"
#include "shared/archive/Records.h"
#include "shared/archive/Shares.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace app {

namespace {

QDate parseDate(const QString& text) {
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
    return d;
}

}  // namespace

void CreateWorkFolders() {
    static const char* const folders[] = {"Temp", "Immagini", "ImmaginiModuli", "ImmaginiArticoli", "Spesometro"};
    QDir dir;
    // A working folder that is a link would take the program's files out of
    // the data folder: it is left as it is, nothing is written into it, and
    // the operator is told.
    QStringList links;
    for (const char* f : folders) {
        const QString path = G.DataPath + QLatin1String(f);
        if (QFileInfo(path).isSymLink()) links << QLatin1String(f);
        else dir.mkdir(path);
    }
    if (links.isEmpty()) return;
    const QString names = QLatin1Char('"') + links.join(QStringLiteral("\", \"")) + QLatin1Char('"');
    ShowMessage(links.size() == 1
                    ? QStringLiteral("La cartella %1 della cartella dei dati è un collegamento a un'altra posizione: per "
                                     "sicurezza il programma non vi scrive alcun file. Sostituire il collegamento con una "
                                     "cartella vera e propria.")
                          .arg(names)
                    : QStringLiteral("Le cartelle %1 della cartella dei dati sono collegamenti ad altre posizioni: per "
                                     "sicurezza il programma non vi scrive alcun file. Sostituire i collegamenti con "
                                     "cartelle vere e proprie.")
                          .arg(names),
                MsgExclamation, QStringLiteral("Attenzione"));
}

void WarnIfDataFolderDropsLocks(const QString& mountInfoFile) {
    QString type;
    if (vmx::FolderLockSharing(G.DataPath, mountInfoFile, &type) != vmx::LockSharing::Dropped) return;
    ShowMessage(QStringLiteral("La cartella dei dati si trova su un disco (%1) che non fa valere i blocchi dei file tra "
                               "computer diversi: il programma non può impedire che due postazioni modifichino gli "
                               "stessi dati nello stesso momento. Questa cartella non può essere condivisa in modo "
                               "sicuro tra più postazioni: va usata da una sola postazione alla volta.")
                    .arg(type),
                MsgExclamation, QStringLiteral("Attenzione"));
    G.PendingLogText = QStringLiteral("Cartella dei dati su un disco (%1) che non fa valere i blocchi dei file tra "
                                      "computer diversi: va usata da una sola postazione alla volta")
                           .arg(type);
    AppendErrorLog();
}

bool HoldsNoCompany(const QString& dir) {
    // A year's database is named by the year and the company code; the year
    // is there when its marker archive is.
    const QRegularExpression yearDatabase(QStringLiteral("^(\\d{4}[A-Za-z0-9]{2})\\.tdb$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QStringList files = QDir(dir).entryList(QDir::Files);
    for (const QString& f : files) {
        const QRegularExpressionMatch m = yearDatabase.match(f);
        if (m.hasMatch() && vmx::archiveExists(dir + m.captured(1) + QStringLiteral("ct"))) return false;
    }
    return true;
}

void PrepareDataDirectory(const QString& installFolder) {
    const QString dir = G.DataPath;
    if (!dir.endsWith(QLatin1Char('/')) || !QFileInfo(dir).isDir()) return;
    {
        // A second instance started on the same new folder waits, then finds
        // the register and the trial company made.
        vmx::NamedLock lock;
        const bool locked = WaitForInstallationLock(lock, dir) == vmx::Ok;
        const QStringList errors = InstallArchives(installFolder, dir);
        if (!errors.isEmpty())
            ShowMessage(QStringLiteral("Installazione degli archivi non riuscita:") + QChar(13) + errors.join(QChar(13)),
                        MsgExclamation, QStringLiteral("Errore"));
        // The installation's company register holds what the rebuild writes;
        // it is made only where no company lives yet, so that a lost register
        // never hides the companies of a data directory.
        const QString registerName = dir + QStringLiteral("dataz");
        if (locked && !vmx::archiveExists(registerName) && HoldsNoCompany(dir)) {
            // The trial company the register names comes with its archives
            // for the current year, so that a first start has a company to
            // choose and the program to try; only with a register made now.
            const QString year = QString::number(QDate::currentDate().year());
            if (company::EnsureCompanyRegister() && company::CreateCompanyArchives(year, QStringLiteral("AB")))
                FitOutTrialCompany(year, QStringLiteral("AB"));
        }
        // What a new company or a new year killed before its commit left.
        if (locked) company::ClearCreationLeftovers();
        // A restore stopped in the middle of putting its files in place, then
        // what killed backups and restores left in their working folders.
        maintenance::FinishPendingRestore(dir);
        if (locked) maintenance::RemoveAbandonedWorkFolders(dir);
    }
    WarnIfDataFolderDropsLocks();
}

void ReadStartParameters() {
    OpenArchiveAt(G.param, QStringLiteral("param"), 22, 109);
    QString found, primaryKey;
    const qint16 readStatus =
        ReportStatus(vmx::VmxGet(G.param.handle, 0, vmx::Find, QStringLiteral("1"), found, primaryKey, G.param.rb), OpRead,
                     22, 110);

    const bool neverSaved = readStatus == vmx::Ok && G.param.rb.parametersSaved == 0;
    if (neverSaved || readStatus == vmx::NotFound) {
        G.param.rb.parametersSaved = 1;
        G.param.rb.showToolBar = 1;
        G.param.rb.backgroundPictureOn = 1;
        G.param.rb.windowBackgroundStyle = 1;
        CopyParametersRecord(G.param.rb, G.param.wb);
        ReportStatus(vmx::VmxPut(G.param.handle, QStringLiteral("1"), G.param.wb, vmx::Store), OpWrite, 22, 13119);
        ReportStatus(vmx::VmxGet(G.param.handle, 0, vmx::Find, QStringLiteral("1"), found, primaryKey, G.param.rb), OpRead, 22,
                     13129);
    }
    if (G.param.handle) CloseArchiveAt(G.param, 22, 111);
}

void ApplyStartSettings() {
    const ParametersRecord& p = G.param.rb;
    G.PrinterFontName = p.printFontName;
    G.PrinterFontSize = p.printFontSize;
    G.PrintLinesPerPage = p.linesPerPage;
    G.LeftMarginText = QString::number(p.leftMarginMm) + QStringLiteral("mm");
    G.TopMarginText = QString::number(p.topMarginMm) + QStringLiteral("mm");
    G.CurrencyMode = 1;
    FillMonthNames();
    G.PendingPartyName.clear();
}

bool CheckPrinterFonts() {
    platform::Platform& machine = platform::current();
    // With no printer on the machine the PDF printer in the data directory's
    // Temp folder stands in; without that folder there is nothing to print on.
    if (!machine.printer().present && !QFileInfo(G.DataPath + QStringLiteral("Temp")).isDir()) return false;
    const QStringList fonts = machine.printerFonts();
    bool parameterFontFound = false;
    bool courierFound = false;
    const QString courier = QStringLiteral("Courier New");
    for (const QString& f : fonts) {
        if (f == G.PrinterFontName) parameterFontFound = true;
        if (f == courier) courierFound = true;
    }
    // "Courier New" under another name: a metric-compatible fixed-pitch font
    // that the machine substitutes for it.
    if (!courierFound) courierFound = machine.fontIsFixedPitch(courier);
    if (!parameterFontFound && courierFound) G.PrinterFontName = courier;
    if (!parameterFontFound && !courierFound)
        ShowMessage(QStringLiteral("Prima di effettuare una stampa selezionare il carattere di stampa"), MsgInformation,
                    QStringLiteral("ATTENZIONE"));
    return true;
}

BackupReminder BackupReminderDue() {
    BackupReminder r;
    const QString file = ArchivePaths::current().backupDateFile();
    QString dateText;
    QDate last;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        dateText = FirstItem(QTextStream(&f).readLine());
        last = parseDate(dateText);
    }
    const QDate today = parseDate(G.TodayText);
    r.lastKnown = last.isValid() && today.isValid();
    if (r.lastKnown && last.daysTo(today) < G.param.rb.backupReminderDays) return r;
    r.due = true;
    r.question = r.lastKnown ? QStringLiteral("L'ultimo backup degli archivi è stato effettuato il ") + dateText +
                                   QStringLiteral(". Effettuarlo ora?")
                             : QStringLiteral("Il backup degli archivi non è stato mai effettuato.") +
                                   QStringLiteral(" Effettuarlo ora?");
    return r;
}

void LogExitWithoutBackup() {
    G.PendingLogText = QStringLiteral("Uscita dal programma senza fare backup");
    AppendErrorLog();
}

bool WriteExitFile() {
    // Never through a link planted at its name.
    return ReplaceFixedNameFile(G.DataPath + QStringLiteral("www"), (G.dataz.rb.companyName + QLatin1Char('\n')).toUtf8());
}

}  // namespace app
