/*
 * Sets up the world each test runs in and gives the tests ways to inspect what happened. TestData
 * resets the shared state G, points it at a temporary data directory, installs the archives there
 * and optionally builds a company and year; its destructor resets G again. ScriptedResponder takes
 * over the message presenter when it is built and releases it when destroyed. The remaining free
 * functions read SQLite databases, hash data files, wait on a helper process's output, or
 * rasterise a painted page through pdftoppm.
 */
#include "tests/support/Support.h"

#include <functional>

#include "shared/Catalogue.h"
#include "shared/Installer.h"
#include "shared/Messages.h"
#include "shared/Table.h"
#include "shared/records/PaymentTermRecord.h"
#include "shared/records/VatCodeRecord.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#ifndef TAVRO_SOURCE_INSTALL_DIR
// Empty when the build defines no folder, so HelperProgram("x") then gives "/x".
#define TAVRO_SOURCE_INSTALL_DIR ""
#endif
#ifndef TAVRO_TEST_HELPER_DIR
#define TAVRO_TEST_HELPER_DIR ""
#endif

namespace testsupport {

QImage PrintedDots(const QPageSize& paper, bool landscape, int dpi, const QColor& ground,
                   const std::function<void(QPainter&)>& paint) {
    QTemporaryDir dir;
    // Gives a null image when the temporary folder fails or the dpi is 0 or less.
    if (!dir.isValid() || dpi <= 0) return {};
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        // The writer and painter live in this inner scope, so the PDF is finished and closed
        // before pdftoppm reads it.
        QPdfWriter writer(pdf);
        writer.setResolution(dpi);
        // Zero margins make the painter's origin the paper's own corner.
        writer.setPageLayout(QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        // Beyond the paper's edges: its last dots, a fraction of one in the
        // file, are the ground's too.
        painter.fillRect(QRect(-8, -8, writer.width() + 16, writer.height() + 16), ground);
        paint(painter);
    }
    QProcess render;
    // With -mono and -singlefile, pdftoppm writes one black-and-white file named from the "page"
    // prefix with no page number added, which is the page.pbm read below.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-mono"),
                                              QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    // A pdftoppm that cannot be started, runs past 60 seconds or fails also gives a null image.
    if (!render.waitForFinished(60000) || render.exitCode() != 0) return {};
    return QImage(dir.filePath(QStringLiteral("page.pbm"))).convertToFormat(QImage::Format_Grayscale8);
}

ScriptedResponder::ScriptedResponder() { install(); }

void ScriptedResponder::install() {
    // The lambda captures this, which is why the destructor removes the presenter.
    setMessagePresenter([this](const QString& text, int buttons, const QString& title) -> qint16 {
        RecordedMessage m{text, buttons, title};
        messages_.push_back(m);
        // The hook sees the message before any queued answer is consumed.
        if (onMessage) onMessage(m);
        if (answers_.empty()) {
            if (onUnexpected) onUnexpected(m);
            // An unexpected message is answered 0, so the program's code goes on and the test
            // decides through onUnexpected.
            return 0;
        }
        const qint16 a = answers_.front();
        answers_.pop_front();
        return a;
    });
}

ScriptedResponder::~ScriptedResponder() { setMessagePresenter(nullptr); }

QStringList ScriptedResponder::texts() const {
    QStringList out;
    for (const auto& m : messages_) out << m.text;
    return out;
}

RecordingPlatform::RecordingPlatform() { platform::install(this); }
RecordingPlatform::~RecordingPlatform() { platform::install(nullptr); }

namespace {

// Frees the 25 VAT code slots and keeps only the first payment condition.
void EmptyInstalledTables() {
    Table<VatCodeRecord> civa("civa");
    Table<PaymentTermRecord> cpag("cpag");
    // qFatal stops the whole test program, not only this test.
    if (civa.open() != vmx::Ok || cpag.open() != vmx::Ok) qFatal("installed tables not found");
    for (int slot = 0; slot < 25; ++slot) {
        // Slot 0 is keyed "0" and the others by two zero-padded digits: slot 7 becomes "07" and
        // slot 24 stays "24".
        const QString key = slot == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
        if (civa.put(key, VatCodeRecord{}, vmx::Store) != vmx::Ok) qFatal("VAT code slot %s not freed", qPrintable(key));
    }
    QStringList others;
    PaymentTermRecord term;
    QString key;
    // All keys are collected first and removed afterwards, so removal never disturbs the
    // first/next walk.
    for (qint16 st = cpag.first(term, &key); st == vmx::Ok; st = cpag.next(term, &key))
        if (key != QLatin1String("0001")) others << key;
    for (const QString& k : others)
        if (cpag.remove(k) != vmx::Ok) qFatal("payment condition %s not removed", qPrintable(k));
    civa.flush();
    cpag.flush();
}

}  // namespace

TestData::TestData(bool withCompanyYear, InstalledTables tables) {
    // The previous test's state is cleared before G.DataPath is set, and dir() ends with a slash.
    resetSharedState();
    G.DataPath = dir();
    // A fixed today and fixed currency settings make the results the same on every run.
    G.TodayText = QStringLiteral("15/03/2024");
    G.LireEuroRate = 1936.27;
    G.CurrencyMode = 1;
    const QStringList errors = InstallArchives(QStringLiteral(TAVRO_SOURCE_INSTALL_DIR), G.DataPath);
    if (!errors.isEmpty()) qFatal("installation failed: %s", qPrintable(errors.join(QLatin1Char('\n'))));
    // Empty is the default, so most tests start from free VAT slots and the single kept payment
    // condition.
    if (tables == InstalledTables::Empty) EmptyInstalledTables();
    if (withCompanyYear) {
        G.CompanyCode = QStringLiteral("AB");
        G.FiscalYear = QStringLiteral("2024");
        // MakeCompanyYear works on G.CompanyCode and G.FiscalYear, so both are set first.
        MakeCompanyYear();
    }
}

// The body runs before dataDir_ is destroyed, so G is reset while the folder still exists.
TestData::~TestData() { resetSharedState(); }

QString TestData::errorLog() const {
    QFile f(ErrorLogPath());
    // A missing log reads as an empty string, the same as an empty log.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

void TestData::setCounter(const QString& key, qint32 value, const QString& text) {
    CounterRecord c;
    c.counterValue = value;
    c.counterText = text;
    // The counter is written through G.pr.handle, so the counters archive must be open, as
    // MakeCompanyYear leaves it, and the flush writes it out at once.
    vmx::VmxPut(G.pr.handle, key, c, vmx::Store);
    vmx::VmxFlush(G.pr.handle);
}

qint32 TestData::counter(const QString& key) {
    CounterRecord c;
    QString f, p;
    // Gives -1 when the key is not found, which cannot be told apart from a stored -1.
    if (vmx::VmxGet(G.pr.handle, 0, vmx::Find, key, f, p, c) != 0) return -1;
    return c.counterValue;
}

void MakeCompanyYear() {
    static const char* const yearArchives[] = {"ct", "pc", "pr", "iv", "ia", "ic", "tt", "si",
                                               "sd", "sf", "ma", "mm", "xx", "cc", "cx"};
    for (const char* code : yearArchives) CreateCatalogueArchive(QLatin1String(code), ArchiveName(QLatin1String(code)));
    for (const char* code : {"ssmod", "ba"}) CreateCatalogueArchive(QLatin1String(code), ArchiveName(QLatin1String(code)));
    OpenCountersArchive();
    OpenYearControlArchive();
    OpenChartArchive();
    static const char* const counters[] = {"conto", "iv", "dati", "mm", "mcc", "scaclird", "scafornrd", "xx",
                                           "ba",    "giornale", "regia1", "versione"};
    for (const char* k : counters) {
        CounterRecord c;
        // Only "conto" starts at 50; every other counter keeps the default-constructed record.
        if (QLatin1String(k) == QLatin1String("conto")) c.counterValue = 50;
        vmx::VmxPut(G.pr.handle, QLatin1String(k), c, vmx::Store);
    }
    vmx::VmxFlush(G.pr.handle);
    G.IsamStatus = 0;
}

QString HelperProgram(const QString& name) { return QStringLiteral(TAVRO_TEST_HELPER_DIR "/") + name; }

namespace {
bool waitForLineWhere(QProcess& worker, int ms, const std::function<bool(const QByteArray&)>& wanted) {
    for (;;) {
        // Every complete line already buffered is checked before waiting again, because one read
        // can bring several lines; `ms` limits each wait, not the total.
        while (worker.canReadLine())
            if (wanted(worker.readLine())) return true;
        if (!worker.waitForReadyRead(ms)) return false;
    }
}
}  // namespace

bool WaitForLine(QProcess& worker, const QByteArray& line, int ms) {
    // Trimming drops the line ending, so "ready\r\n" matches "ready".
    return waitForLineWhere(worker, ms, [&](const QByteArray& l) { return l.trimmed() == line; });
}

bool WaitForLineStarting(QProcess& worker, const QByteArray& start, int ms, QByteArray* line) {
    return waitForLineWhere(worker, ms, [&](const QByteArray& l) {
        if (!l.startsWith(start)) return false;
        if (line) *line = l.trimmed();
        return true;
    });
}

std::string SqlAnswer(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, so it is closed here too.
        sqlite3_close(db);
        return "no database";
    }
    std::string out = "no answer";
    sqlite3_stmt* s = nullptr;
    // Only the first row is read, and a failed prepare also gives "no answer".
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        out.clear();
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            out += (i ? "|" : "") + std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i)) ?: "");
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

