// The windows that add one row by hand to a list of residents.
#include "vat/communication/ManualRowWindow.h"

#include "accounts/LookupList.h"
#include "accounts/NameCompletionField.h"
#include "shared/Dates.h"
#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/StatusHint.h"
#include "shared/Table.h"
#include "shared/records/AccountRecord.h"
#include "vat/communication/ELENCO.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

using comm::ListId;

ManualRowWindow::ManualRowWindow(const char* name, ListId list, QWidget* parent)
    : windows::Dialog({.name = name,
                       .title = list == ListId::NoVatNumber
                                    ? QStringLiteral("Inserimento manuale nell'elenco residenti senza P.IVA")
                                    : QStringLiteral("Inserimento manuale nell'elenco residenti con P.IVA"),
                       .twipsSize = {6720, 3840}, .placement = windows::Placement::Screen, .unloadOnClose = true,
                       .editMenu = true},
                      parent),
      list_(list), kind_(list == ListId::Purchases ? QStringLiteral("f") : QStringLiteral("c")) {
    const bool noVat = list == ListId::NoVatNumber;
    // Labels sit 30 twips below their field's top so the text lines up with the field's text.
    const auto label = [this](const QString& text, int top) {
        add<QLabel>(nullptr, text, {240, top + 30, 2040, 285});
    };
    Label1 = add<QLabel>("Label1", list == ListId::Purchases ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"),
                         {240, 270, 2040, 285});
    text1 = add<QLineEdit>("text1", {2280, 240, 4200, 315});
    // Each field shown adds 390 twips, so optional fields push the later ones down; for sales the
    // date is at 660, the invoice number 1050, the taxable amount 1440, the tax 1830 and the
    // payment mode 2220.
    int top = 660;
    if (noVat) {
        label(QStringLiteral("Codice fiscale:"), top);
        Text9 = add<QLineEdit>("Text9", {2280, top, 2400, 315});
        top += 390;
    }
    label(QStringLiteral("Data:"), top);
    text3 = add<DateField>("text3", {2280, top, 1400, 315});
    text3->setPresetWithYear(true);
    top += 390;
    if (list == ListId::Sales) {
        label(QStringLiteral("Numero fattura:"), top);
        Text2 = add<QLineEdit>("Text2", {2280, top, 1400, 315});
        top += 390;
    }
    label(noVat ? QStringLiteral("Importo totale:") : QStringLiteral("Imponibile:"), top);
    text4 = add<AmountField>("text4", {2280, top, 1800, 315});
    top += 390;
    if (!noVat) {
        label(QStringLiteral("Imposta"), top);
        text5 = add<AmountField>("text5", {2280, top, 1800, 315});
        top += 390;
    }
    label(QStringLiteral("Modalità di pagamento:"), top);
    Combo1 = add<QComboBox>("Combo1", {2280, top, 3600, 315});
    Combo1->addItems(comm::PaymentModes());
    Combo1->setCurrentIndex(0);
    // Label4 exists only for the lists with VAT numbers and Text9 only for the list without;
    // ConfirmAccountName chooses by Label4 where to show the account's VAT number or fiscal code.
    if (!noVat) Label4 = add<QLabel>("Label4", {4800, 660, 1680, 285});
    Label2 = add<QLabel>("Label2", {4800, 960, 1680, 285});
    command1 = add<QPushButton>("command1", QStringLiteral("&Inserisci"), {2880, 3120, 1680, 435});
    command2 = add<QPushButton>("command2", QStringLiteral("&Annulla"), {4800, 3120, 1680, 435});

    new NameCompletionField(text1, {kind_}, list == ListId::Purchases ? QStringLiteral("ricerca3")
                                                                      : QStringLiteral("ricerca2"));
    // Installed after the completion, so seen first: F5 confirms what it chose.
    text1->installEventFilter(this);
    connect(command1, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

bool ManualRowWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1) {
        // F5 looks the name up and confirms it at once; returning true consumes the key.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
            LookUpInto(text1, list_ == ListId::Purchases ? QStringLiteral("ricerca3") : QStringLiteral("ricerca2"));
            ConfirmAccountName();
            return true;
        }
        if (event->type() == QEvent::FocusIn && FocusIs(watched, event, kMoves)) text1->setSelection(0, 100);
        // Left by the operator or the program moving on; a message, the edit
        // menu or the cursor put back into another field is not leaving it.
        if (event->type() == QEvent::FocusOut && FocusIs(watched, event, kOwnMoves) &&
            !command2->underMouse())
            ConfirmAccountName();
    }
    return windows::Dialog::eventFilter(watched, event);
}

