// The operator's whole road through the real windows: the first start on an
// empty data directory with the trial company, a new company, its data, the
// parameters, the next fiscal year and the choice of that year, then the exit
// and the next start.  After each step the archives and the run's shared
// values are checked as the rest of the program will find them.

#include "app/INFO5.h"
#include "app/MDIForm1.h"
#include "company/CompanyRegister.h"
#include "company/CompanyWindows.h"
#include "company/YearArchives.h"
#include "shared/Catalogue.h"
#include "shared/Counters.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/archive/Records.h"
#include "tests/support/Adapter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QByteArray>
#include <QChar>
#include <QCoreApplication>
#include <QIODevice>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

const QString kTrial = QStringLiteral("Azienda di prova");
const QString kSecondTrial = QStringLiteral("Azienda AAAAAAAAA");
const QString kNew = QStringLiteral("Ferramenta Nicolò S.r.l.");
const QString kRenamed = QStringLiteral("Ferramenta Nicolò & Figli S.r.l.");
// Fixed years, so that neither is the calendar year of any later run: the
// year lists then preselect their last year.
const QString kFirstYear = QStringLiteral("2024");
const QString kNextYear = QStringLiteral("2025");
const QString kRevenue = QStringLiteral("Ricavi vendite");

const QString kRevenueWarning = QStringLiteral(
    "Non risulta registrato il conto al quale imputare i ricavi dall'emissione fatture. Vedi Parametri di gestione. "
    "Questo dato è molto importante per l'emissione di documenti.");
const QString kRevenueMissing =
    QStringLiteral("Non risulta registrato il conto al quale imputare i ricavi dall'emissione fatture");

QString calendarYear() { return QString::number(QDate::currentDate().year()); }

QString yearArchive(const QString& year, const QString& code, const char* arc) {
    return company::CompanyYearArchiveName(year, code, QLatin1String(arc));
}

template <class T> T* need(const FrameAdapter& frame, const QString& window, const char* name) {
    T* c = frame.control<T>(window, QLatin1String(name));
    if (!c) qFatal("%s: no control %s", qPrintable(window), name);
    return c;
}

// ---- what the operator does ----

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// An option button is chosen by a click on its circle.
void choose(QRadioButton* o) { QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2)); }

// Types `text` key by key; a letter beyond ASCII ("ò") comes as the key
// event of a keyboard that has it, carrying the letter as its text.
void type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) QTest::keyClick(w, char(c.unicode()));
        else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces what a field holds: to the end, select back to the start, delete,
// type.  (No Ctrl+A: the simulated key carries the letter as its text, which
// a digits-only field would refuse with a beep.)
void retype(QLineEdit* e, const QString& text) {
    e->setFocus();
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(e, Qt::Key_Backspace);
    type(e, text);
}

// A pick in a list with the arrow keys: every step is a pick, as the
// operator's would be.
bool pick(QComboBox* c, const QString& text) {
    const int target = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (target < 0) return false;
    c->setFocus();
    for (int steps = 0; c->currentIndex() != target && steps <= c->count(); ++steps)
        QTest::keyClick(c, c->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    return c->currentIndex() == target;
}

void showTab(QTabWidget* tabs, const QString& title) {
    QTabBar* bar = tabs->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == title) QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
}

QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

QStringList items(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// A modal window the test drives is closed when the driving stops early, so
// that a failure never leaves the test waiting in its loop.
struct CloseWhenDone {
    QPointer<QWidget> w;
    ~CloseWhenDone() {
        if (w && w->isVisible()) w->close();
    }
};

// ---- what the archives hold ----

template <class R> bool readRecord(const QString& archive, const QString& key, R& r) {
    vmx::commitAll();  // as at the return to the event loop
    vmx::Handle h = 0;
    if (vmx::VmxOpen(archive, 0, 3, h, ArchivePassword()) != vmx::Ok) return false;
    QString found, primary;
    const bool ok = vmx::VmxGet(h, 0, vmx::Find, key, found, primary, r) == vmx::Ok;
    vmx::VmxClose(h);
    return ok;
}

template <class R> QStringList keysOf(const QString& archive) {
    vmx::commitAll();
    QStringList keys;
    vmx::Handle h = 0;
    if (vmx::VmxOpen(archive, 0, 3, h, ArchivePassword()) != vmx::Ok) return keys;
    vmx::VmxBOF(h, 0);
    R r;
    QString found, primary;
    while (vmx::VmxGet(h, 0, vmx::Next, QString(), found, primary, r) == vmx::Ok) keys << primary;
    vmx::VmxClose(h);
    return keys;
}

qint32 counterValue(const QString& year, const QString& code, const QString& key) {
    CounterRecord c;
    return readRecord(yearArchive(year, code, "pr"), key, c) ? c.counterValue : -1;
}

QString counterText(const QString& year, const QString& code, const QString& key) {
    CounterRecord c;
    return readRecord(yearArchive(year, code, "pr"), key, c) ? c.counterText : QStringLiteral("<none>");
}

ParametersRecord readParameters() {
    ParametersRecord r;
    readRecord(G.DataPath + QStringLiteral("param"), QStringLiteral("1"), r);
    return r;
}

QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// The revenue account as the chart window registers it (that window is not
// part of this road): its number drawn from "conto", the account stored
// under it in the open chart.
QString registerRevenueAccount() {
    qint32 number = 0;
    if (DrawNumber(G.pr.handle, QStringLiteral("conto"), 0, 0, number) != 0) return {};
    AccountRecord a;
    a.accountName = kRevenue;
    a.accountKind = QStringLiteral("cc");
    a.accountNature = QStringLiteral("r");
    const QString key = FiveDigits(number);
    if (vmx::VmxPut(G.pc.handle, key, a, vmx::Add) != vmx::Ok) return {};
    vmx::VmxFlush(G.pc.handle);
    return key;
}

}  // namespace

class RoadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FrameAdapter> frame;
    QString revenueAccount;

    // The windows as the program's whole link registers them.
    void registerWindows(FrameAdapter& f) {
        company::RegisterCompanyWindows();
        f.registerWindow(QStringLiteral("INFO5"), [] { return static_cast<QWidget*>(new INFO5); },
                         windows::Modality::Modal);
    }

    int beeps() const { return data->platform.beeps; }

    // The status line and the run's values of the company and year in use.
    void checkCurrent(const QString& code, const QString& year, const QString& name) {
        QCOMPARE(G.CompanyCode, code);
        QCOMPARE(G.FiscalYear, year);
        QCOMPARE(G.DateMaskWithYear, QStringLiteral("__/__/") + year);
        QCOMPARE(G.dataz.rb.companyName, name);
        MDIForm1* m = frame->main();
        QCOMPARE(m->Label2->text(), year);
        QCOMPARE(m->Label2->toolTip(), QStringLiteral("Anno contabile corrente: ") + year);
        QCOMPARE(m->Label4->text(), name);
        // The three archives of the year stay open on that company and year.
        QVERIFY(G.pc.handle != 0 && G.pr.handle != 0 && G.ct.handle != 0);
        QCOMPARE(vmx::nameOf(G.pc.handle), yearArchive(year, code, "pc"));
        QCOMPARE(vmx::nameOf(G.pr.handle), yearArchive(year, code, "pr"));
        QCOMPARE(vmx::nameOf(G.ct.handle), yearArchive(year, code, "ct"));
        QCOMPARE(counterText(year, code, QStringLiteral("versione")), QStringLiteral("7.0.9"));
    }

    void firstStart();
    void createCompany();
    void chooseNewCompany();
    void changeCompanyData();
    void setParameters();
    void openNextYear();
    void chooseNextYear();
    void exitAndStartAgain();

private slots:
    void road();
    // The frame goes before its data directory, also after a failure.
    void cleanup() {
        frame.reset();
        data.reset();
    }
};

void RoadTest::road() {
    firstStart();
    if (QTest::currentTestFailed()) return;
    createCompany();
    if (QTest::currentTestFailed()) return;
    chooseNewCompany();
    if (QTest::currentTestFailed()) return;
    changeCompanyData();
    if (QTest::currentTestFailed()) return;
    setParameters();
    if (QTest::currentTestFailed()) return;
    openNextYear();
    if (QTest::currentTestFailed()) return;
    chooseNextYear();
    if (QTest::currentTestFailed()) return;
    exitAndStartAgain();
}

