#pragma once
// VISREG: shows every line of one VAT register, read-only.
#include "registrations/purchases/RegistrationReview.h"
#include "shared/Window.h"

class QLabel;
class QRadioButton;
namespace lists {
class ListView;
}

class VISREG : public windows::Form {
    Q_OBJECT
public:
    explicit VISREG(QWidget* parent = nullptr);

    QRadioButton* Option1;  // "Acquisti"
    QRadioButton* Option2;  // "Vendite"
    QRadioButton* Option3;  // "Corrispettivi"
    QLabel* Label2;         // the column header
    lists::ListView* List1;  // one row per register line, read as it scrolls

private:
    void ListRegistrationsView(registrations::purchases::ReviewRegister reg);
};
