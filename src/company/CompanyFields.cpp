// The company's data rows shared by the new company and company data windows.
#include "company/CompanyFields.h"

#include "shared/Window.h"
#include "shared/PlainLineFields.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace company {

// Labels are 255 twips high and entries 315, so the 30-twip drop puts the caption in the middle of
// its entry; every label starts at x 240.
QLabel* FieldColumn::addLabel(QWidget* window, const char* name, const QString& caption, int top) const {
    // Lowered a little so that the caption's text sits level with the entry's.
    return windows::Make<QLabel>(window, name, caption, {240, top + 30, labelWidth, 255});
}

// setMaxLength caps the characters typed, whatever the width in twips. All entries get the same
// fixed-pitch font, and each is passed to UsePlainLineEntry.
QLineEdit* FieldColumn::addEntry(QWidget* window, const char* name, int maxLength, int top, int width) const {
    auto* t = windows::Make<QLineEdit>(window, name, {entryLeft, top, width, 315});
    t->setMaxLength(maxLength);
    t->setFont(QFont(QStringLiteral("Courier New"), 10));
    UsePlainLineEntry(t);
    return t;
}

// Rows step by 420 twips (240, 660, 1080, 1500), so a caller adds its own rows on the same step:
// APRIAZ puts the year at 1920. Name, address and city take 40 characters at wideWidth; the VAT
// number takes 16 at a fixed 2040.
void CompanyFields::addCompanyRows(QWidget* window, const FieldColumn& column, int wideWidth) {
    Label1 = column.addLabel(window, "Label1", QStringLiteral("Ragione sociale:"), 240);
    text1 = column.addEntry(window, "text1", 40, 240, wideWidth);
    Label2 = column.addLabel(window, "Label2", QStringLiteral("Indirizzo:"), 660);
    text2 = column.addEntry(window, "text2", 40, 660, wideWidth);
    Label3 = column.addLabel(window, "Label3", QStringLiteral("Città:"), 1080);
    text3 = column.addEntry(window, "text3", 40, 1080, wideWidth);
    Label4 = column.addLabel(window, "Label4", QStringLiteral("Partita iva:"), 1500);
    text4 = column.addEntry(window, "text4", 16, 1500, 2040);
}

// Annulla starts 1500 twips after OK, which leaves a 180-twip gap between the 1320-wide buttons.
// With APRIAZ's left of 3480, Annulla runs from 4980 to 6300, inside the 6600-wide window.
void CompanyFields::addButtons(QWidget* window, int left, int top) {
    command1 = windows::Make<QPushButton>(window, "command1", QStringLiteral("OK"), {left, top, 1320, 405});
    Command2 = windows::Make<QPushButton>(window, "Command2", QStringLiteral("&Annulla"), {left + 1500, top, 1320, 405});
}

}  // namespace company