// A fresh data directory: the start installs the register with the trial
// company and its archives of the calendar year and shows the choice.
void RoadTest::firstStart() {
    data = std::make_unique<TestData>(false);
    QVERIFY(G.CompanyCode.isEmpty());
    frame = std::make_unique<FrameAdapter>(*data);
    registerWindows(*frame);
    QVERIFY(!vmx::archiveExists(data->dir() + QStringLiteral("dataz")));

    const QString year = calendarYear();
    bool choiceLooked = false;
    frame->onModal(QStringLiteral("SCELTA"), [&](QWidget* w) {
        CloseWhenDone done{w};
        QCOMPARE(w->windowTitle(), QStringLiteral("Scelte iniziali"));
        auto* companies = need<QComboBox>(*frame, QStringLiteral("SCELTA"), "Combo1");
        auto* years = need<QComboBox>(*frame, QStringLiteral("SCELTA"), "Combo2");
        QCOMPARE(need<QLabel>(*frame, QStringLiteral("SCELTA"), "Label1")->text(), QStringLiteral("Azienda"));
        QCOMPARE(need<QLabel>(*frame, QStringLiteral("SCELTA"), "Label2")->text(), QStringLiteral("Anno di lavoro"));
        QVERIFY(!need<QPushButton>(*frame, QStringLiteral("SCELTA"), "Command2")->isVisible());
        // The installed register names two companies; no `www` yet, so
        // nothing is preselected.
        QCOMPARE(items(companies), (QStringList{kSecondTrial, kTrial}));
        QCOMPARE(companies->currentText(), QString());
        QCOMPARE(years->count(), 0);
        // The second trial company has no archives: its pick lists no year.
        QVERIFY(pick(companies, kSecondTrial));
        QCOMPARE(years->count(), 0);
        QVERIFY(pick(companies, kTrial));
        QCOMPARE(items(years), QStringList{year});
        QCOMPARE(years->currentText(), year);
        w->grab().save(testsupport::ShotFile(QStringLiteral("road-scelta.png")));
        choiceLooked = true;
        click(need<QPushButton>(*frame, QStringLiteral("SCELTA"), "command1"));
    });
    // The information page: "Non mostrare più in futuro", then "OK".
    frame->onModal(QStringLiteral("INFO5"), [&](QWidget* w) {
        CloseWhenDone done{w};
        click(need<QCheckBox>(*frame, QStringLiteral("INFO5"), "Check1"));
        click(need<QPushButton>(*frame, QStringLiteral("INFO5"), "command1"));
    });
    QVERIFY(frame->start());
    QVERIFY(choiceLooked);
    QCOMPARE(frame->modalShown(), (QStringList{QStringLiteral("SCELTA"), QStringLiteral("INFO5")}));
    QVERIFY(frame->unexpectedMessages().isEmpty());
    // The trial company's chart holds the revenue account the installed
    // parameters name: the first start is quiet.
    QVERIFY(data->responder.messages().empty());
    QCOMPARE(beeps(), 0);

    // The register of the installation: AB and AC named, the rest free.
    QCOMPARE(company::CompanyNames(), (QStringList{kSecondTrial, kTrial}));
    for (const char* arc : {"ct", "pc", "pr", "iv", "ia", "ic", "si", "cc", "mm", "ma"})
        QVERIFY2(vmx::archiveExists(yearArchive(year, QStringLiteral("AB"), arc)), arc);

    checkCurrent(QStringLiteral("AB"), year, kTrial);
    QCOMPARE(G.param.rb.revenueAccountName, kRevenue);
    QCOMPARE(G.InvoiceRevenueAccount, QStringLiteral("00052"));
    QCOMPARE(fileContent(data->dir() + QStringLiteral("sugg6.dat")), QByteArray("n\n"));
    QVERIFY(frame->openWindows().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// "Nuova azienda": a name already registered is refused, then the company is
// made with its archives of its first year; the company in use stays.
void RoadTest::createCompany() {
    data->responder.clear();
    frame->forgetModalShown();
    const int beepsBefore = beeps();
    const QString year = calendarYear();
    data->responder.answer(1);  // "Archivi già creati"

    bool driven = false;
    frame->onModal(QStringLiteral("APRIAZ"), [&](QWidget* w) {
        CloseWhenDone done{w};
        const QString win = QStringLiteral("APRIAZ");
        QCOMPARE(w->windowTitle(), QStringLiteral("Apertura archivi nuova azienda"));
        auto* name = need<QLineEdit>(*frame, win, "text1");
        QCOMPARE(need<QLineEdit>(*frame, win, "text5")->text(), year);  // the calendar year is offered
        retype(name, kTrial);
        retype(need<QLineEdit>(*frame, win, "text2"), QStringLiteral("Via Garibaldi 12"));
        retype(need<QLineEdit>(*frame, win, "text3"), QStringLiteral("Torino"));
        retype(need<QLineEdit>(*frame, win, "text4"), QStringLiteral("01234567890"));
        retype(need<QLineEdit>(*frame, win, "text5"), kFirstYear);
        QCOMPARE(need<QLineEdit>(*frame, win, "text5")->text(), kFirstYear);
        click(need<QPushButton>(*frame, win, "command1"));
        // Refused: the window stays with what was typed.
        QVERIFY(w->isVisible());
        QCOMPARE(name->text(), kTrial);
        QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Archivi già creati")});
        retype(name, kNew);
        click(need<QPushButton>(*frame, win, "command1"));
        QVERIFY(!w->isVisible());
        driven = true;
    });
    QVERIFY(frame->trigger(QStringLiteral("a2")));
    QVERIFY(driven);
    QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("APRIAZ")});
    QVERIFY(frame->unexpectedMessages().isEmpty());
    const auto& m = data->responder.messages();
    QCOMPARE(m.size(), std::size_t(1));
    QCOMPARE(m[0].buttons, 48);
    QCOMPARE(m[0].title, QStringLiteral("Errore"));
    QCOMPARE(beeps(), beepsBefore + 2);

    // The register: the first free slot, AD, holds the company as typed.
    CompanyRecord r;
    QVERIFY(readRecord(data->dir() + QStringLiteral("dataz"), QStringLiteral("AD"), r));
    QCOMPARE(r.companyName, kNew);
    QCOMPARE(r.address, QStringLiteral("Via Garibaldi 12"));
    QCOMPARE(r.city, QStringLiteral("Torino"));
    QCOMPARE(r.vatNumber, QStringLiteral("01234567890"));
    QCOMPARE(r.slotEverUsed, qint16(1));
    QCOMPARE(r.companyActive, qint16(1));
    QCOMPARE(r.companyPassword, QString());
    QCOMPARE(company::CompanyNames(), (QStringList{kSecondTrial, kTrial, kNew}));

    // Its archives of the typed year and of the company, with their first records.
    for (const char* arc : {"ct", "pc", "iv", "ia", "ic", "tt", "si", "sd", "ma", "mm", "xx", "cc", "cx", "sf", "pr"})
        QVERIFY2(vmx::archiveExists(yearArchive(kFirstYear, QStringLiteral("AD"), arc)), arc);
    for (const char* arc : {"ssmod", "ba"})
        QVERIFY2(vmx::archiveExists(company::CompanyArchiveName(QStringLiteral("AD"), QLatin1String(arc))), arc);
    QVERIFY(!vmx::archiveExists(yearArchive(year, QStringLiteral("AD"), "ct")));
    YearControlRecord control;
    QVERIFY(readRecord(yearArchive(kFirstYear, QStringLiteral("AD"), "ct"), QStringLiteral("1"), control));
    VatBalanceRecord balance;
    QVERIFY(readRecord(yearArchive(kFirstYear, QStringLiteral("AD"), "si"), QStringLiteral("1"), balance));
    BankAccountRecord cash;
    QVERIFY(readRecord(yearArchive(kFirstYear, QStringLiteral("AD"), "cc"), QStringLiteral("99999"), cash));
    QCOMPARE(cash.bankAccountName, QStringLiteral("Cassa contante"));
    QCOMPARE(keysOf<CounterRecord>(yearArchive(kFirstYear, QStringLiteral("AD"), "pr")).size(),
             qsizetype(company::NewCompanyCounters().size()));
    QCOMPARE(counterValue(kFirstYear, QStringLiteral("AD"), QStringLiteral("conto")), 50);
    QCOMPARE(counterValue(kFirstYear, QStringLiteral("AD"), QStringLiteral("fv1")), 0);
    QCOMPARE(counterValue(kFirstYear, QStringLiteral("AD"), QStringLiteral("codpag")), 0);
    QCOMPARE(counterText(kFirstYear, QStringLiteral("AD"), QStringLiteral("versione")), QStringLiteral("<none>"));

    // The company in use is still the trial company.
    checkCurrent(QStringLiteral("AB"), year, kTrial);
    QVERIFY(frame->openWindows().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// "Scelta azienda": the new company and its only year.
void RoadTest::chooseNewCompany() {
    data->responder.clear();
    frame->forgetModalShown();
    data->responder.answer(1);  // its chart has no revenue account either

    bool yearArchivesClosed = false;
    bool driven = false;
    frame->onModal(QStringLiteral("SCELTA"), [&](QWidget* w) {
        CloseWhenDone done{w};
        // The menu key closed the year's archives before the choice.
        yearArchivesClosed = G.pc.handle == 0 && G.pr.handle == 0 && G.ct.handle == 0;
        auto* companies = need<QComboBox>(*frame, QStringLiteral("SCELTA"), "Combo1");
        auto* years = need<QComboBox>(*frame, QStringLiteral("SCELTA"), "Combo2");
        QCOMPARE(items(companies), (QStringList{kSecondTrial, kTrial, kNew}));
        QCOMPARE(companies->currentText(), QString());
        QVERIFY(pick(companies, kNew));
        QCOMPARE(items(years), QStringList{kFirstYear});
        QCOMPARE(years->currentText(), kFirstYear);
        click(need<QPushButton>(*frame, QStringLiteral("SCELTA"), "command1"));
        QVERIFY(!w->isVisible());
        driven = true;
    });
    QVERIFY(frame->trigger(QStringLiteral("a1")));
    QVERIFY(driven);
    QVERIFY(yearArchivesClosed);
    // The information page was turned off at the first choice.
    QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("SCELTA")});
    QVERIFY(frame->unexpectedMessages().isEmpty());
    QCOMPARE(data->responder.texts(), QStringList{kRevenueWarning});

    checkCurrent(QStringLiteral("AD"), kFirstYear, kNew);
    QCOMPARE(G.dataz.rb.address, QStringLiteral("Via Garibaldi 12"));
    QCOMPARE(G.InvoiceRevenueAccount, QString());
    QVERIFY(frame->openWindows().isEmpty());
}

