// The archive-error reporter and the error log: which statuses show which
// messages, the exact texts the operator reads and the log keeps, and where the
// log goes before a company is chosen.

#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace errorstest {

using testsupport::RecordedMessage;

const QString kReportTitle = QStringLiteral("Errore durante operazione sugli archivi");
const QString kCr(QChar(13));

// Builds the text of the message window: the four parts joined by a lone carriage return. Status
// and position arrive already formatted, with a leading space or minus sign, so " 13" gives
// "Errore:  13" with two spaces, as the exact text in the last test shows.
QString fourLines(const QString& status, const QString& op, const QString& archive, const QString& pos) {
    return QStringLiteral("Errore: ") + status + kCr + QStringLiteral("Operazione: ") + op + kCr +
           QStringLiteral("Archivio: ") + archive + kCr + QStringLiteral("Posizione: ") + pos;
}

// Builds the same four parts on one line with single spaces between them, because a log entry
// keeps its text on a single line and logEntryTexts fails any CR or LF inside it.
QString logLine(const QString& status, const QString& op, const QString& archive, const QString& pos) {
    return QStringLiteral("Errore: ") + status + QStringLiteral(" Operazione: ") + op + QStringLiteral(" Archivio: ") +
           archive + QStringLiteral(" Posizione: ") + pos;
}

// The entries of a log text, each checked for its frame; returns the text
// lines (third line of each entry).
QStringList logEntryTexts(const QString& log, const QString& today) {
    // The third line of each entry, in file order.
    QStringList texts;
    const QString dashes = QStringLiteral("---------------");
    // Accepts one or two hour digits and either colon or dot between the parts, followed by
    // exactly the given date text. For example, "9.05.07 15/03/2024" matches when today is
    // "15/03/2024".
    const QRegularExpression timeLine(QStringLiteral("^\\d{1,2}[:.]\\d{2}[:.]\\d{2} ") +
                                      QRegularExpression::escape(today) + QStringLiteral("$"));
    // A log that does not end in CR LF fails here and returns nothing, so the split below never
    // has to cope with an unfinished last line.
    if (!log.endsWith(QStringLiteral("\r\n"))) {
        ADD_FAILURE() << "log does not end with CR LF";
        return texts;
    }
    // Cuts the final CR LF first so the split leaves no empty trailing element. For example, two
    // entries give exactly eight lines.
    const QStringList lines = log.left(log.size() - 2).split(QStringLiteral("\r\n"));
    // Each entry must be exactly four lines; checking this first keeps the indices i+1 to i+3
    // inside the list.
    if (lines.size() % 4 != 0) {
        ADD_FAILURE() << "log lines are not in groups of four: " << log.toStdString();
        return texts;
    }
    for (int i = 0; i < lines.size(); i += 4) {
        EXPECT_EQ(lines[i], dashes);
        EXPECT_TRUE(timeLine.match(lines[i + 1]).hasMatch()) << lines[i + 1].toStdString();
        // Splitting on CR LF leaves any lone CR or LF inside a line, so this catches a text line
        // that carries one.
        EXPECT_FALSE(lines[i + 2].contains(QLatin1Char('\n')) || lines[i + 2].contains(QLatin1Char('\r')));
        texts << lines[i + 2];
        EXPECT_EQ(lines[i + 3], dashes);
    }
    return texts;
}

class ReportArchiveErrorTest : public ::testing::Test {
protected:
    testsupport::TestData data;
    void SetUp() override {
        // Any message the test did not queue an answer for fails the test, rather than passing
        // unnoticed.
        data.responder.onUnexpected = [](const RecordedMessage& m) {
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        };
    }
};

// One call of the reporter. The status is placed in G.IsamStatus before the call, the other three
// numbers are passed to it, the messages are expected in this order, and the log holds the
// expected entry text.
struct ReportCase {
    const char* name;
    qint16 status;
    int operation;
    int archive;
    int position;
    std::vector<RecordedMessage> messages;
    QString log;  // empty: no entry
};

