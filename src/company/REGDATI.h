#pragma once
// REGDATI: changes the name, address, city and VAT number of the current
// company ("Variazione dati aziendali").

#include "company/CompanyFields.h"

#include "shared/Window.h"

// Label1..Label4, text1..text4, command1 and Command2 come with CompanyFields.
class REGDATI : public windows::Form, public company::CompanyFields {
    Q_OBJECT
public:
    explicit REGDATI(QWidget* parent = nullptr);

    // "OK".
    void SaveCompanyData();

private:
    QString loadedName_;
};
