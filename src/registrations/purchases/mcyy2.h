#pragma once
// mcyy2: revises or removes one registration of an amount outside VAT.
#include "registrations/purchases/OutOfVatWindows.h"

class mcyy2 : public registrations::purchases::OutOfVatWindow<QDialog> {
    Q_OBJECT
public:
    // Loads the line whose registration number is in LookupSearchText, of the
    // register in CurrentKey; reads only.
    explicit mcyy2(QWidget* parent = nullptr);

protected:
    void registerEntry() override;
    void secondButton() override;

private:
    registrations::RegisterKind loadedRegister_;
    QString number_;
};
