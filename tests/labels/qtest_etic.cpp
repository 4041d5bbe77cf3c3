// The label window driven as an operator drives it: its start state, the
// print checks, the sources, picture and barcode, the layout file, the
// sheets of every source on the printer, the single label, the preview, the
// printer dialog's print to a file, and the barcodes read back from the
// printed dots by a barcode decoder as a shop's scanner reads them.

#include "labels/Barcode.h"
#include "labels/ETIC.h"
#include "labels/LabelLayout.h"
#include "parties/ricerca7.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/WindowRegistry.h"
#include "shared/archive/Vmx.h"
#include "shared/print/PrintDocument.h"
#include "shared/records/AccountRecord.h"
#include "shared/records/ArticleRecord.h"
#include "tests/support/Adapter.h"
#include "tests/support/Interruptions.h"
#include "tests/support/QtTestMain.h"
#include "tests/support/Support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QIODevice>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStringLiteral>
#include <QTest>
#include <memory>
#include <zbar.h>

using testsupport::FrameAdapter;
using testsupport::TestData;

// The recording platform with a font dialog that answers: each call takes
// the front of `textStyleAnswers` as chosen, or is cancelled when none is
// queued.
struct FontAnsweringPlatform : testsupport::RecordingPlatform {
    std::deque<platform::TextStyle> textStyleAnswers;
    bool chooseTextStyle(platform::TextStyle& style) override {
        if (textStyleAnswers.empty()) return false;
        style = textStyleAnswers.front();
        textStyleAnswers.pop_front();
        return true;
    }
};

namespace {

// The label cells of a composed page.
std::vector<print::TableCell> cellsOf(const print::PrintDocument& doc, int page) {
    std::vector<print::TableCell> out;
    for (const print::PageItem& item : doc.page(page).items)
        if (const auto* c = std::get_if<print::TableCell>(&item)) out.push_back(*c);
    return out;
}

// The text of a PDF file.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What a decoder reads on a printed page of black and white dots: every
// symbol it finds, with only EAN-13 enabled, so that a misread shows as a
// number of its own.
QStringList scannedCodes(const QImage& page) {
    using namespace zbar;  // the C interface, which the header puts in a namespace under C++
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    QByteArray dots;
    dots.reserve(qsizetype(grey.width()) * grey.height());
    for (int y = 0; y < grey.height(); ++y)
        dots.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_EAN13, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, unsigned(grey.width()), unsigned(grey.height()));
    zbar_image_set_data(image, dots.constData(), static_cast<unsigned long>(dots.size()), nullptr);
    zbar_scan_image(scanner, image);
    QStringList codes;
    for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
        codes << QString::fromLatin1(zbar_symbol_get_data(s));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return codes;
}

// A barcode printed on a dark sheet, measured in dots: the white it lies
// on is the picture (nothing else on the sheet is white), the bars are
// crossed at a third of its height, above the digits.
struct PrintedSymbol {
    int pictureWidth = 0;
    double module = 0;   // the bars' span over their 95 modules
    int leftBlank = 0;   // white from the picture's edge to the first bar
    int rightBlank = 0;  // white from the last bar to the picture's edge
};

PrintedSymbol measure(const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    int left = grey.width(), right = -1, top = grey.height(), bottom = -1;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (line[x] >= 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    PrintedSymbol m;
    if (right < left) return m;
    m.pictureWidth = right - left + 1;
    const uchar* line = grey.constScanLine(top + (bottom - top) / 3);
    int first = -1, last = -1;
    for (int x = left; x <= right; ++x)
        if (line[x] < 128) {
            if (first < 0) first = x;
            last = x;
        }
    if (first < 0) return m;
    m.module = (last - first + 1) / 95.0;
    m.leftBlank = first - left;
    m.rightBlank = right - last;
    return m;
}

// The first page of a document drawn on a dark sheet as a printer of
// `dpi` prints it, or (not `onPrinterDots`) as the preview and a PDF file
// draw it and a printer of `dpi` then prints it.
QImage printedDots(const print::PrintDocument& doc, int dpi, bool onPrinterDots) {
    const QPageSize paper(QSizeF(doc.page(0).width / 1440.0, doc.page(0).height / 1440.0), QPageSize::Inch);
    return testsupport::PrintedDots(paper, false, dpi, Qt::black,
                                    [&](QPainter& p) { doc.paintPageOnDevice(p, 0, onPrinterDots); });
}

}  // namespace

class EticTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestData> data;
    std::unique_ptr<FontAnsweringPlatform> machine;
    std::unique_ptr<FrameAdapter> frame;
    QTemporaryDir files;
    ETIC* w = nullptr;

    template <class T> T* control(const char* name) {
        T* c = frame->control<T>(QStringLiteral("ETIC"), QLatin1String(name));
        if (!c) qFatal("no control ETIC.%s", name);
        return c;
    }
    QLineEdit* field(const char* name) { return control<QLineEdit>(name); }
    void type(const char* name, const QString& text) {
        QLineEdit* f = field(name);
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    void click(const char* name) { control<QPushButton>(name)->click(); }
    void choose(const char* name) { control<QRadioButton>(name)->click(); }
    QStringList messages() {
        const QStringList t = data->responder.texts();
        data->responder.clear();
        return t;
    }
    void account(const QString& code, const QString& name, const QString& kind, const QString& line2 = QString()) {
        AccountRecord a;
        a.accountName = name;
        a.nameLine2 = line2;
        a.address = QStringLiteral("Via ") + name;
        a.city = QStringLiteral("Torino");
        a.province = QStringLiteral("TO");
        a.postCode = QStringLiteral("10100");
        a.accountKind = kind;
        QCOMPARE(vmx::VmxPut(G.pc.handle, code, a, vmx::Add), qint16(vmx::Ok));
        vmx::VmxFlush(G.pc.handle);
    }
    void article(const QString& code, const QString& description, const QString& barcode) {
        ArticleRecord a;
        a.articleCode = code;
        a.description = description;
        a.barcode = barcode;
        a.vatCode = QStringLiteral("22");
        Table<ArticleRecord> ma("ma");
        QCOMPARE(ma.open(), qint16(vmx::Ok));
        QCOMPARE(ma.put(code, a, vmx::Store), qint16(vmx::Ok));
        QCOMPARE(ma.flush(), qint16(vmx::Ok));
    }
    // A grid of `rows` × `columns` labels of 70 × 35 mm from a 5 mm margin.
    void grid(int rows, int columns) {
        type("text1", QString::number(columns));
        type("text2", QString::number(rows));
        type("text3", QStringLiteral("70"));
        type("text4", QStringLiteral("35"));
        type("text5", QStringLiteral("5"));
        type("text6", QStringLiteral("5"));
    }
    print::PrintDocument& doc() { return *w->document(); }

private slots:
    void initTestCase() {
        windows::registerWindowClass<ETIC>();
        windows::registerWindowClass<ricerca7>();
    }

    void init() {
        data = std::make_unique<TestData>();
        data->responder.onUnexpected = [](const testsupport::RecordedMessage&) {};
        machine = std::make_unique<FontAnsweringPlatform>();  // installs itself
        frame = std::make_unique<FrameAdapter>(*data);
        QVERIFY(frame->start());
        messages();
        QVERIFY(frame->trigger(QStringLiteral("v3a")));
        w = qobject_cast<ETIC*>(frame->window(QStringLiteral("ETIC")));
        QVERIFY(w);
        QApplication::setActiveWindow(frame->main());
        QVERIFY(QTest::qWaitForWindowActive(frame->main()));
        machine->beeps = 0;
    }
    void cleanup() {
        windows::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frame.reset();
        machine.reset();
        data.reset();
    }

    // "Clienti" and "Listino" take a click anywhere in their rectangle, also
    // in the room their layout leaves beyond the caption.
    void aClickBeyondTheCaptionReachesTheBox() {
        auto* tabs = control<QTabWidget>("TabPro1");
        const struct {
            const char* name;
            int tab;
        } cases[] = {{"Option2", 0}, {"Check11", 3}};
        for (const auto& c : cases) {
            tabs->setCurrentIndex(c.tab);
            auto* b = control<QAbstractButton>(c.name);
            QTRY_VERIFY(b->isVisible());
            const int captionEnd = 24 + b->fontMetrics().horizontalAdvance(b->text());
            const QPoint beyond(b->width() - 3, b->height() / 2);
            QVERIFY2(beyond.x() > captionEnd, c.name);
            const bool before = b->isChecked();
            QTest::mouseClick(b, Qt::LeftButton, {}, beyond);
            QVERIFY2(b->isChecked() != before, c.name);
        }
        QVERIFY(!control<QRadioButton>("Option1")->isChecked());
    }

    void opensWithItsStartState() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Etichette"));
        auto* tabs = control<QTabWidget>("TabPro1");
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
        QCOMPARE(captions, (QStringList{"Etichette", "Immagine", "Cod. barre", "Magazzino", "Clienti/Fornitori",
                                        "Anteprima"}));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(control<QRadioButton>("Option8")->isChecked());
        QVERIFY(!field("text25")->isEnabled());
        QCOMPARE(field("text3")->text(), QStringLiteral("0,0"));
        QCOMPARE(field("text6")->text(), QStringLiteral("0,0"));
        QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Courier New  10"));
        QCOMPARE(control<QComboBox>("Combo1")->currentText(), QStringLiteral("centrato a sinistra"));
        QCOMPARE(control<QComboBox>("Combo2")->currentIndex(), 0);
        QCOMPARE(control<QComboBox>("combo3")->count(), 9);
        QCOMPARE(control<QComboBox>("Combo4")->count(), 50);
        QCOMPARE(control<QComboBox>("Combo4")->currentText(), QStringLiteral(" 1"));
        QCOMPARE(field("text50")->text(), QStringLiteral("123456789012"));
        QCOMPARE(control<QLabel>("Label100")->text(), QStringLiteral("8"));
        QVERIFY(control<QCheckBox>("Check3")->isChecked());
        QVERIFY(!control<QCheckBox>("check1")->isChecked());
        QVERIFY(!control<QCheckBox>("check2")->isChecked());
        QVERIFY(control<QCheckBox>("Check7")->isChecked());
        QVERIFY(control<QCheckBox>("Check8")->isChecked());
        QVERIFY(!control<QCheckBox>("Check9")->isChecked());
        QVERIFY(!control<QCheckBox>("Check11")->isChecked());
        QVERIFY(control<QRadioButton>("Option1")->isChecked());
        QVERIFY(control<QRadioButton>("Option6")->isChecked());
        QVERIFY(!control<QRadioButton>("Option7")->isEnabled());
        QCOMPARE(control<QLabel>("Label13")->text(), QStringLiteral("Numero totale:"));
        QVERIFY(!control<QFrame>("Image5")->isVisibleTo(w));
        QCOMPARE(control<QLabel>("Label39")->text(), QStringLiteral("ATTENZIONE: DEVE ESSERE IN PRIMO PIANO LA SCHEDA ANTEPRIMA"));
        QCOMPARE(control<QSpinBox>("Spin5")->value(), 25);
        QCOMPARE(control<QSpinBox>("Spin1")->minimum(), 735);
        QCOMPARE(control<QSpinBox>("Spin2")->maximum(), 8115);
        // The barcode keeps its own size until a spin moves.
        auto* bar = control<labels::Barcode>("Barcode");
        QCOMPARE(bar->look().widthTwips, 1635);
        QCOMPARE(control<QSpinBox>("Spin4")->maximum(), 13);
        control<QSpinBox>("Spin2")->setValue(3265);
        QCOMPARE(bar->look().widthTwips, 3265);
        QCOMPARE(control<labels::Barcode>("Barcode2")->look().widthTwips, 3265);
        QCOMPARE(control<QSpinBox>("Spin4")->maximum(), 27);
        QCOMPARE(frame->control<QTableView>(QStringLiteral("ETIC"), QStringLiteral("Grid1"))->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Descrizione"));
    }

    void printChecksInTheirOrder() {
        // A count of 0 for the typed labels refuses without a word.
        click("Command4");
        QVERIFY(messages().isEmpty());
        QCOMPARE(machine->beeps, 0);
        choose("Option11");
        QVERIFY(field("text25")->isEnabled());
        type("text7", QStringLiteral("5"));
        click("Command4");
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stato inserita l'altezza del foglio personalizzato")});
        QCOMPARE(data->responder.messages().size(), size_t(0));
        type("text25", QStringLiteral("250"));
        click("Command4");
        const auto& m = data->responder.messages();
        QCOMPARE(m.size(), size_t(1));
        QCOMPARE(m[0].text, QStringLiteral("Non è stato inserito il numero di colonne"));
        QCOMPARE(m[0].buttons, 48);
        QCOMPARE(m[0].title, QString());
        messages();
        type("text1", QStringLiteral("3"));
        click("Command4");
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stato inserito il numero di righe")});
        QCOMPARE(machine->beeps, 6);  // each refusal beeps, and so does its message
        // A4 clears the custom height.
        choose("Option8");
        QCOMPARE(field("text25")->text(), QStringLiteral("0"));
        QVERIFY(!field("text25")->isEnabled());
        // The single label asks for its row first.
        choose("Option12");
        field("text1")->clear();
        click("Command4");
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stata inserita la posizione della riga")});
        type("text200", QStringLiteral("1"));
        click("Command4");
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stata inserita la posizione della colonna")});
        // Customers without a count: nothing; articles go on to the checks.
        choose("Option2");
        field("text7")->clear();
        click("Command4");
        QVERIFY(messages().isEmpty());
        choose("Option5");
        field("text7")->clear();
        click("Command4");
        QCOMPARE(messages(), QStringList{QStringLiteral("Non è stato inserito il numero di colonne")});
        QVERIFY(machine->prints.empty());
    }

    void eachSourceSetsTheWindow() {
        type("testo1", QStringLiteral("Ditta"));
        choose("Option2");
        QVERIFY(!field("testo1")->isEnabled());
        QCOMPARE(field("testo1")->text(), QStringLiteral("Ditta"));
        QCOMPARE(field("text7")->text(), QStringLiteral("1"));
        QCOMPARE(control<QLabel>("Label13")->text(), QStringLiteral("Numero per cliente:"));
        QVERIFY(control<QRadioButton>("Option7")->isChecked());
        QVERIFY(!control<QRadioButton>("Option6")->isEnabled());
        choose("Option3");
        QCOMPARE(control<QLabel>("Label13")->text(), QStringLiteral("Numero per fornitore:"));
        choose("Option5");
        QCOMPARE(control<QLabel>("Label13")->text(), QStringLiteral("Numero per articolo:"));
        QVERIFY(!field("testo3")->isEnabled());
        choose("Option12");
        QVERIFY(field("testo1")->isEnabled());
        QVERIFY(control<QFrame>("Image5")->isVisibleTo(w));
        QVERIFY(!control<QFrame>("Image4")->isVisibleTo(w));
        QCOMPARE(control<QLabel>("Label13")->text(), QStringLiteral("Numero per articolo:"));
        choose("Option1");
        QVERIFY(field("testo1")->isEnabled());
        QCOMPARE(field("text7")->text(), QStringLiteral("1"));
        QVERIFY(control<QRadioButton>("Option6")->isChecked());
        QVERIFY(!control<QRadioButton>("Option7")->isEnabled());
        QVERIFY(control<QFrame>("Image4")->isVisibleTo(w));
        QCOMPARE(control<QLabel>("Label13")->text(), QStringLiteral("Numero totale:"));
    }

    void pictureAndBarcodeExcludeEachOther() {
        auto* picture = control<QCheckBox>("check1");
        auto* barcode = control<QCheckBox>("check2");
        picture->click();
        QVERIFY(picture->isChecked());
        QVERIFY(!barcode->isChecked());
        QVERIFY(!barcode->isEnabled());
        picture->click();
        QVERIFY(barcode->isEnabled());
        QVERIFY(!barcode->isChecked());
        barcode->click();
        QVERIFY(barcode->isChecked());
        QVERIFY(!picture->isEnabled());
        // Set by the program (a layout, a test) the same holds.
        barcode->setChecked(false);
        picture->setChecked(true);
        QVERIFY(!barcode->isChecked());
        QVERIFY(!barcode->isEnabled());
        QVERIFY(!w->layout().barcodeOn);
    }

    void aPositionBeyondTheSheetIsRefused() {
        choose("Option12");
        type("text2", QStringLiteral("5"));
        type("text200", QStringLiteral("7"));
        field("text201")->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(field("text200")->text(), QStringLiteral("0"));
        QVERIFY(field("text200")->hasFocus());
        QCOMPARE(machine->beeps, 1);
        QVERIFY(messages().isEmpty());
        // Lowered after the position was accepted: refused again at "Stampa".
        type("text1", QStringLiteral("4"));
        type("text200", QStringLiteral("4"));
        type("text201", QStringLiteral("4"));
        type("text2", QStringLiteral("3"));
        click("Command4");
        QCOMPARE(field("text200")->text(), QStringLiteral("0"));
        QVERIFY(messages().isEmpty());
        QVERIFY(machine->prints.empty());
    }

    void theGridEditorTakesDigitsOnly() {
        article(QStringLiteral("A1"), QStringLiteral("Vite"), QString());
        article(QStringLiteral("B2"), QStringLiteral("Dado"), QString());
        choose("Option5");
        type("text7", QStringLiteral("2"));
        click("Command7");
        auto* grid = control<QTableView>("Grid1");
        auto* model = w->gridModel();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("2"));
        QCOMPARE(model->data(model->index(1, 1)).toString(), QStringLiteral("B2"));
        control<QTabWidget>("TabPro1")->setCurrentIndex(3);
        grid->setFocus();
        grid->setCurrentIndex(model->index(0, 0));
        auto* editor = field("TxtEdit");
        QTest::keyClick(grid, Qt::Key_A);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("a"));
        QTest::keyClick(editor, Qt::Key_B);
        QCOMPARE(editor->text(), QStringLiteral("a"));
        QCOMPARE(machine->beeps, 1);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_1);
        QTest::keyClick(editor, Qt::Key_2);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(machine->beeps, 2);  // Enter is refused as a character
        QVERIFY(!editor->isVisible());
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("12"));
        // Esc drops what was typed.
        QTest::keyClick(grid, Qt::Key_5);
        QCOMPARE(editor->text(), QStringLiteral("5"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!editor->isVisible());
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("12"));
        // Down commits and moves; on the last row it stays.
        QTest::keyClick(grid, Qt::Key_7);
        QTest::keyClick(editor, Qt::Key_Down);
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("7"));
        QCOMPARE(grid->currentIndex().row(), 1);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(editor->text(), QStringLiteral("2"));
        QTest::keyClick(editor, Qt::Key_3);
        QTest::keyClick(editor, Qt::Key_Down);
        QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("23"));
        QCOMPARE(grid->currentIndex().row(), 1);
        // Other columns take no keys.
        grid->setCurrentIndex(model->index(0, 1));
        QTest::keyClick(grid, Qt::Key_9);
        QVERIFY(!editor->isVisible());
    }

    // A count being typed in the grid's editor, then a message, the edit
    // pop-up menu or another window: the editor is still over its cell with
    // the digits typed, and takes the next ones; the cell takes them when
    // the editor is closed.
    void theGridEditorSurvivesAnInterruption_data() { testsupport::InterruptionRows(); }
    void theGridEditorSurvivesAnInterruption() {
        QFETCH(int, interruption);
        article(QStringLiteral("A1"), QStringLiteral("Vite"), QString());
        choose("Option5");
        type("text7", QStringLiteral("2"));
        click("Command7");
        auto* grid = control<QTableView>("Grid1");
        control<QTabWidget>("TabPro1")->setCurrentIndex(3);
        grid->setFocus();
        grid->setCurrentIndex(w->gridModel()->index(0, 0));
        auto* editor = field("TxtEdit");
        QTest::keyClick(grid, Qt::Key_1);
        QVERIFY(editor->hasFocus());
        QVERIFY(testsupport::Interrupt(testsupport::Interruption(interruption), editor, *frame, data->responder));
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->text(), QStringLiteral("1"));
        QCOMPARE(editor->cursorPosition(), 1);
        QTest::keyClick(editor, Qt::Key_2);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(w->gridModel()->data(w->gridModel()->index(0, 0)).toString(), QStringLiteral("12"));
    }

    void thePartyListSelectsAndDeselects() {
        account(QStringLiteral("00060"), QStringLiteral("Rossi"), QStringLiteral("c"));
        account(QStringLiteral("00061"), QStringLiteral("Bianchi & C."), QStringLiteral("c"), QStringLiteral("Srl"));
        account(QStringLiteral("00062"), QStringLiteral("Verdi"), QStringLiteral("f"));
        account(QStringLiteral("00063"), QStringLiteral("Neri"), QStringLiteral("f"));
        choose("Option2");
        auto* list = control<QListWidget>("List1");
        QCOMPARE(list->count(), 2);
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("Bianchi & C.")));
        QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("00061"));
        QCOMPARE(list->selectedItems().size(), 2);
        click("command6");
        QCOMPARE(list->selectedItems().size(), 0);
        QCOMPARE(control<QPushButton>("command6")->text(), QStringLiteral("Seleziona tutto"));
        click("command6");
        QCOMPARE(list->selectedItems().size(), 2);
        click("command6");
        // A new list comes all selected; the button keeps its caption.
        choose("Option3");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->selectedItems().size(), 2);
        QCOMPARE(control<QPushButton>("command6")->text(), QStringLiteral("Seleziona tutto"));
        // Customers again, one chosen, two labels each, on a 2 × 2 sheet.
        choose("Option2");
        click("command6");
        click("command6");
        list->item(0)->setSelected(true);
        grid(2, 2);
        type("text7", QStringLiteral("2"));
        click("Command4");
        QCOMPARE(machine->prints.size(), size_t(1));
        QCOMPARE(doc().pageCount(), 1);
        const auto cells = cellsOf(doc(), 0);
        QCOMPARE(cells.size(), size_t(2));
        QCOMPARE(cells[0].text, QStringLiteral("Bianchi & C.\rSrl\rVia Bianchi & C.\r10100 Torino TO"));
        QCOMPARE(cells[1].text, cells[0].text);
        QCOMPARE(cells[1].borders, unsigned(print::BorderNone));
        // No party chosen: nothing goes to the printer.
        list->clearSelection();
        click("Command4");
        QCOMPARE(machine->prints.size(), size_t(1));
    }

    void aSheetOfItsOwnHeightGoesToThePrinterAtThatHeight() {
        grid(2, 2);
        type("text7", QStringLiteral("1"));
        choose("Option10");  // 12 inches
        click("Command4");
        QCOMPARE(machine->prints.size(), size_t(1));
        QCOMPARE(machine->prints.back().paperHeightTwips, 12.0 * 1440);
        choose("Option8");
        click("Command4");
        QCOMPARE(machine->prints.size(), size_t(2));
        QVERIFY(std::abs(machine->prints.back().paperHeightTwips - 297 * 56.7) < 1);  // A4's
    }

    void f5FillsTheTypedLinesFromAParty() {
        account(QStringLiteral("00062"), QStringLiteral("Verdi"), QStringLiteral("f"), QStringLiteral("e Figli"));
        frame->onModal(QStringLiteral("ricerca7"), [](QWidget* list) {
            G.LookupResult = QStringLiteral("Verdi");
            list->close();
        });
        type("testo5", QStringLiteral("resta"));
        type("testo1", QStringLiteral("Ver"));
        QTest::keyClick(field("testo1"), Qt::Key_F5);
        QCOMPARE(G.LookupSearchText, QStringLiteral("Ver"));
        QCOMPARE(field("testo1")->text(), QStringLiteral("Verdi"));
        QCOMPARE(field("testo2")->text(), QStringLiteral("e Figli"));
        QCOMPARE(field("testo3")->text(), QStringLiteral("Via Verdi"));
        QCOMPARE(field("testo4")->text(), QStringLiteral("10100 Torino"));
        QCOMPARE(field("testo5")->text(), QStringLiteral("resta"));
        frame->onModal(QStringLiteral("ricerca7"), [](QWidget* list) { list->close(); });
        QTest::keyClick(field("testo1"), Qt::Key_F5);
        QCOMPARE(field("testo1")->text(), QString());
    }

    // The first line fills the others from the party it names when it is
    // left, not when a message or the edit pop-up menu interrupts the
    // typing: the name stays as typed, the cursor after it, the other lines
    // as they were.
    void theLinesAreFilledWhenTheFirstIsLeftNotThroughAnInterruption_data() { testsupport::InterruptionRows(); }
    void theLinesAreFilledWhenTheFirstIsLeftNotThroughAnInterruption() {
        QFETCH(int, interruption);
        account(QStringLiteral("00062"), QStringLiteral("Verdi"), QStringLiteral("f"), QStringLiteral("e Figli"));
        type("testo2", QStringLiteral("resta"));
        type("testo1", QStringLiteral("Verdi"));
        QVERIFY(testsupport::Interrupt(testsupport::Interruption(interruption), field("testo1"), *frame,
                                       data->responder));
        QCOMPARE(field("testo1")->text(), QStringLiteral("Verdi"));
        QCOMPARE(field("testo1")->cursorPosition(), 5);
        QCOMPARE(field("testo2")->text(), QStringLiteral("resta"));
        QCOMPARE(field("testo3")->text(), QString());
        QTest::keyClick(field("testo1"), Qt::Key_Tab);
        QCOMPARE(field("testo2")->text(), QStringLiteral("e Figli"));
        QCOMPARE(field("testo3")->text(), QStringLiteral("Via Verdi"));
    }

    void aLayoutIsSavedAndReopened() {
        choose("Option11");
        type("text25", QStringLiteral("150"));
        grid(8, 3);
        type("text3", QStringLiteral("62,5"));
        // Bold and underlined: the first and the fourth style line.
        machine->textStyleAnswers.push_back({QStringLiteral("Arial"), 10.5, true, false, true, false, 0});
        click("command1");
        QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Arial  10.5"));
        control<QComboBox>("Combo1")->setCurrentIndex(7);
        control<QComboBox>("Combo2")->setCurrentIndex(8);
        type("testo1", QStringLiteral("Ditta Rossi"));
        type("testo2", QStringLiteral("Via Roma, 12"));
        type("testo4", QStringLiteral("20100 Milano"));
        field("testo5")->setText(QStringLiteral("È già"));
        const QString path = files.filePath(QStringLiteral("fogli"));
        machine->fileAnswers.push_back(path);
        click("Command2");
        QFile f(path + QStringLiteral(".eti"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("4\r\n 150\r\n 3 \r\n 8 \r\n 625 \r\n 350 \r\n 50 \r\n 50 \r\nArial\r\n 10,5 \r\n"
                                         "True\r\nFalse\r\nFalse\r\nTrue\r\n 7 \r\n\r\n 8 \r\n"
                                         "Ditta Rossi\r\nVia Roma, 12\r\n\r\n20100 Milano\r\n\xC8 gi\xE0\r\n"));
        f.close();
        // Everything changed, then the file opened again.
        choose("Option8");
        grid(2, 2);
        machine->textStyleAnswers.push_back({QStringLiteral("Courier New"), 12, false, false, false, false, 0});
        click("command1");
        control<QComboBox>("Combo1")->setCurrentIndex(0);
        for (const char* t : {"testo1", "testo2", "testo3", "testo4", "testo5"}) field(t)->clear();
        machine->fileAnswers.push_back(path + QStringLiteral(".eti"));
        click("Command3");
        QVERIFY(control<QRadioButton>("Option11")->isChecked());
        QCOMPARE(field("text25")->text(), QStringLiteral("150"));
        QCOMPARE(field("text1")->text(), QStringLiteral("3"));
        QCOMPARE(field("text2")->text(), QStringLiteral("8"));
        QCOMPARE(field("text3")->text(), QStringLiteral("62,5"));
        QCOMPARE(field("text4")->text(), QStringLiteral("35,0"));
        QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Arial  10.5"));
        QCOMPARE(control<QComboBox>("Combo1")->currentIndex(), 7);
        QCOMPARE(field("testo2")->text(), QStringLiteral("Via Roma, 12"));
        QCOMPARE(field("testo5")->text(), QStringLiteral("È già"));
        const labels::LabelLayout l = w->layout();
        QCOMPARE(l.fontStyleFlags, (std::array<bool, 4>{true, false, false, true}));
        QVERIFY(messages().isEmpty());
        // A cancelled dialog changes nothing.
        click("Command3");
        QCOMPARE(field("text1")->text(), QStringLiteral("3"));
    }

    void aPictureChoiceCancelledAfterAnotherDialogKeepsThePicture() {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString picture = files.filePath(QStringLiteral("logo.bmp"));
        QVERIFY(image.save(picture));
        machine->fileAnswers.push_back(picture);
        click("XPButton201");
        QCOMPARE(field("text20")->text(), picture);
        QVERIFY(!w->picture().isNull());
        click("XPButton201");  // cancelled in a fresh window: emptied
        QCOMPARE(field("text20")->text(), QString());
        QVERIFY(w->picture().isNull());
        machine->fileAnswers.push_back(picture);
        click("XPButton201");
        click("command1");  // the font dialog, cancelled
        click("XPButton201");
        QCOMPARE(field("text20")->text(), picture);
        QVERIFY(!w->picture().isNull());
    }

    void typedLabelsFillTheirSheets() {
        grid(2, 4);
        type("testo1", QStringLiteral("Uno"));
        type("testo3", QStringLiteral("Tre"));
        type("text7", QStringLiteral("9"));
        click("Command4");
        QCOMPARE(machine->prints.size(), size_t(1));
        QCOMPARE(machine->prints[0].pages, 2);
        QCOMPARE(doc().pageCount(), 2);
        const auto first = cellsOf(doc(), 0), second = cellsOf(doc(), 1);
        QCOMPARE(first.size(), size_t(8));
        QCOMPARE(second.size(), size_t(1));
        QCOMPARE(first[0].text, QStringLiteral("Uno\r\rTre\r\r"));
        // Row 2, column 3 of the first sheet; the label of the second sheet
        // at row 1, column 1.
        QCOMPARE(first[6].x, 5 * 56.7 + 2 * 70 * 56.7);
        QCOMPARE(first[6].y, 5 * 56.7 + 35 * 56.7);
        QCOMPARE(second[0].x, 5 * 56.7);
        QCOMPARE(second[0].y, 5 * 56.7);
        QCOMPARE(first[0].width, 3969.0);
        QCOMPARE(doc().page(0).height, 16839.9);
        QVERIFY(first[0].picture == nullptr);
        QCOMPARE(first[0].valign, print::CellVAlign::Middle);  // "centrato a sinistra"
        QCOMPARE(first[0].align, print::CellAlign::Left);
        // Eight exactly: one sheet.
        type("text7", QStringLiteral("8"));
        click("Command4");
        QCOMPARE(doc().pageCount(), 1);
        // The printer dialog cancelled: nothing printed.
        machine->printerDialogAccepts = false;
        click("Command4");
        QCOMPARE(machine->prints.size(), size_t(2));
    }

    void barcodesFollowTheTypedCodeAndEachArticle() {
        article(QStringLiteral("A1"), QStringLiteral("Vite"), QStringLiteral("8001234567895"));
        article(QStringLiteral("B2"), QStringLiteral("Dado"), QString());
        article(QStringLiteral("C3"), QStringLiteral("Bullone"), QStringLiteral("4006381333931"));
        grid(3, 3);
        control<QCheckBox>("check2")->click();
        control<QComboBox>("combo3")->setCurrentIndex(5);
        type("text7", QStringLiteral("2"));
        click("Command4");
        auto cells = cellsOf(doc(), 0);
        QCOMPARE(cells.size(), size_t(2));
        auto code = [](const print::TableCell& c) {
            auto* b = dynamic_cast<const labels::BarcodePicture*>(c.picture.get());
            return b ? b->look().code : QStringLiteral("(none)");
        };
        QCOMPARE(code(cells[0]), QStringLiteral("123456789012"));
        QCOMPARE(cells[0].pictureAlign, print::CellAlign::Right);
        QCOMPARE(cells[0].pictureVAlign, print::CellVAlign::Bottom);

        choose("Option5");
        click("Command7");
        type("text7", QStringLiteral("1"));
        click("Command4");
        cells = cellsOf(doc(), 0);
        // A stored EAN-13 whose last digit is not its check digit gets no
        // barcode (it would print and scan as another number); a right one
        // prints the digits stored, under its label's text lines.
        QCOMPARE(cells.size(), size_t(4));
        QCOMPARE(cells[0].text, QStringLiteral("A1\rVite\r"));
        QCOMPARE(code(cells[0]), QStringLiteral("(none)"));
        QCOMPARE(code(cells[1]), QStringLiteral("(none)"));
        QCOMPARE(cells[2].text, QStringLiteral("C3\rBullone\r"));
        QCOMPARE(code(cells[2]), QStringLiteral("(none)"));
        QCOMPARE(cells[2].valign, print::CellVAlign::Top);
        QCOMPARE(code(cells[3]), QStringLiteral("400638133393"));
        QCOMPARE(labels::Ean13CheckDigit(QStringLiteral("400638133393")), 1);
        QVERIFY(cells[3].text.isEmpty());
        QCOMPARE(cells[3].x, cells[2].x);
        const double twoLines = 2 * cells[2].fontSize * print::kTwipsPerPoint * print::kLeadingEm;
        QVERIFY(cells[3].y >= cells[2].y + twoLines);
        QVERIFY(cells[3].y + cells[3].height <= cells[2].y + cells[2].height + 0.001);
        QCOMPARE(control<labels::Barcode>("Barcode2")->code(), QStringLiteral("400638133393"));

        // A typed code that gives no barcode keeps it off every label.
        type("text50", QStringLiteral("12345"));
        QCOMPARE(control<QLabel>("Label100")->text(), QStringLiteral("-2"));
        click("Command4");
        for (const auto& c : cellsOf(doc(), 0)) QCOMPARE(code(c), QStringLiteral("(none)"));
        choose("Option1");
        type("text7", QStringLiteral("1"));
        click("Command4");
        QCOMPARE(code(cellsOf(doc(), 0)[0]), QStringLiteral("(none)"));
    }

    void aSingleLabelAtItsPlace() {
        choose("Option12");
        grid(4, 3);
        type("testo1", QStringLiteral("Solo"));
        type("text200", QStringLiteral("2"));
        type("text201", QStringLiteral("3"));
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString picture = files.filePath(QStringLiteral("pic.bmp"));
        QVERIFY(image.save(picture));
        machine->fileAnswers.push_back(picture);
        click("XPButton201");
        control<QCheckBox>("check1")->click();
        control<QComboBox>("Combo2")->setCurrentIndex(8);
        click("Command4");
        QCOMPARE(machine->prints.size(), size_t(1));
        QCOMPARE(doc().pageCount(), 1);
        const auto cells = cellsOf(doc(), 0);
        QCOMPARE(cells.size(), size_t(1));
        QCOMPARE(cells[0].text, QStringLiteral("Solo\r\r\r\r"));
        QCOMPARE(cells[0].x, 5 * 56.7 + 2 * 70 * 56.7);
        QCOMPARE(cells[0].y, 5 * 56.7 + 35 * 56.7);
        QVERIFY(cells[0].picture != nullptr);
        QCOMPARE(cells[0].pictureAlign, print::CellAlign::Right);
        QCOMPARE(cells[0].pictureVAlign, print::CellVAlign::Middle);
    }

    void thePreviewOutlinesOneSheetOfTheTypedLines() {
        account(QStringLiteral("00060"), QStringLiteral("Rossi"), QStringLiteral("c"));
        choose("Option2");
        type("text7", QStringLiteral("40"));
        grid(3, 2);
        choose("Option1");
        type("testo1", QStringLiteral("Parola"));
        choose("Option2");
        control<QTabWidget>("TabPro1")->setCurrentIndex(5);
        QVERIFY(machine->prints.empty());
        QVERIFY(doc().preview());
        QCOMPARE(doc().pageCount(), 1);
        const auto cells = cellsOf(doc(), 0);
        QCOMPARE(cells.size(), size_t(6));
        for (const auto& c : cells) {
            QCOMPARE(c.text, QStringLiteral("Parola\r\r\r\r"));
            QCOMPARE(c.borders, unsigned(print::BorderAll));
        }
        QCOMPARE(doc().pageLines(0).first(), QStringLiteral("Parola"));
        // Back to the first tab, a custom sheet, the preview again.
        control<QTabWidget>("TabPro1")->setCurrentIndex(0);
        choose("Option11");
        type("text25", QStringLiteral("150"));
        control<QTabWidget>("TabPro1")->setCurrentIndex(5);
        QCOMPARE(doc().page(0).height, 8505.0);
        QVERIFY(messages().isEmpty());
    }

    // A printed sheet and the preview, for a person to look at: with
    // TAVRO_SHOTS naming a folder, the print goes to "print-1.pdf" there and
    // the window on its preview tab to "ETIC-preview.png".
    void pictures() {
        const QString folder = qEnvironmentVariable("TAVRO_SHOTS");
        if (folder.isEmpty()) QSKIP("TAVRO_SHOTS names no folder");
        machine->printCaptureFolder = folder;
        grid(7, 3);
        type("text4", QStringLiteral("38"));
        type("text6", QStringLiteral("10"));
        type("testo1", QStringLiteral("Ditta Rossi & Figli"));
        type("testo2", QStringLiteral("Via Roma, 12"));
        type("testo4", QStringLiteral("20100 Milano MI"));
        control<QComboBox>("Combo1")->setCurrentIndex(0);
        control<QCheckBox>("check2")->click();
        control<QComboBox>("combo3")->setCurrentIndex(5);
        type("text7", QStringLiteral("24"));
        click("Command4");
        QCOMPARE(machine->prints.size(), size_t(1));
        frame->main()->resize(1000, 800);
        w->parentWidget()->resize(w->size() + QSize(20, 40));
        control<QTabWidget>("TabPro1")->setCurrentIndex(5);
        testsupport::Settle();
        QVERIFY(w->grab().save(folder + QStringLiteral("/ETIC-preview.png")));
        control<QTabWidget>("TabPro1")->setCurrentIndex(2);
        testsupport::Settle();
        QVERIFY(w->grab().save(folder + QStringLiteral("/ETIC-barcode.png")));
        control<QTabWidget>("TabPro1")->setCurrentIndex(0);
        testsupport::Settle();
        QVERIFY(w->grab().save(folder + QStringLiteral("/ETIC-labels.png")));
    }

    // The typed code's barcode printed alone on a dark sheet, at the size the
    // window opens with and at the smallest the spins give, with and without
    // its digits, on label printers of 203 and 300 dots to the inch: the
    // decoder reads its thirteen digits and nothing else, and the white
    // a reader needs left (11 modules) and right (7) of the bars lies within
    // the picture, which is no wider than the barcode's size.
    void printedBarcodesReadAsTheirNumber() {
        choose("Option11");
        type("text25", QStringLiteral("60"));
        grid(1, 1);
        type("text7", QStringLiteral("1"));
        control<QCheckBox>("check2")->click();
        machine->printRasterGround = Qt::black;
        const struct {
            const char* name;
            int width;
            int height;
        } sizes[] = {{"as the window opens", 1635, 855}, {"smallest", 1665, 735}};
        for (const auto& size : sizes) {
            if (size.width != control<labels::Barcode>("Barcode")->look().widthTwips) {
                // The width spin stands at its least from the start: a step
                // up and back down, as with its arrows.
                control<QSpinBox>("Spin2")->stepBy(1);
                control<QSpinBox>("Spin2")->stepBy(-1);
                control<QSpinBox>("Spin1")->setValue(size.height);
            }
            QCOMPARE(control<labels::Barcode>("Barcode")->look().widthTwips, size.width);
            QCOMPARE(control<labels::Barcode>("Barcode")->look().heightTwips, size.height);
            for (bool digits : {true, false}) {
                control<QCheckBox>("Check3")->setChecked(digits);
                for (int dpi : {203, 300}) {
                    const QByteArray what = QByteArray(size.name) + (digits ? ", digits, " : ", no digits, ") +
                                            QByteArray::number(dpi) + " dpi";
                    machine->printRasterDpi = dpi;
                    machine->rasters.clear();
                    click("Command4");
                    QVERIFY2(machine->rasters.size() == 1, what);
                    const QImage& page = machine->rasters.front();
                    QCOMPARE(scannedCodes(page), QStringList{QStringLiteral("1234567890128")});
                    const PrintedSymbol m = measure(page);
                    QVERIFY2(m.module >= 2, what);
                    QVERIFY2(m.module == std::floor(m.module), what);  // every module whole dots
                    QVERIFY2(m.leftBlank >= 11 * m.module, what);
                    QVERIFY2(m.rightBlank >= 7 * m.module, what);
                    QVERIFY2(m.pictureWidth <= std::ceil(size.width * dpi / 1440.0), what);
                }
            }
        }
    }

    // Every width the spins give, from the one the window opens with (and
    // the twin's, which article labels take) up to the widest, at the
    // smallest height, reads on a label printer of 203 dots to the inch;
    // drawn for the preview or a PDF file, where no printer's dots are
    // known, the barcode keeps its blanks too.
    void everyBarcodeWidthReadsOnALabelPrinter() {
        std::vector<int> widths{1635, 1995};
        for (int w = labels::kBarcodeWidthMin; w < labels::kBarcodeWidthMax; w += labels::kBarcodeStep)
            widths.push_back(w);
        widths.push_back(labels::kBarcodeWidthMax);
        auto printed = [](int width, bool digits, int dpi, bool onPrinterDots) {
            labels::BarcodeLook look;
            look.code = QStringLiteral("123456789012");
            look.widthTwips = width;
            look.heightTwips = labels::kBarcodeHeightMin;
            look.showNumber = digits;
            print::PrintDocument doc;
            doc.setPreview(true);
            doc.setPaperHeight(1440);
            doc.startDoc();
            print::TableCell cell;
            cell.x = 283.5;
            cell.y = 283.5;
            cell.width = width + 100;
            cell.height = look.heightTwips + 100;
            cell.picture = labels::MakeBarcodePicture(look);
            doc.placeCell(cell);
            doc.endDoc();
            return printedDots(doc, dpi, onPrinterDots);
        };
        for (int width : widths)
            for (bool digits : {true, false}) {
                const QByteArray what = QByteArray::number(width) + (digits ? " twips, digits" : " twips, no digits");
                const QImage page = printed(width, digits, 203, true);
                QVERIFY2(scannedCodes(page) == QStringList{QStringLiteral("1234567890128")}, what);
                const PrintedSymbol m = measure(page);
                QVERIFY2(m.module >= 2 && m.module == std::floor(m.module), what);
                QVERIFY2(m.leftBlank >= 11 * m.module && m.rightBlank >= 7 * m.module, what);
            }
        for (bool digits : {true, false}) {
            const QImage page = printed(1635, digits, 600, false);
            QCOMPARE(scannedCodes(page), QStringList{QStringLiteral("1234567890128")});
            const PrintedSymbol m = measure(page);
            QVERIFY(m.leftBlank >= 11 * m.module - 1);
            QVERIFY(m.rightBlank >= 7 * m.module - 1);
        }
    }

    // The printer dialog is asked before the labels are composed: a print to
    // a file chosen there is where they go, with a printer on the machine or
    // none, never the data folder's Temp; the next print, sent to the printer
    // in its dialog, does not go into that file.
    void aFileChosenInThePrinterDialogIsWhereTheLabelsGo() {
        grid(1, 2);
        type("testo1", QStringLiteral("Etichetta su file"));
        type("text7", QStringLiteral("2"));
        const QDir temp(G.DataPath + QStringLiteral("Temp"));
        for (bool printer : {true, false}) {
            machine->printerInfo.present = printer;
            machine->prints.clear();
            const QString path = files.filePath(printer ? QStringLiteral("con.pdf") : QStringLiteral("senza.pdf"));
            machine->printToFile = path;
            click("Command4");
            QVERIFY(QFileInfo::exists(path));
            QVERIFY(pdfText(path).contains(QStringLiteral("Etichetta su file")));
            QCOMPARE(machine->prints.size(), size_t(1));
            QCOMPARE(machine->prints[0].file, path);
            QVERIFY(temp.entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
            QVERIFY(messages().isEmpty());

            machine->printToFile.clear();
            QVERIFY(QFile::remove(path));
            click("Command4");
            QVERIFY(!QFileInfo::exists(path));
            if (printer) {
                QCOMPARE(machine->prints.size(), size_t(2));
                QVERIFY(machine->prints[1].file.isEmpty());
            } else {
                // No printer and no file: kept in Temp, as every print is.
                QCOMPARE(temp.entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
                QCOMPARE(messages().size(), 1);
            }
        }
    }

    void theCancelButtonCloses() {
        click("Command5");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame->openWindows().contains(QStringLiteral("ETIC")));
    }
};

TAVRO_QTEST_MAIN(EticTest)
#include "qtest_etic.moc"
