// The frame of the three VAT register windows.
#include "vat/registers/RegisterWindow.h"

#include "accounts/YearCounters.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"
#include "shared/print/PrintDocument.h"
#include "shared/print/ReportPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace vat {

namespace {

// The read positions go to ReadPrintState and the write positions to StorePrintState. Sales picks
// its own pair; every other numbered kind uses the purchase pair.
constexpr int kSalesStateReadPosition = 805;
constexpr int kSalesStateWritePosition = 804;
constexpr int kPurchaseStateReadPosition = 835;
constexpr int kPurchaseStateWritePosition = 834;

// Repaints the background and switches the enabled state together, so the field's look never
// disagrees with its state.
void setBack(QLineEdit* field, bool enabled) {
    PaintFieldBack(field, enabled);
    field->setEnabled(enabled);
}

// The validator accepts 0 to `digits` decimal digits, so an empty field passes it. The validator
// is parented to the field, so it is deleted with the field.
QLineEdit* numberField(QWidget* parent, const char* name, int digits, const windows::TwipsRect& rect) {
    auto* t = windows::Make<QLineEdit>(parent, name, rect);
    t->setAlignment(Qt::AlignRight);
    t->setMaxLength(digits);
    t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), t));
    return t;
}

// The decoration: a register book open on its ruled pages.
QPixmap registerPicture() {
    QPixmap pm(96, 72);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 90), 1.5));
    p.setBrush(QColor(60, 90, 150));
    p.drawRoundedRect(QRectF(4, 8, 88, 60), 4, 4);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 12, 38, 52));
    p.drawRect(QRectF(49, 12, 38, 52));
    p.setPen(QPen(QColor(150, 170, 200), 1));
    // Rows fall every 6 pixels from 20 to 58: 20, 26, … 56, which gives seven ruled lines per
    // page.
    for (int y = 20; y <= 58; y += 6) {
        p.drawLine(QPointF(12, y), QPointF(44, y));
        p.drawLine(QPointF(52, y), QPointF(84, y));
    }
    p.setPen(QPen(QColor(200, 60, 60), 1));
    p.drawLine(QPointF(20, 14), QPointF(20, 62));
    p.drawLine(QPointF(60, 14), QPointF(60, 62));
    return pm;
}

}  // namespace

// The answer gates the definitive state: only true lets printRegister store it.
bool PrintRegisterPages(const RegisterPages& pages, bool preview, const QString& documentName) {
    return print::PrintComposedPages(pages, preview, documentName);
}

