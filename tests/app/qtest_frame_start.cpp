// The program's start: where the data directory comes from, the company
// register and the parameters of a fresh installation, failures of the
// archives, the print settings and the font check, the company choice and
// the agenda at the end.

#include "company/CompanyRegister.h"
#include "company/CompanyStatus.h"
#include "shared/Catalogue.h"
#include "shared/Errors.h"
#include "shared/Installer.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/archive/Records.h"
#include "tests/support/Adapter.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QChar>
#include <QFile>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using testsupport::FrameAdapter;
using testsupport::TestData;
using windows::Modality;

namespace {

const QString kCannotGoOn = QStringLiteral(
    "Non è possibile proseguire con il programma. Nel caso di utilizzo del programma in rete verificare il "
    "percorso, inserito nei parametri, della directory di Tavro95 sul server e verificare che sia stata effettuata "
    "la condivisione e che il disco rigido del server sia connesso alla rete.");

// Builds the exact text the program shows for an archive error: four labelled parts joined by a
// lone carriage return (QChar 13, not CR LF), with status and position formatted by
// SignedNumberText as the program formats them. For example, status 13, "apertura file",
// "azienda", 113 gives "Errore: " + SignedNumberText(13) + CR + "Operazione: apertura file" + CR +
// "Archivio: azienda" + CR + "Posizione: " + SignedNumberText(113).
QString archiveMessage(int status, const QString& operation, const QString& archive, int position) {
    const QString cr(QChar(13));
    return QStringLiteral("Errore: ") + SignedNumberText(qint64(status)) + cr + QStringLiteral("Operazione: ") + operation +
           cr + QStringLiteral("Archivio: ") + archive + cr + QStringLiteral("Posizione: ") + SignedNumberText(qint64(position));
}

// Changes the installed parameters record before a start.
void editParameters(const std::function<void(ParametersRecord&)>& change) {
    // Reads the single record stored under key "1", lets the caller change it, and stores it back
    // under the same key. The path comes from G.DataPath, so G.DataPath must already name the
    // test's data directory. QVERIFY and QCOMPARE here return only from this helper, so on a
    // failure the calling test records it and goes on running.
    vmx::Handle h = 0;
    QVERIFY(vmx::VmxOpen(G.DataPath + QStringLiteral("param"), 0, 3, h, ArchivePassword()) == 0);
    ParametersRecord r;
    QString f, k;
    // f and k receive the found key fields; they are not used. The status must be 0, so the record
    // has to exist before the edit.
    QCOMPARE(vmx::VmxGet(h, 0, vmx::Find, QStringLiteral("1"), f, k, r), qint16(0));
    change(r);
    QCOMPARE(vmx::VmxPut(h, QStringLiteral("1"), r, vmx::Store), qint16(0));
    vmx::VmxClose(h);
}

// The parameters record as it stands in the archive (status in `status`).
ParametersRecord storedParameters(qint16* status = nullptr) {
    // Unlike editParameters, this asserts nothing, so tests can check a missing or foreign
    // archive. When the open fails, the status is the open's status and the record stays
    // default-constructed. Otherwise it is the read's status, and the handle is closed only after
    // an open that succeeded.
    ParametersRecord r;
    vmx::Handle h = 0;
    qint16 st = vmx::VmxOpen(G.DataPath + QStringLiteral("param"), 0, 3, h, ArchivePassword());
    if (st == 0) {
        QString f, k;
        st = vmx::VmxGet(h, 0, vmx::Find, QStringLiteral("1"), f, k, r);
        vmx::VmxClose(h);
    }
    if (status) *status = st;
    return r;
}

// Installation files without the parameters, so that a start does not put
// them back.
QString installFolderWithout(const QTemporaryDir& into, const QString& archive) {
    // Copies every *.txt file of the default installation folder except "<archive>.txt" into the
    // given temporary folder and returns that folder's path. The QTemporaryDir must stay alive
    // until the start has run, which is why callers keep it as a local of the whole test.
    const QDir source(DefaultInstallDir());
    for (const QString& f : source.entryList({QStringLiteral("*.txt")}, QDir::Files))
        if (f != archive + QStringLiteral(".txt")) QFile::copy(source.filePath(f), into.filePath(f));
    return into.path();
}

// Lets the test say there is no "Courier New", not even a substitute.
class NoCourierPlatform : public testsupport::RecordingPlatform {
public:
    // Answers false for every font name, so no fixed-pitch substitute is ever found; fontCheck
    // uses it for the rows that must not find one.
    bool fontIsFixedPitch(const QString&) override { return false; }
};

}  // namespace

