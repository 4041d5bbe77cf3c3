// VISCC: shows a bank account's data and balance ("Conto corrente").
#include "bank/VISCC.h"

#include "bank/BankAccountWindows.h"
#include "bank/BankAccounts.h"
#include "shared/WindowRoutines.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// Places a caption on a tab page. The height is fixed at 240 twips and the width defaults to 2400.
QLabel* caption(QWidget* page, const char* name, const QString& text, int left, int top, int width = 2400) {
    return windows::Make<QLabel>(page, name, text, windows::TwipsRect{left, top, width, 240});
}

// Builds a read-only value box: plain text, so account data containing markup characters is shown
// literally, in a sunken panel with the fixed-pitch font.
QLabel* value(QWidget* page, const char* name, int left, int top, int width) {
    auto* l = windows::Make<QLabel>(page, name, windows::TwipsRect{left, top, width, 315});
    // Without this, a value that happened to look like rich text would be rendered as formatting
    // rather than shown as typed.
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setFont(bank::FixedPitchFont());
    return l;
}

}  // namespace

VISCC::VISCC(QWidget* parent)
    : windows::Form({.name = "VISCC", .title = QStringLiteral("Conto corrente"), .twipsSize = {5640, 6480},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true},
                    parent) {
    Combo1 = add<QComboBox>("Combo1", {120, 120, 5400, 315});
    Combo1->setFont(bank::FixedPitchFont());
    // The tab widget holds two pages: "Dati" for the account's fields and "Note" for its notes.
    TabPro1 = add<QTabWidget>("TabPro1", {120, 555, 5400, 5805});
    QWidget* data = AddTabPage(TabPro1, QStringLiteral("Dati"));
    QWidget* notes = AddTabPage(TabPro1, QStringLiteral("Note"));
    caption(data, "Label1", QStringLiteral("Descrizione"), 120, 120);
    Label11 = value(data, "Label11", 120, 360, 5040);
    caption(data, "Label2", QStringLiteral("Indirizzo"), 120, 780);
    Label12 = value(data, "Label12", 120, 1020, 5040);
    caption(data, "Label3", QStringLiteral("Città"), 120, 1440);
    Label13 = value(data, "Label13", 120, 1680, 5040);
    caption(data, "Label4", QStringLiteral("Numero conto corrente"), 120, 2100);
    Label14 = value(data, "Label14", 120, 2340, 5040);
    caption(data, "Label5", QStringLiteral("Abi"), 120, 2760, 1200);
    Label15 = value(data, "Label15", 120, 3000, 1200);
    caption(data, "Label6", QStringLiteral("Cab"), 1560, 2760, 1200);
    Label16 = value(data, "Label16", 1560, 3000, 1200);
    caption(data, "Label7", QStringLiteral("Telefono"), 120, 3420);
    Label17 = value(data, "Label17", 120, 3660, 2400);
    // Label19 shows the second phone number on the line beneath the first and shares the
    // "Telefono" caption.
    Label19 = value(data, "Label19", 120, 4020, 2400);
    caption(data, "Label8", QStringLiteral("Fax"), 2760, 3420);
    Label18 = value(data, "Label18", 2760, 3660, 2400);
    caption(data, "Label9", QStringLiteral("Saldo"), 120, 4440);
    Label20 = value(data, "Label20", 120, 4680, 2400);
    // The balance is right-aligned so its digits line up at the right edge of the box.
    Label20->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The notes are shown as plain, read-only text.
    RichTextBox1 = windows::Make<QTextEdit>(notes, "RichTextBox1", windows::TwipsRect{120, 120, 5040, 5040});
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setAcceptRichText(false);
    // The tab pages are styled only after both pages and all their contents have been built.
    StyleTabPages(TabPro1);
    // activated is emitted only when the user makes a choice, so filling the list below does not
    // trigger a display.
    connect(Combo1, &QComboBox::activated, this, [this] { ShowBankAccount(); });
    // No account is shown until one is chosen from the list.
    FillBankAccountList();
}

void VISCC::FillBankAccountList() { bank::FillAccountCombo(Combo1, bank::BankAccountsForChoice()); }

void VISCC::ShowBankAccount() {
    const QString key = bank::ChosenAccountKey(Combo1);
    // An empty key leaves whatever is already on show untouched.
    if (key.isEmpty()) return;
    BankAccountRecord r;
    // A failed read empties what was on show rather than leave another account's data.
    const bool found = bank::LoadBankAccount(key, r);
    // r is default-constructed, so every field is written from it even when the read failed.
    Label11->setText(r.bankAccountName);
    Label12->setText(r.address);
    Label13->setText(r.city);
    Label14->setText(r.accountNumber);
    Label15->setText(r.abiCode);
    Label16->setText(r.cabCode);
    Label17->setText(r.phone);
    Label18->setText(r.fax);
    Label19->setText(r.phone2);
    // When the read fails, the balance box is left blank instead of showing a balance formatted
    // from an empty record.
    Label20->setText(found ? bank::ShownBalance(r) : QString());
    // The notes are set as plain text, so markup characters in them are shown as typed.
    RichTextBox1->setPlainText(r.notes);
}

TAVRO_REGISTER_WINDOW(VISCC)
