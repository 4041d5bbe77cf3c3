// LIQIVA1: the annual VAT settlement, the year's VAT summary ("Liquidazione Iva annuale").
#include "vat/settlement/LIQIVA1.h"

#include "vat/settlement/BalanceEntryWindows.h"
#include "vat/settlement/Settlement.h"
#include "vat/settlement/SettlementWindow.h"

#include "company/CompanyData.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/State.h"
#include "shared/WindowRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

LIQIVA1::LIQIVA1(QWidget* parent)
    : windows::Dialog({.name = "LIQIVA1", .title = QStringLiteral("Liquidazione Iva annuale"),
                       .placement = windows::Placement::Screen, .unloadOnClose = true},
                      parent) {
    // The year is taken once, when the window is built.
    Label1 = add<QLabel>("Label1", QStringLiteral("Dati riepilogativi iva ") + G.FiscalYear, {240, 180, 5400, 360});
    QFont f = Label1->font();
    f.setBold(true);
    // The title is bold, at 1.3 times the label's default point size.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    Label1->setFont(f);
    auto* picture = add<QLabel>("Image1", {6000, 120, 960, 960});
    picture->setPixmap(settlement::SettlementPicture(2));
    Check3 = add<QCheckBox>("Check3", QStringLiteral("Intestazione azienda"), {240, 720, 3000, 285});
    Check1 = add<QCheckBox>("Check1", QStringLiteral("Anteprima di stampa"), {240, 1050, 3000, 285});
    Check6 = add<QCheckBox>("Check6", QStringLiteral("Totali arrotondati ad un Euro"), {240, 1380, 3600, 285});
    Check20 = add<QCheckBox>("Check20", QStringLiteral("Stampa anche descrizione codici"), {240, 1710, 3900, 285});
    Check2 = add<QCheckBox>("Check2", QStringLiteral("Ventilazione iva "), {240, 2040, 3000, 285});
    Label3 = add<QLabel>("Label3", QStringLiteral("Importo corrispettivi:"), {240, 2430, 2280, 255});
    text3 = add<AmountField>("text3", {2580, 2400, 1560, 315});
    // Ten characters fit the longest amount the bound allows: "123.456,78" is six digits, a dot, a
    // comma and two decimals.
    text3->setMaxLength(10);
    // No sign is allowed, so the receipts amount cannot be typed as negative.
    settlement::BoundAmountField(text3, 6, false);
    Label4 = add<QLabel>("Label4",
                         QStringLiteral("Codici iva delle registrazioni da non inserire nel calcolo dell'ammontare "
                                        "degli acquisti:"),
                         {240, 2790, 6840, 480});
    Label4->setWordWrap(true);
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "text" + QByteArray::number(4 + i);
        // Five fields, text4 to text8, 660 twips apart, each taking two characters.
        codes[i] = add<QLineEdit>(name.constData(), {240 + i * 660, 3300, 540, 315});
        codes[i]->setMaxLength(2);
    }
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {4260, 3780, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {5760, 3780, 1320, 405});
    resize(twips(7320), twips(4500));
    // Fixing the size just set keeps the window from being resized.
    setFixedSize(size());

    // The company heading starts ticked, and the ventilation fields stay hidden until Check2 is
    // clicked.
    Check3->setChecked(true);
    Label3->hide();
    Label4->hide();
    text3->hide();
    for (QLineEdit* c : codes) c->hide();
    UseEditPopupMenu(text3);
    windows::UseKeypadComma(this);

    connect(Check2, &QCheckBox::clicked, this, [this] { ventilationClicked(); });
    connect(command1, &QPushButton::clicked, this, [this] { run(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Hiding keeps what was typed: the amount is read only under ventilation, but the codes are always
// read.
void LIQIVA1::ventilationClicked() {
    const bool on = Check2->isChecked();
    Label3->setVisible(on);
    Label4->setVisible(on);
    text3->setVisible(on);
    for (QLineEdit* c : codes) c->setVisible(on);
}

void LIQIVA1::run() {
    settlement::AnnualOptions o;
    o.ventilation = Check2->isChecked();
    // An amount that cannot be read is no amount: the run refuses it.
    if (o.ventilation && !text3->value(o.receiptsAmount)) o.receiptsAmount = 0;
    // All five fields are passed, empty ones included, whether or not ventilation is ticked.
    for (QLineEdit* c : codes) o.exclusions << c->text();
    o.wholeEuro = Check6->isChecked();
    o.descriptions = Check20->isChecked();
    // An empty text lets the run go on; any other text is shown as an error and nothing is
    // composed.
    const QString refusal = settlement::StartRefusal(o.ventilation, o.receiptsAmount);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, MsgExclamation, QStringLiteral("Errore"));
        return;
    }
    settlement::ReportFrame frame;
    frame.fiscalYear = G.FiscalYear;
    frame.companyHeading = Check3->isChecked();
    // The company data is read only when the heading is wanted.
    if (frame.companyHeading) company::LoadCompanyData(frame.company);

    // The wait cursor covers only the composition; warnings and printing come after it is
    // restored.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const settlement::AnnualSettlement s = settlement::ComposeAnnualSettlement(o, frame, G.civa.handle);
    QApplication::restoreOverrideCursor();
    // Warnings are shown before the lines go to the printer or to the preview, which Check1
    // chooses.
    settlement::ShowSettlementWarnings(s.warnings);
    settlement::PrintSettlementLines(s.lines, Check1->isChecked(), QStringLiteral("Liquidazione Iva annuale"));
}

TAVRO_REGISTER_WINDOW(LIQIVA1)