RegisterWindow::RegisterWindow(const windows::WindowSetup& setup, Kind kind, QWidget* parent)
    : windows::Form(setup, parent), kind_(kind) {
    // Receipts have no number field, no last-month label and no definitive box. In that window
    // text2, Label1, Label2, Label3 and definitiveBox stay null, and the code below checks text2
    // and definitiveBox before use.
    const bool numbered = kind != Kind::Receipts;
    // The receipts window has no progressive number: its rows move up.
    const int top = numbered ? 0 : -420;
    if (numbered) {
        Label3 = add<QLabel>("Label3", QStringLiteral("Numero progressivo:"), {240, 270, 2040, 255});
        text2 = numberField(this, "text2", 5, {2340, 240, 900, 315});
        Label1 = add<QLabel>("Label1", QStringLiteral("Ultimo mese stampato:"), {3420, 270, 2280, 255});
        Label2 = add<QLabel>("Label2", QString(), {5760, 240, 1200, 315});
        Label2->setFrameShape(QFrame::Panel);
        Label2->setFrameShadow(QFrame::Sunken);
        Label2->setAlignment(Qt::AlignCenter);
    }
    Label4 = add<QLabel>("Label4", QStringLiteral("Salto righe iniziali:"), {240, 690 + top, 2040, 255});
    text40 = numberField(this, "text40", 2, {2340, 660 + top, 600, 315});

    for (int m = 1; m <= 12; ++m) {
        // Months are laid out in four rows of three. For example, month 8 goes to row 2, column 1,
        // at x = 1740 and y = 1800 + top. A month without a name shows its number, and mese[0]
        // stays null.
        const int row = (m - 1) / 3, col = (m - 1) % 3;
        const QByteArray name = "mese" + QByteArray::number(m);
        mese[m] = add<QRadioButton>(name.constData(), G.MonthNames[std::size_t(m)].isEmpty()
                                                          ? QString::number(m)
                                                          : G.MonthNames[std::size_t(m)],
                                    {240 + col * 1500, 1140 + top + row * 330, 1440, 285});
    }
    Image2 = add<QLabel>("Image2", {5040, 1140 + top, 1920, 1260});
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(registerPicture());

    // Coordinates are in twips. Numbered windows put the options at 2580, the sheet row at 3660
    // and the buttons at 4200, for a height of 4965. Receipts give 2160, 2910, 3450 and 4215.
    const int opts = 2580 + top;
    Check2 = add<QCheckBox>("Check2", QStringLiteral("Anteprima di stampa"), {240, opts, 3000, 285});
    // Receipts have no definitive box, so the name Check1 goes to this box there. It starts
    // ticked, which keeps Check4 enabled.
    companyBox = add<QCheckBox>(numbered ? "Check3" : "Check1", QStringLiteral("Intestazione azienda "),
                                {240, opts + 330, 3000, 285});
    companyBox->setChecked(true);
    if (numbered)
        definitiveBox = add<QCheckBox>("Check1", QStringLiteral("Stampa definitiva"), {240, opts + 660, 3000, 285});
    if (kind == Kind::Sales)
        Check9 = add<QCheckBox>("Check9", QStringLiteral("Stampa numero fattura/anno"), {3600, opts, 3360, 285});

    const int sheets = opts + (numbered ? 1080 : 750);
    Check4 = add<QCheckBox>("Check4", QStringLiteral("Numerazione fogli dal n.:"), {240, sheets, 2640, 285});
    text10 = numberField(this, "text10", 7, {2940, sheets - 15, 1080, 315});
    Check5 = add<QCheckBox>("Check5", QStringLiteral("Stampa: ") + G.FiscalYear + QStringLiteral("/numero"),
                            {4260, sheets, 2700, 285});
    // The sheet number and the year/number box stay disabled until Check4 is ticked.
    setBack(text10, false);
    Check5->setEnabled(false);
    // The edit menu on the two numbers only.
    if (text2) UseEditPopupMenu(text2);
    UseEditPopupMenu(text10);

    const int buttons = sheets + 540;
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {4020, buttons, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {5640, buttons, 1320, 405});
    resize(twips(7200), twips(buttons + 405 + 360));
    setFixedSize(size());

    // The month of today is chosen, whatever the state.
    const QDate today = QDate::fromString(G.TodayText, QStringLiteral("dd/MM/yyyy"));
    // If G.TodayText does not parse as dd/MM/yyyy, the system date's month is chosen instead.
    // loadState runs afterwards and does not change the month.
    mese[today.isValid() ? today.month() : QDate::currentDate().month()]->setChecked(true);
    if (numbered) loadState();

    // The signal is clicked, which only a user's click emits; setChecked made in code does not
    // trigger these handlers.
    connect(companyBox, &QCheckBox::clicked, this, [this] { companyBoxClicked(); });
    connect(Check4, &QCheckBox::clicked, this, [this] { sheetBoxClicked(); });
    connect(command1, &QPushButton::clicked, this, [this] { printRegister(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

const char* RegisterWindow::stateKey() const { return kind_ == Kind::Sales ? kSalesStateKey : kPurchaseStateKey; }

void RegisterWindow::loadState() {
    // loadState runs only in numbered windows, where Label2 and text2 exist. The last number is
    // widened before adding 1, so the largest stored value cannot overflow: a last number of 41
    // shows as 42.
    const RegisterPrintState state =
        ReadPrintState(G.pr.handle, QLatin1String(stateKey()),
                       kind_ == Kind::Sales ? kSalesStateReadPosition : kPurchaseStateReadPosition);
    // A state that cannot be read shows as one never written.
    Label2->setText(accounts::PrintedMonthName(state.month));
    text2->setText(QString::number(qint64(state.lastNumber) + 1));
}

int RegisterWindow::chosenMonth() const {
    // The radio buttons share one parent and are exclusive, and the constructor checks one of
    // them; 1 is only the fallback.
    for (int m = 1; m <= 12; ++m)
        if (mese[m]->isChecked()) return m;
    return 1;
}

void RegisterWindow::companyBoxClicked() {
    // A sheet number is printed only under the company heading.
    if (companyBox->isChecked()) {
        Check4->setEnabled(true);
    } else {
        // setChecked here emits no clicked signal, so sheetBoxClicked is called directly to
        // disable text10 and clear Check5.
        Check4->setChecked(false);
        Check4->setEnabled(false);
        sheetBoxClicked();
    }
}

void RegisterWindow::sheetBoxClicked() {
    const bool on = Check4->isChecked();
    setBack(text10, on);
    Check5->setEnabled(on);
    if (!on) Check5->setChecked(false);
}

RegisterFrame RegisterWindow::frameFromFields() const {
    RegisterFrame f;
    f.month = chosenMonth();
    // The name may be empty even when the radio button shows the month number.
    f.monthName = G.MonthNames[std::size_t(f.month)];
    f.fiscalYear = G.FiscalYear;
    // Both numbers are read whatever the boxes say; firstSheet only has meaning when sheetNumbers
    // is set.
    f.blankLines = int(Val(text40->text()));
    f.companyHeading = companyBox->isChecked();
    f.sheetNumbers = Check4->isChecked();
    f.yearForm = Check5->isChecked();
    f.firstSheet = Val(text10->text());
    f.linesPerPage = G.PrintLinesPerPage;
    // The company as chosen for the session.
    if (f.companyHeading) f.company = G.dataz.rb;
    return f;
}

void RegisterWindow::printRegister() {
    // With sheet numbering on, a first sheet whose value is zero stops the print before any
    // composition.
    if (Check4->isChecked() && Val(text10->text()) == 0) {
        Beep();
        ShowMessage(QStringLiteral("Il numero di pagina iniziale non può essere zero"), MsgExclamation,
                    QStringLiteral("Errore"));
        return;
    }
    // The wait cursor covers only the composition. It is restored before the notices and the print
    // dialog, so those show the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RegisterFrame frame = frameFromFields();
    const RegisterReport report = compose(frame);
    QApplication::restoreOverrideCursor();
    ShowRegisterNotices(report.notices);
    const bool wentOut = PrintRegisterPages(report.pages, Check2->isChecked(), windowTitle());
    // The state records what really went out: a preview closed without
    // printing, or a print that failed, leaves it as it was.
    if (definitiveBox && definitiveBox->isChecked() && wentOut)
        StorePrintState(G.pr.handle, QLatin1String(stateKey()), report.lastNumber, frame.monthText(),
                        kind_ == Kind::Sales ? kSalesStateWritePosition : kPurchaseStateWritePosition);
}

}  // namespace vat
