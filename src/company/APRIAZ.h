#pragma once
// APRIAZ: registers a new company and creates its archives for its first
// fiscal year ("Apertura archivi nuova azienda").

#include "company/CompanyFields.h"

#include "shared/Window.h"

// Label1..Label4, text1..text4, command1 and Command2 come with CompanyFields.
class APRIAZ : public windows::Dialog, public company::CompanyFields {
    Q_OBJECT
public:
    explicit APRIAZ(QWidget* parent = nullptr);

    QLabel* Label5;
    QLineEdit* text5;  // first fiscal year

    // "OK".
    void CreateCompany();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkingYear_ = false;
};
