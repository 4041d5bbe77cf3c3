// VIVA: the VAT position of a month or a quarter on screen ("Situazione
// Iva").
#include "vat/settlement/VIVA.h"

#include "shared/Numbers.h"
#include "shared/State.h"
#include "vat/settlement/Settlement.h"
#include "vat/settlement/VatPosition.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {
// Twips. The result rows begin 180 below the period choice, whose height comes from
// `PeriodChoice::kHeight`.
constexpr int kPositionLeft = 240;
constexpr int kPositionTop = 180;
constexpr int kResultTop = kPositionTop + settlement::PeriodChoice::kHeight + 180;
constexpr int kResultRowStep = 330;
// Captions start at x 1860 and values at 3720. Being 1920 wide, the right-aligned values end at
// 5640.
constexpr int kCaptionLeft = kPositionLeft + 1620;
constexpr int kValueLeft = kPositionLeft + 3480;
constexpr int kValueWidth = 1920;

// The pattern gives two decimals and at least one integer digit, so a zero shows as a full amount
// rather than blank.
QString Amount(double v) { return FormatNumber(v, QStringLiteral("###,###,##0.00")); }
}  // namespace

VIVA::VIVA(QWidget* parent)
    : windows::Form({.name = "VIVA", .title = QStringLiteral("Situazione Iva"),
                     .twipsSize = {kPositionLeft * 2 + settlement::PeriodChoice::kWidth, kResultTop + 5 * kResultRowStep + 900},
                     .placement = windows::Placement::Area, .unloadOnClose = true},
                    parent) {
    makePeriodChoice(this, kPositionLeft, kPositionTop);

    QLabel* captions[5];
    QLabel* values[5];
    const char* captionNames[5] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
    const char* valueNames[5] = {"Label6", "Label7", "Label8", "Label9", "Label10"};
    const char* captionTexts[5] = {"Saldo prec.:", "Iva acquisti:", "Iva vendite:", "Iva corrispettivi:",
                                   "Iva a credito:"};
    for (int i = 0; i < 5; ++i) {
        // The result of the sum stands apart from its terms.
        const int top = kResultTop + i * kResultRowStep + (i == 4 ? 90 : 0);
        captions[i] = add<QLabel>(captionNames[i], QString::fromUtf8(captionTexts[i]), {kCaptionLeft, top, 1800, 255});
        values[i] = add<QLabel>(valueNames[i], {kValueLeft, top, kValueWidth, 255});
        values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values[i]->setFont(QFont(QStringLiteral("Courier New")));
    }
    // The rule sits at kResultTop + 1335, between the fourth value's bottom (kResultTop + 1245)
    // and the result row, across the value column only.
    auto* rule = add<QFrame>("Line1", {kValueLeft, kResultTop + 4 * kResultRowStep + 15, kValueWidth, 30});
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    Label1 = captions[0], Label2 = captions[1], Label3 = captions[2], Label4 = captions[3], Label5 = captions[4];
    Label6 = values[0], Label7 = values[1], Label8 = values[2], Label9 = values[3], Label10 = values[4];

    const int buttonsTop = kResultTop + 5 * kResultRowStep + 300;
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {kPositionLeft + 3360, buttonsTop, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {kPositionLeft + 4800, buttonsTop, 1320, 405});

    // Any click on a period option clears the figures, so no numbers stay on screen under a period
    // they were not computed for.
    for (QRadioButton* option : periodOptions())
        connect(option, &QRadioButton::clicked, this, [this] { ClearVatSituation(); });
    connect(command1, &QPushButton::clicked, this, [this] { ShowVatSituation(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    // The window opens on today's period, with no figures until "OK".
    selectPeriodOf(G.TodayText);
}

void VIVA::ClearVatSituation() {
    for (QLabel* l : {Label6, Label7, Label8, Label9, Label10}) l->clear();
}

void VIVA::ShowVatSituation() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The labels are cleared first, so a failed read leaves them empty.
    ClearVatSituation();
    settlement::VatPosition p;
    const bool read = settlement::ComputeVatPosition(chosenPeriod(), G.civa.handle, p);
    QApplication::restoreOverrideCursor();
    // What could not be read has been reported; no figure of it is shown.
    if (!read) return;
    Label6->setText(Amount(p.previousBalance));
    Label7->setText(Amount(p.purchaseVat));
    Label8->setText(Amount(p.salesVat));
    Label9->setText(Amount(p.receiptsVat));
    // The caption follows `isDebt` and the amount is shown without sign. For example, a balance of
    // −150 is shown as "Iva a debito:" and 150,00.
    Label5->setText(p.isDebt() ? QStringLiteral("Iva a debito:") : QStringLiteral("Iva a credito:"));
    Label10->setText(Amount(std::fabs(p.balance())));
    // Codes of lines counted under no code are listed in one warning, after the figures are
    // already shown.
    if (!p.missing.isEmpty()) settlement::ShowSettlementWarnings({vat::MissingCodesNotice(p.missing.codes)});
}

TAVRO_REGISTER_WINDOW(VIVA)