TEST_F(ReportArchiveErrorTest, StatusesOperationsAndArchivesGiveTheirMessagesAndOneLogEntry) {
    // The title of the first window for most statuses; status 12 shows a different title.
    const QString stop = QStringLiteral("Errore");
    const std::vector<ReportCase> cases = {
        {"status 0 on an open", 0, 2, 22, 1310, {}, {}},
        {"status 0 on a store", 0, 4, 4, 59, {}, {}},
        {"status 0 on a close", 0, 3, 3, 85, {}, {}},
        {"13 on an open",
         13,
         2,
         22,
         1310,
         {{QStringLiteral("ERRORE DOS"), 16, stop},
          {fourLines(QStringLiteral(" 13"), QStringLiteral("apertura file"), QStringLiteral("parametri"),
                     QStringLiteral(" 1310")),
           48, kReportTitle}},
         logLine(QStringLiteral(" 13"), QStringLiteral("apertura file"), QStringLiteral("parametri"),
                 QStringLiteral(" 1310"))},
        {"12 on a read",
         12,
         5,
         14,
         26,
         {{QStringLiteral("OUT OF MEMORY"), 16, QStringLiteral("Tavro")},
          {fourLines(QStringLiteral(" 12"), QStringLiteral("lettura dati"), QStringLiteral("magazzino"),
                     QStringLiteral(" 26")),
           48, kReportTitle}},
         logLine(QStringLiteral(" 12"), QStringLiteral("lettura dati"), QStringLiteral("magazzino"),
                 QStringLiteral(" 26"))},
        {"11 on a write",
         11,
         4,
         15,
         60,
         {{QStringLiteral("DISCO PIENO"), 16, stop},
          {fourLines(QStringLiteral(" 11"), QStringLiteral("registrazione dati"), QStringLiteral("movim. magazzino"),
                     QStringLiteral(" 60")),
           48, kReportTitle}},
         logLine(QStringLiteral(" 11"), QStringLiteral("registrazione dati"), QStringLiteral("movim. magazzino"),
                 QStringLiteral(" 60"))},
        {"14 on a delete",
         14,
         6,
         17,
         5,
         {{QStringLiteral("ERRORE DISCO"), 16, stop},
          {fourLines(QStringLiteral(" 14"), QStringLiteral("cancellazione dati"), QStringLiteral("scad. clienti rd"),
                     QStringLiteral(" 5")),
           48, kReportTitle}},
         logLine(QStringLiteral(" 14"), QStringLiteral("cancellazione dati"), QStringLiteral("scad. clienti rd"),
                 QStringLiteral(" 5"))},
        {"18 on a create",
         18,
         1,
         34,
         2339,
         {{QStringLiteral("TROPPI FILE APERTI"), 16, stop},
          {fourLines(QStringLiteral(" 18"), QStringLiteral("creazione archivi"), QStringLiteral("beni amm."),
                     QStringLiteral(" 2339")),
           48, kReportTitle}},
         logLine(QStringLiteral(" 18"), QStringLiteral("creazione archivi"), QStringLiteral("beni amm."),
                 QStringLiteral(" 2339"))},
        {"2 on a store: only the four lines",
         2,
         4,
         4,
         59,
         {{fourLines(QStringLiteral(" 2"), QStringLiteral("registrazione dati"), QStringLiteral("progressivi"),
                     QStringLiteral(" 59")),
           48, kReportTitle}},
         logLine(QStringLiteral(" 2"), QStringLiteral("registrazione dati"), QStringLiteral("progressivi"),
                 QStringLiteral(" 59"))},
        {"close of dataz with 13: no four lines",
         13,
         3,
         3,
         85,
         {{QStringLiteral("ERRORE DOS"), 16, stop}},
         logLine(QStringLiteral(" 13"), QStringLiteral("chiusura file"), QStringLiteral("azienda"),
                 QStringLiteral(" 85"))},
        {"a close with an ordinary status shows nothing",
         9,
         3,
         15,
         47,
         {},
         logLine(QStringLiteral(" 9"), QStringLiteral("chiusura file"), QStringLiteral("movim. magazzino"),
                 QStringLiteral(" 47"))},
        {"removal of an archive",
         1,
         7,
         37,
         1318,
         {{fourLines(QStringLiteral(" 1"), QStringLiteral("cancellazione archivi"), QStringLiteral("offerta vendita"),
                     QStringLiteral(" 1318")),
           48, kReportTitle}},
         logLine(QStringLiteral(" 1"), QStringLiteral("cancellazione archivi"), QStringLiteral("offerta vendita"),
                 QStringLiteral(" 1318"))},
        {"archive 33 has no name",
         1,
         5,
         33,
         7,
         {{fourLines(QStringLiteral(" 1"), QStringLiteral("lettura dati"), QString(), QStringLiteral(" 7")), 48,
           kReportTitle}},
         logLine(QStringLiteral(" 1"), QStringLiteral("lettura dati"), QString(), QStringLiteral(" 7"))},
        {"archive 38 has no name",
         1,
         5,
         38,
         29,
         {{fourLines(QStringLiteral(" 1"), QStringLiteral("lettura dati"), QString(), QStringLiteral(" 29")), 48,
           kReportTitle}},
         logLine(QStringLiteral(" 1"), QStringLiteral("lettura dati"), QString(), QStringLiteral(" 29"))},
        {"archive 47 has no name",
         1,
         2,
         47,
         1310,
         {{fourLines(QStringLiteral(" 1"), QStringLiteral("apertura file"), QString(), QStringLiteral(" 1310")), 48,
           kReportTitle}},
         logLine(QStringLiteral(" 1"), QStringLiteral("apertura file"), QString(), QStringLiteral(" 1310"))},
        {"archive 0 and operation 8 have no names",
         1,
         8,
         0,
         3,
         {{fourLines(QStringLiteral(" 1"), QString(), QString(), QStringLiteral(" 3")), 48, kReportTitle}},
         logLine(QStringLiteral(" 1"), QString(), QString(), QStringLiteral(" 3"))},
        {"a negative status carries its minus sign",
         -1,
         5,
         1,
         12,
         {{fourLines(QStringLiteral("-1"), QStringLiteral("lettura dati"), QStringLiteral("piano conti"),
                     QStringLiteral(" 12")),
           48, kReportTitle}},
         logLine(QStringLiteral("-1"), QStringLiteral("lettura dati"), QStringLiteral("piano conti"),
                 QStringLiteral(" 12"))},
    };
    // A fatal ASSERT inside this loop returns from the whole test body, so any cases after a
    // failing one do not run.
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts clean. Old messages are dropped, and one answer is queued per expected
        // window, so an extra window reaches onUnexpected.
        data.responder.clear();
        for (std::size_t i = 0; i < c.messages.size(); ++i) data.responder.answer(1);
        // Removing the log means the case sees only its own entry, and a status-0 case can show
        // that no file was created at all.
        QFile::remove(ErrorLogPath());
        data.platform.beeps = 0;

        // The reporter reads the status from the global rather than taking it as an argument.
        G.IsamStatus = c.status;
        ReportArchiveError(c.operation, c.archive, c.position);

        // The reporter must not reset or alter the status its caller will go on to check.
        EXPECT_EQ(G.IsamStatus, c.status) << "the reporter leaves the status as it found it";
        const auto& got = data.responder.messages();
        // Counts must match before the loop below indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.messages.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.messages[i].text);
            EXPECT_EQ(got[i].buttons, c.messages[i].buttons);
            EXPECT_EQ(got[i].title, c.messages[i].title);
        }
        // The reporter's own beep, and the one each message window gives.
        EXPECT_EQ(data.platform.beeps, c.status == 0 ? 0 : 1 + int(c.messages.size()));
        // An empty expected log stands for "no entry"; only the status-0 cases leave it empty.
        if (c.log.isEmpty()) {
            EXPECT_FALSE(QFile::exists(ErrorLogPath()));
        } else {
            // Exactly one entry, since the file was removed before the call.
            EXPECT_EQ(logEntryTexts(data.errorLog(), G.TodayText), QStringList{c.log});
            // The reporter also leaves the entry text in G.PendingLogText, the same global
            // AppendErrorLog writes from.
            EXPECT_EQ(G.PendingLogText, c.log);
        }
    }
}