// "Dati aziendali": a name another company holds is refused, then the new
// name, address and VAT number are saved and shown at once.
void RoadTest::changeCompanyData() {
    data->responder.clear();
    const int beepsBefore = beeps();
    const QString win = QStringLiteral("REGDATI");
    QVERIFY(frame->trigger(QStringLiteral("a3")));
    QCOMPARE(frame->openWindows(), QStringList{win});
    QWidget* w = frame->window(win);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Variazione dati aziendali"));
    QVERIFY(qobject_cast<QMdiSubWindow*>(w->parentWidget()));  // in the main window's area
    auto* name = need<QLineEdit>(*frame, win, "text1");
    auto* address = need<QLineEdit>(*frame, win, "text2");
    auto* city = need<QLineEdit>(*frame, win, "text3");
    auto* vat = need<QLineEdit>(*frame, win, "text4");
    QCOMPARE(name->text(), kNew);
    QCOMPARE(address->text(), QStringLiteral("Via Garibaldi 12"));
    QCOMPARE(city->text(), QStringLiteral("Torino"));
    QCOMPARE(vat->text(), QStringLiteral("01234567890"));

    data->responder.answer(1);  // "Ragione sociale già registrata"
    retype(name, kTrial);
    click(need<QPushButton>(*frame, win, "command1"));
    QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Ragione sociale già registrata")});
    QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
    QCOMPARE(beeps(), beepsBefore + 2);
    QCOMPARE(frame->openWindows(), QStringList{win});
    QCOMPARE(frame->main()->Label4->text(), kNew);
    QCOMPARE(G.dataz.rb.companyName, kNew);

    retype(name, kRenamed);
    retype(address, QStringLiteral("Via Garibaldi 14"));
    retype(vat, QStringLiteral("09876543210"));
    click(need<QPushButton>(*frame, win, "command1"));
    QCoreApplication::processEvents();
    QVERIFY(frame->openWindows().isEmpty());
    QVERIFY(frame->unexpectedMessages().isEmpty());
    QCOMPARE(data->responder.messages().size(), std::size_t(1));

    CompanyRecord r;
    QVERIFY(readRecord(data->dir() + QStringLiteral("dataz"), QStringLiteral("AD"), r));
    QCOMPARE(r.companyName, kRenamed);
    QCOMPARE(r.address, QStringLiteral("Via Garibaldi 14"));
    QCOMPARE(r.city, QStringLiteral("Torino"));
    QCOMPARE(r.vatNumber, QStringLiteral("09876543210"));
    QCOMPARE(r.slotEverUsed, qint16(1));
    QCOMPARE(r.companyActive, qint16(1));
    QCOMPARE(company::CompanyNames(), (QStringList{kSecondTrial, kTrial, kRenamed}));
    checkCurrent(QStringLiteral("AD"), kFirstYear, kRenamed);
    QCOMPARE(G.dataz.rb.vatNumber, QStringLiteral("09876543210"));
}

