// COPIALIS: copies one price list onto another in every article, or swaps
// the two.
#include "warehouse/COPIALIS.h"

#include "warehouse/PriceLists.h"

#include "shared/EntryFields.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

COPIALIS::COPIALIS(QWidget* parent)
    : windows::Form({.name = "COPIALIS", .title = QStringLiteral("Copia listino prezzi"), .twipsSize = {5400, 2460},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .escapeCloses = true,
                     .editMenu = true},
                    parent) {
    add<QLabel>("Label1", QStringLiteral("Dal listino numero:"), {240, 270, 2160, 255});
    // Both numbers start as "0".
    text1 = add<QLineEdit>("text1", QStringLiteral("0"), {2520, 240, 600, 315});
    add<QLabel>("Label2", QStringLiteral("Al listino numero:"), {240, 690, 2160, 255});
    text2 = add<QLineEdit>("text2", QStringLiteral("0"), {2520, 660, 600, 315});
    for (QLineEdit* f : {text1, text2}) {
        // Two digits at most and digits only; which numbers are valid is decided in CopyPriceList.
        f->setMaxLength(2);
        UseDigitsOnly(f);
    }
    Check1 = add<QCheckBox>("Check1", QStringLiteral("e viceversa"), {3360, 660, 1800, 300});
    command1 = add<QPushButton>("command1", QStringLiteral("OK"), {2100, 1380, 1320, 405});
    Command2 = add<QPushButton>("Command2", QStringLiteral("&Annulla"), {3600, 1380, 1320, 405});
    connect(command1, &QPushButton::clicked, this, [this] { CopyPriceList(); });
    // "&Annulla" closes the window without copying.
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void COPIALIS::CopyPriceList() {
    const int from = warehouse::PriceListNumberOf(text1->text());
    const int to = warehouse::PriceListNumberOf(text2->text());
    // The source number is checked first, so when both are invalid the source field takes the
    // focus.
    for (auto [n, field] : {std::pair{from, text1}, std::pair{to, text2}}) {
        if (warehouse::IsPriceListNumber(n)) continue;
        Beep();
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The default answer is No; any answer but Yes leaves the fields as typed.
    if (ShowMessage(QStringLiteral("Copiare il listino prezzi indicato ?"), MsgYesNoDefaultNo, QStringLiteral("Tavro")) !=
        AnswerYes)
        return;
    // The wait cursor covers the whole copy and is restored whatever CopyPriceList returns, since
    // its result is not used.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A failure has had its message; the articles before it keep the copy.
    warehouse::CopyPriceList(from, to, Check1->isChecked());
    QApplication::restoreOverrideCursor();
    // Both fields are emptied even after a failure, ready for the next copy.
    text1->clear();
    text2->clear();
    text1->setFocus(Qt::OtherFocusReason);
}

TAVRO_REGISTER_WINDOW(COPIALIS)