TEST(ArchiveErrorNames, EveryOperationAndArchiveNumberHasItsName) {
    // The index is the operation number; 0 and 8 have no name.
    const QStringList operations = {QString(),
                                    QStringLiteral("creazione archivi"),
                                    QStringLiteral("apertura file"),
                                    QStringLiteral("chiusura file"),
                                    QStringLiteral("registrazione dati"),
                                    QStringLiteral("lettura dati"),
                                    QStringLiteral("cancellazione dati"),
                                    QStringLiteral("cancellazione archivi"),
                                    QString()};
    for (int op = 0; op < operations.size(); ++op) EXPECT_EQ(OperationName(op), operations[op]) << op;
    // Out-of-range numbers below zero also give an empty name.
    EXPECT_EQ(OperationName(-1), QString());

    // The index is the archive number; 33 and 38 have no name inside the range.
    const QStringList archives = {
        QString(),                        // 0
        QStringLiteral("piano conti"),    QStringLiteral("ct"),
        QStringLiteral("azienda"),        QStringLiteral("progressivi"),
        QStringLiteral("iva vendite"),    QStringLiteral("iva acquisti"),
        QStringLiteral("iva corrisp."),   QStringLiteral("mov. contabili"),
        QStringLiteral("codici iva"),     QStringLiteral("auto prima nota"),
        QStringLiteral("saldi iva"),      QStringLiteral("documenti"),
        QStringLiteral("fatt."),          QStringLiteral("magazzino"),
        QStringLiteral("movim. magazzino"), QStringLiteral("agente"),
        QStringLiteral("scad. clienti rd"), QStringLiteral("scad. clienti rb"),
        QStringLiteral("scad. fornitori"), QStringLiteral("codici pag."),
        QStringLiteral("agenda"),         QStringLiteral("parametri"),
        QStringLiteral("modulo"),         QStringLiteral("scelta modulo"),
        QStringLiteral("tt"),             QStringLiteral("schema documento"),
        QStringLiteral("bilancio cee"),   QStringLiteral("lifo"),
        QStringLiteral("modulo rb"),      QStringLiteral("prodotto finito"),
        QStringLiteral("componente"),     QStringLiteral("movimento componenti"),
        QString(),                        // 33
        QStringLiteral("beni amm."),      QStringLiteral("conti correnti"),
        QStringLiteral("mov. cassa"),     QStringLiteral("offerta vendita"),
        QString(),                        // 38
    };
    for (int n = 0; n < archives.size(); ++n) EXPECT_EQ(ArchiveDisplayName(n), archives[n]) << n;
    // Numbers past the table, including 47 used in a report case above, give an empty name.
    for (int n : {-1, 39, 47, 48, 1000}) EXPECT_EQ(ArchiveDisplayName(n), QString()) << n;
}