std::string IntegrityCheck(const QString& file) { return SqlAnswer(file, "PRAGMA integrity_check"); }

namespace {

// The rows of every table of the database `file`, each prefixed with `name`.
void AppendDatabaseRows(const QString& file, const QString& name, QStringList& out) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        out << name + QStringLiteral("|no database");
        return;
    }
    // The program's own connection may be committing: waited for.
    sqlite3_busy_timeout(db, 30000);
    const auto column = [](sqlite3_stmt* s, int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        // NULL shows as "NULL" here, unlike the empty text in SqlAnswer.
        return text ? QString::fromUtf8(text) : QStringLiteral("NULL");
    };
    QStringList tables;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &s,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) tables << column(s, 0);
    sqlite3_finalize(s);
    for (const QString& table : tables) {
        QString quoted = table;
        // Doubling quotes keeps the name a single identifier: my"t becomes "my""t".
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(quoted).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) != SQLITE_OK) {
            out << name + QLatin1Char('|') + table + QStringLiteral("|unreadable");
            sqlite3_finalize(s);
            continue;
        }
        int st = SQLITE_ROW;
        while ((st = sqlite3_step(s)) == SQLITE_ROW) {
            QString row = name + QLatin1Char('|') + table;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                row += QLatin1Char('|') + QString::fromUtf8(sqlite3_column_name(s, i)) + QLatin1Char('=') +
                       column(s, i);
            out << row;
        }
        // A table that fails partway keeps the rows already listed and adds an "unreadable" line
        // after them.
        if (st != SQLITE_DONE) out << name + QLatin1Char('|') + table + QStringLiteral("|unreadable");
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
}

}  // namespace

