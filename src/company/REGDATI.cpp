// REGDATI: changes the name, address, city and VAT number of the current
// company ("Variazione dati aziendali").
#include "company/REGDATI.h"

#include "company/CompanyData.h"
#include "shared/EntryFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGDATI::REGDATI(QWidget* parent)
    : windows::Form({.name = "REGDATI", .title = QStringLiteral("Variazione dati aziendali"), .twipsSize = {6360, 2940},
                     .placement = windows::Placement::Area, .unloadOnClose = true, .editMenu = true},
                    parent) {
    addCompanyRows(this, company::FieldColumn{1680, 1980}, 4140);
    addButtons(this, 3240, 2160);

    connect(command1, &QPushButton::clicked, this, [this] { SaveCompanyData(); });
    connect(Command2, &QPushButton::clicked, this, [this] { closeWindow(); });

    CompanyRecord r;
    if (company::LoadCompanyData(r)) {
        text1->setText(r.companyName);
        text2->setText(r.address);
        text3->setText(r.city);
        text4->setText(r.vatNumber);
        loadedName_ = r.companyName;
    } else {
        // Without the company's record there is nothing to save over it.
        command1->setEnabled(false);
    }
}

void REGDATI::SaveCompanyData() {
    const company::CompanyDataOutcome out =
        company::SaveCompanyData(loadedName_, {text1->text(), text2->text(), text3->text(), text4->text()});
    if (out == company::CompanyDataOutcome::NameMissing) PutCursorBack(text1);
    if (out == company::CompanyDataOutcome::Saved) closeWindow();
}

// Closing unloads: the next opening loads the company afresh.
TAVRO_REGISTER_WINDOW(REGDATI)
