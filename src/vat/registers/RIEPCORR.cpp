// RIEPCORR: the VAT of the internal documents and fiscal receipts of a span
// of dates, by rate ("Riepilogo iva corrispettivi").
#include "vat/registers/RIEPCORR.h"

#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Numbers.h"
#include "shared/State.h"
#include "shared/Table.h"
#include "shared/records/DocumentRecord.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {
// One row every 300 twips, each 285 high, with 7 in view. The open and close numbers are handed to
// the document table.
constexpr int kSummaryOpenPosition = 37;
constexpr int kSummaryClosePosition = 55;
constexpr int kSummaryRowStep = 300;
constexpr int kSummaryRowHeight = 285;
constexpr int kVisibleRows = 7;

struct Column {
    int left;
    int width;
};
// Left and width in twips inside the rows box. The heading labels add 240, the scroll area's left
// edge, so each heading sits over its cells.
constexpr Column kRate{120, 1200}, kTaxable{1440, 1800}, kVat{3360, 1800}, kTotal{5280, 1800};
}  // namespace

RIEPCORR::RIEPCORR(QWidget* parent)
    : windows::Form({.name = "RIEPCORR", .title = QStringLiteral("Riepilogo iva corrispettivi"),
                     .twipsSize = {7920, 4680}, .placement = windows::Placement::Area, .unloadOnClose = true,
                     .editMenu = true},
                    parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Dalla data:"), {240, 300, 1080, 255});
    text1 = add<DateField>("text1", {1440, 240, 1440, 315});
    Label2 = add<QLabel>("Label2", QStringLiteral("Alla data:"), {3360, 300, 1080, 255});
    text2 = add<DateField>("text2", {4560, 240, 1440, 315});
    const int headTop = 840;
    Label4 = add<QLabel>("Label4", QStringLiteral("Aliquota"), {240 + kRate.left, headTop, kRate.width, 255});
    Label5 = add<QLabel>("Label5", QStringLiteral("Imponibile"), {240 + kTaxable.left, headTop, kTaxable.width, 255});
    Label6 = add<QLabel>("Label6", QStringLiteral("Iva"), {240 + kVat.left, headTop, kVat.width, 255});
    Label7 = add<QLabel>("Label7", QStringLiteral("Totale"), {240 + kTotal.left, headTop, kTotal.width, 255});
    Label4->setAlignment(Qt::AlignHCenter);
    for (QLabel* l : {Label5, Label6, Label7}) l->setAlignment(Qt::AlignRight);

    // Seven rows in view; more rates scroll.
    rowsArea_ = add<QScrollArea>("rowsArea", {240, 1140, 7560, kVisibleRows * kSummaryRowStep + 60});
    rowsArea_->setFrameShape(QFrame::NoFrame);
    rowsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box is not resized by the area. addRow and clearRows set its height, so the area scrolls
    // once there are more than 7 rows.
    rowsArea_->setWidgetResizable(false);
    rowsArea_->viewport()->setAutoFillBackground(false);
    rowsBox_ = new QWidget;
    rowsBox_->setAutoFillBackground(false);
    rowsBox_->resize(twips(7080), 0);
    rowsArea_->setWidget(rowsBox_);

    // The grand total, under the Totale column.
    Label3 = add<QLabel>("Label3", {240 + kTotal.left, 3420, kTotal.width, 285});
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {4680, 3960, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {6240, 3960, 1320, 405});

    text1->installEventFilter(this);
    text2->installEventFilter(this);
    // text1 is checked by checkFrom and text2 by checkTo. Command2 is exempt, so "&Annulla" closes
    // the window even while a date is refused.
    checks_ = new FieldChecks(this);
    checks_->add(text1, [this] { return checkFrom(); });
    checks_->add(text2, [this] { return checkTo(); });
    checks_->exempt(Command2);

    connect(command1, &QPushButton::clicked, this, [this] { SummarizeReceiptsVat(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    text1->setDateText(G.TodayText);
    // The rates are read once here and used by every summary of this window.
    rates_ = vat::LoadSummaryRates(G.civa.handle);
}

bool RIEPCORR::eventFilter(QObject* watched, QEvent* event) {
    // The operator entering a date clears what was shown and offers the
    // year's mask; the cursor put back after a refusal or a message, or the
    // focus coming back from another window or the edit menu, is no
    // entering: a refused date stays as typed.
    if ((watched == text1 || watched == text2) && EntersField(event)) {
        clearRows();
        auto* field = static_cast<DateField*>(watched);
        field->setDateText(G.DateMaskWithYear);
        field->setCursorPosition(0);
    }
    return windows::Form::eventFilter(watched, event);
}

bool RIEPCORR::checkFrom() {
    // An empty from-date becomes today's date; the date must then be valid within the year.
    if (text1->isEmptyDate()) text1->setDateText(G.TodayText);
    QString date = text1->dateText();
    const bool ok = IsValidDateInYear(date);
    return ok;
}

bool RIEPCORR::checkTo() {
    // An empty to-date takes the from-date, which gives a one-day span. Nothing checks that the
    // to-date comes after the from-date.
    if (text2->isEmptyDate()) text2->setDateText(text1->dateText());
    QString date = text2->dateText();
    return IsValidDateInYear(date);
}

void RIEPCORR::clearRows() {
    // Deletes every row label and empties the four lists. The box height goes back to 0 and the
    // total is cleared.
    for (auto* list : {&Aliquota, &imponibile, &Iva, &Totale}) {
        for (QLabel* l : *list) delete l;
        list->clear();
    }
    rowsBox_->resize(rowsBox_->width(), 0);
    Label3->clear();
}

void RIEPCORR::addRow(const vat::SummaryRow& row) {
    // n counts from 1. The third row has n 3 and a top of 600 twips. Each cell keeps n in its
    // "Index" property.
    const int n = int(Aliquota.size()) + 1;
    const int top = (n - 1) * kSummaryRowStep;
    auto cell = [&](const char* name, const Column& c, const QString& text, Qt::Alignment align) {
        auto* l = windows::Make<QLabel>(rowsBox_, name, QString(), windows::TwipsRect{c.left, top, c.width, kSummaryRowHeight});
        l->setTextFormat(Qt::PlainText);
        l->setText(text);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setProperty("Index", n);
        l->show();
        return l;
    };
    Aliquota.push_back(cell("Aliquota", kRate, vat::SummaryRateText(row.rate), Qt::AlignHCenter));
    imponibile.push_back(cell("imponibile", kTaxable, FormatAmount(row.taxable.toDouble()), Qt::AlignRight));
    Iva.push_back(cell("Iva", kVat, FormatAmount(row.vat.toDouble()), Qt::AlignRight));
    Totale.push_back(cell("Totale", kTotal, FormatAmount(row.total.toDouble()), Qt::AlignRight));
    // The box grows to n rows of 300 twips so the scroll area can reach the new row.
    rowsBox_->resize(rowsBox_->width(), twips(n * kSummaryRowStep));
}

void RIEPCORR::SummarizeReceiptsVat() {
    // A date just left and refused stops here: no summary of a span the
    // refusal is about to take back.
    if (!checks_->leaveForSave()) return;
    // The same defaults as the field checks. A to-date whose Val is 0 takes the from-date.
    if (text1->dateText().trimmed().isEmpty() || text1->isEmptyDate()) text1->setDateText(G.TodayText);
    if (Val(text2->dateText()) == 0) text2->setDateText(text1->dateText());
    // The dates are checked as their fields are left; "OK" saves nothing, so
    // it checks only the one just left (above) and takes the others as they
    // stand.
    clearRows();
    // Nothing returns between here and the restore below, so the wait cursor is always taken back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    vat::ReceiptsSummary summary;
    {
        Table<DocumentRecord> xx("xx");
        if (xx.open(kSummaryOpenPosition) == vmx::Ok) {
            summary = vat::SummarizeReceipts(xx.handle(), rates_, DateToKey(text1->dateText()),
                                             DateToKey(text2->dateText()));
            xx.close(kSummaryClosePosition);
        } else {
            // A table that cannot be opened is marked Missing, so no rows and no total are shown.
            summary.status = vmx::Missing;
        }
    }
    // Rows and the total appear only when the whole summary was read without error.
    if (summary.status == vmx::Ok) {
        for (const vat::SummaryRow& row : summary.rows) addRow(row);
        Label3->setText(FormatAmount(summary.grandTotal));
    }
    QApplication::restoreOverrideCursor();
}

TAVRO_REGISTER_WINDOW(RIEPCORR)