// "Parametri" from the tool bar: the installed revenue account is not in the
// new company's chart, so the window warns and "OK" refuses until the chart has the account;
// then the parameters are stored and in force at once.
void RoadTest::setParameters() {
    data->responder.clear();
    const int beepsBefore = beeps();
    const QString win = QStringLiteral("Parges");
    data->responder.answer(1);  // the warning of the opening
    QVERIFY(frame->clickButton(7));
    QCOMPARE(frame->openWindows(), QStringList{win});
    QWidget* w = frame->window(win);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Parametri gestione"));
    QCOMPARE(data->responder.texts(), QStringList{kRevenueMissing});
    QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
    QCOMPARE(beeps(), beepsBefore + 2);
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // What the installation stored shows.
    auto* tabs = need<QTabWidget>(*frame, win, "TabPro1");
    QCOMPARE(tabs->count(), 7);
    QVERIFY(need<QCheckBox>(*frame, win, "Check10")->isChecked());
    QVERIFY(need<QCheckBox>(*frame, win, "Check11")->isChecked());
    QVERIFY(need<QRadioButton>(*frame, win, "Option6")->isChecked());  // "Stile 1"
    QVERIFY(need<QRadioButton>(*frame, win, "Option1")->isChecked());  // no `rr`: "Monoutente"
    QCOMPARE(need<QComboBox>(*frame, win, "Combo77")->currentText(), QStringLiteral("Courier New"));
    QCOMPARE(need<QLineEdit>(*frame, win, "text50")->text(), QStringLiteral("9"));
    QCOMPARE(need<QLineEdit>(*frame, win, "text51")->text(), QStringLiteral("65"));
    QCOMPARE(need<QLineEdit>(*frame, win, "Text30")->text(), kRevenue);
    QWidget* shown = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
    shown->grab().save(testsupport::ShotFile(QStringLiteral("road-parges.png")));

    // The operator's changes, tab by tab.
    retype(need<QLineEdit>(*frame, win, "text800"), QStringLiteral("7"));
    choose(need<QRadioButton>(*frame, win, "Option20"));  // "Stile 3"
    showTab(tabs, QStringLiteral("Stampante"));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Stampante"));
    retype(need<QLineEdit>(*frame, win, "text50"), QStringLiteral("10"));
    retype(need<QLineEdit>(*frame, win, "text51"), QStringLiteral("60"));
    retype(need<QLineEdit>(*frame, win, "text801"), QStringLiteral("15"));
    retype(need<QLineEdit>(*frame, win, "text802"), QStringLiteral("12"));
    choose(need<QRadioButton>(*frame, win, "Option11"));  // "Orientamento orizzontale"
    showTab(tabs, QStringLiteral("Documenti"));
    auto* payment = need<QLineEdit>(*frame, win, "Text16");
    for (const QString& t : {QStringLiteral("Rimessa diretta"), QStringLiteral("Bonifico 30 gg f.m.")}) {
        retype(payment, t);
        click(need<QPushButton>(*frame, win, "command6"));
    }
    QCOMPARE(items(need<QListWidget>(*frame, win, "List2")),
             (QStringList{QStringLiteral("Rimessa diretta"), QStringLiteral("Bonifico 30 gg f.m.")}));
    showTab(tabs, QStringLiteral("Contabile"));

    // "OK" without a revenue account: refused, nothing stored, window open.
    data->responder.answer(1);
    click(need<QPushButton>(*frame, win, "command1"));
    QCOMPARE(data->responder.texts(), (QStringList{kRevenueMissing, kRevenueMissing}));
    QCOMPARE(beeps(), beepsBefore + 4);
    QCOMPARE(frame->openWindows(), QStringList{win});
    QCOMPARE(readParameters().printFontSize, qint16(9));
    QCOMPARE(G.PrinterFontSize, qint16(9));
    QCOMPARE(fileContent(data->dir() + QStringLiteral("rr")), QByteArray("<none>"));

    // The bookkeeper registers the revenue account and names it here.
    revenueAccount = registerRevenueAccount();
    QCOMPARE(revenueAccount, QStringLiteral("00051"));
    auto* revenue = need<QLineEdit>(*frame, win, "Text30");
    retype(revenue, kRevenue);
    click(need<QPushButton>(*frame, win, "command1"));
    QCoreApplication::processEvents();
    QVERIFY(frame->openWindows().isEmpty());
    QCOMPARE(data->responder.messages().size(), std::size_t(2));
    QVERIFY(frame->unexpectedMessages().isEmpty());

    // Stored, read back, and in force.
    const ParametersRecord p = readParameters();
    for (const ParametersRecord* r : {&p, static_cast<const ParametersRecord*>(&G.param.rb)}) {
        QCOMPARE(r->revenueAccountName, kRevenue);
        QCOMPARE(r->printFontName, QStringLiteral("Courier New"));
        QCOMPARE(r->printFontSize, qint16(10));
        QCOMPARE(r->linesPerPage, qint16(60));
        QCOMPARE(r->leftMarginMm, qint16(15));
        QCOMPARE(r->topMarginMm, qint16(12));
        QCOMPARE(r->printOrientation, qint16(1));
        QCOMPARE(r->backupReminderDays, qint16(7));
        QCOMPARE(r->windowBackgroundStyle, 3.0);
        QCOMPARE(r->showToolBar, qint16(1));
        QCOMPARE(r->showStatusBar, qint16(1));
        QCOMPARE(r->documentPaymentTypes[0], QStringLiteral("Rimessa diretta"));
        QCOMPARE(r->documentPaymentTypes[1], QStringLiteral("Bonifico 30 gg f.m."));
        QCOMPARE(r->documentPaymentTypes[2], QString());
        QCOMPARE(r->parametersSaved, 1.0);
    }
    QCOMPARE(G.PrinterFontName, QStringLiteral("Courier New"));
    QCOMPARE(G.PrinterFontSize, qint16(10));
    QCOMPARE(G.PrintLinesPerPage, qint16(60));
    QCOMPARE(G.LeftMarginText, QStringLiteral("15mm"));
    QCOMPARE(G.TopMarginText, QStringLiteral("12mm"));
    QCOMPARE(G.CurrencyMode, qint16(1));
    QCOMPARE(G.InvoiceRevenueAccount, revenueAccount);
    // This workstation's `rr`: single user.
    QCOMPARE(fileContent(data->dir() + QStringLiteral("rr")), QByteArray("mono\r\n"));
    // The main window shows the new style at once; the status line stays.
    MDIForm1* m = frame->main();
    QVERIFY(m->PictureX.toImage() == m->Picture4.toImage());
    QVERIFY(m->XPPanel3->isVisible());
    QVERIFY(m->Picture5->isVisible());
    QCOMPARE(counterValue(kFirstYear, QStringLiteral("AD"), QStringLiteral("conto")), 51);
    checkCurrent(QStringLiteral("AD"), kFirstYear, kRenamed);
}

