// REGSCA2: the manual deadline entry shown over the payments window, filled
// with the residual of a payment.
#include "deadlines/REGSCA2.h"

#include "shared/EntryFields.h"
#include "shared/Numbers.h"

#include <QLineEdit>
#include <QRadioButton>

REGSCA2::REGSCA2(QWidget* parent) : REGSCA2(deadlines::ResidualDeadline{}, parent) {}

REGSCA2::REGSCA2(const deadlines::ResidualDeadline& r, QWidget* parent)
    : ManualDeadlineWindow<QDialog>({.name = "REGSCA2", .title = QStringLiteral("Registrazione scadenzario"),
                                     .twipsSize = {6240, 3960}, .placement = windows::Placement::Screen,
                                     .unloadOnClose = true},
                                    false, parent) {
    // The dates handed over stay when their fields are entered.
    const bool customers = r.side == deadlines::Side::Customers;
    (customers ? Option1 : Option2)->setChecked(true);
    if (customers) text2->setText(QString::number(qint64(Val(r.invoiceNumber))));
    else Text2F->setText(r.invoiceNumber);
    text1->setText(r.partyName);
    text3->setDateText(r.invoiceDate);
    text4->setValue(r.amount);
    text5->setDateText(r.dueDate);
    Option3->setChecked(true);
}

void REGSCA2::saved() { closeWindow(); }

TAVRO_REGISTER_WINDOW(REGSCA2)