// An empty name returns false with the labels untouched; a name not found in "pc", a failed open
// or an account of the other kind gives a beep and the cursor back in the name.
bool ManualRowWindow::ConfirmAccountName() {
    SetStatusHint(QString());
    if (text1->text().isEmpty()) return false;
    Label2->clear();
    if (Label4) Label4->clear();
    Table<AccountRecord> pc("pc");
    AccountRecord a;
    QString code;
    if (pc.open() != vmx::Ok || pc.find(text1->text(), a, 1, &code) != vmx::Ok || a.accountKind != kind_) {
        Beep();
        PutCursorBack(text1);
        return false;
    }
    const bool hasVat = !a.vatNumber.isEmpty();
    // The list without VAT number accepts only accounts with no VAT number, the other lists only
    // accounts with one; a mismatch clears the name.
    if (list_ == ListId::NoVatNumber ? hasVat : !hasVat) {
        ShowMessage(hasVat ? QStringLiteral("Il nominativo inserito ha la p.iva registrata")
                           : QStringLiteral("Il nominativo inserito non ha la p.iva registrata"),
                    48, QString());
        text1->clear();
        PutCursorBack(text1);
        return false;
    }
    if (Label4) Label4->setText(a.vatNumber);
    else Text9->setText(a.fiscalCode);
    // Label2 holds the account code found, which AddRow uses as the row's key.
    Label2->setText(code);
    return true;
}

void ManualRowWindow::AddRow() {
    const bool noVat = list_ == ListId::NoVatNumber;
    if (noVat ? Text9->text().trimmed().isEmpty() : text1->text().trimmed().isEmpty()) {
        ShowMessage(noVat ? QStringLiteral("Non è stato inserito il codice fiscale")
                          : QStringLiteral("Non è stato inserito il nominativo"),
                    48, QString());
        return;
    }
    double amount = 0, tax = 0;
    // text5 exists only for lists with VAT number, so for the other list only the total is read;
    // the field pointer decides which variable receives its value.
    for (AmountField* f : {text4, text5}) {
        if (!f) continue;
        if (!f->value(f == text4 ? amount : tax)) {
            Beep();
            ShowMessage(QStringLiteral("Importo non valido"), 48, QStringLiteral("Errore"));
            PutCursorBack(f);
            return;
        }
    }
    // A zero taxable amount or total is refused, while a zero tax is accepted.
    if (amount == 0) {
        ShowMessage(noVat ? QStringLiteral("Non è stato inserito l'importo") : QStringLiteral("Non è stato inserito l'imponibile"),
                    48, QString());
        return;
    }
    QString date = text3->dateText();
    if (!IsValidDate(date)) {
        PutCursorBack(text3);
        return;
    }
    // The labels hold the account of the name shown, never of an earlier one.
    const QString typedFiscalCode = noVat ? Text9->text() : QString();
    if (!text1->text().isEmpty() && !ConfirmAccountName()) return;
    // With no name, the key is cleared so the row is not tied to an account confirmed earlier.
    if (noVat && text1->text().isEmpty()) Label2->clear();

    comm::Row r = comm::EmptyRow(list_);
    r.key = Label2->text();
    r.cells[0] = comm::ListName(text1->text(), noVat);
    switch (list_) {
    case ListId::Sales:
        r.cells[1] = Label4->text();
        r.cells[2] = date;
        r.cells[3] = Text2->text().trimmed();
        r.cells[4] = comm::AmountText(amount);
        r.cells[5] = comm::AmountText(tax);
        r.cells[6] = Combo1->currentText();
        r.cells[7] = QStringLiteral("1");
        break;
    case ListId::Purchases:
        r.cells[1] = Label4->text();
        r.cells[2] = date;
        // Purchases keep whole units only: 123.45 becomes 123, while sales keep their decimals.
        r.cells[3] = comm::AmountText(std::floor(amount));
        r.cells[4] = comm::AmountText(std::floor(tax));
        r.cells[5] = Combo1->currentText();
        break;
    default:
        r.cells[1] = typedFiscalCode;
        r.cells[2] = date;
        r.cells[3] = comm::AmountText(amount);
        r.cells[4] = Combo1->currentText();
        break;
    }
    // The main communication window is opened if it is not open; if neither works, the row is
    // dropped without a message.
    auto* elenco = qobject_cast<ELENCO*>(windows::find(QStringLiteral("ELENCO")));
    if (!elenco) elenco = qobject_cast<ELENCO*>(windows::open(QStringLiteral("ELENCO")));
    if (!elenco) return;
    elenco->appendRow(list_, std::move(r));
    // Fields that do not exist for this list are skipped; the payment mode and the labels keep
    // their values for the next row.
    for (QLineEdit* f : {text1, Text2, static_cast<QLineEdit*>(text4), static_cast<QLineEdit*>(text5), Text9})
        if (f) f->clear();
    text3->setDateText(QString());
    text1->setFocus();
}