// Each slot builds its own TestData and FrameAdapter, so no state carries over between tests
// except the globals in G, which every start sets again. The slots ending in _data supply the rows
// for the slot of the same name.
class TestFrameStart : public QObject {
    Q_OBJECT
private slots:
    void dataDirectoryFromRr_data();
    void dataDirectoryFromRr();
    void freshDirectoryGetsTheInstalledRegisterAndDefaults();
    void registerMissingBesideCompaniesIsNotRemade();
    void missingParametersRecordGetsDefaults();
    void unreadableParametersAreLeftAsTheyAre();
    void missingParametersArchive();
    void savedParametersSetTheRun();
    void fontCheck_data();
    void fontCheck();
    void noPrinterStillStarts();
    void noPrinterAndNowhereToPrint();
    void companyChoiceThenAgenda_data();
    void companyChoiceThenAgenda();
    void companyChoiceClosedEndsTheProgram();
    void companyChoiceThatCannotLoad();
};

// The placeholders "<data>", "<data-without-slash>" and "<comma>" are replaced by real temporary
// paths in the test, so rows do not depend on where the temporary folders are made.
void TestFrameStart::dataDirectoryFromRr_data() {
    QTest::addColumn<QString>("rr");            // "<none>": no file
    QTest::addColumn<bool>("ownProgramFolder");  // rr in a folder of its own
    QTest::addColumn<QString>("expected");      // "<data>": the data directory; "<program>": the program folder
    QTest::addColumn<bool>("starts");
    QTest::newRow("no rr") << "<none>" << false << "<data>" << true;
    QTest::newRow("empty rr") << "" << false << "<data>" << true;
    // The word "mono" as the first comma-separated item, with CR LF or LF and with or without
    // further items, falls back to the data directory.
    QTest::newRow("mono") << "mono\r\n" << false << "<data>" << true;
    QTest::newRow("mono, further items") << "mono,altro\n" << false << "<data>" << true;
    QTest::newRow("data directory") << "<data>\n" << true << "<data>" << true;
    QTest::newRow("quoted data directory") << "\"<data>\"\n" << true << "<data>" << true;
    // Matching "mono" is case-sensitive: "MONO" is taken as a folder name, gets a final separator
    // ("MONO/"), resolves against the working folder, and the start fails because no such folder
    // exists there.
    QTest::newRow("MONO is a name") << "MONO\n" << true << "MONO/" << false;
    // A folder named without its final separator is the folder all the same.
    QTest::newRow("no final separator") << "<data-without-slash>\n" << true << "<data>" << true;
    // A folder with a comma in its name, as the run script writes it.
    QTest::newRow("comma in the folder") << "\"<comma>/\"\r\n" << true << "<comma>/" << true;
    // Quotes keep the comma inside one item; the missing final separator is added, so the expected
    // value is "<comma>/".
    QTest::newRow("comma, no final separator") << "\"<comma>\"\n" << true << "<comma>/" << true;
    // A folder that does not exist still becomes G.DataPath, but the start then fails on opening
    // the register.
    QTest::newRow("missing folder") << "/nessuna/cartella/dati/\n" << true << "/nessuna/cartella/dati/" << false;
}

