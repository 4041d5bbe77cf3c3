// What the takings windows (mcco, mcco2) add to the family's entry.
#include "registrations/sales/TakingsWindow.h"

#include "shared/EntryFields.h"
#include "shared/Numbers.h"
#include "shared/StatusHint.h"
#include "shared/WindowRoutines.h"
#include "vat/registers/VatSlots.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace registrations;

template <class Base>
TakingsWindow<Base>::TakingsWindow(const RegistrationLayout& l, QWidget* parent)
    : RegistrationWindow<Base>(l, parent) {
    auto& w = *this;
    Label4 = w.template add<QLabel>("Label4", QStringLiteral("Descrizione :"), {240, 750, 1320, 255});
    text4 = w.template add<QLineEdit>("text4", {1620, 720, 4320, 315});
    UseEditPopupMenu(text4);
    Check1 = w.template add<QCheckBox>("Check1", QStringLiteral("Scorporo Iva "), {240, 4980, 2400, 285});
    Check1->setChecked(true);
    this->Label7->setText(QStringLiteral("Conto"));
    // The date, the description, the rows, the buttons, then the box.
    QWidget::setTabOrder(this->text1, text4);
    QWidget::setTabOrder(text4, this->controp[0]);
    QWidget::setTabOrder(this->Command2, Check1);
    // An amount the operator types is a new gross amount.
    for (int i = 0; i < l.rows; ++i)
        QObject::connect(this->imponibile[i], &QLineEdit::textEdited, this, [this, i] { split_[std::size_t(i)] = false; });
}

template <class Base> TakingsWindow<Base>::~TakingsWindow() { SetStatusHint(QString()); }

template <class Base> Entry TakingsWindow<Base>::takingsEntry() const {
    Entry e = this->entry();
    e.description = text4->text();
    return e;
}

template <class Base> void TakingsWindow<Base>::applyRate(int i, const VatCodeRecord& v) {
    if (!Check1->isChecked()) return RegistrationWindow<Base>::applyRate(i, v);
    // The amount in the taxable field is gross: the VAT comes out of it.  A
    // row split already holds the net and its VAT: computed again (the code
    // left again, "&Registra" after a change of the code) it is their sum
    // that is split, never the net alone.
    double gross = 0;
    this->imponibile[i]->value(gross);
    if (split_[std::size_t(i)]) {
        double vat = 0;
        this->importoiva[i]->value(vat);
        gross = RoundHalfEven(gross + vat, 4);
    }
    const Split s = ExtractVat(gross, v.vatRate);
    this->imponibile[i]->setValue(s.taxable);
    this->importoiva[i]->setValue(s.vat);
    split_[std::size_t(i)] = true;
}

template class TakingsWindow<QWidget>;
template class TakingsWindow<QDialog>;
