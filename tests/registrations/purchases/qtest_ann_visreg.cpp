// The review of the registrations from "b9" and the viewer from "b8a", driven
// through their named controls: the lists of the three registers, the
// revision opened for the registration chosen, and the list made again when
// that revision closes.

#include "registrations/common/Posting.h"
#include "registrations/purchases/ANN.h"
#include "registrations/purchases/VISREG.h"
#include "registrations/sales/mcfv2.h"
#include "shared/ListViews.h"
#include "shared/EntryFields.h"
#include "shared/Numbers.h"
#include "shared/WindowRegistry.h"
#include "shared/records/PurchaseRegisterLine.h"
#include "tests/registrations/RegistrationWindowKit.h"
#include "tests/registrations/sales/SalesRegistrationKit.h"
#include "tests/support/Adapter.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>

using namespace registrations;
using salestest::MakeSalesData;
using namespace registrationtest;

// Each test arms frame->onModal handlers, which run when the named modal window is shown, and then
// triggers a menu command, "b9" or "b8a". The handlers store what they see in locals that are
// compared after trigger returns. A QCOMPARE inside a handler returns only from that lambda.
class AnnVisregTest : public QObject, public WindowKit {
    Q_OBJECT

    QStringList rows(const char* window) {
        // Reads the text of every item in the window's List1, in the order the list shows them.
        QStringList out;
        testsupport::ViewRows list(control<QWidget>(window, "List1"));
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Leaves the date field of ANN as the operator does, with Tab.
    void leaveDate(const QString& date) {
        listReviewFrom(date);
        // Lets the queued events run, so the list rebuilt when the date field is left is filled
        // before anyone reads it.
        QApplication::processEvents();
    }
    // A purchase invoice line of B&B SNC, written as the register holds it.
    void purchaseLine(const QString& key, const QString& number, double taxable) {
        // The protocol "00007" and the registration date 05/03/2024 are what the purchase list
        // shows as "05/03/2024       7". The registration number passed in shows at the end of the
        // row, and key is the key the line is stored under in "ia".
        PurchaseRegisterLine l;
        l.month = QStringLiteral("03");
        l.protocolNumber = QStringLiteral("00007");
        l.supplierInvoiceNumber = QStringLiteral("FT/1");
        l.documentDate = QStringLiteral("01/03/2024");
        l.partyCode = QStringLiteral("00500");
        l.taxableAmount = taxable;
        l.vatCode = QStringLiteral("22");
        // The VAT is the taxable amount at 22 %, rounded to the cent, so a taxable amount of 100
        // gives 22,00 in the row.
        l.vatAmount = RoundCents(taxable * 0.22);
        l.registrationDate = QStringLiteral("05/03/2024");
        l.registerKey = QStringLiteral("2024030500007");
        l.registrationNumber = number;
        Table<PurchaseRegisterLine> ia("ia");
        QCOMPARE(ia.open(), vmx::Ok);
        QCOMPARE(ia.put(key, l, vmx::Add), vmx::Ok);
    }

public:
    // Keeps the windows' registrations in the binary.
    AnnVisregTest() : WindowKit("ANN") {}

private:
    KeepWindows<ANN, VISREG, mcfv2> keep_;

private slots:
    void init() {
        // Every test gets a company year with the sales data, plus supplier B&B SNC under code
        // 00500, which purchaseLine's partyCode refers to.
        QVERIFY(startOnCompanyYear());
        MakeSalesData();
        PutAccount(QStringLiteral("00500"), QStringLiteral("B&B SNC"), QStringLiteral("f"));
        QVERIFY(activateMain());
    }

    void cleanup() { finish(); }

    // A sales invoice with a negative row: that row still opens the invoice's
    // revision, whose "&Elimina" takes it out of the list made again.
    void annOpensTheInvoiceRevisionAndListsAgain() {
        Entry e = salestest::Invoice();
        // The second row is negative, -20 at 22 with VAT -4.4, so the total is 122 - 24.4 = 97.6.
        e.rows[1] = Row("ALTRI RICAVI", -20, "22", -4.4);
        e.total = 97.6;
        const PostingResult posted = Post(e, SalesInvoiceKind());
        QCOMPARE(posted.outcome, PostingResult::Posted);
        purchaseLine(QStringLiteral(" 900"), QStringLiteral("00000900"), 100);

        QStringList opening, purchases, sales, afterRevision;
        QString header, salesHeader, handedOver, revisionCustomer;
        bool emptiedByChoice = false, emptiedOnEntry = false;
        int beepsOnNoRow = -1;
        // For the revision window, the handler records the search text that ANN handed over and
        // the customer it shows, then clicks Command2, the "&Elimina" button. Any other modal
        // window is simply closed.
        frame->onModal(QStringLiteral("mcfv2"), [&](QWidget* w) {
            auto* revision = qobject_cast<mcfv2*>(w);
            handedOver = G.LookupSearchText;
            if (revision) revisionCustomer = revision->text5->text();
            if (revision) revision->Command2->click();
            else w->close();
        });
        frame->onModal(QStringLiteral("ANN"), [&](QWidget* w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Revisione/annullamento registrazioni"));
            QVERIFY(control<QRadioButton>("ANN", "Option1")->isChecked());
            // ANN opens on Option1, the purchase register, with the date 15/03/2024. The purchase
            // line is dated 05/03, so the opening list is empty until the date is moved back.
            QCOMPARE(control<DateField>("ANN", "text1")->dateText(), QStringLiteral("15/03/2024"));
            header = control<QLabel>("ANN", "Label2")->text();
            opening = rows("ANN");
            leaveDate(QStringLiteral("01/03/2024"));
            purchases = rows("ANN");
            w->grab().save(testsupport::ShotFile(QStringLiteral("ann.png")));
            // "&Varia" without a row chosen only beeps.
            const int beeps = data->platform.beeps;
            control<QPushButton>("ANN", "command1")->click();
            beepsOnNoRow = data->platform.beeps - beeps;

            // Choosing Option2, the sales register, must empty the list at once. Going back into
            // the date field must empty it again, before the date is left once more.
            QTest::mouseClick(control<QRadioButton>("ANN", "Option2"), Qt::LeftButton);
            salesHeader = control<QLabel>("ANN", "Label2")->text();
            emptiedByChoice = rows("ANN").isEmpty();
            leaveDate(QStringLiteral("01/03/2024"));
            sales = rows("ANN");
            control<DateField>("ANN", "text1")->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            emptiedOnEntry = rows("ANN").isEmpty();
            leaveDate(QStringLiteral("01/03/2024"));
            testsupport::ViewRows list(control<QWidget>("ANN", "List1"));
            if (list->count() == 2) list->setCurrentRow(1);  // the negative row
            // With the negative row chosen, "&Varia" opens the revision as a nested modal. Once it
            // closes, ANN builds the list again, and it must now be empty.
            control<QPushButton>("ANN", "command1")->click();
            QApplication::processEvents();
            afterRevision = rows("ANN");
            control<QPushButton>("ANN", "Command2")->click();
        });
        QVERIFY(frame->trigger(QStringLiteral("b9")));
        // The nesting shows in the order the modals were shown: ANN first, then mcfv2 inside it.
        QCOMPARE(frame->modalShown(), (QStringList{QStringLiteral("ANN"), QStringLiteral("mcfv2")}));
        QCOMPARE(header, QStringLiteral("Data reg.    Prot. Data fatt.   Descrizione                   Imponibile "
                                        "Cod.iva      Iva  Altri importi"));
        QVERIFY(opening.isEmpty());
        QCOMPARE(purchases, (QStringList{QStringLiteral(
                                "05/03/2024       7 01/03/2024   B&B SNC                           100,00    22       "
                                "22,00                 00000900")}));
        QCOMPARE(beepsOnNoRow, 1);
        QCOMPARE(salesHeader, QStringLiteral("Data reg.   N.fatt.Data fatt.   Descrizione                   Imponibile "
                                             "Cod.iva      Iva  altri importi"));
        QVERIFY(emptiedByChoice);
        QVERIFY(emptiedOnEntry);
        QCOMPARE(sales.size(), 2);
        // Characters 62 to 71 of a sales row are the taxable column, right-aligned in ten
        // characters, so the negative row shows "-20,00" padded on the left.
        QCOMPARE(sales[1].mid(62, 10), QStringLiteral("    -20,00"));
        // The revision receives the registration number of the posted invoice, not anything
        // specific to the row that was clicked.
        QCOMPARE(handedOver, posted.registrationNumber);
        QCOMPARE(revisionCustomer, QStringLiteral("ROSSI SRL"));
        // Deleting through the revision removed the whole invoice: both sales lines are gone from
        // "iv", and the list made again is empty.
        QVERIFY(afterRevision.isEmpty());
        QVERIFY(All<SalesRegisterLine>("iv").empty());
    }

    // A revision not yet in the program opens nothing: a beep, the list stays.
    void annBeepsForARevisionNotThere() {
        purchaseLine(QStringLiteral(" 900"), QStringLiteral("00000900"), 100);
        // With MCFA2 unregistered, choosing the purchase line and pressing "&Varia" can only beep.
        // No second modal is shown, and the list keeps its one row.
        windows::unregisterWindow(QStringLiteral("MCFA2"));
        int beeps = -1;
        QStringList after;
        frame->onModal(QStringLiteral("ANN"), [&](QWidget*) {
            leaveDate(QStringLiteral("01/03/2024"));
            testsupport::ViewRows(control<QWidget>("ANN", "List1")).setCurrentRow(0);
            const int before = data->platform.beeps;
            control<QPushButton>("ANN", "command1")->click();
            beeps = data->platform.beeps - before;
            after = rows("ANN");
            control<QPushButton>("ANN", "Command2")->click();
        });
        QVERIFY(frame->trigger(QStringLiteral("b9")));
        QCOMPARE(frame->modalShown(), QStringList{QStringLiteral("ANN")});
        QCOMPARE(beeps, 1);
        QCOMPARE(after.size(), 1);
    }

    // The viewer lists whole registers, issued sales lines too; the review
    // does not open while it is on the screen.
    void visregListsEveryLineAndKeepsAnnClosed() {
        Entry e = salestest::Invoice();
        QCOMPARE(Post(e, SalesInvoiceKind()).outcome, PostingResult::Posted);
        // A copy of the posted line, with originFlag 2 and its own number and key, stands for an
        // issued line. The viewer must list it next to the posted one.
        SalesRegisterLine issued = All<SalesRegisterLine>("iv").begin()->second;
        issued.originFlag = 2;
        issued.registrationNumber = QStringLiteral("00000777");
        {
            Table<SalesRegisterLine> iv("iv");
            QCOMPARE(iv.open(), vmx::Ok);
            QCOMPARE(iv.put(QStringLiteral(" 777"), issued, vmx::Add), vmx::Ok);
        }
        purchaseLine(QStringLiteral(" 900"), QStringLiteral("00000900"), 100);

        // VISREG opens as an ordinary window, with no register chosen and an empty list. Option2
        // lists both sales lines, Option1 the one purchase line, and Option3 nothing, since no
        // line was written for it.
        QVERIFY(frame->trigger(QStringLiteral("b8a")));
        QWidget* w = frame->window(QStringLiteral("VISREG"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Visualizzazione registrazioni"));
        for (const char* option : {"Option1", "Option2", "Option3"})
            QVERIFY(!control<QRadioButton>("VISREG", option)->isChecked());
        QVERIFY(rows("VISREG").isEmpty());
        QTest::mouseClick(control<QRadioButton>("VISREG", "Option2"), Qt::LeftButton);
        QCOMPARE(rows("VISREG").size(), 2);
        QVERIFY(rows("VISREG")[1].endsWith(QStringLiteral("00000777")));
        QCOMPARE(control<QLabel>("VISREG", "Label2")->text(),
                 QStringLiteral("Data reg.   N.fatt.Data fatt.   Descrizione                   Imponibile Cod.iva      "
                                "Iva  altri importi"));
        QTest::mouseClick(control<QRadioButton>("VISREG", "Option1"), Qt::LeftButton);
        QCOMPARE(rows("VISREG").size(), 1);
        w->grab().save(testsupport::ShotFile(QStringLiteral("visreg.png")));
        QTest::mouseClick(control<QRadioButton>("VISREG", "Option3"), Qt::LeftButton);
        QVERIFY(rows("VISREG").isEmpty());

        // While VISREG is open, "b9" only shows the message that every window must be closed
        // first. It is answered with OK, and no modal opens.
        data->responder.answer(AnswerOk);
        QVERIFY(frame->trigger(QStringLiteral("b9")));
        QCOMPARE(data->responder.texts(),
                 QStringList{QStringLiteral(
                     "Tutte le finestre devono essere chiuse prima di effettuare l'operazione richiesta")});
        QVERIFY(frame->modalShown().isEmpty());
    }

    // A long register is read a page at a time as the list scrolls; lines
    // taken out between two pages are neither shown nor make the rest repeat.
    void visregReadsALongRegisterAPageAtATime() {
        constexpr int kLines = 450;
        {
            Table<PurchaseRegisterLine> ia("ia");
            QCOMPARE(ia.open(), vmx::Ok);
            vmx::Operation op;
            for (int i = 1; i <= kLines; ++i) {
                PurchaseRegisterLine l;
                l.month = QStringLiteral("03");
                l.protocolNumber = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
                l.registrationDate = QStringLiteral("05/03/2024");
                l.documentDate = l.registrationDate;
                l.partyCode = QStringLiteral("00500");
                l.taxableAmount = i;
                l.vatCode = QStringLiteral("22");
                // Three lines share each register position, as the rows of one invoice do.
                l.registerKey = QStringLiteral("20240305") + QStringLiteral("%1").arg((i + 2) / 3, 5, 10, QLatin1Char('0'));
                // The registration number equals i in eight digits, so the listed numbers give
                // both the order and the gaps.
                l.registrationNumber = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
                QCOMPARE(ia.put(QStringLiteral(" %1").arg(i), l, vmx::Add), vmx::Ok);
            }
            QCOMPARE(op.commit(), vmx::Ok);
        }
        QVERIFY(frame->trigger(QStringLiteral("b8a")));
        QTest::mouseClick(control<QRadioButton>("VISREG", "Option1"), Qt::LeftButton);
        auto* view = control<lists::ListView>("VISREG", "List1");
        // Choosing the register reads only the first page: both the rows read and the rows shown
        // equal kDefaultPage.
        QCOMPARE(view->listModel()->rowsRead(), qint64(lists::ListModel::kDefaultPage));
        QCOMPARE(view->count(), lists::ListModel::kDefaultPage);

        // The line the page ended on (shown already) and one not read yet go
        // before the next page; the page ended inside a register position.
        const int last = lists::ListModel::kDefaultPage;
        // Since last is not a multiple of three, the page ends partway through a group of three,
        // and the rest of that position lies on the next page.
        QVERIFY(last % 3 != 0);
        {
            Table<PurchaseRegisterLine> ia("ia");
            QCOMPARE(ia.open(), vmx::Ok);
            // Line last has already been shown, while line last + 2 has not been read yet. Both
            // are removed from the archive before the next page is read.
            QCOMPARE(ia.remove(QStringLiteral(" %1").arg(last)), vmx::Ok);
            QCOMPARE(ia.remove(QStringLiteral(" %1").arg(last + 2)), vmx::Ok);
        }
        // Reading the whole list makes it read the remaining pages. It must show 449 rows: line
        // last stays, because it was shown before it was removed, and line last + 2 is missing.
        const QStringList listed = rows("VISREG");
        QCOMPARE(listed.size(), kLines - 1);
        QStringList expected;
        for (int i = 1; i <= kLines; ++i)
            if (i != last + 2) expected << QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        QStringList numbers;
        // The registration number is taken back out of each row's text and compared with 1 to 450
        // without last + 2, so a repeated row or a wrong order fails.
        for (const QString& row : listed) numbers << registrations::purchases::RegistrationNumberOfRow(row);
        QCOMPARE(numbers, expected);
    }
};

TAVRO_QTEST_MAIN(AnnVisregTest)
#include "qtest_ann_visreg.moc"