void TestFrameStart::dataDirectoryFromRr() {
    QFETCH(QString, rr);
    QFETCH(bool, ownProgramFolder);
    QFETCH(QString, expected);
    QFETCH(bool, starts);
    // A name without a folder lands in the working folder: keep that one apart.
    QTemporaryDir cwd;
    // The destructor puts the working folder back even when a QVERIFY returns early. Because it is
    // declared after cwd, it runs before cwd's temporary folder is removed.
    struct Restore {
        QString path = QDir::currentPath();
        ~Restore() { QDir::setCurrent(path); }
    } restore;
    QDir::setCurrent(cwd.path());

    TestData data(false);
    const QString dataDir = data.dir();
    QString withoutSlash = dataDir;
    // Assumes the data directory ends with a separator; for example "/tmp/abc/" becomes
    // "/tmp/abc", the form the link target and the "no final separator" row need.
    withoutSlash.chop(1);
    // The data directory under a name with a comma (a link in the program folder).
    QTemporaryDir programFolder;
    // A symbolic link whose name holds a comma and a space, pointing at the data directory, so a
    // quoted path with a comma reaches real data.
    const QString comma = programFolder.filePath(QStringLiteral("dati, 2024"));
    QVERIFY(QFile::link(withoutSlash, comma));
    auto expand = [&](QString s) {
        s.replace(QStringLiteral("<comma>"), comma);
        s.replace(QStringLiteral("<data-without-slash>"), withoutSlash);
        s.replace(QStringLiteral("<data>"), dataDir);
        return s;
    };
    FrameAdapter frame(data);
    // Rows with ownProgramFolder set use the temporary program folder, which is where the comma
    // link lives.
    if (ownProgramFolder) frame.setProgramFolder(programFolder.path());
    if (rr != QLatin1String("<none>")) frame.writeRr(expand(rr));
    // The answers are queued in the order the failing start asks: the first message, the archive
    // error, then the closing message. Their count must match the three texts checked below.
    if (!starts) {
        data.responder.answer(1);  // ERRORE DOS
        data.responder.answer(1);  // the archive error
        data.responder.answer(1);  // the message that ends the start
    }
    const bool started = frame.start();

    QCOMPARE(started, starts);
    // Checked on both paths: a failing row still leaves G.DataPath set to the folder the text
    // named.
    QCOMPARE(G.DataPath, expand(expected));
    if (starts) {
        QVERIFY(frame.main()->isVisible());
        QVERIFY(G.dataz.handle != 0);
        QVERIFY(frame.unexpectedMessages().isEmpty());
    } else {
        QVERIFY(frame.ended());
        const QStringList texts = data.responder.texts();
        QCOMPARE(texts.size(), 3);
        QCOMPARE(texts[0], QStringLiteral("ERRORE DOS"));
        QCOMPARE(texts[1], archiveMessage(13, QStringLiteral("apertura file"), QStringLiteral("azienda"), 113));
        QCOMPARE(texts[2], kCannotGoOn);
        // Button code and title are compared exactly as the program passes them to the message
        // call.
        QCOMPARE(data.responder.messages()[2].buttons, 16);
        QCOMPARE(data.responder.messages()[2].title, QStringLiteral("Tavro"));
        QVERIFY(!frame.main());
        // Nothing was made where the text pointed.
        QVERIFY(!vmx::archiveExists(expand(expected) + QStringLiteral("dataz")));
        QVERIFY(!vmx::archiveExists(expand(expected) + QStringLiteral("civa")));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
}

void TestFrameStart::freshDirectoryGetsTheInstalledRegisterAndDefaults() {
    TestData data(false);
    FrameAdapter frame(data);
    frame.registerStandIn(QStringLiteral("SCELTA"), Modality::Modal);
    QVERIFY(!vmx::archiveExists(data.dir() + QStringLiteral("dataz")));
    QVERIFY(frame.start());
    QVERIFY(frame.unexpectedMessages().isEmpty());

    // A fresh installation gets the register the rebuild writes (the two
    // named slots, every other one free and never used), and the trial
    // company its archives for the current year: the choice has a company.
    QVERIFY(G.dataz.handle != 0);
    QCOMPARE(company::CompanyNames(), (QStringList{QStringLiteral("Azienda AAAAAAAAA"), QStringLiteral("Azienda di prova")}));
    // VmxBOF places the read position before the first key of index 0; the loop then reads Next
    // until a nonzero status and collects every key. Every slot other than AB and AC must be
    // empty, never used and inactive, and the keys must come out in the order CompanySlotCodes
    // gives.
    QVERIFY(vmx::VmxBOF(G.dataz.handle, 0) == 0);
    CompanyRecord c;
    QString f, k;
    QStringList codes;
    while (vmx::VmxGet(G.dataz.handle, 0, vmx::Next, QString(), f, k, c) == 0) {
        if (k != QLatin1String("AB") && k != QLatin1String("AC"))
            QVERIFY(c.companyName.isEmpty() && c.slotEverUsed == 0 && c.companyActive == 0);
        codes << k;
    }
    QCOMPARE(codes, company::CompanySlotCodes());
    // Year archive names are the data directory + the current year + the company code + a suffix.
    // All six suffixes must exist for AB; AC gets none, checked by its "ct" archive.
    const QString year = QString::number(QDate::currentDate().year());
    for (const char* code : {"ct", "pc", "pr", "iv", "mm", "cc"})
        QVERIFY2(vmx::archiveExists(data.dir() + year + QStringLiteral("AB") + QLatin1String(code)), code);
    QVERIFY(!vmx::archiveExists(data.dir() + year + QStringLiteral("ACct")));
    QCOMPARE(frame.modalShown(), QStringList{QStringLiteral("SCELTA")});
    QVERIFY(G.civa.handle != 0);
    QCOMPARE(G.param.handle, 0);  // closed again; the record stays in memory

    // The first start stored the four defaults and nothing else.
    const ParametersRecord stored = storedParameters();
    // Both the in-memory copy and the stored copy must hold parametersSaved 1 and the four
    // defaults: tool bar, background picture, background style and status bar.
    for (const ParametersRecord* p : {static_cast<const ParametersRecord*>(&G.param.rb), &stored}) {
        QCOMPARE(p->parametersSaved, 1.0);
        QCOMPARE(p->showToolBar, qint16(1));
        QCOMPARE(p->backgroundPictureOn, qint16(1));
        QCOMPARE(p->windowBackgroundStyle, 1.0);
        QCOMPARE(p->showStatusBar, qint16(1));
    }
    MDIForm1* m = frame.main();
    QVERIFY(m->Picture5->isVisible());
    QVERIFY(m->XPPanel3->isVisible());  // as the installed record says, read before the defaults
    QVERIFY(!m->PictureX.isNull());
    // With windowBackgroundStyle 1 the background is Picture2; savedParametersSetTheRun sets style
    // 2 and expects Picture3.
    QVERIFY(m->PictureX.toImage() == m->Picture2.toImage());
    QVERIFY(!windows::backgroundPicture().isNull());

    // The values of the run.
    QCOMPARE(G.TodayText, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(G.LireEuroRate, 1936.27);
    QCOMPARE(G.CurrencyMode, qint16(1));
    QCOMPARE(G.MonthNames[1], QStringLiteral("Gennaio"));
    QCOMPARE(G.MonthNames[12], QStringLiteral("Dicembre"));
    QCOMPARE(G.CurrentUser, QStringLiteral("amministratore"));
    QCOMPARE(G.LeftMarginText, QStringLiteral("10mm"));
    QCOMPARE(G.PrinterFontName, QStringLiteral("Courier New"));
    // Each of these folders must exist under the data directory after the first start.
    for (const char* folder : {"Temp", "Immagini", "ImmaginiModuli", "ImmaginiArticoli", "Spesometro"})
        QVERIFY2(QFileInfo(data.dir() + QLatin1String(folder)).isDir(), folder);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(m->windowTitle(), QStringLiteral(" Tavro 7 - Contabilità Semplificata Vendris e piccola impresa  "));

    // A second start finds the defaults stored and stores nothing more.
    editParameters([](ParametersRecord& r) { r.showToolBar = 0; });
    FrameAdapter again(data, false);
    QVERIFY(again.start());
    QCOMPARE(storedParameters().showToolBar, qint16(0));
    QVERIFY(!again.main()->Picture5->isVisible());
}

void TestFrameStart::registerMissingBesideCompaniesIsNotRemade() {
    // Year archives of a company but no register: the register is not made
    // anew over them, the start ends as without any register.
    TestData data(true);
    // Three answers are queued for the messages of the failing start; only the last text is
    // checked.
    FrameAdapter frame(data, false);
    data.responder.answer(1);
    data.responder.answer(1);
    data.responder.answer(1);
    QVERIFY(!frame.start());
    // The start must not create a register beside the existing year archives.
    QVERIFY(!vmx::archiveExists(data.dir() + QStringLiteral("dataz")));
    QCOMPARE(data.responder.texts().last(), kCannotGoOn);
}

void TestFrameStart::missingParametersRecordGetsDefaults() {
    TestData data(true);
    {
        // Removes only the record with key "1", so the archive exists but the read at start finds
        // nothing.
        vmx::Handle h = 0;
        QVERIFY(vmx::VmxOpen(data.dir() + QStringLiteral("param"), 0, 3, h, ArchivePassword()) == 0);
        QCOMPARE(vmx::VmxDelete(h, QStringLiteral("1")), qint16(0));
        vmx::VmxClose(h);
    }
    FrameAdapter frame(data);
    // Exactly one answer: the start asks once, for the failed read (status 1, position 110), then
    // writes the defaults, so the later read returns status 0.
    data.responder.answer(1);  // the read that found no record
    QVERIFY(frame.start());
    QCOMPARE(data.responder.texts(),
             QStringList{archiveMessage(1, QStringLiteral("lettura dati"), QStringLiteral("parametri"), 110)});
    qint16 st = -1;
    const ParametersRecord stored = storedParameters(&st);
    QCOMPARE(st, qint16(0));
    QCOMPARE(stored.parametersSaved, 1.0);
    QCOMPARE(stored.windowBackgroundStyle, 1.0);
    QCOMPARE(G.param.rb.showToolBar, qint16(1));
}

void TestFrameStart::unreadableParametersAreLeftAsTheyAre() {
    // An archive under the parameters' name that is not theirs: the open
    // fails, the read fails, and no defaults are written into it.
    TestData data(true);
    // Replaces the parameters archive with a catalogue archive made under the same name. The
    // installation folder lacks param.txt, so the start cannot restore the parameters from there.
    vmx::VmxKill(data.dir() + QStringLiteral("param"));
    QCOMPARE(CreateCatalogueArchive(QStringLiteral("fx"), data.dir() + QStringLiteral("param")), qint16(0));
    QTemporaryDir install;
    FrameAdapter frame(data);
    frame.setInstallFolder(installFolderWithout(install, QStringLiteral("param")));
    data.responder.answer(1);
    data.responder.answer(1);
    QVERIFY(frame.start());
    const QStringList texts = data.responder.texts();
    // Two messages: the failed open, checked only for its operation text, and the read on a handle
    // that never opened (vmx::BadHandle, position 110).
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts[0].contains(QStringLiteral("apertura file")));
    QCOMPARE(texts[1], archiveMessage(vmx::BadHandle, QStringLiteral("lettura dati"), QStringLiteral("parametri"), 110));
    // parametersSaved stays 0 in memory, so no defaults were applied or written.
    QCOMPARE(G.param.rb.parametersSaved, 0.0);
    // The foreign archive holds nothing written by the start.
    vmx::Handle h = 0;
    QCOMPARE(vmx::VmxOpen(data.dir() + QStringLiteral("param"), 0, 3, h, ArchivePassword()), qint16(0));
    SalesOfferRecord r;
    QString f, k;
    // A Find on key "1" must return vmx::NotFound, which shows the start wrote no parameters
    // record into the foreign archive.
    QCOMPARE(vmx::VmxGet(h, 0, vmx::Find, QStringLiteral("1"), f, k, r), qint16(vmx::NotFound));
    vmx::VmxClose(h);
    QVERIFY(frame.main()->isVisible());
}

void TestFrameStart::missingParametersArchive() {
    TestData data(true);
    vmx::VmxKill(data.dir() + QStringLiteral("param"));
    QTemporaryDir install;
    FrameAdapter frame(data);
    frame.setInstallFolder(installFolderWithout(install, QStringLiteral("param")));
    // Three answers for the three messages checked below; the first two differ in buttons and
    // title as well as text.
    for (int i = 0; i < 3; ++i) data.responder.answer(1);
    QVERIFY(frame.start());
    const auto& m = data.responder.messages();
    QCOMPARE(m.size(), std::size_t(3));
    QCOMPARE(m[0].text, QStringLiteral("ERRORE DOS"));
    QCOMPARE(m[0].buttons, 16);
    QCOMPARE(m[0].title, QStringLiteral("Errore"));
    QCOMPARE(m[1].text, archiveMessage(13, QStringLiteral("apertura file"), QStringLiteral("parametri"), 109));
    QCOMPARE(m[1].buttons, 48);
    QCOMPARE(m[1].title, QStringLiteral("Errore durante operazione sugli archivi"));
    QCOMPARE(m[2].text, archiveMessage(vmx::BadHandle, QStringLiteral("lettura dati"), QStringLiteral("parametri"), 110));
    // The error log gets the same fields on one line, separated by spaces instead of carriage
    // returns.
    QVERIFY(data.errorLog().contains(QStringLiteral("Errore: ") + SignedNumberText(qint64(13)) +
                                     QStringLiteral(" Operazione: apertura file Archivio: parametri Posizione: ") +
                                     SignedNumberText(qint64(109))));
    // Nothing was stored, and the archive was not made by the start.
    QVERIFY(!vmx::archiveExists(data.dir() + QStringLiteral("param")));
    QCOMPARE(G.param.rb.parametersSaved, 0.0);
    QVERIFY(frame.main()->isVisible());
    // Nothing was applied, so the tool bar panel Picture5 stays hidden.
    QVERIFY(!frame.main()->Picture5->isVisible());
}

void TestFrameStart::savedParametersSetTheRun() {
    TestData data(true);
    editParameters([](ParametersRecord& r) {
        r.parametersSaved = 1;
        r.showStatusBar = 1;
        // Neither 0 nor 1, to show that only 1 counts as on. The stored 2 must also survive the
        // start unchanged, as checked further down.
        r.showToolBar = 2;  // only 1 shows it
        r.backgroundPictureOn = 0;
        r.windowBackgroundStyle = 2;
        r.backgroundColour = 0x00336699;  // blue 0x33, green 0x66, red 0x99
        r.printFontName = QStringLiteral("Arial");
        r.printFontSize = 10;
        r.linesPerPage = 66;
        r.leftMarginMm = 15;
        // Margins are written as the number followed by "mm" with the sign kept: 15 gives "15mm"
        // and -3 gives "-3mm".
        r.topMarginMm = -3;
    });
    FrameAdapter frame(data);
    QVERIFY(frame.start());
    QVERIFY(frame.unexpectedMessages().isEmpty());
    MDIForm1* m = frame.main();
    QVERIFY(m->XPPanel3->isVisible());
    QVERIFY(!m->Picture5->isVisible());
    QVERIFY(m->PictureX.toImage() == m->Picture3.toImage());
    QCOMPARE(G.PrinterFontName, QStringLiteral("Arial"));
    QCOMPARE(G.PrinterFontSize, qint16(10));
    QCOMPARE(G.PrintLinesPerPage, qint16(66));
    QCOMPARE(G.LeftMarginText, QStringLiteral("15mm"));
    QCOMPARE(G.TopMarginText, QStringLiteral("-3mm"));
    QCOMPARE(storedParameters().showToolBar, qint16(2));
    const QImage shot = m->MDIClient->grab().toImage();
    // Samples the centre of the MDI client, away from its edges. With the background picture off,
    // the plain colour shows there, and 0x00336699 must read back as red 0x99, green 0x66, blue
    // 0x33.
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(0x99, 0x66, 0x33));
}

