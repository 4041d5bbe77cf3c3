#pragma once
// What the takings windows (mcco, mcco2) add to the family's entry: the
// description and the box that takes the VAT out of the gross amount typed.
#include "registrations/common/RegistrationWindow.h"

class QCheckBox;

template <class Base>
class TakingsWindow : public registrations::RegistrationWindow<Base> {
public:
    QLabel* Label4;
    QLineEdit* text4;   // description
    QCheckBox* Check1;  // "Scorporo Iva ": the amount typed is gross

    registrations::Entry takingsEntry() const;
    bool computeRowVat(int i) override;

protected:
    explicit TakingsWindow(const registrations::RegistrationLayout& layout, QWidget* parent = nullptr);
    ~TakingsWindow() override;
};
