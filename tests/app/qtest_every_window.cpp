// Every window of the registry opened as the operator opens it, in a data
// directory with a company and year chosen: where the focus is when it
// shows, where it is placed in the main window's area and which boxes its
// title bar carries.

#include "shared/EntryFields.h"
#include "shared/State.h"
#include "shared/Window.h"
#include "shared/WindowRegistry.h"
#include "tests/support/Adapter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using testsupport::FrameAdapter;
using testsupport::TestData;

namespace {

// The control the focus is in, by its name: the text box of a list box or
// spin box counts as its owner.
QString focusedControl(QWidget* window) {
    QWidget* f = window ? window->focusWidget() : nullptr;
    if (!f) return QStringLiteral("(none)");
    QWidget* p = f->parentWidget();
    if (p && (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))) f = p;
    if (f == window) return QStringLiteral("(window)");
    return f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : f->objectName();
}

struct Opened {
    QString focus;                 // the control with the focus
    bool modal = false;
    QPoint framePos;               // modeless: where its frame stands
    QSize frameSize;
    bool eighthDown = false;       // modeless: placed by the area rule
    QSize areaSize;                // the viewport of the main window's area
    Qt::WindowFlags frameFlags;
    int titleRoom = 0;             // modeless: the room for the caption in its title bar
    int titleWidth = 0;            // and the width the caption needs
    QStringList messages;          // shown while it opened
};

// Opens every window of `names` one after the other in a started frame and
// tells what each showed.
QHash<QString, Opened> openEach(const QStringList& names) {
    QHash<QString, Opened> out;
    TestData data;
    FrameAdapter frame(data);
    if (!frame.start()) qFatal("the frame did not start");
    data.responder.onUnexpected = nullptr;
    QString current;
    data.responder.onMessage = [&](const testsupport::RecordedMessage& m) { out[current].messages << m.text; };
    for (const QString& name : names) {
        current = name;
        frame.onModal(name, [&out, name](QWidget* w) {
            out[name].modal = true;
            out[name].focus = focusedControl(w);
            w->close();
        });
        QWidget* w = windows::open(name);
        QApplication::processEvents();
        if (w && windows::find(name) == w && !out[name].modal) {
            Opened& o = out[name];
            o.focus = focusedControl(w);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
                o.framePos = sub->pos();
                o.frameSize = sub->size();
                o.frameFlags = sub->windowFlags();
                o.areaSize = sub->mdiArea()->viewport()->size();
                QStyleOptionTitleBar bar;
                bar.initFrom(sub);
                bar.text = sub->windowTitle();
                bar.titleBarFlags = sub->windowFlags();
                bar.subControls = QStyle::SC_All;
                bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
                o.titleRoom = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, sub).width();
                QFont font = QApplication::font("QMdiSubWindowTitleBar");
                font.setBold(true);
                o.titleWidth = QFontMetrics(font).horizontalAdvance(sub->windowTitle());
            }
            o.eighthDown = w->property(windows::kPlaceAnEighthDown).toBool();
        } else if (!out[name].modal) {
            out[name].focus = QStringLiteral("(not opened)");
        }
        windows::unloadAll();
        QApplication::processEvents();
    }
    return out;
}

// The windows of the main window, the company and year, and the subsystems
// after them up to the bank; the shared folder chooser is not one of them.
QStringList windowsUnderTest() {
    QStringList names = windows::registeredNames();
    names.removeAll(QStringLiteral("SCANN2"));
    return names;
}


