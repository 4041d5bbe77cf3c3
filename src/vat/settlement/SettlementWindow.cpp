// The frame of the periodic settlement windows LIQIVA and LIQIVAXX, and the
// hand-over of settlement lines to the preview.
#include "vat/settlement/SettlementWindow.h"

#include "company/CompanyData.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"
#include "vat/settlement/BalanceEntryWindows.h"
#include "vat/settlement/PeriodChoiceWindows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace settlement {

namespace {

// The object names of the quarter buttons, indexed by quarter number; the empty entry 0 lets
// `trim[q]` and this table share the index 1 … 4.
const char* const kQuarterNames[] = {"", "trim1", "trim2", "trim3", "trim4"};

}  // namespace

void PrintSettlementLines(const QStringList& lines, bool preview, const QString& documentName,
                          const std::function<void()>& beforeOutput) {
    print::ReportPrinter printer(preview);
    printer.begin();
    print::PrintDocument& doc = printer.document();
    doc.setDocName(documentName);
    // No page is asked for: the preview breaks the lines into pages.
    for (const QString& line : lines) doc.printLine(line);
    // The callback runs after the last line is in the document and before `finish`, so a
    // definitive run's store happens once the whole report exists and before the preview opens.
    // With an empty function nothing is called.
    if (beforeOutput) beforeOutput();
    printer.finish();
}

// Any value other than 0 or 1 paints the ledger. The 64 × 64 pixmap starts transparent, so only
// the drawn shapes cover the label behind it.
QPixmap SettlementPicture(int which) {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 80), 1.5));
    if (which == 0) {  // a calculator
        p.setBrush(QColor(70, 80, 110));
        p.drawRoundedRect(QRectF(12, 4, 40, 56), 5, 5);
        p.setBrush(QColor(190, 220, 190));
        p.drawRect(QRectF(17, 9, 30, 12));
        p.setBrush(QColor(230, 230, 235));
        // Three rows of three keys, 8 px square at an 11 px pitch. For example, column 2 starts at
        // 17 + 22 = 39 and ends at 47, inside the body that runs from 12 to 52.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) p.drawRect(QRectF(17 + c * 11, 26 + r * 11, 8, 8));
    } else if (which == 1) {  // coins
        p.setBrush(QColor(220, 180, 60));
        // Four coins, each 9 px above the last: tops at 44, 35, 26 and 17. The top coin's row at
        // 17 is where the euro sign is drawn.
        for (int i = 0; i < 4; ++i) p.drawEllipse(QRectF(10, 44 - i * 9, 44, 14));
        p.setPen(QPen(QColor(120, 90, 20), 1.5));
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
        p.drawText(QRectF(10, 17, 44, 14), Qt::AlignCenter, QStringLiteral("€"));
    } else {  // a ledger
        p.setBrush(QColor(150, 60, 50));
        p.drawRect(QRectF(10, 6, 44, 52));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(15, 10, 36, 44));
        p.setPen(QPen(QColor(150, 170, 200), 1));
        // Ruled lines every 6 px at 18, 24, 30, 36, 42 and 48. The next step, 54, passes the limit
        // of 50.
        for (int y = 18; y <= 50; y += 6) p.drawLine(QPointF(18, y), QPointF(48, y));
    }
    return pm;
}

