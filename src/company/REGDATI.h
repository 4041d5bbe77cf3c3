#pragma once
// REGDATI: changes the name, address, city and VAT number of the current
// company ("Variazione dati aziendali").

#include "company/CompanyFields.h"

#include <QWidget>

// Label1..Label4, text1..text4, command1 and Command2 come with CompanyFields.
class REGDATI : public QWidget, public company::CompanyFields {
    Q_OBJECT
public:
    explicit REGDATI(QWidget* parent = nullptr);

    // "OK".
    void SaveCompanyData();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void closeWindow();
    QString loadedName_;
};
