#pragma once
// vispc: tells whether a summary account or an account is a cost or a
// revenue item, and an account's summary account ("Visualizzazione
// mastro/conto").

#include "shared/Window.h"

class FieldChecks;
class QLabel;
class QLineEdit;
class QPushButton;

class vispc : public windows::Form {
    Q_OBJECT
public:
    explicit vispc(QWidget* parent = nullptr);
    ~vispc() override;

    QLabel* Label2;
    QLineEdit* text7;       // the entry to show
    QLabel* Label1;         // "Costi" or "Ricavi"
    QLabel* Label3;         // "Mastro: " and the summary account's name
    QPushButton* command1;  // "OK"
    QPushButton* Command2;  // "&Annulla"

    // "OK", and leaving the entry's field.
    bool ShowAccountNature();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldChecks* checks_;
};