// Where the focus is when each window opens.  The first field in tab order,
// except where a window has no field to type in: then its list, its first
// option button or check box, or nothing (a window of labels and buttons).
QHash<QString, QString> expectedFocus() {
    static const char* const table[] = {
        // the main window's windows and the company
        "ABOUT|(none)", "INFO1|VSView1", "INFO2|(none)", "INFO5|(none)", "PASS|text1", "PASS2|text1", "PASSW|text1",
        "APANNO|(none)", "APRIAZ|text1", "DUPLICA|text1", "NUMERAZ|text1", "Parges|text350", "REGDATI|text1",
        "SCELTA|Combo1",
        // the spreadsheet and its dialogs
        "Foglio|text1", "FOGLIO2|text1", "fogliod1|text1", "fogliod2|text1", "fogliod3|Combo1",
        // chart of accounts; the lookups are lists alone
        "RPC|text1", "VARPC|text7", "vispc|text7", "anpc|text1", "anpc1|(none)", "STPC|Option1", "LISTAPC|TreeView1",
        "STASCHE|text1", "RIEP1|List1", "riep2|text1", "PROGRES|prot", "ricerca1|List1", "ricerca5|List1",
        "ricerca9|List1",
        // customers and suppliers
        "RCLIENTE|text1", "regforn|text1", "VARCLI|text17", "varforn|text17", "VISCLI|text1", "visforn|text1",
        "sps|Check2", "spsforn|Check2", "RUBRICA|XPLV1", "ricerca2|List1", "ricerca3|List1", "ricerca7|List1",
        // VAT codes and registers
        "rtiva|text1", "vistiva|(none)", "STRIV|text2", "STRIA|text2", "STRIC|text40", "RIEPCORR|text1",
        "VARPROT|text1",
        // payment terms and deadlines
        "REGPAG|text1", "TRAPA|(none)", "REGSCA|text1", "REGSCA2|text1", "VARSCA|text1", "VISSCA|text1",
        "STSCAD|text1", "SOLL|text1", "REGPF|text1",
        // registrations
        "mcfv|text1", "mcfv2|text1", "mcfvw|text1", "mcfv2w|text1", "mcco|text1", "mcco2|text1", "mccv|text1",
        "mccv2|text1", "MCFA|text1", "MCFA2|text1", "MCFAW|text1", "MCFAW2|text1", "MCCA|text1", "MCCA2|text1",
        "mcyy|text1", "mcyy2|text1", "ANN|text1", "VISREG|List1",
        // VAT settlement
        "LIQIVA|text1", "LIQIVAXX|text1", "LIQIVA1|(none)", "VIVA|Option1", "REGCRED|text1", "varsi|text1",
        // bank and cash
        "REGCC|text1", "VARCC|Combo1", "VISCC|Combo1", "ANNCC|Combo1", "SITCC|List1", "REGMOVCC|Combo1",
        "REGMVCC2|text1", "ANNMOVCA|text1", "VISMOVCC|Combo1", "VISMOVCA|text1", "STAMOVCC|Combo1",
        "STAMOVCA|text1",
        // fixed assets
        "REGBENE|text1", "VARBENE|text17", "VISBENE|text17", "ANNBENE|text17", "ricercab|List1", "STABENE|text17",
        "AMMBENE|text1", "ANNAMM|text1", "RIEPBENE|text1", "ELENBENE|text2", "PIANOBENE|text17", "DIMISBENE|text17",
        // VAT communication: it opens on its help tab
        "ELENCO|Text1Guida", "ELENCO2|text1", "ELENCO3|text1", "ELENCO4|text1",
        // print layouts
        "REGMOD|Combo1", "SCELTAMO|Combo1(11)", "TRACMOD|text1",
        // positioned layout editors
        "REGVISUAL|text1", "REGMOD2|text1", "REGMOD6|text1",
        // warehouse
        "REGMAG|text1", "VARMAG|text11", "ANNMAG|text1",
        "ricercam|List1", "ricercam2|List1", "REGMOVM|text1", "VISMOVM|text1", "ANNMOVM|text1",
        "REGVEL|text1", "RICMAG|(none)", "ELMAG|Combo1", "REGSM|text1", "REGES|text1", "VARPA|text1",
        // warehouse reports
        "STAINV|text2", "SITMAG|text1", "STASCOR|text2", "STVXART|text1", "STAQXART|text1", "STVXclix|text1", "STAQXFOR|text1", "STAMOVM|text1", "STAXCLI|text1", "STAXper|text2",
        "STAPARM|text2", "STAMOVM2|text1",
        "VARLIST|text3", "STALIST|text1", "AGGLIST|text1", "CALCLIST|text1", "COPIALIS|text1",
        "VISMAG|text1", "ricercam7|text1",
        // document issue
        "EMDOC3|Combo1", "PREDOC|text1",
        // office tools
        "AGENDA|text1",
        // document issue
        "EMDOC|Option1(9)", "REGOFF|text1",
        // document revision
        "ANNDOC|text3", "RISTDOC|text3",
        // document views
        "VISDOC|text3", "VISDOC1|List1",
        "REVDOC|Option1(9)",
        // internal documents
        "DOCDOC|text1", "REVDOCDOC|text1",
        // document lists
        "RIEPDOC|text1", "DOCSOSP|List1", "ELDOC|text2",
        // summary invoicing and the transfer of pending documents
        "RIEP|text1", "TRADOCS|(none)",
        // labels
        "ETIC|Combo1",
        "AGENDA|text1", "SCANN|text1", "SCANN1|text1", "NOTES|RichTextBox2", "NOTES2|RichTextBox1",
        // archive maintenance
        "BACK1|Combo1", "BACK2|text1", "VALL2|List1", "cancella|Combo1", "copiapc|Combo1",
    };
    QHash<QString, QString> out;
    for (const char* row : table) {
        const QString r = QLatin1String(row);
        out.insert(r.section(u'|', 0, 0), r.section(u'|', 1));
    }
    return out;
}

}  // namespace