QStringList DatabaseRows(const QString& folder) {
    QStringList out;
    const QDir root(folder);
    QDirIterator files(folder, {QStringLiteral("*.tdb")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // Rows are labelled with the path relative to `folder`, such as "sub/a.tdb".
        AppendDatabaseRows(file, root.relativeFilePath(file), out);
    }
    // Sorting removes any dependence on the order of the folder walk or of the rows.
    out.sort();
    return out;
}

QMap<QString, QByteArray> DataFileHashes(const QString& dir) {
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Journals and lock files are skipped, and keys are full paths.
        if (path.endsWith(QLatin1String("-journal")) || path.endsWith(QLatin1String(".lock"))) continue;
        QFile f(path);
        // A file that cannot be opened is left out of the map without any notice.
        if (f.open(QIODevice::ReadOnly))
            out.insert(path, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return out;
}

QString ShotFile(const QString& name) {
    // TAVRO_SHOTS, when set and not empty, takes precedence over the private folder.
    if (const QString folder = qEnvironmentVariable("TAVRO_SHOTS"); !folder.isEmpty())
        return QDir(folder).filePath(name);
    // Being static, this one folder is made on first use and removed only when the program exits.
    static QTemporaryDir own;
    return QDir(own.path()).filePath(name);
}

}  // namespace testsupport