// "Apertura archivi nuovo anno": the next year with the chart and the
// counters carried; a second run is refused.
void RoadTest::openNextYear() {
    data->responder.clear();
    frame->forgetModalShown();
    const int beepsBefore = beeps();
    int runs = 0;
    frame->onModal(QStringLiteral("APANNO"), [&](QWidget* w) {
        CloseWhenDone done{w};
        QCOMPARE(w->windowTitle(), QStringLiteral("Apertura archivi nuovo anno"));
        QCOMPARE(need<QLabel>(*frame, QStringLiteral("APANNO"), "Label1")->text(),
                 QStringLiteral("Nuovo anno contabile ") + kNextYear);
        click(need<QPushButton>(*frame, QStringLiteral("APANNO"), "command1"));
        QVERIFY(!w->isVisible());
        ++runs;
    });
    QVERIFY(frame->trigger(QStringLiteral("sv1")));
    QCOMPARE(runs, 1);
    QVERIFY(data->responder.messages().empty());
    QVERIFY(frame->unexpectedMessages().isEmpty());
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    const QString ad = QStringLiteral("AD");
    for (const char* arc : {"ct", "pc", "iv", "ia", "ic", "tt", "ma", "mm", "xx", "si", "sd", "sf", "cc", "cx", "pr"})
        QVERIFY2(vmx::archiveExists(yearArchive(kNextYear, ad, arc)), arc);
    YearControlRecord control;
    QVERIFY(readRecord(yearArchive(kNextYear, ad, "ct"), QStringLiteral("1"), control));
    // The chart and the cash account are carried, the counters start again
    // but for "conto".
    AccountRecord account;
    QVERIFY(readRecord(yearArchive(kNextYear, ad, "pc"), revenueAccount, account));
    QCOMPARE(account.accountName, kRevenue);
    QCOMPARE(account.accountKind, QStringLiteral("cc"));
    QCOMPARE(keysOf<AccountRecord>(yearArchive(kNextYear, ad, "pc")), QStringList{revenueAccount});
    BankAccountRecord cash;
    QVERIFY(readRecord(yearArchive(kNextYear, ad, "cc"), QStringLiteral("99999"), cash));
    QCOMPARE(cash.bankAccountName, QStringLiteral("Cassa contante"));
    QCOMPARE(cash.balance, 0.0);
    QCOMPARE(keysOf<CounterRecord>(yearArchive(kNextYear, ad, "pr")).size(),
             qsizetype(company::NewYearCounters().size()));
    QCOMPARE(counterValue(kNextYear, ad, QStringLiteral("conto")), 51);
    QCOMPARE(counterValue(kNextYear, ad, QStringLiteral("ba")), 0);
    QCOMPARE(counterText(kNextYear, ad, QStringLiteral("versione")), QStringLiteral("<none>"));
    // The year in use does not change.
    checkCurrent(ad, kFirstYear, kRenamed);

    // Once more: the year exists.
    data->responder.answer(1);
    QVERIFY(frame->trigger(QStringLiteral("sv1")));
    QCOMPARE(runs, 2);
    QCOMPARE(data->responder.texts(), QStringList{QStringLiteral("Archivi già aperti")});
    QCOMPARE(data->responder.messages()[0].title, QStringLiteral("Errore"));
    QCOMPARE(beeps(), beepsBefore + 2);
    QCOMPARE(keysOf<AccountRecord>(yearArchive(kNextYear, ad, "pc")), QStringList{revenueAccount});
    QCOMPARE(counterValue(kNextYear, ad, QStringLiteral("conto")), 51);
    QVERIFY(frame->openWindows().isEmpty());
    checkCurrent(ad, kFirstYear, kRenamed);
}

