/*
 * Turns a failed archive operation into a beep, messages for the operator and an entry in the
 * error log. ReportArchiveError and ReportStatus both go through report, which does nothing when
 * the status is 0. Otherwise it aborts the current vmx operation and names the operation and the
 * archive from 1-based tables. It shows a stop message for statuses that have a fixed text, then
 * the general message, and stores a one-line form in G.PendingLogText. AppendErrorLog writes that
 * text, so it must be set before the call.
 */
#include "shared/Errors.h"

#include "shared/Catalogue.h"
#include "shared/FixedNameFiles.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/archive/Vmx.h"

#include <QTime>

QString OperationName(int operation) {
    static const char* const names[] = {"creazione archivi", "apertura file",      "chiusura file",
                                        "registrazione dati", "lettura dati",      "cancellazione dati",
                                        "cancellazione archivi"};
    // Operation numbers 1 to 7 map to table entries 0 to 6, so OpWrite (4) gives "registrazione
    // dati"; any other number gives an empty name instead of reading past the table.
    if (operation < 1 || operation > 7) return {};
    return QString::fromUtf8(names[operation - 1]);
}

QString ArchiveDisplayName(int n) {
    static const char* const names[] = {
        "piano conti",     "ct",                "azienda",          "progressivi",       "iva vendite",
        "iva acquisti",    "iva corrisp.",      "mov. contabili",   "codici iva",        "auto prima nota",
        "saldi iva",       "documenti",         "fatt.",            "magazzino",         "movim. magazzino",
        "agente",          "scad. clienti rd",  "scad. clienti rb", "scad. fornitori",   "codici pag.",
        "agenda",          "parametri",         "modulo",           "scelta modulo",     "tt",
        "schema documento", "bilancio cee",     "lifo",             "modulo rb",         "prodotto finito",
        "componente",      "movimento componenti", "",              "beni amm.",         "conti correnti",
        "mov. cassa",      "offerta vendita"};
    // Archive numbers 1 to 37 map to entries 0 to 36; outside that range the name is empty.
    if (n < 1 || n > 37) return {};
    return QString::fromUtf8(names[n - 1]);
}

QString ErrorLogPath() { return ArchivePaths::current().errorLog(); }

namespace {
void report(qint16 status, int operation, int archiveNumber, int position) {
    if (status == 0) return;
    // What the operation wrote before the failure does not stand alone.
    vmx::abortOperation();
    Beep();
    const QString op = OperationName(operation);
    const QString arc = ArchiveDisplayName(archiveNumber);
    const QString st = SignedNumberText(qint64(status));
    const QString pos = SignedNumberText(qint64(position));
    // Lines of the operator's message are separated by a carriage return alone.
    const QString cr(QChar(13));
    const QString message = QStringLiteral("Errore: ") + st + cr + QStringLiteral("Operazione: ") + op + cr +
                            QStringLiteral("Archivio: ") + arc + cr + QStringLiteral("Posizione: ") + pos;
    struct Special {
        qint16 status;
        const char* text;
        const char* title;
    };
    static const Special specials[] = {{12, "OUT OF MEMORY", "Tavro"},
                                       {11, "DISCO PIENO", "Errore"},
                                       {13, "ERRORE DOS", "Errore"},
                                       {14, "ERRORE DISCO", "Errore"},
                                       {18, "TROPPI FILE APERTI", "Errore"},
                                       // An archive never followed out of the data folder.
                                       {vmx::LinkRefused,
                                        "Il file dell'archivio è un collegamento a un file che si trova altrove: per "
                                        "sicurezza il programma non lo apre e non lo crea. Sostituire il collegamento con "
                                        "il file dell'archivio nella cartella dei dati.",
                                        "Errore"}};
    // A status with a fixed text gets its stop message before the general one; status 11 shows
    // "DISCO PIENO", then the four detail lines.
    for (const Special& s : specials)
        if (status == s.status) ShowMessage(QString::fromUtf8(s.text), MsgStop, QString::fromLatin1(s.title));
    // A failed close shows no general message, but the log entry below is still written.
    if (operation != OpClose) ShowMessage(message, MsgExclamation, QStringLiteral("Errore durante operazione sugli archivi"));
    // The log form keeps the same four fields as the message, on one line and separated by blanks.
    G.PendingLogText = QStringLiteral("Errore: ") + st + QStringLiteral(" Operazione: ") + op +
                       QStringLiteral(" Archivio: ") + arc + QStringLiteral(" Posizione: ") + pos;
    AppendErrorLog();
}
}  // namespace

void ReportArchiveError(int operation, int archiveNumber, int position) {
    // The status is saved and put back after report, so the caller sees the same IsamStatus even
    // if something called during reporting changes it.
    const qint16 status = G.IsamStatus;
    report(status, operation, archiveNumber, position);
    G.IsamStatus = status;
}

qint16 ReportStatus(qint16 status, int operation, int number, int position) {
    // Returning the status it was given lets the caller report and test the result in one
    // expression.
    report(status, operation, number, position);
    return status;
}

void AppendErrorLog() {
    const QString dashes = QStringLiteral("---------------");
    const QString crlf = QStringLiteral("\r\n");
    // Each entry is framed by dash lines and stamped with the time as HH:mm:ss followed by
    // G.TodayText; every line ends with CR LF.
    const QString entry = dashes + crlf + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ') +
                          G.TodayText + crlf + G.PendingLogText + crlf + dashes + crlf;
    // The entry is written as UTF-8, and a failed append is ignored.
    AppendToFixedNameFile(ErrorLogPath(), entry.toUtf8());
}