void TestFrameStart::fontCheck_data() {
    QTest::addColumn<QString>("parameterFont");
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<bool>("courierSubstitute");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("warned");
    const QStringList both{QStringLiteral("Arial"), QStringLiteral("Courier New")};
    // Rows: a font in the list is kept. A missing one is replaced by the fallback. A name
    // differing only in case counts as the fallback and takes its spelling. A missing fallback is
    // still accepted when the platform reports a fixed-pitch substitute. When neither is found,
    // the parameter font is kept and one warning is shown.
    QTest::newRow("parameter font present") << "Arial" << both << false << "Arial" << false;
    QTest::newRow("parameter font missing") << "Times" << both << false << "Courier New" << false;
    QTest::newRow("case differs") << "courier new" << both << false << "Courier New" << false;
    QTest::newRow("courier by substitute") << "Times" << QStringList{QStringLiteral("Liberation Mono")} << true
                                           << "Courier New" << false;
    QTest::newRow("neither") << "Times" << QStringList{QStringLiteral("Arial")} << false << "Times" << true;
}

void TestFrameStart::fontCheck() {
    QFETCH(QString, parameterFont);
    QFETCH(QStringList, fonts);
    QFETCH(bool, courierSubstitute);
    QFETCH(QString, expected);
    QFETCH(bool, warned);
    TestData data(true);
    std::unique_ptr<NoCourierPlatform> noCourier;
    // Rows without a substitute use NoCourierPlatform. The others keep data.platform and rely on
    // its own fontIsFixedPitch answer. The unique_ptr keeps the replacement alive for the whole
    // test.
    testsupport::RecordingPlatform* machine = &data.platform;
    if (!courierSubstitute) {
        noCourier = std::make_unique<NoCourierPlatform>();
        machine = noCourier.get();
    }
    machine->fonts = fonts;
    editParameters([&](ParametersRecord& r) {
        r.parametersSaved = 1;
        r.printFontName = parameterFont;
    });
    FrameAdapter frame(data);
    // An answer is queued only when a warning is expected; the other rows require that no message
    // appeared at all.
    if (warned) data.responder.answer(1);
    QVERIFY(frame.start());
    QCOMPARE(G.PrinterFontName, expected);
    if (warned) {
        QCOMPARE(data.responder.messages().size(), std::size_t(1));
        QCOMPARE(data.responder.messages()[0].text,
                 QStringLiteral("Prima di effettuare una stampa selezionare il carattere di stampa"));
        QCOMPARE(data.responder.messages()[0].buttons, 64);
        QCOMPARE(data.responder.messages()[0].title, QStringLiteral("ATTENZIONE"));
    } else {
        QVERIFY(data.responder.messages().empty());
    }
}