// "Scelta azienda" of the renamed company in its next year: the revenue
// account is found there, so no warning.
void RoadTest::chooseNextYear() {
    data->responder.clear();
    frame->forgetModalShown();
    bool driven = false;
    frame->onModal(QStringLiteral("SCELTA"), [&](QWidget* w) {
        CloseWhenDone done{w};
        auto* companies = need<QComboBox>(*frame, QStringLiteral("SCELTA"), "Combo1");
        auto* years = need<QComboBox>(*frame, QStringLiteral("SCELTA"), "Combo2");
        QCOMPARE(items(companies), (QStringList{kSecondTrial, kTrial, kRenamed}));
        QVERIFY(pick(companies, kRenamed));
        QCOMPARE(items(years), (QStringList{kFirstYear, kNextYear}));
        QCOMPARE(years->currentText(), kNextYear);  // the last, the calendar year not being listed
        QVERIFY(pick(years, kFirstYear));
        QVERIFY(pick(years, kNextYear));
        click(need<QPushButton>(*frame, QStringLiteral("SCELTA"), "command1"));
        QVERIFY(!w->isVisible());
        driven = true;
    });
    QVERIFY(frame->trigger(QStringLiteral("a1")));
    QVERIFY(driven);
    QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("SCELTA")});
    QVERIFY(data->responder.messages().empty());
    QVERIFY(frame->unexpectedMessages().isEmpty());

    checkCurrent(QStringLiteral("AD"), kNextYear, kRenamed);
    QCOMPARE(G.InvoiceRevenueAccount, revenueAccount);
    QCOMPARE(G.dataz.rb.address, QStringLiteral("Via Garibaldi 14"));
    QCOMPARE(G.PrinterFontSize, qint16(10));
    // The previous year keeps its own "versione" and counters.
    QCOMPARE(counterText(kFirstYear, QStringLiteral("AD"), QStringLiteral("versione")), QStringLiteral("7.0.9"));
    QVERIFY(frame->openWindows().isEmpty());
}