// No onUnexpected handler here; these tests write the log directly or queue their own answer.
class ErrorLogTest : public ::testing::Test {
protected:
    testsupport::TestData data;
};

TEST_F(ErrorLogTest, EntriesAreAppendedInFourLinesEndedByCrLf) {
    // AppendErrorLog takes its text from the global, so each call must set it first.
    G.PendingLogText = QStringLiteral("Uscita senza copia di sicurezza");
    AppendErrorLog();
    G.PendingLogText = QStringLiteral("Articolo eliminato: perché sì");
    AppendErrorLog();

    // With a company chosen, the log file has a different name from the company-less log in the
    // last test.
    const QString path = data.dir() + QStringLiteral("2024AB--.isx");
    ASSERT_EQ(ErrorLogPath(), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Decoding as UTF-8 lets the accented character in the second entry be compared exactly.
    const QString log = QString::fromUtf8(f.readAll());
    EXPECT_EQ(logEntryTexts(log, QStringLiteral("15/03/2024")),
              (QStringList{QStringLiteral("Uscita senza copia di sicurezza"),
                           QStringLiteral("Articolo eliminato: perché sì")}));
    // No line feed without its carriage return.
    EXPECT_EQ(log.count(QStringLiteral("\n")), log.count(QStringLiteral("\r\n")));
    // Two entries of four lines each give eight CR LF pairs.
    EXPECT_EQ(log.count(QStringLiteral("\r\n")), 8);
}

TEST_F(ErrorLogTest, AFailingLogFileIsIgnoredAndTheReporterCarriesOn) {
    // A data path to a folder that does not exist makes the log file impossible to open.
    G.DataPath = data.dir() + QStringLiteral("cartella-che-non-esiste/");
    // Status 2 shows only the four-line window, so one queued answer covers the call.
    data.responder.answer(1);
    G.IsamStatus = 2;
    // The same call as the "2 on a store" case, which normally writes an entry.
    ReportArchiveError(OpWrite, 4, 59);
    // Although the log could not be written, the window is still shown.
    EXPECT_EQ(data.responder.messages().size(), 1u);
    EXPECT_EQ(G.IsamStatus, 2);
    EXPECT_FALSE(QFile::exists(ErrorLogPath()));

    // A log path taken by a folder cannot be opened for appending either.
    G.DataPath = data.dir();
    // A folder occupying the log's name makes opening for append fail.
    ASSERT_TRUE(QDir(data.dir()).mkdir(QStringLiteral("2024AB--.isx")));
    G.PendingLogText = QStringLiteral("perso");
    AppendErrorLog();
    // The folder is left in place, neither removed nor replaced.
    EXPECT_TRUE(QFileInfo(ErrorLogPath()).isDir());
}

TEST_F(ErrorLogTest, ALinkPlantedAtTheLogIsNotFollowed) {
    // A file outside the log's own name, which the planted link will point at.
    const QString outside = data.dir() + QStringLiteral("Temp/fuori.txt");
    QDir().mkpath(data.dir() + QStringLiteral("Temp"));
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("altro file\n");
    }
    // The log path is made a symbolic link to that outside file before any entry is written.
    ASSERT_TRUE(QFile::link(outside, ErrorLogPath()));
    G.PendingLogText = QStringLiteral("Uscita dal programma senza fare backup");
    AppendErrorLog();
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The outside file keeps its bytes, so the entry was not written through the link.
    EXPECT_EQ(f.readAll(), QByteArray("altro file\n"));
    // The link is replaced by a regular file that holds just the new entry.
    EXPECT_FALSE(QFileInfo(ErrorLogPath()).isSymLink());
    EXPECT_EQ(logEntryTexts(data.errorLog(), QStringLiteral("15/03/2024")),
              QStringList{QStringLiteral("Uscita dal programma senza fare backup")});
}

