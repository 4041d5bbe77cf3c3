#pragma once
// anpc: deletes an entry of the chart of accounts after a confirmation
// ("Annullamento voce del piano dei conti").

#include "shared/Window.h"

class FieldChecks;
class QLineEdit;
class QPushButton;

class anpc : public windows::Form {
    Q_OBJECT
public:
    explicit anpc(QWidget* parent = nullptr);
    ~anpc() override;

    QLineEdit* text1;       // the entry to delete
    QPushButton* command1;  // "&Elimina"
    QPushButton* command2;  // "&Annulla"

    // "&Elimina".
    void DeleteAccount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkName();
    FieldChecks* checks_;
};