SettlementWindow::SettlementWindow(const windows::WindowSetup& setup, bool alternative, QWidget* parent)
    : windows::Form(setup, parent), alternative_(alternative) {
    // The option groups: in the twin each sits in its frame; here they are
    // grouped without one.
    QWidget* ivaParent = this;
    QWidget* meseParent = this;
    QWidget* trimParent = this;
    // Twips from the window's corner for LIQIVA; for the twin they are reset below to offsets
    // inside each group box.
    int ivaX = 240, ivaY = 240, meseX = 240, meseY = 720, trimX = 4920, trimY = 720;
    if (alternative_) {
        frameIva = add<QGroupBox>("Frame1", QStringLiteral("Iva"), {120, 60, 3600, 600});
        frameMese = add<QGroupBox>("Frame2", QStringLiteral("Mese"), {120, 660, 4680, 1560});
        frameTrimestre = add<QGroupBox>("Frame3", QStringLiteral("Trimestre"), {4920, 660, 1200, 1560});
        ivaParent = frameIva;
        meseParent = frameMese;
        trimParent = frameTrimestre;
        ivaX = 120, ivaY = 240, meseX = 120, meseY = 300, trimX = 120, trimY = 300;
    }
    Option1 = windows::Make<QRadioButton>(ivaParent, "Option1", QStringLiteral("Mensile"), {ivaX, ivaY, 1500, 285});
    Option2 = windows::Make<QRadioButton>(ivaParent, "Option2", QStringLiteral("Trimestrale"),
                                          {ivaX + 1620, ivaY, 1700, 285});
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(Option1);
    kindGroup->addButton(Option2);

    auto* monthGroup = new QButtonGroup(this);
    for (int m = 1; m <= 12; ++m) {
        // Three months to a row. For example, month 5 gives row 1 and column 1, at meseX + 1500,
        // meseY + 300; month 12 gives row 3 and column 2.
        const int row = (m - 1) / 3, col = (m - 1) % 3;
        const QByteArray name = "mese" + QByteArray::number(m);
        mese[m] = windows::Make<QRadioButton>(meseParent, name.constData(), MonthCaption(m),
                                              {meseX + col * 1500, meseY + row * 300, 1440, 285});
        monthGroup->addButton(mese[m]);
    }
    auto* quarterGroup = new QButtonGroup(this);
    for (int q = 1; q <= 4; ++q) {
        // The twin's captions start with a space, e.g. " 2°"; LIQIVA's read "2°".
        const QString caption = (alternative_ ? QStringLiteral(" ") : QString()) + QString::number(q) + QStringLiteral("°");
        trim[q] = windows::Make<QRadioButton>(trimParent, kQuarterNames[q], caption, {trimX, trimY + (q - 1) * 300, 900, 285});
        quarterGroup->addButton(trim[q]);
    }
    // Only LIQIVA shows the three pictures, in a zigzag: x 6240, 6960, 6240 and y 300, 960, 1620.
    if (!alternative_) {
        for (int i = 0; i < 3; ++i) {
            auto* picture = add<QLabel>(QByteArray("Image" + QByteArray::number(i + 1)).constData(),
                                        {6240 + (i % 2) * 720, 300 + i * 660, 960, 960});
            picture->setPixmap(SettlementPicture(i));
        }
    }

    // The top of the options block. Every control below is placed at an offset from it, so moving
    // this one value moves the whole block.
    const int opts = 2340;
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Definitiva"), {240, opts, 1800, 285});
    Check3 = add<QCheckBox>("Check3", QStringLiteral("Antepr. di stampa"), {2160, opts, 2160, 285});
    Check4 = add<QCheckBox>("Check4", QStringLiteral("Intestaz. azienda"), {4440, opts, 2400, 285});
    Check6 = add<QCheckBox>("Check6", QStringLiteral("Totali arrotondati ad un Euro"), {240, opts + 330, 3600, 285});
    Check20 = add<QCheckBox>("Check20", QStringLiteral("Stampa anche descrizione codici"), {3960, opts + 330, 3900, 285});
    Check5 = add<QCheckBox>("Check5", QStringLiteral("Interessi versamento trimestrale:"), {240, opts + 660, 3600, 285});
    text600 = add<AmountField>("text600", {3960, opts + 645, 900, 315});
    text600->setMaxLength(5);
    BoundAmountField(text600, 2, false);  // a rate of at most 99,99 %
    text600->setRate(true);
    Check2 = add<QCheckBox>("Check2", QStringLiteral("Ventilazione Iva"), {240, opts + 1020, 2400, 285});
    Label2 = add<QLabel>("Label2", QStringLiteral("Importo corrispettivi:"), {240, opts + 1380, 2280, 255});
    text3 = add<AmountField>("text3", {2580, opts + 1350, 1560, 315});
    // At most six digits before the decimal comma, with its separators.
    text3->setMaxLength(10);
    BoundAmountField(text3, 6, false);
    Label3 = add<QLabel>("Label3",
                         QStringLiteral("Codici iva delle registrazioni da non inserire nel calcolo dell'ammontare "
                                        "degli acquisti:"),
                         {240, opts + 1740, 7560, 480});
    Label3->setWordWrap(true);
    // The five exclusion codes text4 … text8, two characters each, 660 twips apart starting at x
    // 240.
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "text" + QByteArray::number(4 + i);
        codes[i] = add<QLineEdit>(name.constData(), {240 + i * 660, opts + 2250, 540, 315});
        codes[i]->setMaxLength(2);
    }
    Label1 = add<QLabel>("Label1", QStringLiteral("Note:"), {240, opts + 2730, 720, 255});
    text1 = add<QLineEdit>("text1", {1020, opts + 2700, 6780, 315});
    text2 = add<QLineEdit>("text2", {1020, opts + 3060, 6780, 315});
    text1->setMaxLength(80);
    text2->setMaxLength(80);
    Label4 = add<QLabel>("Label4", QStringLiteral("Salto righe iniziali:"), {240, opts + 3540, 2040, 255});
    text40 = add<QLineEdit>("text40", {2340, opts + 3510, 600, 315});
    text40->setMaxLength(2);
    text40->setAlignment(Qt::AlignRight);
    // Accepts nothing or up to two digits, and starts at 0.
    text40->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), text40));
    text40->setText(QStringLiteral("0"));
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {5040, opts + 3450, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {6480, opts + 3450, 1320, 405});
    // The height is the buttons' bottom plus a 300-twip margin: 2340 + 3450 + 405 + 300 = 6495
    // twips. The size is then fixed.
    resize(twips(8040), twips(opts + 3450 + 405 + 300));
    setFixedSize(size());

    // The edit popup menu goes to the notes and the two amount fields; the code fields and text40
    // keep the default.
    for (QLineEdit* f : {static_cast<QLineEdit*>(text1), static_cast<QLineEdit*>(text2), static_cast<QLineEdit*>(text3),
                         static_cast<QLineEdit*>(text600)})
        UseEditPopupMenu(f);
    windows::UseKeypadComma(this);

    // The ventilation's amount and codes stay hidden until Check2 is clicked on;
    // `ventilationClicked` shows and hides them together.
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(text3)})
        w->hide();
    for (QLineEdit* c : codes) c->hide();
    Check4->setChecked(true);
    text600->setValue(0);

    connect(Option1, &QRadioButton::clicked, this, [this] { monthlyChosen(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { quarterlyChosen(); });
    // Only LIQIVA ties the rate field to the interest check. In the twin the field follows the
    // period kind instead (see `quarterlyChosen`).
    if (!alternative_) connect(Check5, &QCheckBox::clicked, this, [this] { interestClicked(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { ventilationClicked(); });
    connect(command1, &QPushButton::clicked, this, [this] { run(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    // Monthly, the month of today and its quarter; the monthly rules hold
    // from the start.
    SelectPeriodOf(buttons(), G.TodayText);
    // A check set from code emits no `clicked` signal, so the monthly rules are applied by a
    // direct call. That call acts only if Option1 is checked by then.
    monthlyChosen();
}

PeriodButtons SettlementWindow::buttons() const {
    PeriodButtons b{Option1, Option2, {}, {}};
    // The window's arrays count from 1, `PeriodButtons` from 0: `mese[m]` becomes `months[m - 1]`.
    for (int m = 1; m <= 12; ++m) b.months[std::size_t(m - 1)] = mese[m];
    for (int q = 1; q <= 4; ++q) b.quarters[std::size_t(q - 1)] = trim[q];
    return b;
}

// Read from the buttons at each call, so it always matches what is checked now.
Period SettlementWindow::period() const { return ChosenPeriodOf(buttons()); }

void SettlementWindow::monthlyChosen() {
    // `clicked` also fires on a click of the button already checked, and the guard keeps the
    // handler to a checked "Mensile".
    if (!Option1->isChecked()) return;
    // The rate is zeroed before the field is disabled, so a monthly run reads a rate of 0 even
    // where the interest check keeps its mark.
    text600->setValue(0);
    text600->setEnabled(false);
    if (alternative_) {
        // The check mark stays; the rate is 0 and cannot be typed.
        frameTrimestre->setEnabled(false);
        frameMese->setEnabled(true);
        Check5->setEnabled(false);
        return;
    }
    // In LIQIVA the interest check is cleared as well. A later quarterly choice re-enables it, but
    // the rate field stays off until the check is clicked on again.
    Check5->setChecked(false);
    Check5->setEnabled(false);
    PaintFieldBack(text600, false);
}

void SettlementWindow::quarterlyChosen() {
    if (!Option2->isChecked()) return;
    Check5->setEnabled(true);
    if (alternative_) {
        frameTrimestre->setEnabled(true);
        frameMese->setEnabled(false);
        // In the twin the rate field opens with the quarter itself, whether or not Check5 is
        // marked.
        text600->setEnabled(true);
    }
}

void SettlementWindow::interestClicked() {
    const bool on = Check5->isChecked();
    text600->setEnabled(on);
    PaintFieldBack(text600, on);
    // Clearing the check zeroes the rate, so a rate typed earlier is not carried into a later run.
    if (!on) text600->setValue(0);
}

void SettlementWindow::ventilationClicked() {
    const bool on = Check2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(text3)})
        w->setVisible(on);
    // Hidden fields keep their text; showing them again brings back what was typed.
    for (QLineEdit* c : codes) c->setVisible(on);
}

bool SettlementWindow::readOptions(PeriodOptions& o) {
    // Returns false after showing its message, and `o` is then partly filled. True means every
    // option is read.
    o.period = period();
    o.definitive = Check1->isChecked();
    o.ventilation = Check2->isChecked();
    // An amount that cannot be read is no amount: the run refuses it.
    if (o.ventilation && !text3->value(o.receiptsAmount)) o.receiptsAmount = 0;
    // All five fields are read whether shown or not, empty ones included.
    for (QLineEdit* c : codes) o.exclusions << c->text();
    // The ventilation's refusal comes first; a rate that cannot be read is
    // refused only after it.
    const QString refusal = StartRefusal(o.ventilation, o.receiptsAmount);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, MsgExclamation, QStringLiteral("Errore"));
        return false;
    }
    o.interest = Check5->isChecked();
    // The rate is checked only when the interest check is marked; otherwise `interestRate` keeps
    // its 0.
    if (o.interest && !text600->value(o.interestRate)) {
        Beep();
        ShowMessage(QStringLiteral("Il tasso di interesse non è valido"), MsgExclamation, QStringLiteral("Errore"));
        PutCursorBack(text600);
        return false;
    }
    o.wholeEuro = Check6->isChecked();
    o.descriptions = Check20->isChecked();
    o.note1 = text1->text();
    o.note2 = text2->text();
    // The minimum debt comes from the program's parameters, not from this window.
    o.minimumDebt = G.param.rb.minimumVatDebt;
    return true;
}

void SettlementWindow::run() {
    PeriodOptions o;
    // The twin closes whatever the run did, a refused start included.
    if (!readOptions(o)) {
        if (alternative_) closeWindow();
        return;
    }
    ReportFrame frame;
    frame.fiscalYear = G.FiscalYear;
    // The month name is indexed by the period's number and looked up only for a monthly period.
    if (!o.period.quarterly) frame.monthName = G.MonthNames[std::size_t(o.period.number)];
    frame.companyHeading = Check4->isChecked();
    // The company record is loaded only when its heading is asked for; otherwise the frame's
    // record stays default.
    if (frame.companyHeading) company::LoadCompanyData(frame.company);

    // The wait cursor covers only the composing and is restored before any warning box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PeriodSettlement s = ComposePeriodSettlement(o, frame, G.civa.handle);
    QApplication::restoreOverrideCursor();
    // The warnings are shown and acknowledged before the report goes to the preview or printer.
    ShowSettlementWarnings(s.warnings);
    // The balance is stored once the report is complete, before it is shown.
    PrintSettlementLines(s.lines, Check3->isChecked(), QStringLiteral("Liquidazione Iva"), [&s] { StoreSettlement(s); });
    // The twin closes after every run that starts; LIQIVA stays open for another period.
    if (alternative_) closeWindow();
}

}  // namespace settlement
