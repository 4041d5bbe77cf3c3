// rtiva: the editor of the VAT code table ("Registrazione tabella Iva").
#include "vat/registers/rtiva.h"

#include "shared/EntryFields.h"
#include "shared/Numbers.h"
#include "shared/PlainLineFields.h"
#include "shared/State.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kEditorFirstRowTop = 480;
constexpr int kEditorRowStep = 300;
constexpr int kEditorRowHeight = 285;

// The rate field's text: one decimal with the comma, "0,0" for nothing.
QString RateText(double rate) { return FormatNumber(rate, QStringLiteral("#0.0")); }

}  // namespace

rtiva::rtiva(QWidget* parent)
    : windows::Dialog({.name = "rtiva", .title = QStringLiteral("Registrazione tabella Iva"), .twipsSize = {8520, 8760},
                       .placement = windows::Placement::Screen, .unloadOnClose = true},
                      parent) {
    Label1 = add<QLabel>("Label1", QStringLiteral("Codice"), {240, 180, 1200, 255});
    Label2 = add<QLabel>("Label2", QStringLiteral("Aliquota"), {1560, 180, 900, 255});
    Label3 = add<QLabel>("Label3", QStringLiteral("Indetraibile"), {2520, 180, 1200, 255});
    Label4 = add<QLabel>("Label4", QStringLiteral("Descrizione"), {3840, 180, 4440, 255});
    for (QLabel* l : {Label1, Label2, Label3}) l->setAlignment(Qt::AlignHCenter);

    for (int i = 0; i < vat::kSlotCount; ++i) {
        const int top = kEditorFirstRowTop + i * kEditorRowStep;
        text1[i] = add<QLineEdit>("text1", {240, top, 1200, kEditorRowHeight});
        text1[i]->setMaxLength(100);
        UsePlainLineEntry(text1[i]);
        text1[i]->installEventFilter(this);
        auto* rate = add<RateField>("text2", {1560, top, 900, kEditorRowHeight});
        rate->setAlignment(Qt::AlignRight);
        rate->setShape({.sign = false, .digits = 2, .decimals = 1});
        text2[i] = rate;
        text2[i]->setText(RateText(0));
        text2[i]->installEventFilter(this);
        Check1[i] = add<QCheckBox>("Check1", {3000, top, 255, kEditorRowHeight});
        text4[i] = add<QLineEdit>("text4", {3840, top, 4440, kEditorRowHeight});
        UsePlainLineEntry(text4[i]);
        for (QWidget* w : std::initializer_list<QWidget*>{text1[i], text2[i], Check1[i], text4[i]})
            w->setProperty("Index", i);
    }
    const int buttonsTop = kEditorFirstRowTop + vat::kSlotCount * kEditorRowStep + 180;
    command1 = add<QPushButton>("command1", QStringLiteral("&Registra"), {5400, buttonsTop, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {6960, buttonsTop, 1320, 405});
    // The edit menu is on the text fields; the boxes have none.
    windows::UseEditMenuOnTextFields(this);

    connect(command1, &QPushButton::clicked, this, [this] { SaveVatCodes(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    LoadVatCodeEditor();
}

void rtiva::LoadVatCodeEditor() {
    const vat::VatRows loaded = vat::LoadEditorRows(G.civa.handle);
    for (int i = 0; i < vat::kSlotCount; ++i) {
        const vat::VatRow& r = loaded[i];
        if (r.code.isEmpty()) continue;  // the row keeps its empty state
        text1[i]->setText(r.code);
        text2[i]->setText(RateText(r.rate));
        Check1[i]->setChecked(r.nonDeductible);
        if (!r.description.isEmpty()) text4[i]->setText(r.description);
    }
}

vat::VatRows rtiva::rows() const {
    vat::VatRows out;
    for (int i = 0; i < vat::kSlotCount; ++i) {
        out[i].code = text1[i]->text();
        out[i].rate = PercentageValue(text2[i]->text());
        out[i].nonDeductible = Check1[i]->isChecked();
        out[i].description = text4[i]->text();
    }
    return out;
}

void rtiva::SaveVatCodes() {
    int row = -1;
    switch (vat::SaveVatCodes(G.civa.handle, rows(), &row)) {
    case vat::SaveOutcome::Saved: closeWindow(); break;
    case vat::SaveOutcome::RateWithoutCode:
    case vat::SaveOutcome::CodeInUseKept:
        if (row >= 0 && row < vat::kSlotCount) PutCursorBack(text1[std::size_t(row)]);
        break;
    default: break;  // the focus stays where it was
    }
}

bool rtiva::eventFilter(QObject* watched, QEvent* event) {
    // Entered, a code is selected whole; a window coming forward or a
    // message that refused nothing leaves it as it was.
    if (event->type() == QEvent::FocusIn && FocusIs(watched, event, kMoves)) {
        for (QLineEdit* f : text1)
            if (watched == f) {
                // After the click that gave the focus, which would place the cursor.
                QTimer::singleShot(0, f, [f] { f->setSelection(0, 100); });
                break;
            }
    } else if (event->type() == QEvent::FocusOut && FocusIs(watched, event, kMoves)) {
        for (QLineEdit* f : text2)
            if (watched == f) {
                // Left, the rate shows with its one decimal, "0,0" when
                // empty; a message or the edit menu meanwhile leaves it as
                // typed.
                f->setText(RateText(PercentageValue(f->text())));
                break;
            }
    }
    return windows::Dialog::eventFilter(watched, event);
}

TAVRO_REGISTER_WINDOW(rtiva)