void TestFrameStart::noPrinterStillStarts() {
    // The PDF printer in the Temp folder stands in for a missing printer.
    TestData data(true);
    // No printer and an empty name. The start must still succeed silently, with the Temp folder in
    // place for the PDF printer.
    data.platform.printerInfo = platform::PrinterInfo{false, QString()};
    FrameAdapter frame(data);
    QVERIFY(frame.start());
    QVERIFY(data.responder.messages().empty());
    QVERIFY(QFileInfo(data.dir() + QStringLiteral("Temp")).isDir());
    QVERIFY(frame.main()->isVisible());
}

void TestFrameStart::noPrinterAndNowhereToPrint() {
    // No printer, and the Temp folder cannot be made (a file has its name):
    // there is nothing to print on and the start ends.
    TestData data(true);
    data.platform.printerInfo = platform::PrinterInfo{false, QString()};
    {
        // The file is closed when this block ends, before the start tries to make a folder with
        // the same name.
        QFile blocker(data.dir() + QStringLiteral("Temp"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    FrameAdapter frame(data);
    frame.registerStandIn(QStringLiteral("SCELTA"), Modality::Modal);
    data.responder.answer(1);
    QVERIFY(!frame.start());
    QCOMPARE(data.responder.texts(), QStringList{QStringLiteral("Stampante non collegata")});
    QCOMPARE(data.responder.messages()[0].buttons, 16);
    QCOMPARE(data.responder.messages()[0].title, QStringLiteral("Tavro"));
    // The start ends before the company choice is shown, and the wait cursor is removed.
    QVERIFY(frame.modalShown().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestFrameStart::companyChoiceThenAgenda_data() {
    // Only 1 opens the agenda; 0 and any other value, such as 2, leave it closed.
    QTest::addColumn<int>("showAgenda");
    QTest::addColumn<bool>("agenda");
    QTest::newRow("agenda asked") << 1 << true;
    QTest::newRow("no agenda") << 0 << false;
    QTest::newRow("other value") << 2 << false;
}

void TestFrameStart::companyChoiceThenAgenda() {
    QFETCH(int, showAgenda);
    QFETCH(bool, agenda);
    TestData data(true);
    editParameters([&](ParametersRecord& r) {
        r.parametersSaved = 1;
        r.showAgendaAtStart = qint16(showAgenda);
    });
    FrameAdapter frame(data);
    frame.registerStandIn(QStringLiteral("SCELTA"), Modality::Modal);
    frame.registerStandIn(QStringLiteral("AGENDA"), Modality::Modeless);
    bool mainShown = false;
    QStringList openDuringChoice;
    // Runs while the choice is modal: it records that the main window is already visible and that
    // the choice is the only open window. This proves the agenda opens only after the choice
    // closes. Closing w ends the modal so that the start can go on.
    frame.onModal(QStringLiteral("SCELTA"), [&](QWidget* w) {
        mainShown = windows::mdiArea() && windows::mdiArea()->window()->isVisible();
        openDuringChoice = frame.openWindows();
        w->close();
    });
    QVERIFY(frame.start());
    QCOMPARE(frame.modalShown(), QStringList{QStringLiteral("SCELTA")});
    QVERIFY(mainShown);
    QCOMPARE(openDuringChoice, QStringList{QStringLiteral("SCELTA")});
    QCOMPARE(frame.openWindows().contains(QStringLiteral("AGENDA")), agenda);
    QVERIFY(!frame.ended());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestFrameStart::companyChoiceClosedEndsTheProgram() {
    TestData data(true);
    editParameters([](ParametersRecord& r) {
        r.parametersSaved = 1;
        r.showAgendaAtStart = 1;
    });
    FrameAdapter frame(data);
    frame.registerStandIn(QStringLiteral("SCELTA"), Modality::Modal);
    frame.registerStandIn(QStringLiteral("AGENDA"), Modality::Modeless);
    // Ending the program from inside the choice must stop the start: it returns false, the agenda
    // is never opened, and no "www" folder is made in the data directory.
    frame.onModal(QStringLiteral("SCELTA"), [](QWidget* w) {
        company::EndProgramAtOnce();
        w->close();
    });
    QVERIFY(!frame.start());
    QVERIFY(frame.ended());
    QVERIFY(!windows::find(QStringLiteral("AGENDA")));
    QVERIFY(!QFileInfo::exists(data.dir() + QStringLiteral("www")));
}

void TestFrameStart::companyChoiceThatCannotLoad() {
    TestData data(true);
    FrameAdapter frame(data);
    // The factory throws LoadError(48) instead of building the window, and the program's message
    // must end with that number in brackets.
    frame.registerWindow(
        QStringLiteral("SCELTA"), []() -> QWidget* { throw windows::LoadError(48); }, Modality::Modal);
    // One answer for the single load error message.
    data.responder.answer(1);
    QVERIFY(!frame.start());
    QVERIFY(frame.ended());
    QCOMPARE(data.responder.messages().size(), std::size_t(1));
    QCOMPARE(data.responder.messages()[0].text,
             QStringLiteral("Impossibile caricare il modulo. Chiudere le finestre aperte e ritentare. (48)"));
    QCOMPARE(data.responder.messages()[0].buttons, 16);
}

// The test class with Q_OBJECT is declared in this .cpp file, so the moc output included on the
// next line must come after it.
TAVRO_QTEST_MAIN(TestFrameStart)
#include "qtest_frame_start.moc"
