#pragma once
// What the takings windows (mcco, mcco2) add to the family's entry: the
// description and the box that takes the VAT out of the gross amount typed.
#include "registrations/common/RegistrationWindow.h"

#include <array>

class QCheckBox;

template <class Base>
class TakingsWindow : public registrations::RegistrationWindow<Base> {
public:
    QLabel* Label4;
    QLineEdit* text4;   // description
    QCheckBox* Check1;  // "Scorporo Iva ": the amount typed is gross

    registrations::Entry takingsEntry() const;

protected:
    explicit TakingsWindow(const registrations::RegistrationLayout& layout, QWidget* parent = nullptr);
    ~TakingsWindow() override;
    void applyRate(int i, const VatCodeRecord& v) override;

private:
    // Whether row i holds the net and VAT of a gross amount split here,
    // untouched by the operator since.
    std::array<bool, registrations::kMaxRows> split_{};
};