class TestEveryWindow : public QObject {
    Q_OBJECT

private slots:
    // Pictures of every window, for a person to look at: with TAVRO_SHOTS
    // naming a folder (run under a real X server with "-platform xcb").
    void pictures() {
        const QString folder = qEnvironmentVariable("TAVRO_SHOTS");
        if (folder.isEmpty()) QSKIP("TAVRO_SHOTS names no folder");
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        data.responder.onUnexpected = nullptr;
        frame.main()->setGeometry(0, 0, 1280, 1024);
        testsupport::Settle();
        for (const QString& name : windowsUnderTest()) {
            frame.onModal(name, [name, folder](QWidget* w) {
                testsupport::Settle();
                w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
                w->close();
            });
            QWidget* w = windows::open(name);
            testsupport::Settle();
            if (w && windows::find(name) == w)
                frame.main()->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
            windows::unloadAll();
            testsupport::Settle();
        }
    }

    // Right after the start, with the company and year chosen before it
    // (the installed company, no choice made in the window): the date
    // fields of the entry windows offer the year, day and month are enough.
    void dateFieldsOfferTheYearAfterTheStart_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::newRow("sales invoice") << "mcfv" << "text1";
        QTest::newRow("purchase invoice") << "MCFA" << "text1";
        QTest::newRow("amounts outside VAT") << "mcyy" << "text1";
        QTest::newRow("manual deadline") << "REGSCA" << "text3";
        QTest::newRow("cash movement") << "REGMOVCC" << "text1";
    }
    void dateFieldsOfferTheYearAfterTheStart() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        TestData data;
        G.DateMaskWithYear.clear();
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        QApplication::setActiveWindow(frame.main());
        QVERIFY(QTest::qWaitForWindowActive(frame.main()));
        QWidget* w = windows::open(window);
        QVERIFY(w);
        auto* date = w->findChild<DateField*>(field);
        QVERIFY(date);
        date->setFocus();
        QTRY_VERIFY(date->hasFocus());
        QCOMPARE(date->dateText(), QStringLiteral("__/__/2024"));
        QTest::keyClick(date, Qt::Key_Home);
        QTest::keyClicks(date, QStringLiteral("1503"));
        QCOMPARE(date->dateText(), QStringLiteral("15/03/2024"));
        QVERIFY2(frame.unexpectedMessages().isEmpty(), qPrintable(frame.unexpectedMessages().join(u'|')));
    }

    // Each window opens with the focus where typing belongs: the first field
    // in tab order, never a tab bar, an option button or a list while a
    // field is there.
    void focusAtOpening() {
        const QHash<QString, QString> expected = expectedFocus();
        QStringList wrong;
        for (const QString& name : windowsUnderTest()) {
            if (!expected.contains(name)) wrong << name + QStringLiteral(": not in the table");
            else if (opened().value(name).focus != expected.value(name))
                wrong << name + QStringLiteral(": ") + opened().value(name).focus;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }

    // In the main window's area: centred across, an eighth of the free
    // height down (the reminder letter moves itself near the top).
    void placementInTheArea() {
        QStringList wrong;
        int placed = 0;
        for (const QString& name : windowsUnderTest()) {
            const Opened& o = opened().value(name);
            if (o.modal || !o.eighthDown || name == QLatin1String("SOLL")) continue;
            const QSize free = o.areaSize - o.frameSize;
            const QPoint rule(qMax(0, free.width() / 2), qMax(0, free.height() / 8));
            if (o.framePos != rule) wrong << QStringLiteral("%1 at %2,%3").arg(name).arg(o.framePos.x()).arg(o.framePos.y());
            ++placed;
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
        for (const char* name : {"STRIV", "STRIA", "LIQIVA", "RCLIENTE", "REGPAG"})
            QVERIFY2(opened().value(QLatin1String(name)).eighthDown, name);
        QVERIFY(placed > 50);
    }

    // The title bar's boxes: the chart's structure and the progressive
    // totals have no minimise or maximise box; the other windows have them.
    // The notes have no frame at all.
    void titleBarBoxes() {
        for (const QString& name : windowsUnderTest()) {
            const Opened& o = opened().value(name);
            if (frameless(name)) {
                QVERIFY2(o.frameFlags & Qt::FramelessWindowHint, qPrintable(name));
                continue;
            }
            // The address book states boxes of its own.
            if (o.modal || o.frameSize.isEmpty() || name == QLatin1String("RUBRICA")) continue;
            const bool without = name == QLatin1String("LISTAPC") || name == QLatin1String("PROGRES");
            QVERIFY2(bool(o.frameFlags & Qt::WindowMinimizeButtonHint) != without, qPrintable(name));
            QVERIFY2(bool(o.frameFlags & Qt::WindowMaximizeButtonHint) != without, qPrintable(name));
            QVERIFY2(o.frameFlags & Qt::WindowCloseButtonHint, qPrintable(name));
        }
    }

    // Every caption fits its title bar.
    void captionsFitTheirTitleBars() {
        QStringList cut;
        for (const QString& name : windowsUnderTest()) {
            const Opened& o = opened().value(name);
            if (!o.modal && !frameless(name) && o.titleWidth > o.titleRoom)
                cut << QStringLiteral("%1 (%2 > %3)").arg(name).arg(o.titleWidth).arg(o.titleRoom);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    // The bank account list of the payments holds a name of 30 characters.
    void bankAccountListOfThePaymentsHoldsAWholeName() {
        TestData data;
        FrameAdapter frame(data);
        QVERIFY(frame.start());
        QWidget* w = windows::open(QStringLiteral("REGPF"));
        QVERIFY(w);
        auto* list = w->findChild<QComboBox*>(QStringLiteral("Combo4"));
        QVERIFY(list && list->lineEdit());
        const QString name = QStringLiteral("Banca Popolare dell'Emilia Rom");
        QCOMPARE(name.size(), 30);
        QVERIFY2(list->lineEdit()->width() >= list->lineEdit()->fontMetrics().horizontalAdvance(name),
                 qPrintable(QString::number(list->lineEdit()->width())));
        for (const char* other : {"Option6", "text4", "text5", "Label12"})
            QVERIFY2(!list->geometry().intersects(w->findChild<QWidget*>(QLatin1String(other))->geometry()), other);
    }

private:
    static bool frameless(const QString& name) {
        return name == QLatin1String("NOTES") || name == QLatin1String("NOTES2");
    }
    const QHash<QString, Opened>& opened() {
        static const QHash<QString, Opened> all = openEach(windowsUnderTest());
        return all;
    }
};

TAVRO_QTEST_MAIN(TestEveryWindow)
#include "qtest_every_window.moc"
