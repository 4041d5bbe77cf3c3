// Qt's own dialogs, buttons and standard menus speak Italian: the program
// loads Qt's Italian catalogues at start, and so does every test main.

#include "shared/QtItalian.h"
#include "tests/support/QtTestMain.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

namespace {

// Collects the text of every QPushButton anywhere under the widget, so buttons inside button boxes
// count too; mnemonic ampersands are kept, which is why the expected texts carry them.
QStringList buttonTexts(QWidget* w) {
    QStringList texts;
    for (QPushButton* b : w->findChildren<QPushButton*>()) texts << b->text();
    return texts;
}

}  // namespace

class TestItalian : public QObject {
    Q_OBJECT

private slots:
    void catalogueIsLoaded() {
        // The test main has already loaded the catalogues, so this checks only that the call
        // reports success.
        QVERIFY(LoadQtItalianTranslations(*qApp));
        // A second call adds nothing.
        QVERIFY(LoadQtItalianTranslations(*qApp));
    }

    void dialogsSpeakItalian() {
        // One dialog to check: make builds a fresh dialog that the loop owns and deletes, title is
        // its expected window title.
        struct Case {
            const char* name;
            std::function<QDialog*()> make;
            QString title;
            QStringList buttons;  // each must be among the dialog's buttons
        };
        const Case cases[] = {
            {"colour",
             [] {
                 auto* d = new QColorDialog;
                 // Without the native dialog Qt builds its own widgets, whose texts come from the
                 // loaded catalogues.
                 d->setOption(QColorDialog::DontUseNativeDialog);
                 return d;
             },
             QStringLiteral("Seleziona colore"),
             {QStringLiteral("OK"), QStringLiteral("Annulla"), QStringLiteral("&Aggiungi ai colori personalizzati")}},
            {"file",
             [] {
                 auto* d = new QFileDialog;
                 d->setOption(QFileDialog::DontUseNativeDialog);
                 return d;
             },
             QStringLiteral("Apri"),
             {QStringLiteral("&Apri"), QStringLiteral("Annulla")}},
            {"font",
             [] {
                 auto* d = new QFontDialog;
                 d->setOption(QFontDialog::DontUseNativeDialog);
                 return d;
             },
             QStringLiteral("Seleziona carattere"),
             {QStringLiteral("OK"), QStringLiteral("Annulla")}},
            {"print",
             [] {
                 // QPrintDialog keeps a pointer to the printer, so it is static and outlives the
                 // lambda and the dialog.
                 static QPrinter printer;
                 return new QPrintDialog(&printer);
             },
             QStringLiteral("Stampa"),
             {QStringLiteral("Stam&pa"), QStringLiteral("Annulla")}},
        };
        // On a missing button the failure message gives the case name and every button shown,
        // joined by '|'.
        for (const Case& c : cases) {
            std::unique_ptr<QDialog> d(c.make());
            QCOMPARE(d->windowTitle(), c.title);
            const QStringList shown = buttonTexts(d.get());
            for (const QString& b : c.buttons)
                QVERIFY2(shown.contains(b), qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + shown.join(u'|')));
            // The English "Cancel" must not appear next to the Italian one.
            QVERIFY2(!shown.contains(QStringLiteral("Cancel")), c.name);
        }
    }

    void colourDialogCaptions() {
        QColorDialog d;
        d.setOption(QColorDialog::DontUseNativeDialog);
        QStringList labels;
        for (QLabel* l : d.findChildren<QLabel*>()) labels << l->text();
        QVERIFY2(labels.contains(QStringLiteral("Colori di &base")), qPrintable(labels.join(u'|')));
        QVERIFY(labels.contains(QStringLiteral("&Rosso:")));
        // The box is checked before button() is called on it.
        auto* box = d.findChild<QDialogButtonBox*>();
        QVERIFY(box);
        QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    }

    void standardContextMenuSpeaksItalian() {
        QLineEdit field;
        // The caller owns the menu that createStandardContextMenu returns; the unique_ptr deletes
        // it.
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList items;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) items << a->text().section(u'\t', 0, 0);
        // QCOMPARE on lists also checks the order of the entries.
        QCOMPARE(items, (QStringList{QStringLiteral("Ann&ulla"), QStringLiteral("&Rifai"), QStringLiteral("&Taglia"),
                                     QStringLiteral("&Copia"), QStringLiteral("&Incolla"), QStringLiteral("Elimina"),
                                     QStringLiteral("Seleziona tutto")}));
    }

    // A machine in the C locale: the program's start still makes Qt's own
    // widgets Italian.
    void widgetsSpeakItalianOnAMachineInTheCLocale() {
        // With the default locale set to C, nothing Italian can come from the locale; the texts
        // below must come from the catalogues loaded again here.
        QLocale::setDefault(QLocale::c());
        QVERIFY(LoadQtItalianTranslations(*qApp));

        QCalendarWidget calendar;
        // Shows the page of month 3, so the month button must read "marzo".
        calendar.setCurrentPage(2024, 3);
        auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(month);
        QCOMPARE(month->text(), QStringLiteral("marzo"));
        QStringList months;
        for (QAction* a : month->menu()->actions()) months << a->text();
        // value() gives an empty string if the menu has fewer entries, so a short menu fails the
        // comparison instead of crashing.
        QCOMPARE(months.value(0), QStringLiteral("gennaio"));
        QCOMPARE(months.value(11), QStringLiteral("dicembre"));
        // Day 1 is Monday in QLocale's numbering.
        QCOMPARE(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("lun"));

        // The file dialog's type column names a folder in Italian.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Fatture")));
        QFileDialog d(nullptr, QString(), dir.path());
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setViewMode(QFileDialog::Detail);
        auto* model = d.findChild<QFileSystemModel*>();
        QVERIFY(model);
        QModelIndex folder = model->index(dir.path() + QStringLiteral("/Fatture"));
        // The model reads the folder in the background, so the index and its type text are retried
        // until they appear.
        QTRY_VERIFY(folder.isValid());
        // Column 2 is the file system model's type column.
        QTRY_COMPARE(model->data(folder.siblingAtColumn(2)).toString(), QStringLiteral("Cartella"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
    }

    void standardButtonsSpeakItalian() {
        QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Close);
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Sì"));
        QCOMPARE(box.button(QDialogButtonBox::No)->text(), QStringLiteral("&No"));
        QCOMPARE(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("Chiudi"));
    }
};

TAVRO_QTEST_MAIN(TestItalian)
#include "qtest_italian.moc"