// The exit (no backup now) writes the company in use to `www`; the next
// start offers that company and its years, and no warning or page.
void RoadTest::exitAndStartAgain() {
    data->responder.clear();
    data->responder.answer(7);  // no backup now
    frame->closeMainWindow();
    QVERIFY(frame->ended());
    QVERIFY(frame->unexpectedMessages().isEmpty());
    QCOMPARE(data->responder.texts(),
             QStringList{QStringLiteral("Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?")});
    QCOMPARE(fileContent(data->dir() + QStringLiteral("www")), (kRenamed + QLatin1Char('\n')).toUtf8());
    frame.reset();

    data->responder.clear();
    frame = std::make_unique<FrameAdapter>(*data, false);
    registerWindows(*frame);
    bool driven = false;
    frame->onModal(QStringLiteral("SCELTA"), [&](QWidget* w) {
        CloseWhenDone done{w};
        auto* companies = need<QComboBox>(*frame, QStringLiteral("SCELTA"), "Combo1");
        auto* years = need<QComboBox>(*frame, QStringLiteral("SCELTA"), "Combo2");
        QCOMPARE(companies->currentText(), kRenamed);
        QCOMPARE(items(years), (QStringList{kFirstYear, kNextYear}));
        QCOMPARE(years->currentText(), kNextYear);
        click(need<QPushButton>(*frame, QStringLiteral("SCELTA"), "command1"));
        driven = true;
    });
    QVERIFY(frame->start());
    QVERIFY(driven);
    QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("SCELTA")});
    QVERIFY(data->responder.messages().empty());
    QVERIFY(frame->unexpectedMessages().isEmpty());
    checkCurrent(QStringLiteral("AD"), kNextYear, kRenamed);
    QCOMPARE(G.InvoiceRevenueAccount, revenueAccount);
    QCOMPARE(G.PrinterFontSize, qint16(10));
    QVERIFY(frame->main()->PictureX.toImage() == frame->main()->Picture4.toImage());
    // No archive call failed along the road: no error log of any company or year.
    QCOMPARE(QDir(data->dir()).entryList({QStringLiteral("*--.isx")}, QDir::Files), QStringList());
}

TAVRO_QTEST_MAIN(RoadTest)
#include "qtest_road.moc"
