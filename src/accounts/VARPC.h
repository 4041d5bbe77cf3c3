#pragma once
// VARPC: renames an entry of the chart of accounts ("Variazione conti").

#include "accounts/AccountEntry.h"

#include "shared/Window.h"

class FieldChecks;
class QLabel;
class QLineEdit;
class QPushButton;

class VARPC : public windows::Form {
    Q_OBJECT
public:
    explicit VARPC(QWidget* parent = nullptr);
    ~VARPC() override;

    QLabel* Label2;
    QLineEdit* text7;       // the entry to rename
    QLabel* Label1;
    QLineEdit* text1;       // the new name
    QPushButton* command1;  // "&Registra"
    QPushButton* Command2;  // "&Annulla"

    // "&Registra".
    void RenameAccount();
    // The entry the last lookup of text7 found (none after a failed one).
    const accounts::LoadedAccount& loadedAccount() const { return loaded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool lookUp();
    FieldChecks* checks_;
    accounts::LoadedAccount loaded_;
};
