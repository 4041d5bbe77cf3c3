// vistiva: shows the VAT code table without letting it be changed ("Tabella Iva").
#include "vat/registers/vistiva.h"

#include "shared/State.h"

#include <QLabel>

namespace {

// Rows are laid out in twips: row i sits at 480 + 300·i, so row 24 starts at 7680.
constexpr int kViewFirstRowTop = 480;
constexpr int kViewRowStep = 300;
constexpr int kViewRowHeight = 255;
// Read positions of the view: slot n at 114 + n.
constexpr int kViewReadPosition = 114;

// A rate as a plain double shows under Italian settings: 22, 7,3.
QString PlainRateText(double rate) {
    // Fifteen significant digits and no fixed decimals, unlike the editor's one decimal: a rate of
    // 0 shows "0", and 22 shows with no ",0".
    return QString::number(rate, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

vistiva::vistiva(QWidget* parent)
    : windows::Form({.name = "vistiva", .title = QStringLiteral("Tabella Iva"), .twipsSize = {8520, 8280},
                     .unloadOnClose = true, .escapeCloses = true},
                    parent) {
    Label61 = add<QLabel>("Label61", QStringLiteral("Codice"), {240, 180, 1200, 255});
    Label62 = add<QLabel>("Label62", QStringLiteral("Aliquota"), {1560, 180, 900, 255});
    Label63 = add<QLabel>("Label63", QStringLiteral("Indetraibile"), {2520, 180, 1200, 255});
    Label64 = add<QLabel>("Label64", QStringLiteral("Descrizione"), {3840, 180, 4440, 255});
    for (QLabel* l : {Label61, Label62, Label63}) l->setAlignment(Qt::AlignHCenter);
    for (int i = 0; i < vat::kSlotCount; ++i) {
        const int top = kViewFirstRowTop + i * kViewRowStep;
        Label1[i] = add<QLabel>("Label1", {240, top, 1200, kViewRowHeight});
        Label2[i] = add<QLabel>("Label2", {1560, top, 900, kViewRowHeight});
        // Built with its "X" and hidden; the load shows it only for a percent of exactly 100, so a
        // percent of 50 shows nothing.
        Label3[i] = add<QLabel>("Label3", QStringLiteral("X"), {2520, top, 1200, kViewRowHeight});
        Label4[i] = add<QLabel>("Label4", {3840, top, 4440, kViewRowHeight});
        for (QLabel* l : {Label1[i], Label2[i], Label3[i], Label4[i]}) {
            l->setProperty("Index", i);
            // Plain text keeps a code or a description from being taken as markup.
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(l == Label4[i] ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        }
        Label3[i]->hide();
    }
    // At the top edge of the main window's area, 400 twips from its left.
    move(twips(400), 0);
    // The labels exist before the load fills them, so a free slot keeps its row empty.
    LoadVatCodeView();
}

void vistiva::LoadVatCodeView() {
    // A slot whose read fails is reported at 114 + n and left blank, and the other slots still
    // show.
    const vat::VatTable table = vat::LoadVatTable(G.civa.handle, kViewReadPosition);
    for (int i = 0; i < vat::kSlotCount; ++i) {
        if (table.isFree(i)) continue;
        const VatCodeRecord& r = table.codes[i];
        Label1[i]->setText(r.vatCode);
        Label2[i]->setText(PlainRateText(r.vatRate));
        Label3[i]->setVisible(r.nonDeductiblePercent == 100);
        Label4[i]->setText(r.vatDescription);
    }
}

TAVRO_REGISTER_WINDOW(vistiva)