TEST(ErrorLogBeforeACompany, MissingParametersAreReportedAndLoggedInTheDataPathFile) {
    // The assertions below confirm that no company code or fiscal year is set for this data.
    testsupport::TestData data(false);
    data.responder.onUnexpected = [](const RecordedMessage& m) {
        ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
    };
    ASSERT_TRUE(G.CompanyCode.isEmpty());
    ASSERT_TRUE(G.FiscalYear.isEmpty());
    // Deleting the parameters archive makes the open below fail.
    ASSERT_EQ(vmx::VmxKill(ArchiveName(QStringLiteral("param"))), vmx::Ok);
    // One answer for each of the two windows the failed open brings up.
    data.responder.answer(1);
    data.responder.answer(1);

    OpenParametersArchive();

    // The failed open leaves status 13 in the global and no handle.
    EXPECT_EQ(G.IsamStatus, 13);
    EXPECT_EQ(G.param.handle, 0);
    const auto& m = data.responder.messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, QStringLiteral("ERRORE DOS"));
    EXPECT_EQ(m[0].title, QStringLiteral("Errore"));
    EXPECT_EQ(m[0].buttons, 16);
    EXPECT_EQ(m[1].text, QStringLiteral("Errore:  13\rOperazione: apertura file\rArchivio: parametri\rPosizione:  1310"));
    EXPECT_EQ(m[1].buttons, 48);
    EXPECT_EQ(m[1].title, kReportTitle);
    // At least one beep, rather than an exact count, since the open path may beep on its own as
    // well.
    EXPECT_GE(data.platform.beeps, 1);

    // With no company chosen, the log is DataPath followed directly by "--.isx".
    QFile f(data.dir() + QStringLiteral("--.isx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the log of no company is DataPath followed by --.isx";
    const QString log = QString::fromUtf8(f.readAll());
    EXPECT_EQ(logEntryTexts(log, QStringLiteral("15/03/2024")),
              QStringList{QStringLiteral(
                  "Errore:  13 Operazione: apertura file Archivio: parametri Posizione:  1310")});
}

}  // namespace errorstest
