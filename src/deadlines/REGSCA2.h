#pragma once
// REGSCA2: the manual deadline entry shown over the payments window, filled
// with the residual of a payment; it closes after one saved deadline.

#include "deadlines/REGSCA.h"

class REGSCA2 : public ManualDeadlineWindow<QDialog> {
    Q_OBJECT
public:
    explicit REGSCA2(QWidget* parent = nullptr);
    // Filled from `residual` before it is shown.
    explicit REGSCA2(const deadlines::ResidualDeadline& residual, QWidget* parent = nullptr);

protected:
    void saved() override;  // closes
};
